#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "ExpectFault.h"
#include "Faults.h"
#include "NumericText.h"
#include "ReferenceNumbers.h"
#include "VisibleText.h"

namespace kettlewise {
namespace {

using boost::multiprecision::cpp_int;

struct ReadCase {
    const char* text;
    Rational value;  // as written
};

void PrintTo(const ReadCase& readCase, std::ostream* out) {
    *out << '"' << readCase.text << '"';
}

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

// The written number's nearest extended value, stored. The reading is
// correctly rounded up to 19 digits and 10^27; 10^38 reads as its nearest
// extended value too.
TEST_P(ReadNumberTest, ReadsAsThisValue) {
    const ReadCase& c = GetParam();
    const std::optional<StoredReal> expected = StoredReference(NearestExtendedValue(c.value));
    ASSERT_TRUE(expected);
    EXPECT_EQ(ReadNumber(c.text), *expected);
}

INSTANTIATE_TEST_SUITE_P(
    WellFormed, ReadNumberTest,
    testing::Values(ReadCase{"", 0}, ReadCase{".", 0}, ReadCase{"5.", 5},
                    ReadCase{".5", Rational(1, 2)}, ReadCase{"-5", -5}, ReadCase{"+7", 7},
                    ReadCase{"  212", 212}, ReadCase{"1e2", 100}, ReadCase{"1E+2", 100},
                    ReadCase{"25e-1", Rational(5, 2)}, ReadCase{"1e$10", ExactPowerOfTen(16)},
                    ReadCase{"1e-$a", ExactPowerOfTen(-10)}, ReadCase{"0.30", Rational(3, 10)},
                    ReadCase{"1e38", ExactPowerOfTen(38)}, ReadCase{"1e-50", ExactPowerOfTen(-50)},
                    ReadCase{"-0", 0}));

// The message shows the text as VisibleText does (tests/calc/VisibleTextTest).
std::string NotANumber(std::string_view text) {
    return "'" + VisibleText(text) + "' is not a valid number";
}

// Every text but the empty one that the grammar or the extended range
// rejects is reported by name, never read as 0.
TEST(ReadNumberUnreadableTest, RaisesConvertErrorNamingTheText) {
    for (const char* text : {" ", "-", "1.2.3", "212 ", "abc", "1E", "1e+", "1e$", "1e4999",
                             "1e-4999", "1e$1387", "\t212", "--5", "1,5", "e5", "1e4940"}) {
        SCOPED_TRACE(text);
        ExpectFault<EConvertError>([text] { ReadNumber(text); }, NotANumber(text));
    }
}

TEST(ReadNumberLimitTest, ValuesTooLargeToStoreRaiseOverflow) {
    for (const std::string& text :
         {std::string(60, '9'), std::string("2e38"), std::string("-1e39")}) {
        SCOPED_TRACE(text);
        ExpectFault<EOverflow>([&text] { ReadNumber(text); }, "Floating point overflow");
    }
}

// The written exponent counts, not the power applied: 4990 decimals bring it back to 10^8.
TEST(ReadNumberLimitTest, ExponentLimitIsInclusive) {
    const std::string mantissa = "0." + std::string(4989, '0') + "1";
    EXPECT_EQ(ReadNumber(mantissa + "e4998"), StoredReal::Store(100'000'000));
    EXPECT_EQ(ReadNumber(mantissa + "e$1386"), StoredReal::Store(100'000'000));
    EXPECT_THROW(ReadNumber(mantissa + "e4999"), EConvertError);
}

// Regression: texts longer than any field with 8200 decimals read as 10^-8,
// the power 10^8200 cut down to what the table holds, instead of being malformed.
TEST(ReadNumberLimitTest, DecimalsPast10To8192AreNotReadWithAWrappedPower) {
    const std::string text = "0." + std::string(8199, '0') + "1";
    ExpectFault<EConvertError>([&text] { ReadNumber(text); }, NotANumber(text));
}

// The decimal of 19 significant digits nearest to a halfway point between two
// stored values lies within a few units in the last place of the extended
// value from it, so the store rounds it the right way only if the extended
// reading is the nearest extended value.
std::string NineteenDigitsNear(const Rational& value) {
    int exponent = static_cast<int>(std::floor(std::log10(value.convert_to<double>()))) - 18;
    Rational scaled = value / ExactPowerOfTen(exponent);
    if (scaled >= ExactPowerOfTen(19)) {
        ++exponent;
        scaled /= 10;
    }
    scaled += Rational(1, 2);
    const BigInteger digits =
        boost::multiprecision::numerator(scaled) / boost::multiprecision::denominator(scaled);
    return digits.str() + "e" + std::to_string(exponent);
}

TEST(ReadNumberRoundingTest, NearestExtendedDecidesTheStoreBesideHalfwayPoints) {
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> binaryExponent(-27, 27);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t significand = (random() >> 24) | (std::uint64_t{1} << 39);
        const Rational halfway = (Rational(BigInteger(significand)) + Rational(1, 2)) *
                                 ExactPowerOfTwo(binaryExponent(random) - 39);
        std::string text = NineteenDigitsNear(halfway);
        if (random() & 1) {
            text.insert(text.begin(), '-');
        }
        const Rational written = ParseFieldNumber(text).value().Value();
        ASSERT_EQ(ReadNumber(text), StoredReference(NearestExtendedValue(written))) << text;
    }
}

struct FormatCase {
    const char* stored;
    const char* text;
};

class FormatResultTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTest, ShowsThisText) {
    EXPECT_EQ(FormatResult(ReadNumber(GetParam().stored)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    FixedNotation, FormatResultTest,
    testing::Values(FormatCase{"3.125", " 3.13"}, FormatCase{"0.125", " 0.13"},
                    FormatCase{"-3.125", "-3.13"}, FormatCase{"0.4333333333", " 0.43"},
                    FormatCase{"172.832", "172.83"}, FormatCase{"0", " 0.00"},
                    FormatCase{"-2.5", "-2.50"}, FormatCase{"-0.001", "-0.00"},
                    FormatCase{"2.675", " 2.67"}, FormatCase{"99.999", "100.00"},
                    FormatCase{"0.996", " 1.00"}, FormatCase{"1e-30", " 0.00"},
                    FormatCase{"-1e-30", "-0.00"}, FormatCase{"12345.678", "12345.68"},
                    FormatCase{"1048576", "1048576.00"}));

struct DecimalsCase {
    const char* stored;
    int decimals;
    const char* text;
};

// The same rounding at fewer places, unpadded; a count outside 0 to 2 is clamped.
TEST(FormatDecimalsTest, RoundsHalvesAwayFromZeroAtThePlacesAsked) {
    const DecimalsCase cases[] = {
        {"94.64", 1, "94.6"},    {"94.75", 1, "94.8"},  {"-0.25", 1, "-0.3"},
        {"-0.04", 1, "-0.0"},    {"99.96", 1, "100.0"}, {"1609.5", 0, "1610"},
        {"-1829.4", 0, "-1829"}, {"0.4", 0, "0"},       {"24.625", 2, "24.63"},
        {"3.125", 5, "3.13"},    {"3.5", -1, "4"},
    };
    for (const DecimalsCase& c : cases) {
        EXPECT_EQ(FormatDecimals(ReadNumber(c.stored), c.decimals), c.text)
            << c.stored << " to " << c.decimals;
    }
    EXPECT_EQ(FormatDecimals(ReadNumber("2e36"), 1).substr(0, 3), "1.9");
}

TEST(FormatResultLargeTest, FixedBelow10To36) {
    // 10^35 stores just below itself: 35 integer digits, zeros after the 18th.
    const std::string text = FormatResult(ReadNumber("1e35"));
    EXPECT_EQ(text.size(), 38u);
    EXPECT_EQ(text.substr(0, 13), "9999999999993");
    EXPECT_EQ(text.substr(18), std::string(17, '0') + ".00");
}

TEST(FormatResultLargeTest, ExponentNotationFrom10To36) {
    // 2 x 10^36 stores just below itself.
    const std::string text = FormatResult(ReadNumber("2e36"));
    EXPECT_EQ(text.size(), 26u);
    EXPECT_EQ(text.substr(0, 10), " 1.9999999");
    EXPECT_EQ(text.substr(20), "E+0036");

    const std::string negative = FormatResult(ReadNumber("-1.5e38"));
    EXPECT_EQ(negative.size(), 26u);
    EXPECT_EQ(negative.substr(0, 3), "-1.");
    EXPECT_EQ(negative.substr(20), "E+0038");
}

// Below 10^15 the text is the exact stored value rounded to two decimals with
// halves away from zero; checked against exact integer arithmetic.
std::string ExactlyRounded(bool negative, std::uint64_t significand, int exponent) {
    cpp_int hundredths = cpp_int(significand) * 100;
    cpp_int scaled =
        exponent >= 0 ? cpp_int(hundredths << exponent) : cpp_int(hundredths >> -exponent);
    if (exponent < 0 && bit_test(hundredths, static_cast<unsigned>(-exponent - 1))) {
        scaled += 1;
    }
    std::string digits = scaled.str();
    digits.insert(0, digits.size() < 3 ? 3 - digits.size() : 0, '0');
    std::string text = (negative ? "-" : "") + digits.substr(0, digits.size() - 2) + "." +
                       digits.substr(digits.size() - 2);
    text.insert(0, text.size() < 5 ? 5 - text.size() : 0, ' ');
    return text;
}

TEST(FormatResultPropertyTest, MatchesExactRoundingBelow10To15) {
    std::mt19937_64 random(0x4b6574746c65);
    std::uniform_int_distribution<int> binaryExponent(-12, 48);
    for (int i = 0; i < 20000; ++i) {
        const bool negative = random() & 1;
        const std::uint64_t significand = (random() >> 24) | (std::uint64_t{1} << 39);
        const int exponent = binaryExponent(random);
        const StoredReal value = StoredReal::Pack(
            negative, static_cast<std::uint8_t>(exponent + StoredReal::kExponentBias),
            significand & StoredReal::kFractionMask);
        ASSERT_EQ(FormatResult(value), ExactlyRounded(negative, significand, exponent - 39))
            << value.Load().str(30);
    }
}

}  // namespace
}  // namespace kettlewise
