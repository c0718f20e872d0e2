#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "Faults.h"
#include "StoredReal.h"

namespace kettlewise {
namespace {

using Bytes6 = StoredReal::Bytes6;

struct StoreCase {
    const char* name;
    Extended value;
    Bytes6 bytes;
};

// significand is the full 64-bit extended significand, exponent the binary exponent.
Extended Bits(std::uint64_t significand, int exponent, bool negative = false) {
    return ExtendedFromBits(negative, significand, exponent);
}

class StoreTest : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreTest, GivesTheseBytes) {
    const StoreCase& c = GetParam();
    const StoredReal stored = StoredReal::Store(c.value);
    EXPECT_EQ(stored.Bytes(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, StoreTest,
    testing::Values(
        StoreCase{"One", Extended(1), {129, 0, 0, 0, 0, 0}},
        StoreCase{"MinusTwoAndAHalf", Extended(-2.5), {130, 0, 0, 0, 0, 0x80 | 0x20}},
        StoreCase{"ThreeEighths", Extended(0.375), {127, 0, 0, 0, 0, 0x40}},
        StoreCase{"MinusZeroHasNoSign", Extended(-0.0), {0, 0, 0, 0, 0, 0}},
        StoreCase{"DroppedBitsBelowHalfCut", Bits(0x80000000017FFFFF, 0), {129, 1, 0, 0, 0, 0}},
        StoreCase{"TieGoesAwayFromZero", Bits(0x8000000000800000, 0), {129, 1, 0, 0, 0, 0}},
        StoreCase{"NegativeTieGoesAwayFromZero",
                  Bits(0x8000000000800000, 0, true),
                  {129, 1, 0, 0, 0, 0x80}},
        StoreCase{"CarryRaisesTheExponent", Bits(0xFFFFFFFFFF800000, 5), {135, 0, 0, 0, 0, 0}},
        StoreCase{"SmallestMagnitude", Bits(0x8000000000000000, -128), {1, 0, 0, 0, 0, 0}},
        StoreCase{"BelowSmallestIsZero", Bits(0xFFFFFFFFFFFFFFFF, -129), {0, 0, 0, 0, 0, 0}},
        StoreCase{"LargestMagnitude",
                  Bits(0xFFFFFFFFFF000000, 126),
                  {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
    [](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

TEST(StoreOverflowTest, TooLargeInfiniteAndNaNRaiseOverflow) {
    const Extended cases[] = {
        Bits(0xFFFFFFFFFF800000, 126),  // rounds up to 2^127
        Bits(0x8000000000000000, 127),
        Bits(0x8000000000000000, 127, true),
        std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(),
    };
    for (const Extended& value : cases) {
        try {
            StoredReal::Store(value);
            ADD_FAILURE() << "no fault for " << value;
        } catch (const EOverflow& fault) {
            EXPECT_STREQ(fault.what(), "Floating point overflow");
        }
    }
}

TEST(StoredRealLayoutTest, AccessorsReadTheFields) {
    const StoredReal value = StoredReal::FromBytes({200, 0x01, 0x02, 0x03, 0x04, 0x85});
    EXPECT_EQ(value.ExponentByte(), 200);
    EXPECT_TRUE(value.IsNegative());
    EXPECT_EQ(value.Fraction(), 0x0504030201u);
    EXPECT_EQ(StoredReal::Pack(true, 200, 0x0504030201), value);
}

TEST(StoredRealLoadTest, ZeroExponentByteLoadsAsZeroWhateverFollows) {
    EXPECT_EQ(StoredReal::FromBytes({0, 0xFF, 0x12, 0, 0, 0x80}).Load(), 0);
    EXPECT_EQ(StoredReal().Load(), 0);
}

TEST(StoredRealLoadTest, EveryNonZeroPatternLoadsExactlyAndStoresBack) {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 20000; ++i) {
        Bytes6 bytes;
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        if (bytes[0] == 0) {
            continue;
        }
        const StoredReal original = StoredReal::FromBytes(bytes);
        ASSERT_EQ(StoredReal::Store(original.Load()), original);
        const Extended expected = Bits((std::uint64_t{1} << 63) | (original.Fraction() << 24),
                                       bytes[0] - 129, original.IsNegative());
        ASSERT_EQ(original.Load(), expected);
    }
}

}  // namespace
}  // namespace kettlewise
