// ReadNumber on arbitrary bytes: it gives a value or raises EOverflow and
// nothing else, the same text always gives the same six bytes, zero is always
// +0, and a field-sized text reads as the number an independent reading of
// the grammar finds in it; for short numbers the extended reading is the
// nearest extended value.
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
// the extended reading itself overflows, which makes the text malformed.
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

// Nothing stands for EOverflow.
std::optional<StoredReal> ReadOrOverflow(std::string_view text) {
    try {
        return ReadNumber(text);
    } catch (const EOverflow&) {
        return std::nullopt;
    } catch (const std::exception& fault) {
        FuzzFailure("ReadNumber raised something other than EOverflow", fault.what());
    }
}

bool IsPositiveZero(const std::optional<StoredReal>& read) {
    return read && read->Bytes() == StoredReal::Bytes6{};
}

void CheckInRange(const WrittenDecimal& written, const std::optional<StoredReal>& read) {
    const Rational exact = written.Value();
    const Rational magnitude = abs(exact);
    const Rational tolerance = magnitude * ExactPowerOfTwo(-kRelativeErrorBits);
    if (!read) {
        Require(magnitude + tolerance >= ExactPowerOfTwo(127), "EOverflow below 2^127");
        return;
    }
    if (read->IsZero()) {
        Require(magnitude - tolerance < ExactPowerOfTwo(-128), "0 for a number within range");
        return;
    }
    Require(abs(ExactValue(*read) - exact) <= tolerance, "value off the written number");
}

void CheckExtendedReading(std::string_view text, const std::optional<WrittenDecimal>& written) {
    const std::optional<Extended> extended = ReadExtended(text);
    if (!written) {
        Require(!extended, "a malformed text has an extended value");
        return;
    }
    const std::optional<int> leading = written->LeadingExponent();
    if (std::abs(written->exponent) > kLargestFinitePower ||
        (leading && *leading >= kLargestFinitePower)) {
        return;  // beyond the extended range the reading may give up
    }
    Require(extended.has_value(), "a well-formed text has no extended value");
    if (written->significand.str().size() <= kCorrectlyRoundedDigits &&
        std::abs(written->exponent) <= kCorrectlyRoundedPowers) {
        Require(ExactValue(*extended) == NearestExtendedValue(written->Value()),
                "not the nearest extended value");
    }
}

void CheckAgainstReference(std::string_view text, const std::optional<StoredReal>& read) {
    const std::optional<WrittenDecimal> written = ParseFieldNumber(text);
    CheckExtendedReading(text, written);
    const std::optional<int> leading = written ? written->LeadingExponent() : std::nullopt;
    if (!leading || *leading < kAlwaysZeroBelow || *leading >= kExtendedOverflowsFrom) {
        Require(IsPositiveZero(read), "malformed, zero or out-of-range text not read as +0");
        return;
    }
    if (*leading >= kAlwaysTooLargeFrom) {
        // Just below the extended limit the product may or may not overflow there.
        const bool extendedMayOverflow = *leading >= kExtendedOverflowsFrom - 2;
        Require(!read || (extendedMayOverflow && IsPositiveZero(read)),
                "too large a number did not raise EOverflow");
        return;
    }
    CheckInRange(*written, read);
}

}  // namespace
}  // namespace kettlewise

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kettlewise;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<StoredReal> read = ReadOrOverflow(text);
    const std::optional<StoredReal> again = ReadOrOverflow(text);
    Require(read.has_value() == again.has_value() && (!read || read->Bytes() == again->Bytes()),
            "the same text read differently");
    Require(!read || !read->IsZero() || IsPositiveZero(read), "zero with stray bytes or a sign");
    if (size <= kMaxFieldLength) {
        CheckAgainstReference(text, read);
    }
    return 0;
}
