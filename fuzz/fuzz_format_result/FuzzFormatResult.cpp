// FormatResult on every valid six-byte real: it never fails, the text has
// the shape and length of a result number, below 10^15 it is the exact value
// rounded to two decimals with halves away from zero (and reads back to
// within half a hundredth), above that its 18 digits are within one and a
// half units of the last digit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "NumericText.h"
#include "ReferenceNumbers.h"
#include "ResultText.h"

namespace kettlewise {
namespace {

constexpr std::size_t kMinimumWidth = 5;

// Any input names a valid pattern: missing bytes are 0 and an exponent byte
// of 0 is the one zero, whose other bytes are 0 as well.
StoredReal CanonicalStoredReal(const std::uint8_t* data, std::size_t size) {
    StoredReal::Bytes6 bytes{};
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
    if (bytes[0] == 0) {
        bytes = {};
    }
    return StoredReal::FromBytes(bytes);
}

std::string FormatOrFail(StoredReal value) {
    try {
        return FormatResult(value);
    } catch (const std::exception& fault) {
        FuzzFailure("FormatResult failed", fault.what());
    }
}

// Computed apart from the program: the exact value rounded to hundredths,
// halves away from zero, a minus sign for every negative value, padded to five.
std::string ExpectedFixedText(StoredReal value) {
    const Rational hundredths = abs(ExactValue(value)) * 100;
    const BigInteger& numerator = boost::multiprecision::numerator(hundredths);
    const BigInteger& denominator = boost::multiprecision::denominator(hundredths);
    BigInteger rounded = numerator / denominator;
    if (2 * (numerator % denominator) >= denominator) {
        ++rounded;
    }
    std::string cents = BigInteger(rounded % 100).str();
    cents.insert(0, 2 - cents.size(), '0');
    std::string text =
        (value.IsNegative() ? "-" : "") + BigInteger(rounded / 100).str() + "." + cents;
    text.insert(0, kMinimumWidth - std::min(kMinimumWidth, text.size()), ' ');
    return text;
}

void CheckSmallMagnitude(StoredReal value, const std::string& text, const Rational& written) {
    Require(text == ExpectedFixedText(value), "not the correctly rounded two decimals", text);
    // Reading back stores the written number, off it by at most 2^-40 relative.
    const StoredReal readBack = ReadNumber(text);
    const Rational tolerance = Rational(1, 200) + abs(written) * ExactPowerOfTwo(-39);
    Require(abs(ExactValue(readBack) - ExactValue(value)) <= tolerance,
            "reads back off the original", text);
}

void CheckLargeMagnitude(const Rational& exact, const std::string& text, const Rational& written) {
    // One unit off a correct rounding of 18 digits: 1.5 * 10^(E - 17) <= 1.5e-17 * |value|.
    const Rational tolerance = abs(exact) * Rational(3, 2) * ExactPowerOfTen(-17);
    Require(abs(written - exact) <= tolerance, "18 digits off the value", text);
    Require(IsExponentNotation(text) == (abs(written) >= ExactPowerOfTen(36)),
            "notation does not follow the decimal exponent", text);
}

}  // namespace
}  // namespace kettlewise

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kettlewise;
    const StoredReal value = CanonicalStoredReal(data, size);
    const std::string text = FormatOrFail(value);
    Require(IsFormattedNumber(text), "not the shape of a result number", text);
    Require((text.find('-') != std::string::npos) == value.IsNegative(), "sign lost or invented",
            text);
    const std::optional<WrittenDecimal> written = ParseFieldNumber(text);
    Require(written.has_value(), "the text does not read as a number", text);
    const Rational exact = ExactValue(value);
    if (abs(exact) < ExactPowerOfTen(15)) {
        CheckSmallMagnitude(value, text, written->Value());
    } else {
        CheckLargeMagnitude(exact, text, written->Value());
    }
    return 0;
}
