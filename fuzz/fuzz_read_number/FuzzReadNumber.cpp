// ReadNumber on arbitrary bytes: it gives a value, raises EOverflow or raises
// EConvertError naming the text, and nothing else; the same text always gives
// the same outcome and six bytes, zero is always +0, and a field-sized text
// reads as the number an independent reading of the grammar finds in it,
// unreadable only where the grammar rejects it or the extended range gives
// out; for short numbers the value is the stored nearest extended value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "Faults.h"
#include "FormFields.h"
#include "FuzzCheck.h"
#include "NumericText.h"
#include "ReferenceNumbers.h"

namespace kettlewise {
namespace {

// Below 10^-40 every text reads as 0 (the smallest stored magnitude is about
// 2.9e-39); from 10^39 on every value is too large to store; from 10^4933 on
// the extended reading itself overflows, which makes the text unreadable.
constexpr int kAlwaysZeroBelow = -40;
constexpr int kAlwaysTooLargeFrom = 39;
constexpr int kExtendedOverflowsFrom = 4933;
// Storing keeps 40 significant bits (at most 2^-40 relative error); reading a
// field-sized text in extended precision adds less than 2^-55, so 2^-39 holds
// with room to spare.
constexpr int kRelativeErrorBits = 39;
// Up to 19 digits and a power of ten within 10^-27..10^27 the extended
// reading is correctly rounded.
constexpr std::size_t kCorrectlyRoundedDigits = 19;
constexpr int kCorrectlyRoundedPowers = 27;
// Powers of ten up to 10^4931 are finite in extended precision.
constexpr int kLargestFinitePower = 4931;

enum class Outcome { Value, Overflow, Unreadable };

struct Reading {
    Outcome outcome;
    StoredReal value;  // for Outcome::Value
};

Reading ReadOrFault(std::string_view text) {
    try {
        return {Outcome::Value, ReadNumber(text)};
    } catch (const EOverflow&) {
        return {Outcome::Overflow, {}};
    } catch (const EConvertError& fault) {
        Require(std::string_view(fault.what()) == EConvertError(text).what(),
                "EConvertError does not name the text", fault.what());
        return {Outcome::Unreadable, {}};
    } catch (const std::exception& fault) {
        FuzzFailure("ReadNumber raised something else", fault.what());
    }
}

bool IsPositiveZero(const Reading& read) {
    return read.outcome == Outcome::Value && read.value.Bytes() == StoredReal::Bytes6{};
}

void CheckInRange(const WrittenDecimal& written, const Reading& read) {
    const Rational exact = written.Value();
    const Rational magnitude = abs(exact);
    const Rational tolerance = magnitude * ExactPowerOfTwo(-kRelativeErrorBits);
    if (read.outcome == Outcome::Overflow) {
        Require(magnitude + tolerance >= ExactPowerOfTwo(127), "EOverflow below 2^127");
        return;
    }
    if (read.value.IsZero()) {
        Require(magnitude - tolerance < ExactPowerOfTwo(-128), "0 for a number within range");
        return;
    }
    Require(abs(ExactValue(read.value) - exact) <= tolerance, "value off the written number");
    if (written.significand.str().size() <= kCorrectlyRoundedDigits &&
        std::abs(written.exponent) <= kCorrectlyRoundedPowers) {
        Require(read.value == StoredReference(NearestExtendedValue(exact)),
                "not the stored nearest extended value");
    }
}

void CheckAgainstReference(std::string_view text, const Reading& read) {
    if (text.empty()) {
        Require(IsPositiveZero(read), "the empty text not read as +0");
        return;
    }
    const std::optional<WrittenDecimal> written = ParseFieldNumber(text);
    if (!written) {
        Require(read.outcome == Outcome::Unreadable, "a malformed text was read");
        return;
    }
    const std::optional<int> leading = written->LeadingExponent();
    // Beyond the extended range the reading may give up.
    const bool beyondExtended = std::abs(written->exponent) > kLargestFinitePower ||
                                (leading && *leading >= kLargestFinitePower);
    if (read.outcome == Outcome::Unreadable) {
        Require(beyondExtended, "a well-formed number within the extended range is unreadable");
        return;
    }
    Require(!leading || *leading < kExtendedOverflowsFrom,
            "a number beyond the extended range was read");
    if (!leading || *leading < kAlwaysZeroBelow) {
        Require(IsPositiveZero(read), "zero or too small a number not read as +0");
        return;
    }
    if (*leading >= kAlwaysTooLargeFrom) {
        Require(read.outcome == Outcome::Overflow, "too large a number did not raise EOverflow");
        return;
    }
    CheckInRange(*written, read);
}

}  // namespace
}  // namespace kettlewise

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kettlewise;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading read = ReadOrFault(text);
    const Reading again = ReadOrFault(text);
    Require(read.outcome == again.outcome && read.value.Bytes() == again.value.Bytes(),
            "the same text read differently");
    Require(read.outcome != Outcome::Value || !read.value.IsZero() || IsPositiveZero(read),
            "zero with stray bytes or a sign");
    if (size <= kMaxFieldLength) {
        CheckAgainstReference(text, read);
    }
    return 0;
}
