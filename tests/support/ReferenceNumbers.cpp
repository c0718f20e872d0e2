#include "ReferenceNumbers.h"

#include <algorithm>
#include <regex>
#include <string>

namespace kettlewise {

namespace {

constexpr int kExponentLimit = 4998;

// Groups: 1 sign, 2 integer digits, 3 point, 4 fraction digits, 5 exponent
// sign, 6 decimal exponent, 7 hexadecimal exponent.
const std::regex& FieldNumberPattern() {
    static const std::regex pattern(
        R"( *([+-]?)([0-9]*)(?:(\.)([0-9]*))?(?:[Ee]([+-]?)(?:([0-9]+)|\$([0-9A-Fa-f]+)))?)");
    return pattern;
}

// The written exponent, or nothing when it is out of range.
std::optional<int> ExponentValue(const std::string& digits, int base) {
    long long value = 0;
    for (const char c : digits) {
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * base + digit;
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

}  // namespace

std::optional<int> WrittenDecimal::LeadingExponent() const {
    if (significand == 0) {
        return std::nullopt;
    }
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

}  // namespace kettlewise
