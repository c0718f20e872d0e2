// The checks that the fuzz targets and the randomised GUI test rely on must
// themselves tell good texts from bad ones.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ReferenceNumbers.h"
#include "ResultText.h"

namespace kettlewise {
namespace {

struct ShapeCase {
    const char* text;
    bool formattedNumber;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase; without it a failing case would be shown as raw bytes. The quotes make leading spaces
// visible.
void PrintTo(const ShapeCase& shapeCase, std::ostream* out) {
    *out << '"' << shapeCase.text << '"';
}

class FormattedNumberTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(FormattedNumberTest, RecognisesTheShape) {
    EXPECT_EQ(IsFormattedNumber(GetParam().text), GetParam().formattedNumber) << GetParam().text;
}

// A text passes in one of two shapes. Fixed notation has two decimals and is padded with spaces
// only up to five characters, so " 3.13" passes and "  3.13" does not, while longer numbers such
// as "172.83" take no padding. Exponent notation is exactly 26 characters: a space or minus, a
// nonzero digit, the point, 17 digits, E, a sign and four digits. Most of the rejected texts are a
// small step away from an accepted one.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FormattedNumberTest,
    testing::Values(ShapeCase{" 3.13", true}, ShapeCase{"172.83", true}, ShapeCase{"-0.00", true},
                    ShapeCase{"-12.50", true}, ShapeCase{" 1.99999999999999999E+0036", true},
                    ShapeCase{"-1.00000000000000000E-0001", true},
                    ShapeCase{"3.13", false},                       // shorter than five
                    ShapeCase{"  3.13", false},                     // padded beyond five
                    ShapeCase{" 3.1", false},                       // one decimal
                    ShapeCase{"03.13", false},                      // leading zero
                    ShapeCase{" -.50", false},                      // no integer digit
                    ShapeCase{"1,000.00", false},                   // separator
                    ShapeCase{" 1.9999999999999999E+0036", false},  // 25 characters
                    ShapeCase{"+1.99999999999999999E+0036", false},
                    ShapeCase{" 0.99999999999999999E+0036", false}, ShapeCase{"", false}));

TEST(SentenceTest, AcceptsOnlyCompleteSentencesAndRestingCaptions) {
    // The double space before 3.13 is one space of the sentence plus the one that pads the number
    // to five characters; 172.83 is longer than five and has no padding.
    EXPECT_TRUE(
        IsStrikeLabelCaption("Strike Liquor: Add grain to  3.13 gallons at 172.83 degrees F."));
    EXPECT_TRUE(IsStrikeLabelCaption("Strike Liquor:"));
    EXPECT_TRUE(IsBoostLabelCaption("Temperature Boost:  Add  0.43 gallons of boiling water"));
    EXPECT_TRUE(IsBoostLabelCaption("Temperature Boost:"));

    // Here the second number is empty: the text between the fixed parts ends with " gallons at ",
    // and an empty string is not a formatted number.
    EXPECT_FALSE(IsStrikeLabelCaption("Strike Liquor: Add grain to  3.13 gallons at  degrees F."));
    EXPECT_FALSE(IsStrikeLabelCaption("Strike Liquor: Add grain to  3.13 gallons at 172.83"));
    // The fixed beginning (28 characters) and the fixed end (11) would have to share the space
    // after "to". The text has 38 characters, one too few for both, so the length check in Between
    // turns it down.
    EXPECT_FALSE(IsStrikeLabelCaption("Strike Liquor: Add grain to degrees F."));
    EXPECT_FALSE(IsStrikeLabelCaption("Temperature Boost:"));
    // The boost sentence has two spaces after its colon, the strike sentence one; this text fails
    // on that single space.
    EXPECT_FALSE(IsBoostLabelCaption("Temperature Boost: Add  0.43 gallons of boiling water"));
    EXPECT_FALSE(IsBoostLabelCaption("Temperature Boost:  Add  gallons of boiling water"));
    EXPECT_FALSE(IsBoostLabelCaption("Strike Liquor:"));
}

struct ParseCase {
    const char* text;
    std::optional<Rational> value;  // nothing: malformed
};

void PrintTo(const ParseCase& parseCase, std::ostream* out) {
    *out << '"' << parseCase.text << '"';
}

// Compares ParseFieldNumber with values written as exact fractions, so no floating-point rounding
// can hide a difference.
class ParseFieldNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseFieldNumberTest, ReadsTheWrittenNumber) {
    const std::optional<WrittenDecimal> written = ParseFieldNumber(GetParam().text);
    // ASSERT rather than EXPECT: it ends the test when only one side has a value, so the
    // dereference of the expected value below is reached only when both have one.
    ASSERT_EQ(written.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (written) {
        EXPECT_EQ(written->Value(), *GetParam().value) << GetParam().text;
    }
}

// The edges of the grammar. A lone point counts as zero, but an empty text or a bare exponent is
// malformed. Only spaces may lead, so a tab fails, and nothing may trail. A dollar sign makes the
// exponent hexadecimal: "1e$10" is 10^16 and "25E-$A" is 25 x 10^-10. An exponent of -4998 is the
// last one accepted on its side, and 4999 is just past the limit on the other.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseFieldNumberTest,
    testing::Values(ParseCase{"", std::nullopt}, ParseCase{" ", std::nullopt},
                    ParseCase{".", Rational(0)}, ParseCase{"5.", Rational(5)},
                    ParseCase{"-.5", Rational(-1, 2)}, ParseCase{" 212", Rational(212)},
                    ParseCase{"0012.50", Rational(25, 2)}, ParseCase{"1e$10", ExactPowerOfTen(16)},
                    ParseCase{"25E-$A", Rational(25) * ExactPowerOfTen(-10)},
                    ParseCase{"1e-4998", ExactPowerOfTen(-4998)}, ParseCase{"1e4999", std::nullopt},
                    ParseCase{"1E", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                    ParseCase{"212 ", std::nullopt}, ParseCase{"\t212", std::nullopt},
                    ParseCase{"+-1", std::nullopt}, ParseCase{"e5", std::nullopt}));

TEST(ExactValueTest, ReadsTheSixBytes) {
    EXPECT_EQ(ExactValue(StoredReal()), Rational(0));
    // Exponent byte 130 and fraction 2^37 give (2^39 + 2^37) x 2^(130 - 129 - 39) = 2 + 1/2,
    // negated by the sign.
    EXPECT_EQ(ExactValue(StoredReal::Pack(true, 130, std::uint64_t{1} << 37)), Rational(-5, 2));
    EXPECT_EQ(ExactValue(StoredReal::Pack(false, 1, 0)), ExactPowerOfTwo(-128));
    // The largest magnitude: 40 one bits, the lowest of them worth 2^(255 - 129 - 39) = 2^87.
    EXPECT_EQ(ExactValue(StoredReal::Pack(false, 255, StoredReal::kFractionMask)),
              (ExactPowerOfTwo(40) - 1) * ExactPowerOfTwo(87));
}

TEST(ExactValueTest, ReadsTheExtendedFields) {
    EXPECT_EQ(ExactValue(Extended(0)), Rational(0));
    EXPECT_EQ(ExactValue(Extended(-0.75)), Rational(-3, 4));
    // The significand is read as a 64-bit integer scaled by 2^(exponent - 63), so exponent 70
    // leaves a factor of 2^7.
    EXPECT_EQ(ExactValue(ExtendedFromBits(false, 0xFFFFFFFFFFFFFFFF, 70)),
              (ExactPowerOfTwo(64) - 1) * ExactPowerOfTwo(7));
    // The smallest normal exponent of the 80-bit extended format, with only the top significand
    // bit set.
    EXPECT_EQ(ExactValue(ExtendedFromBits(true, std::uint64_t{1} << 63, -16382)),
              -ExactPowerOfTwo(-16382));
}

struct RoundingCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    Rational value;
    Rational nearestExtended;
};

void PrintTo(const RoundingCase& roundingCase, std::ostream* out) {
    *out << roundingCase.name;
}

class NearestExtendedValueTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(NearestExtendedValueTest, RoundsTo64BitsTiesToEven) {
    EXPECT_EQ(NearestExtendedValue(GetParam().value), GetParam().nearestExtended);
    // Built as an extended value from its bits, the same value and sign.
    const Extended built = NearestExtended(GetParam().value);
    EXPECT_EQ(ExactValue(built), GetParam().nearestExtended);
    // The exact values cannot tell -0 from +0, since both are the rational 0; the sign bit can.
    EXPECT_EQ(boost::multiprecision::signbit(built), GetParam().value < 0);
}

// From 2^64 up to 2^65, neighbouring 64-bit values lie 2 apart, so each odd integer there is an
// exact tie.
const Rational kTwoTo64 = ExactPowerOfTwo(64);

// 2^64 + 1 lies between significands 2^63 and 2^63 + 1 and goes down to the even one; 2^64 + 3
// lies between 2^63 + 1 and 2^63 + 2 and goes up. A thousandth above a tie is enough to round up.
// 2^64 - 1/4 rounds to a 65-bit significand, which has to be halved and the exponent raised.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestExtendedValueTest,
    testing::Values(RoundingCase{"Zero", 0, 0},
                    RoundingCase{"ExactStaysPut", Rational(-5, 8), Rational(-5, 8)},
                    RoundingCase{"ThirdRoundsUp", Rational(1, 3),
                                 Rational(BigInteger(0xAAAAAAAAAAAAAAABu)) * ExactPowerOfTwo(-65)},
                    RoundingCase{"GrainHeatCapacity", Rational(19, 100),
                                 Rational(BigInteger(0xC28F5C28F5C28F5Cu)) * ExactPowerOfTwo(-66)},
                    RoundingCase{"TieToEvenDown", kTwoTo64 + 1, kTwoTo64},
                    RoundingCase{"TieToEvenUp", kTwoTo64 + 3, kTwoTo64 + 4},
                    RoundingCase{"NegativeTie", -(kTwoTo64 + 3), -(kTwoTo64 + 4)},
                    RoundingCase{"JustAboveTieGoesUp", kTwoTo64 + 1 + Rational(1, 1000),
                                 kTwoTo64 + 2},
                    RoundingCase{"CarryIntoNextBinade", kTwoTo64 - Rational(1, 4), kTwoTo64},
                    RoundingCase{"TinyPowerOfTwo", ExactPowerOfTwo(-128), ExactPowerOfTwo(-128)}),
    [](const testing::TestParamInfo<RoundingCase>& info) { return std::string(info.param.name); });

struct StoreReferenceCase {
    const char* name;
    Rational value;
    std::optional<StoredReal::Bytes6> bytes;  // nothing: EOverflow
};

void PrintTo(const StoreReferenceCase& storeCase, std::ostream* out) {
    *out << storeCase.name;
}

class StoredReferenceTest : public testing::TestWithParam<StoreReferenceCase> {};

TEST_P(StoredReferenceTest, GivesTheseBytesOrOverflow) {
    const std::optional<StoredReal> stored = StoredReference(GetParam().value);
    ASSERT_EQ(stored.has_value(), GetParam().bytes.has_value());
    if (stored) {
        EXPECT_EQ(stored->Bytes(), *GetParam().bytes);
    }
}

// Halfway between 1 and the next stored value, 1 + 2^-39.
const Rational kHalfwayAboveOne = 1 + ExactPowerOfTwo(-40);
// Equal to 2^127 - 2^87; the next step up would be 2^127, which needs an exponent byte of 256.
const Rational kLargest = (ExactPowerOfTwo(40) - 1) * ExactPowerOfTwo(87);
const Rational kSmallest = ExactPowerOfTwo(-128);

// The first byte is the exponent, then the fraction follows from its lowest byte up, with the sign
// in the top bit of the last one. For -5/2 = -1.25 x 2^1 that is 1 + 129 = 130, and 0x20 for the
// quarter plus 0x80 for the sign gives 0xA0. Near the top, steps are 2^87 wide: less than 2^86
// above the largest value falls back to it, exactly 2^86 is a tie that goes up and overflows. Just
// below the smallest value the result is zero, although rounding to 40 bits would reach 2^-128.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredReferenceTest,
    testing::Values(
        StoreReferenceCase{"Zero", 0, StoredReal::Bytes6{}},
        StoreReferenceCase{"One", 1, StoredReal::Bytes6{129, 0, 0, 0, 0, 0}},
        StoreReferenceCase{"MinusFiveHalves", Rational(-5, 2),
                           StoredReal::Bytes6{130, 0, 0, 0, 0, 0xA0}},
        StoreReferenceCase{"ThirdRoundsUp", Rational(1, 3),
                           StoredReal::Bytes6{127, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
        StoreReferenceCase{"TieGoesAwayFromZero", kHalfwayAboveOne,
                           StoredReal::Bytes6{129, 1, 0, 0, 0, 0}},
        StoreReferenceCase{"NegativeTieGoesAwayFromZero", -kHalfwayAboveOne,
                           StoredReal::Bytes6{129, 1, 0, 0, 0, 0x80}},
        StoreReferenceCase{"BelowTieGoesDown", kHalfwayAboveOne - ExactPowerOfTwo(-70),
                           StoredReal::Bytes6{129, 0, 0, 0, 0, 0}},
        StoreReferenceCase{"SmallestStays", kSmallest, StoredReal::Bytes6{1, 0, 0, 0, 0, 0}},
        StoreReferenceCase{"JustBelowSmallestIsZero", kSmallest - ExactPowerOfTwo(-200),
                           StoredReal::Bytes6{}},
        StoreReferenceCase{"LargestStays", kLargest,
                           StoredReal::Bytes6{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        StoreReferenceCase{"BelowHalfAboveLargestStays",
                           kLargest + ExactPowerOfTwo(86) - ExactPowerOfTwo(20),
                           StoredReal::Bytes6{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        StoreReferenceCase{"HalfAboveLargestOverflows", kLargest + ExactPowerOfTwo(86),
                           std::nullopt},
        StoreReferenceCase{"NegativeTwoTo127Overflows", -ExactPowerOfTwo(127), std::nullopt}),
    [](const testing::TestParamInfo<StoreReferenceCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace kettlewise
