/*
 * Splits extended values into sign, significand and exponent, puts them together again, and makes
 * powers of ten. The large powers are kept as bits, so no decimal literal is rounded on the way
 * in. PowerOfTen multiplies the table entries it needs, which ExtendedFromBits builds once, on
 * first use.
 */
#include "Extended.h"

#include <array>
#include <limits>

namespace kettlewise {

namespace {

// The extended values nearest to 10^8, 10^16, ..., 10^4096 (ties to even), as
// significand and binary exponent: exact integer powers rounded once.
struct PowerOfTenBits {
    // The first entry reads 0xBEBC200000000000 x 2^(26 - 63), which is 100000000.
    std::uint64_t significand;
    int exponent;
};
constexpr std::array<PowerOfTenBits, 10> kPowerOfTenTableBits = {{
    {0xBEBC200000000000, 26},
    {0x8E1BC9BF04000000, 53},
    {0x9DC5ADA82B70B59E, 106},
    {0xC2781F49FFCFA6D5, 212},
    {0x93BA47C980E98CE0, 425},
    {0xAA7EEBFB9DF9DE8E, 850},
    {0xE319A0AEA60E91C7, 1700},
    {0xC976758681750C17, 3401},
    {0x9E8B3B5DC53D5DE5, 6803},
    {0xC46052028A20979B, 13606},
}};
constexpr unsigned kTableSize = kPowerOfTenTableBits.size();

std::array<Extended, kTableSize> PowerOfTenTable() {
    std::array<Extended, kTableSize> table;
    for (unsigned bit = 0; bit < kTableSize; ++bit) {
        table[bit] = ExtendedFromBits(false, kPowerOfTenTableBits[bit].significand,
                                      kPowerOfTenTableBits[bit].exponent);
    }
    return table;
}

}  // namespace

Extended ExtendedFromBits(bool negative, std::uint64_t significand, int exponent) {
    // All 64 bits of the significand fit the type, so the conversion is exact and ldexp changes
    // only the exponent.
    Extended value = boost::multiprecision::ldexp(Extended(significand), exponent - 63);
    return negative ? Extended(-value) : value;
}

ExtendedBits BitsOfExtended(const Extended& value) {
    const bool negative = boost::multiprecision::signbit(value);
    if (value == 0) {
        return {negative, 0, 0};
    }
    int exponent = 0;
    // frexp scales the magnitude into [0.5, 1): 64 bits up is the significand.
    const Extended fraction = boost::multiprecision::frexp(abs(value), &exponent);
    // One less than frexp's exponent, because the fields count from [1, 2): 1 comes back as 0.5
    // and 1, and gives exponent 0.
    return {negative, boost::multiprecision::ldexp(fraction, 64).convert_to<std::uint64_t>(),
            exponent - 1};
}

const Extended& PowerOfTenTableEntry(unsigned bit) {
    static const std::array<Extended, kTableSize> table = PowerOfTenTable();
    // A bit above 9 makes at() throw std::out_of_range.
    return table.at(bit);
}

Extended PowerOfTen(unsigned n) {
    static constexpr std::array<std::uint32_t, 8> kSmallPowers = {
        1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
    const unsigned bits = n / 8;
    // Ten table entries cover bits up to 1023, that is n up to 8191.
    if (bits >= (1u << kTableSize)) {
        return std::numeric_limits<Extended>::infinity();
    }
    Extended power = kSmallPowers[n % 8];
    // For n = 29, bits is 3: 10^5 is multiplied by 10^8, then by 10^16.
    for (unsigned bit = 0; bit < kTableSize; ++bit) {
        if ((bits >> bit) & 1u) {
            power *= PowerOfTenTableEntry(bit);
        }
    }
    return power;
}

}  // namespace kettlewise
