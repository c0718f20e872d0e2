/*
 * Converts between exact rationals, extended-precision values and their sign, significand and
 * exponent, and builds powers of ten. NearestExtended does its rounding in whole-number
 * arithmetic, so each table power is rounded just once, and hands the result to ExtendedFromBits.
 * BitsOfExtended takes a value apart again in the same convention: a 64-bit significand with its
 * top bit set, and the binary exponent of that bit. PowerOfTen multiplies a small exact power by
 * table entries, which are computed on the first request.
 */
#include "Extended.h"

#include <array>
#include <limits>
#include <utility>

namespace kettlewise {

namespace {

constexpr unsigned kTableSize = 10;

std::array<Extended, kTableSize> ComputePowerOfTenTable() {
    std::array<Extended, kTableSize> table;
    for (unsigned bit = 0; bit < kTableSize; ++bit) {
        const boost::multiprecision::cpp_int power =
            boost::multiprecision::pow(boost::multiprecision::cpp_int(10), 8u << bit);
        table[bit] = NearestExtended(boost::multiprecision::cpp_rational(power));
    }
    return table;
}

}  // namespace

Extended NearestExtended(const boost::multiprecision::cpp_rational& exact) {
    using boost::multiprecision::cpp_int;
    // Zero has no highest set bit, so it must leave before msb is asked for one.
    if (exact == 0) {
        return Extended(0);
    }
    const cpp_int numerator = abs(boost::multiprecision::numerator(exact));
    const cpp_int denominator = boost::multiprecision::denominator(exact);
    // The binary exponent e of the magnitude, which lies in [2^e, 2^(e+1)).
    int exponent = static_cast<int>(boost::multiprecision::msb(numerator)) -
                   static_cast<int>(boost::multiprecision::msb(denominator));
    const auto scaled = [&](int shift) {  // numerator and denominator of |exact| * 2^shift
        return std::pair{shift > 0 ? cpp_int(numerator << shift) : numerator,
                         shift < 0 ? cpp_int(denominator << -shift) : denominator};
    };
    // The difference of the top bits is either right or one too high. For 2/3 it gives 0, but 2 <
    // 3, so the exponent becomes -1.
    if (const auto [top, bottom] = scaled(-exponent); top < bottom) {
        --exponent;
    }
    // 64 significant bits: the magnitude times 2^(63 - e) lies in [2^63, 2^64).
    const auto [top, bottom] = scaled(63 - exponent);
    cpp_int kept = top / bottom;
    const cpp_int twiceRemainder = (top - kept * bottom) * 2;
    // Ties to even.
    const bool roundUp = twiceRemainder > bottom || (twiceRemainder == bottom && (kept & 1) != 0);
    if (roundUp) {
        kept += 1;
    }
    // Rounding up can carry all 64 one bits into 2^64; halving loses nothing, since that number is
    // even.
    if (boost::multiprecision::msb(kept) == 64) {
        kept >>= 1;
        ++exponent;
    }
    return ExtendedFromBits(exact < 0, kept.convert_to<std::uint64_t>(), exponent);
}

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
    // For 1, frexp gives 0.5 and exponent 1, hence significand 2^63 and exponent 0.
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
    // Bit b of n / 8 stands for a factor 10^(8 * 2^b): n = 27 gives 1000 * 10^8 * 10^16.
    for (unsigned bit = 0; bit < kTableSize; ++bit) {
        if ((bits >> bit) & 1u) {
            power *= PowerOfTenTableEntry(bit);
        }
    }
    return power;
}

}  // namespace kettlewise
