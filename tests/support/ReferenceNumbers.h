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

}  // namespace kettlewise
