#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "Extended.h"
#include "Faults.h"

namespace kettlewise {
namespace {

using boost::multiprecision::cpp_int;

template <typename Fault>
void ExpectFault(const std::function<void()>& operation, const char* message) {
    try {
        operation();
        ADD_FAILURE() << "expected: " << message;
    } catch (const Fault& fault) {
        EXPECT_STREQ(fault.what(), message);
    }
}

TEST(ExtendedFaultTest, NonFiniteResultsRaiseTheirFaults) {
    const Extended huge = ExtendedFromBits(false, 0x8000000000000000, 10000);
    ExpectFault<EZeroDivide>([] { Divide(1, 0); }, "Floating point division by zero");
    ExpectFault<EZeroDivide>([] { Divide(-3, 0); }, "Floating point division by zero");
    ExpectFault<EInvalidOp>([] { Divide(0, 0); }, "Invalid floating point operation");
    ExpectFault<EOverflow>([&] { Multiply(huge, huge); }, "Floating point overflow");
    const Extended largest = std::numeric_limits<Extended>::max();
    ExpectFault<EOverflow>([&] { Add(largest, largest); }, "Floating point overflow");
    ExpectFault<EOverflow>([&] { Subtract(-largest, largest); }, "Floating point overflow");
    ExpectFault<EOverflow>([&] { Divide(huge, 1 / huge); }, "Floating point overflow");
}

TEST(ExtendedFaultTest, UnderflowIsMaskedToZero) {
    const Extended tiny = ExtendedFromBits(false, 0x8000000000000000, -10000);
    EXPECT_EQ(Multiply(tiny, tiny), 0);
    EXPECT_EQ(Divide(tiny, 1 / tiny), 0);
}

TEST(ExtendedFaultTest, AllMathFaultsShareTheBaseClasses) {
    const EMathError& underflow = EUnderflow();
    const Exception& base = underflow;
    EXPECT_STREQ(base.what(), "Floating point underflow");
}

// Distance test in exact integers: |entry - 10^N| <= half a unit in the last
// place, and on an exact half the significand is even.
TEST(PowerOfTenTest, TableHoldsTheNearestExtendedValues) {
    for (unsigned bit = 0; bit < 10; ++bit) {
        const unsigned exponent10 = 8u << bit;
        const cpp_int exact = boost::multiprecision::pow(cpp_int(10), exponent10);
        int exponent2 = 0;
        const Extended fraction =
            boost::multiprecision::frexp(PowerOfTenTableEntry(bit), &exponent2);
        const cpp_int significand(
            boost::multiprecision::ldexp(fraction, 64).convert_to<std::uint64_t>());
        // Both sides in units of 2^min(0, ulp exponent) so that they stay integers.
        const int ulpExponent = exponent2 - 64;
        const unsigned up = ulpExponent > 0 ? static_cast<unsigned>(ulpExponent) : 0;
        const unsigned down = ulpExponent < 0 ? static_cast<unsigned>(-ulpExponent) : 0;
        const cpp_int entry = significand << up;
        const cpp_int target = exact << down;
        const cpp_int twiceDistance = 2 * (entry > target ? entry - target : target - entry);
        const cpp_int ulp = cpp_int(1) << up;
        EXPECT_LE(twiceDistance, ulp) << "10^" << exponent10;
        if (twiceDistance == ulp) {
            EXPECT_EQ(significand % 2, 0) << "10^" << exponent10;
        }
    }
}

// Exact rationals round to 64 significant bits, ties to even.
struct NearestCase {
    const char* name;
    boost::multiprecision::cpp_rational exact;
    bool negative;
    std::uint64_t significand;
    int exponent;
};

class NearestExtendedTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestExtendedTest, RoundsOnceToTheNearest) {
    const NearestCase& c = GetParam();
    EXPECT_EQ(NearestExtended(c.exact), ExtendedFromBits(c.negative, c.significand, c.exponent));
}

const cpp_int kTwoTo64 = cpp_int(1) << 64;

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestExtendedTest,
    testing::Values(
        NearestCase{"ExactFraction", {3, 4}, false, 0xC000000000000000, -1},
        NearestCase{"NegativeThird", {-1, 3}, true, 0xAAAAAAAAAAAAAAAB, -2},
        NearestCase{"TieToEvenDown", {kTwoTo64 + 1, 1}, false, 0x8000000000000000, 64},
        NearestCase{"TieToEvenUp", {kTwoTo64 + 3, 1}, false, 0x8000000000000002, 64},
        NearestCase{"JustAboveTie", {2 * kTwoTo64 + 3, 2}, false, 0x8000000000000001, 64},
        NearestCase{"CarryRaisesTheExponent", {kTwoTo64 * 2 - 1, 1}, false, 0x8000000000000000, 65},
        NearestCase{
            "TinyDenominatorPower", {1, kTwoTo64* kTwoTo64}, false, 0x8000000000000000, -128}),
    [](const testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

TEST(NearestExtendedTest, ZeroIsZero) {
    EXPECT_EQ(NearestExtended(0), 0);
}

TEST(PowerOfTenTest, ComposesSmallPowerAndTableEntries) {
    EXPECT_EQ(PowerOfTen(0), 1);
    EXPECT_EQ(PowerOfTen(7), 10'000'000);
    EXPECT_EQ(PowerOfTen(18), 1e18);  // exact: 5^18 fits in the significand
    EXPECT_EQ(PowerOfTen(8 * 3 + 5), 1e5 * PowerOfTenTableEntry(0) * PowerOfTenTableEntry(1));
    EXPECT_TRUE(boost::multiprecision::isinf(PowerOfTen(8 * 1023)));
    EXPECT_TRUE(boost::multiprecision::isinf(PowerOfTen(8 * 1024 + 8)));
}

// The hardware's 80-bit format is the reference where long double has it.
class HardwareExtendedTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::numeric_limits<long double>::digits != 64) {
            GTEST_SKIP() << "long double is not the 80-bit extended format here";
        }
    }

    static long double ToHardware(const Extended& value) { return static_cast<long double>(value); }

    Extended RandomOperand(int minExponent, int maxExponent) {
        std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
        const std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
        return ExtendedFromBits(random_() & 1, significand, exponent(random_));
    }

    // Same bits: the comparison goes through the exact conversion back.
    static void ExpectSame(const Extended& software, long double hardware, const char* what,
                           const Extended& a, const Extended& b) {
        ASSERT_EQ(software, Extended(hardware))
            << what << " of " << a.str(25) << " and " << b.str(25);
    }

    void CheckAllOperations(const Extended& a, const Extended& b) {
        const long double x = ToHardware(a);
        const long double y = ToHardware(b);
        ASSERT_EQ(Extended(x), a);
        ExpectSame(Add(a, b), x + y, "sum", a, b);
        ExpectSame(Subtract(a, b), x - y, "difference", a, b);
        ExpectSame(Multiply(a, b), x * y, "product", a, b);
        ExpectSame(Divide(a, b), x / y, "quotient", a, b);
    }

    std::mt19937_64 random_{0x6b65747467};
};

TEST_F(HardwareExtendedTest, SimilarMagnitudes) {
    for (int i = 0; i < 50000; ++i) {
        CheckAllOperations(RandomOperand(-40, 40), RandomOperand(-40, 40));
    }
}

TEST_F(HardwareExtendedTest, VeryDifferentMagnitudes) {
    for (int i = 0; i < 50000; ++i) {
        CheckAllOperations(RandomOperand(-300, 300), RandomOperand(-300, 300));
        CheckAllOperations(RandomOperand(0, 0), RandomOperand(-70, -60));
    }
}

TEST_F(HardwareExtendedTest, NearCancellations) {
    std::uniform_int_distribution<int> nudge(-1000, 1000);
    for (int i = 0; i < 50000; ++i) {
        const Extended a = RandomOperand(-20, 20);
        int exponent = 0;
        boost::multiprecision::frexp(a, &exponent);
        const Extended b =
            a + boost::multiprecision::ldexp(Extended(nudge(random_)), exponent - 64);
        CheckAllOperations(a, b);
        CheckAllOperations(a, -b);
    }
}

// An odd 64-bit significand plus a power of two that lands exactly on half a
// unit in the last place: the hardware rounds these to even.
TEST_F(HardwareExtendedTest, ExactTies) {
    for (int i = 0; i < 50000; ++i) {
        const Extended a = ExtendedFromBits(false, random_() | (std::uint64_t{1} << 63) | 1, 0);
        const int shift = 1 + static_cast<int>(random_() % 8);
        const Extended halfUlp = ExtendedFromBits(false, std::uint64_t{1} << 63, -63 - shift);
        const Extended b = halfUlp * (random_() & 1 ? 1 : 3);
        CheckAllOperations(a, b);
        CheckAllOperations(-a, b);
    }
}

}  // namespace
}  // namespace kettlewise
