#pragma once

#include <string>
#include <string_view>

#include "StoredReal.h"

namespace kettlewise {

// Reads a field's text as a number; the decimal point is always '.'.
//   [spaces] [+|-] [digits] [. [digits]] [(E|e) [+|-] (digits | $hexdigits)]
// with at least one digit or point before the exponent, the exponent within
// -4998..4998 and nothing after it.
//   ""      -> 0 (an empty field means "none": no tun allowance, say)
//   "5."    -> 5          "."      -> 0          "-0"    -> +0
//   " 212"  -> 212        "1e2"    -> 100        "1e$10" -> 1e16
//   "0.30"  -> 0.3 to the 40 bits stored
//   "1e-50" -> 0 (below the smallest stored magnitude, 2^-128)
// The value is built in extended precision, without faults, then stored. For
// up to 19 significant digits and a power of ten within 10^-27..10^27 the
// extended value is the one nearest to the written number.
// Raises EConvertError naming the text, as given, when it is not empty and
//   - breaks the grammar: " ", "-", "212 ", "\t212", "1.2.3", "1,5", "abc", "1E", "1e$";
//   - writes an exponent beyond the limit: "1e4999", "1e$1387";
//   - overflows the extended range on the way: "1e4940", or 10^-8200 written
//     with 8200 decimals.
// Raises EOverflow when the value is too large for StoredReal: "2e38", sixty 9s.
StoredReal ReadNumber(std::string_view text);

// Formats with two decimals, right-aligned in at least five characters; the
// halfway case rounds away from zero and a negative value keeps its sign.
//   3.125 -> " 3.13"   0.125 -> " 0.13"   172.832 -> "172.83"   0 -> " 0.00"
//   -2.5  -> "-2.50"   -0.001 -> "-0.00"  2.675 as stored -> " 2.67"
// From 10^36 on, exponent notation of exactly 26 characters:
//   2e36 as stored -> " 1.99999999999993309E+0036" (sign or space, 18 digits, exponent)
// Never fails.
std::string FormatResult(StoredReal value);

// FormatResult without its padding, as a figure is typed into a field.
//   3.125 -> "3.13"   172.832 -> "172.83"
std::string FormatUnpadded(StoredReal value);

// FormatUnpadded with 0, 1 or 2 decimals (others are clamped to that range),
// rounded the same way.
//   94.66, 1 -> "94.7"   1609.4, 0 -> "1609"   -0.04, 1 -> "-0.0"
std::string FormatDecimals(StoredReal value, int decimals);

}  // namespace kettlewise
