#include "NumericText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "Faults.h"

namespace kettlewise {

namespace {

constexpr int kExponentLimit = 4998;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<int> HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// Reads a text left to right, one accepted piece at a time.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool Accept(char c) {
        if (AtEnd() || text_[position_] != c) {
            return false;
        }
        ++position_;
        return true;
    }
    std::optional<int> AcceptDigit(int base) {
        if (AtEnd()) {
            return std::nullopt;
        }
        const char c = text_[position_];
        const std::optional<int> value = base == 16   ? HexDigitValue(c)
                                         : IsDigit(c) ? std::optional<int>(c - '0')
                                                      : std::nullopt;
        if (value) {
            ++position_;
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// [+|-] (digits | $hexdigits), within the exponent limit.
std::optional<int> ScanExponent(Scanner& scanner) {
    const bool negative = scanner.Accept('-');
    if (!negative) {
        scanner.Accept('+');
    }
    const int base = scanner.Accept('$') ? 16 : 10;
    int magnitude = 0;
    bool anyDigit = false;
    while (const std::optional<int> digit = scanner.AcceptDigit(base)) {
        anyDigit = true;
        // Saturate: past the limit the value no longer matters, only that it is out of range.
        magnitude = std::min(magnitude * base + *digit, kExponentLimit + 1);
    }
    if (!anyDigit || magnitude > kExponentLimit) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

// The written number in extended precision; nothing when the text is
// malformed. Faults are masked here: an infinite or undefined result makes
// the text malformed instead.
std::optional<Extended> ReadExtended(std::string_view text) {
    Scanner scanner(text);
    while (scanner.Accept(' ')) {
    }
    if (scanner.AtEnd()) {
        return std::nullopt;
    }
    const bool negative = scanner.Accept('-');
    if (!negative) {
        scanner.Accept('+');
    }

    Extended value = 0;
    bool accepted = false;
    int fractionDigits = 0;
    bool significant = false;
    const auto accumulateDigits = [&](bool afterPoint) {
        while (const std::optional<int> digit = scanner.AcceptDigit(10)) {
            // Leading zeros leave the value at exactly 0; skipping their arithmetic
            // keeps long zero-padded texts cheap.
            significant = significant || *digit != 0;
            if (significant) {
                value = value * 10 + *digit;
            }
            accepted = true;
            fractionDigits += afterPoint ? 1 : 0;
        }
    };
    accumulateDigits(false);
    if (scanner.Accept('.')) {
        accepted = true;
        accumulateDigits(true);
    }
    if (!accepted) {
        return std::nullopt;
    }

    int exponent = 0;
    if (scanner.Accept('E') || scanner.Accept('e')) {
        const std::optional<int> written = ScanExponent(scanner);
        if (!written) {
            return std::nullopt;
        }
        exponent = *written;
    }
    if (!scanner.AtEnd()) {
        return std::nullopt;
    }

    const int scale = exponent - fractionDigits;
    const Extended power = PowerOfTen(static_cast<unsigned>(std::abs(scale)));
    if (scale > 0) {
        value *= power;
    } else if (scale < 0) {
        value /= power;
    }
    if (!boost::multiprecision::isfinite(power) || !boost::multiprecision::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? Extended(-value) : value;
}

// floor(numerator / denominator) for a positive denominator.
int FloorDivide(int numerator, int denominator) {
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

// Ties to even: the rounding of the extended arithmetic.
Extended RoundToIntegerHalfEven(const Extended& value) {
    const Extended below = boost::multiprecision::floor(value);
    const Extended excess = value - below;
    if (excess > 0.5 || (excess == 0.5 && boost::multiprecision::fmod(below, 2) != 0)) {
        return below + 1;
    }
    return below;
}

// Significant digits and the decimal exponent of the first one; zero has no digits.
struct Decimal {
    std::string digits;
    int exponent = 0;

    char DigitAt(int position) const {
        return position >= 0 && position < static_cast<int>(digits.size()) ? digits[position] : '0';
    }
};

constexpr int kSignificantDigits = 18;

// Scales the magnitude to an 18-digit integer with one multiplication by a
// power of ten (whose last digit can be a unit off a correct rounding).
Decimal EighteenDigits(const Extended& magnitude) {
    if (magnitude == 0) {
        return {};
    }
    const int binaryExponent = BitsOfExtended(magnitude).exponent;
    // 19728 / 65536 is log10(2) to the precision that matters here.
    int exponent = FloorDivide(binaryExponent * 19728, 65536);
    const int scale = kSignificantDigits - 1 - exponent;
    const Extended power = PowerOfTen(static_cast<unsigned>(std::abs(scale)));
    Extended integer = RoundToIntegerHalfEven(scale >= 0 ? magnitude * power : magnitude / power);
    if (integer >= PowerOfTen(kSignificantDigits)) {
        integer = RoundToIntegerHalfEven(integer / 10);
        ++exponent;
    }
    std::string digits = std::to_string(integer.convert_to<std::uint64_t>());
    digits.insert(0, kSignificantDigits - digits.size(), '0');
    return {std::move(digits), exponent};
}

// Rounds to `decimals` decimals, halves away from zero.
void RoundAtDecimal(Decimal& decimal, int decimals) {
    const int kept = decimal.exponent + 1 + decimals;
    if (decimal.digits.empty() || kept >= kSignificantDigits) {
        return;
    }
    if (kept < 0) {
        decimal.digits.clear();
        return;
    }
    const bool roundUp = decimal.digits[kept] >= '5';
    decimal.digits.resize(kept);
    if (!roundUp) {
        return;
    }
    int position = kept - 1;
    while (position >= 0 && decimal.digits[position] == '9') {
        decimal.digits[position--] = '0';
    }
    if (position >= 0) {
        ++decimal.digits[position];
    } else {
        decimal.digits.assign(1, '1');
        ++decimal.exponent;
    }
}

// Fixed notation has at most this many digits before the point.
constexpr int kExponentNotationFrom = 36;
constexpr int kMostDecimals = 2;

std::string FixedNotation(bool negative, const Decimal& decimal, int decimals,
                          std::size_t minimumWidth) {
    // Written in place and made a string once: one allocation.
    // The sign, the integer digits (or a 0; one more where rounding carried),
    // the point and up to two decimals.
    std::array<char, 1 + kExponentNotationFrom + 1 + kMostDecimals + 1> text{};
    std::size_t size = 0;
    if (negative) {
        text[size++] = '-';
    }
    if (decimal.exponent < 0) {
        text[size++] = '0';
    }
    for (int position = 0; position <= decimal.exponent; ++position) {
        text[size++] = decimal.DigitAt(position);
    }
    if (decimals > 0) {
        text[size++] = '.';
    }
    for (int place = 1; place <= decimals; ++place) {
        text[size++] = decimal.DigitAt(decimal.exponent + place);
    }
    const std::size_t padding = size < minimumWidth ? minimumWidth - size : 0;
    return std::string(padding, ' ').append(text.data(), size);
}

std::string ExponentNotation(bool negative, const Decimal& decimal) {
    std::string exponent = std::to_string(std::abs(decimal.exponent));
    exponent.insert(0, 4 - exponent.size(), '0');
    std::string text(1, negative ? '-' : ' ');
    text.append(1, decimal.digits.front()).append(1, '.').append(decimal.digits, 1);
    text.append(1, 'E').append(1, decimal.exponent < 0 ? '-' : '+').append(exponent);
    return text;
}

}  // namespace

StoredReal ReadNumber(std::string_view text) {
    if (text.empty()) {
        return StoredReal();
    }
    const std::optional<Extended> value = ReadExtended(text);
    if (!value) {
        throw EConvertError(text);
    }
    return StoredReal::Store(*value);
}

namespace {

std::string Formatted(StoredReal value, int decimals, std::size_t minimumWidth) {
    const Extended loaded = value.Load();
    const bool negative = loaded < 0;
    Decimal decimal = EighteenDigits(abs(loaded));
    if (decimal.exponent >= kExponentNotationFrom) {
        return ExponentNotation(negative, decimal);
    }
    RoundAtDecimal(decimal, decimals);
    return FixedNotation(negative, decimal, decimals, minimumWidth);
}

}  // namespace

std::string FormatResult(StoredReal value) {
    constexpr std::size_t kMinimumWidth = 5;
    return Formatted(value, kMostDecimals, kMinimumWidth);
}

std::string FormatUnpadded(StoredReal value) {
    return FormatDecimals(value, kMostDecimals);
}

std::string FormatDecimals(StoredReal value, int decimals) {
    // Exponent notation keeps a space for the sign of a positive value.
    std::string text = Formatted(value, std::clamp(decimals, 0, kMostDecimals), 0);
    return text.substr(text.find_first_not_of(' '));
}

}  // namespace kettlewise
