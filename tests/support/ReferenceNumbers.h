#pragma once

#include <optional>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

#include "StoredReal.h"

namespace kettlewise {

using BigInteger = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// A decimal number exactly as written: (-1)^negative * significand * 10^exponent.
struct WrittenDecimal {
    bool negative = false;
    BigInteger significand;
    int exponent = 0;

    // Decimal exponent of the leading digit, so that the magnitude lies in
    // [10^e, 10^(e+1)); zero has none.
    std::optional<int> LeadingExponent() const;
    // Exact. The cost grows with |exponent|: look at LeadingExponent first.
    Rational Value() const;
};

// Reads text by the grammar of a numeric field, independently of the
// program's own reader:
//   [spaces] [+|-] [digits] [. [digits]] [(E|e) [+|-] (digits | $hexdigits)]
// with a digit or the point before the exponent and the exponent within
// -4998..4998. Nothing for a malformed text. Meant for field-sized texts
// (at most a few hundred characters).
std::optional<WrittenDecimal> ParseFieldNumber(std::string_view text);

Rational ExactPowerOfTwo(int exponent);
Rational ExactPowerOfTen(int exponent);

// The exact value of a stored real.
Rational ExactValue(StoredReal value);
// The exact value of a finite extended value.
Rational ExactValue(const Extended& value);

// The value of the extended value nearest to value (64 significant bits, ties
// to even), for values within the extended exponent range.
//   NearestExtendedValue(1 / 3) -> 0xAAAAAAAAAAAAAAAB x 2^-65
Rational NearestExtendedValue(const Rational& value);
// The same as an extended value, built from its bits.
Extended NearestExtended(const Rational& value);

// What storing value as a StoredReal gives, worked out on integers: 40
// significant bits, ties away from zero; +0 for magnitudes below 2^-128
// whatever they would round to; nothing where the rounded magnitude reaches
// 2^127 (the store raises EOverflow).
//   StoredReference(1 / 3) -> bytes {127, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}
std::optional<StoredReal> StoredReference(const Rational& value);

}  // namespace kettlewise
