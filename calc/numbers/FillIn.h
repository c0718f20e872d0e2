#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kettlewise {

// The pattern with %1 to %9 replaced by the values in one pass, so that a
// value holding "%2" stays as it is; a % before anything else, or before a
// number with no value, stays too. The text table's patterns hold these place
// holders; the code that fills one says which value goes where.
//   FillIn("%1 to %2", {"0.26", "0.35"}) -> "0.26 to 0.35"
//   FillIn("100%", {})                   -> "100%"
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace kettlewise
