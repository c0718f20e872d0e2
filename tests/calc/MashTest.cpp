/*
 * Checks the mash formulas against figures worked by hand and checks which inputs make them fault.
 * MashOf turns typed texts into the record the formulas read, and their results come back as
 * StoredReal, which has 40 bits of precision. Results are therefore compared in several ways:
 * exactly where the value fits, within a relative tolerance, as formatted text, or as exact
 * fractions where a single rounding decides the outcome.
 */
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "ExpectFault.h"
#include "Faults.h"
#include "Mash.h"
#include "NumericText.h"
#include "ReferenceNumbers.h"
#include "TrappingExtended.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

using BigInteger = boost::multiprecision::cpp_int;

// Expected values pass through the same reading and rounding as the inputs, so EXPECT_EQ can
// compare them bit for bit.
StoredReal Value(const char* text) {
    return ReadNumber(text);
}

// Within the 40-bit precision of the stored result.
void ExpectNear(StoredReal actual, double expected) {
    // A double has 53 bits, so the 40-bit value converts without loss.
    const double value = actual.Load().convert_to<double>();
    // The tolerance is relative, about 6e-10 for 172.832, which leaves room for a few stored
    // intermediates. An expected value of 0 would leave no tolerance at all.
    EXPECT_NEAR(value, expected, std::abs(expected) * 0x1p-38);
}

// Traced for 10 lb at 1.25 qt/lb with 0.30 gal of tun: the water is 12.5 qt, the grain counts as
// 1.9 qt and the tun as 1.2 qt. Strike is 152 + (152 - 68) * 3.1 / 12.5 = 172.832. The boost heats
// 12.5 + 3.1 = 15.6 qt by 6 degrees with water that cools by 212 - 158 = 54.
TEST(MashFormulaTest, WorkedExample) {
    const MashData mash = MashOf(kWorkedExample);
    EXPECT_EQ(StrikeVolume(mash), Value("3.125"));
    ExpectNear(StrikeTemp(mash), 172.832);
    ExpectNear(BoostQuarts(mash), 6 * 15.6 / 54);
    ExpectNear(BoostVolume(mash), 6 * 15.6 / 54 / 4);
    EXPECT_EQ(FormatResult(StrikeTemp(mash)), "172.83");
    EXPECT_EQ(FormatResult(BoostVolume(mash)), " 0.43");
}

TEST(MashFormulaTest, WithoutTunAllowance) {
    // With no tun the grain weight cancels out: 152 + 84 * 0.19 / 1.25 = 164.768.
    ExpectNear(StrikeTemp(MashOf({"10", "1.25", "0", "68", "152"})), 164.768);

    // The texts stand in the order weight, thickness, tun, grain temperature, first rest, second
    // rest, boiling. Boiling is left out here and counts as 212, so the boost is 10 * (12 + 1.52)
    // / 52 = 2.6.
    const MashData mash = MashOf({"8", "1.5", "0", "70", "150", "160"});
    EXPECT_EQ(StrikeVolume(mash), Value("3"));
    ExpectNear(StrikeTemp(mash), 150 + 80 * 0.19 / 1.5);
    ExpectNear(BoostQuarts(mash), 2.6);
}

// r * W is stored before the division: 38 * 2.03 stores just above 77.14, so
// the volume lies just above 19.285; the unstored product would give 19.28.
TEST(MashFormulaTest, StoredIntermediateDecidesTheTie) {
    const MashData mash = MashOf({"38", "2.03", "0.30", "68", "152"});
    const StoredReal volume = StrikeVolume(mash);
    EXPECT_EQ(FormatResult(volume), "19.29");
    // A fraction, because 19.285 has no exact binary value and a rounded one could fall on either
    // side of the results compared with it.
    const Rational tie(19285, 1000);
    EXPECT_GT(ExactValue(volume), tie);
    // The same formula without the store in between. That it lands below the tie proves that these
    // inputs really tell the two ways of computing apart.
    const TrappingExtended unstored = Divide(
        Multiply(Load(mash.MashThickness), Load(mash.GrainWeight)), TrappingExtended(Extended(4)));
    EXPECT_LT(ExactValue(unstored.Value()), tie);
}

// Each system's grain heat capacity is its exact value rounded once to extended.
struct HeatCapacityCase {
    UnitSystem units;
    boost::multiprecision::cpp_rational exact;
    // The top bit counts as one, so the value is significand * 2^(exponent - 63). For the first
    // case that is about 1.52 / 8 = 0.19.
    std::uint64_t significand;
    int exponent;
};

class GrainHeatCapacityTest : public testing::TestWithParam<HeatCapacityCase> {};

TEST_P(GrainHeatCapacityTest, IsTheNearestExtendedValue) {
    const HeatCapacityCase& c = GetParam();
    const Extended& constant = GrainHeatCapacity(c.units);
    EXPECT_EQ(constant, ExtendedFromBits(false, c.significand, c.exponent));
    // Within half a unit in the last of 64 places, the exponent being -3 or -2.
    const boost::multiprecision::cpp_rational ulp(1, BigInteger(1) << (63 - c.exponent));
    // Worked in fractions, so the check adds no rounding of its own. The difference may have
    // either sign, hence the abs below.
    const boost::multiprecision::cpp_rational error =
        boost::multiprecision::cpp_rational(BigInteger(c.significand)) * ulp - c.exact;
    // Strictly less, so a tie between two neighbouring values would not pass as the nearest.
    EXPECT_LT(abs(error) * 2, ulp);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, GrainHeatCapacityTest,
    testing::Values(HeatCapacityCase{UnitSystem::Us, {19, 100}, 0xC28F5C28F5C28F5C, -3},
                    // 0.19 qt/lb in litres per kilogram: x 0.946352946 L/qt / 0.45359237 kg/lb.
                    HeatCapacityCase{
                        UnitSystem::Metric,
                        boost::multiprecision::cpp_rational(19, 100) *
                            boost::multiprecision::cpp_rational(946'352'946, 1'000'000'000) /
                            boost::multiprecision::cpp_rational(45'359'237, 100'000'000),
                        0xCAF5D20B5D70E675, -2}),
    [](const testing::TestParamInfo<HeatCapacityCase>& info) {
        return std::string(UnitSystemName(info.param.units));
    });

// Odd inputs must give odd results, not faults. Grain at 160 for a rest at 152 gives a strike of
// 150.016, below the rest. A second rest of 140 gives -12 * 15.6 / 72 = -2.6 quarts, and one of
// 220 turns the divisor negative. The product 1e-60 is too small to store and becomes zero
// silently.
TEST(MashFormulaTest, ImplausibleInputsAreComputedWithoutFault) {
    EXPECT_LT(StrikeTemp(MashOf({"10", "1.25", "0.30", "160", "152"})).Load(), 152);
    EXPECT_LT(StrikeTemp(MashOf({"10", "1.25", "-2", "68", "152"})).Load(),
              StrikeTemp(MashOf({"10", "1.25", "0", "68", "152"})).Load());
    EXPECT_TRUE(BoostQuarts(MashOf({"10", "1.25", "0.30", "68", "152", "140"})).IsNegative());
    EXPECT_TRUE(BoostQuarts(MashOf({"10", "1.25", "0.30", "68", "152", "220"})).IsNegative());
    EXPECT_TRUE(StrikeVolume(MashOf({"1e-30", "1e-30", "0.30", "68", "152"})).IsZero());
}

struct FaultCase {
    const char* name;
    // Held as a function, so the fault is raised inside ExpectFault and not while the table of
    // cases is built.
    std::function<StoredReal()> formula;
    const char* message;
};

class MashFaultTest : public testing::TestWithParam<FaultCase> {};

// One exception type is expected for all the cases, so the message is what tells the kinds of
// fault apart.
TEST_P(MashFaultTest, RaisesItsFault) {
    ExpectFault<EMathError>(GetParam().formula, GetParam().message);
}

// A number other than zero divided by zero gives this message, while zero divided by zero gives
// the invalid operation.
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

// No grain with a tun divides 84 * 1.2 by zero, but without the tun the dividend is zero as well,
// so the fault changes from zero divide to invalid. A second rest at boiling makes the divisor 212
// - 212. The overflow cases multiply weight by thickness to 1e60 and 1e40, both past what a
// StoredReal holds.
INSTANTIATE_TEST_SUITE_P(
    Faults, MashFaultTest,
    testing::Values(
        FaultCase{"NoGrainInStrikeTemp",
                  [] {
                      return StrikeTemp(MashOf({"0", "1.25", "0.3", "68", "152"}));
                  },
                  kZeroDivide},
        FaultCase{"NoWaterInStrikeTemp",
                  [] {
                      return StrikeTemp(MashOf({"10", "0", "0.3", "68", "152"}));
                  },
                  kZeroDivide},
        FaultCase{"NoGrainNoTun",
                  [] {
                      return StrikeTemp(MashOf({"0", "1.25", "0", "68", "152"}));
                  },
                  kInvalid},
        FaultCase{"NoGrainInBoost",
                  [] {
                      return BoostQuarts(MashOf({"0", "1.25", "0.3", "68", "152", "158"}));
                  },
                  kZeroDivide},
        FaultCase{"SecondRestAtBoiling",
                  [] {
                      return BoostQuarts(MashOf({"10", "1.25", "0.3", "68", "152", "212", "212"}));
                  },
                  kZeroDivide},
        FaultCase{"VolumeTooLargeToStore",
                  [] {
                      return StrikeVolume(MashOf({"1e30", "1e30", "0.3", "68", "152"}));
                  },
                  kOverflow},
        FaultCase{"StoredIntermediateTooLarge",
                  [] {
                      return BoostQuarts(MashOf({"1e20", "1e20", "0", "68", "152", "158"}));
                  },
                  kOverflow}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kettlewise
