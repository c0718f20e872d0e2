#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kettlewise {

// Field texts and messages are UTF-8. These functions let a message show a
// field's text so that the user sees what is in it, whatever was pasted.

// The longest text, in characters as shown, that VisibleText shows whole.
inline constexpr std::size_t kMaxVisibleLength = 40;

// The text as a message shows it:
// - a character that shows nothing or moves the text around it (C0 and C1
//   controls, DEL, format characters such as bidirectional overrides and
//   zero-width spaces, line and paragraph separators) is written as \u and
//   four hex digits, or \U and eight beyond U+FFFF:
//     "1" NUL "0" -> "1\u00000"     "\t212" -> "\u0009212"
//     "12" U+202E "3" -> "12\u202E3"
// - a byte that is not part of a UTF-8 character shows as U+FFFD;
// - a text longer than kMaxVisibleLength characters as shown keeps its first
//   20 and last 19 around an ellipsis (U+2026), never splitting an escape:
//     "1" x 254 then "a" -> "1" x 20, "…", "1" x 18, "a"
// - everything else stays as it is: "0,30" -> "0,30", "0.3€" -> "0.3€",
//   "68 " -> "68 ".
std::string VisibleText(std::string_view text);

}  // namespace kettlewise
