/*
 * Checks the six-byte StoredReal format in both directions: Store rounds an Extended into bytes or
 * raises EOverflow, and Load turns bytes back into an Extended. Hand-worked tables pin the layout,
 * the rounding and the limits. Load is then compared with ExactValue and stored back over the
 * nonzero exponent bytes, and Store is compared with StoredReference on a grid around both ends of
 * the range. The random generators have fixed seeds, so a failing value comes up again on the next
 * run.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectFault.h"
#include "Faults.h"
#include "ReferenceNumbers.h"
#include "StoredReal.h"

namespace kettlewise {
namespace {

using Bytes6 = StoredReal::Bytes6;

struct StoreCase {
    const char* name;
    Extended value;
    // The exponent byte comes first, then the fraction from its lowest byte up, with the sign in
    // the top bit of the last byte. The exponent byte is the binary exponent plus 129 and the
    // significand's leading 1 is not stored: -2.5 is -1.25 x 2^1, so 130 and 0x80 | 0x20.
    Bytes6 bytes;
};

// significand is the full 64-bit extended significand, exponent the binary exponent.
Extended Bits(std::uint64_t significand, int exponent, bool negative = false) {
    // The value is significand x 2^(exponent - 63), so 0x8000000000000000 with exponent 0 is 1.
    return ExtendedFromBits(negative, significand, exponent);
}

class StoreTest : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreTest, GivesTheseBytes) {
    const StoreCase& c = GetParam();
    const StoredReal stored = StoredReal::Store(c.value);
    EXPECT_EQ(stored.Bytes(), c.bytes);
}

// Store keeps the top 40 bits and drops 24, so half a unit is 0x800000. 0x80000000017FFFFF drops
// 0x7FFFFF and keeps fraction 1, while the tie 0x8000000000800000 goes up to 1, where ties-to-even
// would give 0. All ones at exponent 5 carry to 2^6, hence byte 135. At exponent -129 the result
// is zero even where rounding up would reach 2^-128. The case names become test names, so they
// must be unique and free of spaces.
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
    // Overflow depends on the rounded value: exponent 126 still fits byte 255, but the carry in
    // the first case would need 256.
    const Extended cases[] = {
        Bits(0xFFFFFFFFFF800000, 126),  // rounds up to 2^127
        Bits(0x8000000000000000, 127),
        Bits(0x8000000000000000, 127, true),
        std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(),
    };
    for (const Extended& value : cases) {
        SCOPED_TRACE(value.str());
        ExpectFault<EOverflow>([&value] { StoredReal::Store(value); }, "Floating point overflow");
    }
}

TEST(StoredRealLayoutTest, AccessorsReadTheFields) {
    // The last byte, 0x85, is shared: 0x80 is the sign and 0x05 the top of the fraction.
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

// Every exponent byte and sign, with the extreme fractions and random ones.
TEST(StoredRealLoadTest, EveryExponentByteAndSignLoadsExactlyAndStoresBack) {
    std::mt19937_64 random(20261222);
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int exponentByte = 1; exponentByte <= 255; ++exponentByte) {
        for (const bool negative : {false, true}) {
            std::vector<std::uint64_t> fractions = {0, 1, StoredReal::kFractionMask};
            for (int i = 0; i < 8; ++i) {
                fractions.push_back(random() & StoredReal::kFractionMask);
            }
            for (const std::uint64_t fraction : fractions) {
                const StoredReal original =
                    StoredReal::Pack(negative, static_cast<std::uint8_t>(exponentByte), fraction);
                ASSERT_EQ(ExactValue(original.Load()), ExactValue(original))
                    << exponentByte << " " << fraction;
                // A 40-bit significand fits in Extended's 64 bits, so neither direction may round.
                ASSERT_EQ(StoredReal::Store(original.Load()), original)
                    << exponentByte << " " << fraction;
            }
        }
    }
}

// The store against the exact reference, in the manner of a floating-point
// test suite: the binades around both ends of the range times the significand
// patterns around the rounding point, plus random significands.
struct GridRow {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

// The 64-bit significands: a kept part of 40 bits with the 24 dropped bits
// exact, half a stored unit less one, half, half plus one, and all ones.
std::vector<std::uint64_t> RoundingPatterns() {
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 23;
    // The smallest significand, a mixed one, and 40 ones, which carry into the next binade when
    // rounded up.
    const std::uint64_t kept[] = {std::uint64_t{1} << 63, 0xA5C3F00F5A000000, 0xFFFFFFFFFF000000};
    std::vector<std::uint64_t> patterns;
    for (const std::uint64_t top : kept) {
        for (const std::uint64_t dropped : {std::uint64_t{0}, kHalf - 1, kHalf, kHalf + 1}) {
            patterns.push_back(top | dropped);
        }
    }
    patterns.push_back(0xFFFFFFFFFFFFFFFF);
    return patterns;
}

std::vector<GridRow> StoreGrid() {
    // Binary exponents for the exponent bytes 0, 1, 254 and 255 and beyond the
    // range on either side.
    const int exponents[] = {-16000, -130, -129, -128, 125, 126, 127, 128, 16000};
    std::vector<std::uint64_t> significands = RoundingPatterns();
    std::mt19937_64 random(0x73746f7265);
    for (int i = 0; i < 64; ++i) {
        // The top bit is forced on because a normal Extended holds its leading 1 explicitly.
        significands.push_back(random() | (std::uint64_t{1} << 63));
    }
    std::vector<GridRow> rows;
    for (const int exponent : exponents) {
        for (const std::uint64_t significand : significands) {
            for (const bool negative : {false, true}) {
                rows.push_back({negative, significand, exponent});
            }
        }
    }
    // 9 exponents x 77 significands (13 patterns and 64 random) x 2 signs make 1386 rows.
    return rows;
}

TEST(StoreGridTest, BoundaryBinadesTimesRoundingPatternsMatchTheExactReference) {
    for (const GridRow& row : StoreGrid()) {
        const Rational magnitude =
            Rational(BigInteger(row.significand)) * ExactPowerOfTwo(row.exponent - 63);
        // An empty reference means the magnitude is too large to store; one that is too small
        // comes back as zero bytes.
        const std::optional<StoredReal> expected =
            StoredReference(row.negative ? Rational(-magnitude) : magnitude);
        const Extended value = Bits(row.significand, row.exponent, row.negative);
        SCOPED_TRACE(testing::Message()
                     << (row.negative ? "-" : "+") << std::hex << "0x" << row.significand
                     << std::dec << " x 2^" << row.exponent - 63);
        if (!expected) {
            EXPECT_THROW(StoredReal::Store(value), EOverflow);
            continue;
        }
        EXPECT_EQ(StoredReal::Store(value).Bytes(), expected->Bytes());
    }
}

}  // namespace
}  // namespace kettlewise
