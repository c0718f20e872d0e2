#include "Extended.h"

#include <array>
#include <limits>

#include <boost/multiprecision/cpp_int.hpp>

namespace kettlewise {

namespace {

// Rounds a positive integer to a 64-bit significand, ties to even.
Extended NearestExtended(const boost::multiprecision::cpp_int& value) {
    using boost::multiprecision::cpp_int;
    const unsigned bits = boost::multiprecision::msb(value) + 1;
    if (bits <= 64) {
        return ExtendedFromBits(false, value.convert_to<std::uint64_t>() << (64 - bits),
                                static_cast<int>(bits) - 1);
    }
    const unsigned dropped = bits - 64;
    cpp_int kept = value >> dropped;
    const cpp_int remainder = value - (kept << dropped);
    const cpp_int half = cpp_int(1) << (dropped - 1);
    const bool roundUp = remainder > half || (remainder == half && (kept & 1) != 0);
    if (roundUp) {
        kept += 1;
    }
    if (boost::multiprecision::msb(kept) == 64) {
        return ExtendedFromBits(false, (kept >> 1).convert_to<std::uint64_t>(),
                                static_cast<int>(bits));
    }
    return ExtendedFromBits(false, kept.convert_to<std::uint64_t>(), static_cast<int>(bits) - 1);
}

constexpr unsigned kTableSize = 10;

std::array<Extended, kTableSize> ComputePowerOfTenTable() {
    std::array<Extended, kTableSize> table;
    for (unsigned bit = 0; bit < kTableSize; ++bit) {
        const boost::multiprecision::cpp_int power =
            boost::multiprecision::pow(boost::multiprecision::cpp_int(10), 8u << bit);
        table[bit] = NearestExtended(power);
    }
    return table;
}

}  // namespace

Extended ExtendedFromBits(bool negative, std::uint64_t significand, int exponent) {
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
    return {negative, boost::multiprecision::ldexp(fraction, 64).convert_to<std::uint64_t>(),
            exponent - 1};
}

const Extended& PowerOfTenTableEntry(unsigned bit) {
    static const std::array<Extended, kTableSize> table = ComputePowerOfTenTable();
    return table.at(bit);
}

Extended PowerOfTen(unsigned n) {
    static constexpr std::array<std::uint32_t, 8> kSmallPowers = {
        1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
    const unsigned bits = n / 8;
    if (bits >= (1u << kTableSize)) {
        return std::numeric_limits<Extended>::infinity();
    }
    Extended power = kSmallPowers[n % 8];
    for (unsigned bit = 0; bit < kTableSize; ++bit) {
        if ((bits >> bit) & 1u) {
            power *= PowerOfTenTableEntry(bit);
        }
    }
    return power;
}

}  // namespace kettlewise
