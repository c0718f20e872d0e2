/*
 * Tests an extended-precision number with a 64-bit significand in three ways: by the faults its
 * operations raise, by its bit fields and exact rational values, and against the processor's own
 * long double. Operands are often built field by field with ExtendedFromBits, then wrapped by
 * Trapping before they reach Add, Divide, Power and the like; Value() hands the plain number back
 * for comparison. The hardware tests share a fixture that skips them where long double has another
 * format, draws random operands, and sends each pair through one routine comparing all four
 * operations.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "ExpectFault.h"
#include "Extended.h"
#include "Faults.h"
#include "ReferenceNumbers.h"
#include "TrappingExtended.h"

namespace kettlewise {
namespace {

using boost::multiprecision::cpp_int;

// Plain numbers convert to Extended on the way in, so Trapping(1) works, while the step to the
// trapping type stays explicit.
TrappingExtended Trapping(const Extended& value) {
    return TrappingExtended(value);
}

// The formulas' values take no masked operators and pass to and from
// Extended only by name.
template <typename T>
constexpr bool kHasArithmeticOperators =
    std::is_invocable_v<std::plus<>, T, T> || std::is_invocable_v<std::minus<>, T, T> ||
    std::is_invocable_v<std::multiplies<>, T, T> || std::is_invocable_v<std::divides<>, T, T>;
// Proves that the trait does detect operators; without it, the negated check below could pass
// because the trait was false for every type.
static_assert(kHasArithmeticOperators<Extended>);
static_assert(!kHasArithmeticOperators<TrappingExtended>);
static_assert(!std::is_convertible_v<Extended, TrappingExtended>);
static_assert(!std::is_convertible_v<TrappingExtended, Extended>);

// A significand of 0x8000000000000000 stands for 1.0, so huge is 2^10000 and tiny is 2^-10000.
// Both are ordinary values; only their product or quotient leaves the range, which ends just below
// 2^16384.
TEST(ExtendedFaultTest, NonFiniteResultsRaiseTheirFaults) {
    const TrappingExtended huge = Trapping(ExtendedFromBits(false, 0x8000000000000000, 10000));
    const TrappingExtended tiny = Trapping(ExtendedFromBits(false, 0x8000000000000000, -10000));
    const TrappingExtended largest = Trapping(std::numeric_limits<Extended>::max());
    const TrappingExtended one = Trapping(1);
    const TrappingExtended zero = Trapping(0);
    ExpectFault<EZeroDivide>([&] { Divide(one, zero); }, "Floating point division by zero");
    ExpectFault<EZeroDivide>([&] { Divide(Trapping(-3), zero); },
                             "Floating point division by zero");
    // Zero over zero has no limit to tend to, so it is an invalid operation and must not be
    // reported as a division by zero, although the divisor is zero here too.
    ExpectFault<EInvalidOp>([&] { Divide(zero, zero); }, "Invalid floating point operation");
    ExpectFault<EOverflow>([&] { Multiply(huge, huge); }, "Floating point overflow");
    ExpectFault<EOverflow>([&] { Add(largest, largest); }, "Floating point overflow");
    // The sign is changed on the plain Extended from Value() and the result wrapped again. The
    // difference is then minus twice the largest value, so overflow is checked on the negative
    // side as well.
    ExpectFault<EOverflow>([&] { Subtract(Trapping(-largest.Value()), largest); },
                           "Floating point overflow");
    ExpectFault<EOverflow>([&] { Divide(huge, tiny); }, "Floating point overflow");
}

// A logarithm has a pole at zero, hence the division fault, but no real value below zero, hence
// the invalid operation. Power follows the same split: -1 to the half would be a square root of
// -1.
TEST(ExtendedFaultTest, FunctionsRaiseTheFaultsOfTheirPoles) {
    const TrappingExtended zero = Trapping(0);
    const TrappingExtended minusOne = Trapping(-1);
    const TrappingExtended half = Trapping(0.5);
    ExpectFault<EZeroDivide>([&] { NaturalLog(zero); }, "Floating point division by zero");
    ExpectFault<EZeroDivide>([&] { Log10(zero); }, "Floating point division by zero");
    ExpectFault<EInvalidOp>([&] { NaturalLog(minusOne); }, "Invalid floating point operation");
    ExpectFault<EInvalidOp>([&] { Log10(minusOne); }, "Invalid floating point operation");
    ExpectFault<EInvalidOp>([&] { Power(minusOne, half); }, "Invalid floating point operation");
    // e^20000 is about 10^8686, while the largest extended value is about 1.19 * 10^4932; 10^5000
    // below is out of range too.
    ExpectFault<EOverflow>([&] { Exponential(Trapping(20000)); }, "Floating point overflow");
    ExpectFault<EOverflow>([&] { Power(Trapping(10), Trapping(5000)); }, "Floating point overflow");
    // Zero to a positive power is plainly 0; with a negative exponent it becomes 1/0 and must
    // raise the division fault.
    EXPECT_EQ(Power(zero, half).Value(), 0);
    ExpectFault<EZeroDivide>([&] { Power(zero, Trapping(-1)); }, "Floating point division by zero");
    EXPECT_EQ(Exponential(Trapping(-20000)).Value(), 0);
}

// Both results are 2^-20000, far below the smallest normal value of 2^-16382. They must come back
// as 0 with no fault, unlike the overflows at the other end of the range.
TEST(ExtendedFaultTest, UnderflowIsMaskedToZero) {
    const TrappingExtended tiny = Trapping(ExtendedFromBits(false, 0x8000000000000000, -10000));
    const TrappingExtended huge = Trapping(ExtendedFromBits(false, 0x8000000000000000, 10000));
    EXPECT_EQ(Multiply(tiny, tiny).Value(), 0);
    EXPECT_EQ(Divide(tiny, huge).Value(), 0);
}

// The value is significand * 2^(exponent - 63), negated if the sign is set. For -0.75,
// 0xC000000000000000 is 1.5 and the exponent -1 halves it. The name becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct BitsCase {
    const char* name;
    Extended value;
    ExtendedBits bits;
};

class BitsOfExtendedTest : public testing::TestWithParam<BitsCase> {};

TEST_P(BitsOfExtendedTest, ReadsTheFields) {
    const ExtendedBits bits = BitsOfExtended(GetParam().value);
    EXPECT_EQ(bits, GetParam().bits)
        << std::hex << bits.significand << std::dec << " " << bits.exponent;
    const Extended back = ExtendedFromBits(bits.negative, bits.significand, bits.exponent);
    EXPECT_EQ(back, GetParam().value);
    // Minus zero compares equal to zero, so the equality above cannot notice a lost sign.
    EXPECT_EQ(boost::multiprecision::signbit(back),
              boost::multiprecision::signbit(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BitsOfExtendedTest,
    testing::Values(
        BitsCase{"One", Extended(1), {false, 0x8000000000000000, 0}},
        BitsCase{"MinusThreeQuarters", Extended(-0.75), {true, 0xC000000000000000, -1}},
        BitsCase{"Zero", Extended(0), {false, 0, 0}},
        BitsCase{"MinusZero", -Extended(0), {true, 0, 0}},
        BitsCase{"AllOnes", Extended(0xFFFFFFFFFFFFFFFF), {false, 0xFFFFFFFFFFFFFFFF, 63}},
        BitsCase{
            "Largest", std::numeric_limits<Extended>::max(), {false, 0xFFFFFFFFFFFFFFFF, 16383}},
        BitsCase{
            "Smallest", std::numeric_limits<Extended>::min(), {false, 0x8000000000000000, -16382}}),
    [](const testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.name); });

// The exponent limits are those of the normal numbers, both ends included.
TEST(BitsOfExtendedRandomTest, GivesBackTheFieldsItWasBuiltFrom) {
    std::mt19937_64 random(0x62697473);
    std::uniform_int_distribution<int> exponent(-16382, 16383);
    for (int i = 0; i < 20000; ++i) {
        // The top bit is forced on because a normal number's significand has it set; otherwise the
        // fields read back would be shifted. Braces evaluate from left to right, so the draws keep
        // a fixed order.
        const ExtendedBits bits{(random() & 1) != 0, random() | (std::uint64_t{1} << 63),
                                exponent(random)};
        ASSERT_EQ(BitsOfExtended(ExtendedFromBits(bits.negative, bits.significand, bits.exponent)),
                  bits)
            << std::hex << bits.significand << std::dec << " " << bits.exponent;
    }
}

TEST(PowerOfTenTest, TableHoldsTheNearestExtendedValues) {
    // Entry number bit holds 10^(8 * 2^bit), from 10^8 up to 10^4096. The comparison is made on
    // exact values, so an error in the last place shows.
    for (unsigned bit = 0; bit < 10; ++bit) {
        const int exponent10 = 8 << bit;
        EXPECT_EQ(ExactValue(PowerOfTenTableEntry(bit)),
                  NearestExtendedValue(ExactPowerOfTen(exponent10)))
            << "10^" << exponent10;
    }
}

// Up to 10^27 every power is exact, as 5^27 fits in 64 bits; beyond, each
// product of the small power and the table entries rounds to the nearest
// extended value, smallest entry first.
TEST(PowerOfTenTest, EveryProductRoundsToTheNearestExtendedValue) {
    for (unsigned n = 0; n <= 27; ++n) {
        EXPECT_EQ(ExactValue(PowerOfTen(n)), ExactPowerOfTen(static_cast<int>(n))) << n;
    }
    // Up to 10^4931 the products stay finite; 10^4933 is out of range.
    for (unsigned n = 28; n <= 4931; n += 37) {
        // The remainder by 8 gives the small power and the bits of n / 8 pick the entries. For n =
        // 102 the remainder is 6 and 12 has bits 2 and 3, so the product is 10^6 * 10^32 * 10^64.
        Rational power = ExactPowerOfTen(static_cast<int>(n % 8));
        for (unsigned bit = 0; bit < 10; ++bit) {
            if (((n / 8) >> bit) & 1u) {
                // Rounding after each factor is part of the expected result. Rounding only once at
                // the end, or taking the entries in another order, could change the last bit.
                power =
                    NearestExtendedValue(power * NearestExtendedValue(ExactPowerOfTen(8 << bit)));
            }
        }
        ASSERT_EQ(ExactValue(PowerOfTen(n)), power) << "10^" << n;
    }
    EXPECT_TRUE(boost::multiprecision::isinf(PowerOfTen(4933)));
    EXPECT_TRUE(boost::multiprecision::isinf(PowerOfTen(8 * 1023)));
}

// Regression: the bits of n div 8 past the table's ten were cut off, so
// 10^8200 came out as 10^8.
TEST(PowerOfTenTest, From10To8192OnIsInfiniteNotWrappedIntoTheTable) {
    // 8192 / 8 is 1024, the first quotient that needs an eleventh bit. The last case is 16383,
    // with quotient 2047 and remainder 7, so all lower bits are set as well.
    for (const unsigned n : {8192u, 8200u, 8192u + 8 * 1023 + 7}) {
        EXPECT_TRUE(boost::multiprecision::isinf(PowerOfTen(n))) << n;
    }
}

// The hardware's 80-bit format is the reference where long double has it.
class HardwareExtendedTest : public testing::Test {
protected:
    // A skip in SetUp keeps the test body from running.
    void SetUp() override {
        if (std::numeric_limits<long double>::digits != 64) {
            GTEST_SKIP() << "long double is not the 80-bit extended format here";
        }
    }

    static long double ToHardware(const Extended& value) { return static_cast<long double>(value); }

    // Forcing the top bit keeps the operand normal and never zero, so the quotients need no guard
    // against a zero divisor.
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
        // If an operand changed on its way to long double and back, the comparisons below would be
        // between different sums.
        ASSERT_EQ(Extended(x), a);
        ExpectSame(Add(Trapping(a), Trapping(b)).Value(), x + y, "sum", a, b);
        ExpectSame(Subtract(Trapping(a), Trapping(b)).Value(), x - y, "difference", a, b);
        ExpectSame(Multiply(Trapping(a), Trapping(b)).Value(), x * y, "product", a, b);
        ExpectSame(Divide(Trapping(a), Trapping(b)).Value(), x / y, "quotient", a, b);
    }

    // The seed is fixed, and googletest builds a new fixture for each test, so every test starts
    // from the same sequence.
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
        // The first operand lies between 1 and 2 in size, with a last place of 2^-63. The second
        // is around that size, so it mostly acts through the rounding of the sum.
        CheckAllOperations(RandomOperand(0, 0), RandomOperand(-70, -60));
    }
}

TEST_F(HardwareExtendedTest, NearCancellations) {
    std::uniform_int_distribution<int> nudge(-1000, 1000);
    for (int i = 0; i < 50000; ++i) {
        const Extended a = RandomOperand(-20, 20);
        // Within a thousand units in the last place of a.
        const Extended b = a + boost::multiprecision::ldexp(Extended(nudge(random_)),
                                                            BitsOfExtended(a).exponent - 63);
        // Here the difference cancels nearly all leading bits; with -b below, the sum does. A
        // nudge of 0 makes a and b equal and the result zero.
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
        // With shift 1 this is 2^-64, half of a's last unit of 2^-63, so one or three of them make
        // a tie. Larger shifts give finer fractions, such as 3/4 of a unit for shift 2 times 3.
        const Extended halfUlp = ExtendedFromBits(false, std::uint64_t{1} << 63, -63 - shift);
        const Extended b = halfUlp * (random_() & 1 ? 1 : 3);
        CheckAllOperations(a, b);
        CheckAllOperations(-a, b);
    }
}

}  // namespace
}  // namespace kettlewise
