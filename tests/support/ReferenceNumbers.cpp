/*
 * Does number parsing and rounding on unbounded integers and fractions, so the results it gives as
 * references carry no floating-point error of their own. Text is matched against one regular
 * expression and turned into an integer significand with a decimal exponent, which becomes a
 * fraction only on request. Both rounding directions, to extended and to the six-byte real, go
 * through RoundToSignificantBits and differ in bit count, treatment of ties and range checks. That
 * helper takes positive magnitudes only, so its callers deal with zero and the sign themselves.
 */
#include "ReferenceNumbers.h"

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>

namespace kettlewise {

namespace {

// Bounds the exponent as written, for either sign; the fraction digits are subtracted later and
// may take the final exponent below -4998.
constexpr int kExponentLimit = 4998;

// Groups: 1 sign, 2 integer digits, 3 point, 4 fraction digits, 5 exponent
// sign, 6 decimal exponent, 7 hexadecimal exponent.
const std::regex& FieldNumberPattern() {
    // Compiled once, on first use. The first parenthesis belongs to the raw string, so the pattern
    // itself begins with " *". The point has a group of its own so that "." can be told from an
    // empty text.
    static const std::regex pattern(
        R"( *([+-]?)([0-9]*)(?:(\.)([0-9]*))?(?:[Ee]([+-]?)(?:([0-9]+)|\$([0-9A-Fa-f]+)))?)");
    return pattern;
}

// The written exponent, or nothing when it is out of range.
std::optional<int> ExponentValue(const std::string& digits, int base) {
    long long value = 0;
    for (const char c : digits) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so 'A' and 'a' both give
        // 10. The pattern has already limited the characters to digits of the base.
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * base + digit;
        // Checked after each digit, so value stays below 4999 x 16 and cannot overflow however
        // long the digit string is; leading zeros do no harm.
        if (value > kExponentLimit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

BigInteger DecimalInteger(const std::string& digits) {
    // cpp_int reads a leading 0 as octal.
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? BigInteger(0) : BigInteger(digits.substr(first));
}

// A positive magnitude rounded to `bits` significant bits: significand x
// 2^(exponent - bits + 1), the significand in [2^(bits - 1), 2^bits).
struct RoundedBinary {
    BigInteger significand;
    int exponent = 0;
};

enum class Ties { ToEven, AwayFromZero };

// The magnitude must be positive, as msb throws on zero. For 1/3 in 64 bits the exponent is first
// -1, then corrected to -2; the shift is 65, and 2^65 / 3 leaves 0xAAAAAAAAAAAAAAAA with remainder
// 2. Twice that is 4, more than 3, so the last digit becomes B.
RoundedBinary RoundToSignificantBits(const Rational& magnitude, int bits, Ties ties) {
    const BigInteger numerator = boost::multiprecision::numerator(magnitude);
    const BigInteger denominator = boost::multiprecision::denominator(magnitude);
    // 2^exponent <= magnitude < 2^(exponent + 1); the bit lengths give it or one more.
    int exponent = static_cast<int>(boost::multiprecision::msb(numerator)) -
                   static_cast<int>(boost::multiprecision::msb(denominator));
    if (magnitude < ExactPowerOfTwo(exponent)) {
        --exponent;
    }
    // Scales the fraction so that its integer part has exactly the wanted number of bits. A
    // negative shift goes to the denominator instead, which keeps every bit for the remainder.
    const int shift = bits - 1 - exponent;
    const BigInteger scaledNumerator = shift >= 0 ? BigInteger(numerator << shift) : numerator;
    const BigInteger scaledDenominator =
        shift >= 0 ? denominator : BigInteger(denominator << -shift);
    BigInteger significand = scaledNumerator / scaledDenominator;
    // Comparing twice the remainder with the denominator decides below, at or above half without
    // any fraction.
    const BigInteger twiceRemainder = 2 * (scaledNumerator - significand * scaledDenominator);
    const bool tie = twiceRemainder == scaledDenominator;
    const bool tieGoesUp = ties == Ties::AwayFromZero || (significand & 1) != 0;
    if (twiceRemainder > scaledDenominator || (tie && tieGoesUp)) {
        significand += 1;
    }
    // Rounding up a run of ones gives 2^bits, one bit too long. It is a power of two, so halving
    // it loses nothing.
    if (significand == BigInteger(1) << bits) {
        significand >>= 1;
        ++exponent;
    }
    return {significand, exponent};
}

}  // namespace

std::optional<int> WrittenDecimal::LeadingExponent() const {
    if (significand == 0) {
        return std::nullopt;
    }
    // "12.50" is held as 1250 x 10^-2: four digits give 4 - 1 - 2 = 1, and 12.5 lies in [10, 100).
    return static_cast<int>(significand.str().size()) - 1 + exponent;
}

Rational WrittenDecimal::Value() const {
    const Rational magnitude = Rational(significand) * ExactPowerOfTen(exponent);
    return negative ? Rational(-magnitude) : magnitude;
}

std::optional<WrittenDecimal> ParseFieldNumber(std::string_view text) {
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, FieldNumberPattern())) {
        return std::nullopt;
    }
    const std::string integerDigits = match.str(2);
    const std::string fractionDigits = match.str(4);
    // Every part of the pattern is optional, so it also matches "", "+" and "e5"; this turns them
    // away while "." and "-.5" go on.
    if (integerDigits.empty() && !match[3].matched) {
        return std::nullopt;
    }
    int written = 0;
    if (match[6].matched || match[7].matched) {
        const std::optional<int> magnitude =
            match[6].matched ? ExponentValue(match.str(6), 10) : ExponentValue(match.str(7), 16);
        if (!magnitude) {
            return std::nullopt;
        }
        written = match.str(5) == "-" ? -*magnitude : *magnitude;
    }
    WrittenDecimal decimal;
    decimal.negative = match.str(1) == "-";
    // Joining the digits drops the point, and the exponent makes up for it: "0012.50" gives 1250
    // and 0 - 2 = -2.
    decimal.significand = DecimalInteger(integerDigits + fractionDigits);
    decimal.exponent = written - static_cast<int>(fractionDigits.size());
    return decimal;
}

Rational ExactPowerOfTwo(int exponent) {
    const BigInteger power = BigInteger(1) << std::abs(exponent);
    return exponent >= 0 ? Rational(power) : Rational(BigInteger(1), power);
}

Rational ExactPowerOfTen(int exponent) {
    const BigInteger power = boost::multiprecision::pow(BigInteger(10), std::abs(exponent));
    return exponent >= 0 ? Rational(power) : Rational(BigInteger(1), power);
}

Rational ExactValue(StoredReal value) {
    // Zero has to leave early, or the implied leading one added below would give it a nonzero
    // value.
    if (value.IsZero()) {
        return 0;
    }
    const BigInteger significand =
        (BigInteger(1) << StoredReal::kFractionBits) + BigInteger(value.Fraction());
    const int exponent =
        value.ExponentByte() - StoredReal::kExponentBias - StoredReal::kFractionBits;
    const Rational magnitude = Rational(significand) * ExactPowerOfTwo(exponent);
    return value.IsNegative() ? Rational(-magnitude) : magnitude;
}

Rational ExactValue(const Extended& value) {
    const ExtendedBits bits = BitsOfExtended(value);
    // The extended significand holds its leading one explicitly, so none is added; its top bit is
    // worth 2^exponent, hence the 63.
    const Rational magnitude =
        Rational(BigInteger(bits.significand)) * ExactPowerOfTwo(bits.exponent - 63);
    return bits.negative ? Rational(-magnitude) : magnitude;
}

Rational NearestExtendedValue(const Rational& value) {
    if (value == 0) {
        return 0;
    }
    constexpr int kExtendedBits = 64;
    const RoundedBinary rounded = RoundToSignificantBits(abs(value), kExtendedBits, Ties::ToEven);
    const Rational magnitude =
        Rational(rounded.significand) * ExactPowerOfTwo(rounded.exponent - kExtendedBits + 1);
    return value < 0 ? Rational(-magnitude) : magnitude;
}

Extended NearestExtended(const Rational& value) {
    if (value == 0) {
        return Extended(0);
    }
    const RoundedBinary rounded = RoundToSignificantBits(abs(value), 64, Ties::ToEven);
    // The significand is below 2^64 after the carry step, so it fits the conversion.
    return ExtendedFromBits(value < 0, rounded.significand.convert_to<std::uint64_t>(),
                            rounded.exponent);
}

std::optional<StoredReal> StoredReference(const Rational& value) {
    constexpr int kStoredBits = StoredReal::kFractionBits + 1;
    // Tested before rounding, so a value just under the smallest one becomes zero rather than
    // rounding up to it. It also keeps the exponent byte at 1 or more.
    if (abs(value) < ExactPowerOfTwo(1 - StoredReal::kExponentBias)) {
        return StoredReal();
    }
    const RoundedBinary rounded =
        RoundToSignificantBits(abs(value), kStoredBits, Ties::AwayFromZero);
    const int exponentByte = rounded.exponent + StoredReal::kExponentBias;
    // Tested after rounding, because a carry can raise the exponent from 126 to 127 and the byte
    // from 255 to 256.
    if (exponentByte > 255) {
        return std::nullopt;
    }
    // Takes off the leading one, which the six bytes imply and do not hold.
    const BigInteger fraction = rounded.significand - (BigInteger(1) << StoredReal::kFractionBits);
    return StoredReal::Pack(value < 0, static_cast<std::uint8_t>(exponentByte),
                            fraction.convert_to<std::uint64_t>());
}

}  // namespace kettlewise
