#pragma once

#include <cstdint>

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace kettlewise {

// 80-bit extended precision: 64-bit significand, 15-bit exponent, round to
// nearest with ties to even. A software type rather than long double, which
// has this format only on x86 with GCC and Clang. Its own operators are the
// masked arithmetic of number reading and formatting: they return infinities
// and NaNs instead of raising. The formulas use TrappingExtended instead.
using Extended = boost::multiprecision::cpp_bin_float_double_extended;

// Builds sign x significand x 2^(exponent - 63) exactly: the significand is
// read as 1.63 fixed point when its top bit is set.
Extended ExtendedFromBits(bool negative, std::uint64_t significand, int exponent);

// The fields of the 80-bit format: value = (-1)^negative x significand x
// 2^(exponent - 63), so that ExtendedFromBits gives the value back.
struct ExtendedBits {
    bool negative = false;
    std::uint64_t significand = 0;  // top bit set unless the value is zero
    int exponent = 0;               // the value's magnitude lies in [2^exponent, 2^(exponent + 1))

    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

// Reads the fields of a finite value; zero has significand 0 and exponent 0
// (and the sign of the zero).
//   BitsOfExtended(1)     -> {false, 0x8000000000000000, 0}
//   BitsOfExtended(-0.75) -> {true,  0xC000000000000000, -1}
ExtendedBits BitsOfExtended(const Extended& value);

// 10^n for n >= 0 as 10^(n mod 8) times the extended values nearest to
// 10^8, 10^16, ..., 10^4096 for the set bits of n div 8, multiplied in that
// order with every product rounded to extended. Computed with masked faults:
// too large gives +inf, as does every n from 8192 on (10^8192 is beyond the
// extended range).
Extended PowerOfTen(unsigned n);

// The extended value nearest to 10^(8 * 2^bit), for bit 0 to 9; exact
// rounding of an exact integer power, ties to even.
const Extended& PowerOfTenTableEntry(unsigned bit);

}  // namespace kettlewise
