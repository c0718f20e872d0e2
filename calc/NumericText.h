#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "StoredReal.h"

namespace kettlewise {

// Reads a field's text as a number; the decimal point is always '.'.
//   [spaces] [+|-] [digits] [. [digits]] [(E|e) [+|-] (digits | $hexdigits)]
// with at least one digit or point before the exponent, the exponent within
// -4998..4998 and nothing after it. Anything else is malformed and reads as 0.
//   ReadNumber("5.")    -> 5        ReadNumber(".")     -> 0
//   ReadNumber(" 212")  -> 212      ReadNumber("212 ")  -> 0   (malformed)
//   ReadNumber("1e2")   -> 100      ReadNumber("1e$10") -> 1e16
//   ReadNumber("1E")    -> 0        ReadNumber("1e4999")-> 0   (malformed)
//   ReadNumber("\t212") -> 0        ReadNumber("1.2.3") -> 0   (malformed)
// The value is built in extended precision with masked faults (overflow
// there makes the text malformed), then stored: magnitudes below 2^-128 give
// 0, and a value too large for StoredReal raises EOverflow (sixty 9s do).
StoredReal ReadNumber(std::string_view text);

// ReadNumber for callers that must tell a malformed text from 0: nothing when
// the text is malformed (the empty text included), else the stored value.
//   ReadWellFormedNumber(".")    -> 0       ReadWellFormedNumber("")     -> nothing
//   ReadWellFormedNumber("0,30") -> nothing ReadWellFormedNumber("1e4940") -> nothing
// A well-formed value too large for StoredReal raises EOverflow, as in ReadNumber.
std::optional<StoredReal> ReadWellFormedNumber(std::string_view text);

// The value ReadNumber stores, before the store; nothing when the text is
// malformed. For up to 19 significant digits and a power of ten within
// 10^-27..10^27 it is the extended value nearest to the decimal number.
std::optional<Extended> ReadExtended(std::string_view text);

// True when ReadWellFormedNumber gives the text a value without a fault:
// well-formed and within the range of StoredReal.
//   "0.30", " 212", "1e-50" -> true
//   "", "abc", "1.2.3", "212 ", sixty 9s -> false
bool IsReadableNumber(std::string_view text);

// Formats with two decimals, right-aligned in at least five characters; the
// halfway case rounds away from zero and a negative value keeps its sign.
//   3.125 -> " 3.13"   0.125 -> " 0.13"   172.832 -> "172.83"   0 -> " 0.00"
//   -2.5  -> "-2.50"   -0.001 -> "-0.00"  2.675 as stored -> " 2.67"
// From 10^36 on, exponent notation of exactly 26 characters:
//   2e36 as stored -> " 1.99999999999993309E+0036" (sign or space, 18 digits, exponent)
// Never fails.
std::string FormatResult(StoredReal value);

}  // namespace kettlewise
