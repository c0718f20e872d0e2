// The checks that the fuzz targets and the randomised GUI test rely on must
// themselves tell good texts from bad ones.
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

void PrintTo(const ShapeCase& shapeCase, std::ostream* out) {
    *out << '"' << shapeCase.text << '"';
}

class FormattedNumberTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(FormattedNumberTest, RecognisesTheShape) {
    EXPECT_EQ(IsFormattedNumber(GetParam().text), GetParam().formattedNumber) << GetParam().text;
}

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
    EXPECT_TRUE(
        IsStrikeLabelCaption("Strike Liquor: Add grain to  3.13 gallons at 172.83 degrees F."));
    EXPECT_TRUE(IsStrikeLabelCaption("Strike Liquor:"));
    EXPECT_TRUE(IsBoostLabelCaption("Temperature Boost:  Add  0.43 gallons of boiling water"));
    EXPECT_TRUE(IsBoostLabelCaption("Temperature Boost:"));

    EXPECT_FALSE(IsStrikeLabelCaption("Strike Liquor: Add grain to  3.13 gallons at  degrees F."));
    EXPECT_FALSE(IsStrikeLabelCaption("Strike Liquor: Add grain to  3.13 gallons at 172.83"));
    EXPECT_FALSE(IsStrikeLabelCaption("Strike Liquor: Add grain to degrees F."));
    EXPECT_FALSE(IsStrikeLabelCaption("Temperature Boost:"));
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

class ParseFieldNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseFieldNumberTest, ReadsTheWrittenNumber) {
    const std::optional<WrittenDecimal> written = ParseFieldNumber(GetParam().text);
    ASSERT_EQ(written.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (written) {
        EXPECT_EQ(written->Value(), *GetParam().value) << GetParam().text;
    }
}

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
    EXPECT_EQ(ExactValue(StoredReal::Pack(true, 130, std::uint64_t{1} << 37)), Rational(-5, 2));
    EXPECT_EQ(ExactValue(StoredReal::Pack(false, 1, 0)), ExactPowerOfTwo(-128));
    EXPECT_EQ(ExactValue(StoredReal::Pack(false, 255, StoredReal::kFractionMask)),
              (ExactPowerOfTwo(40) - 1) * ExactPowerOfTwo(87));
}

}  // namespace
}  // namespace kettlewise
