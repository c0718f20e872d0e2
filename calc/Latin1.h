#pragma once

#include <string>
#include <string_view>

namespace kettlewise {

// Field texts are Latin-1 bytes; the window and the page hold UTF-16. These are
// the one conversion between the two, for every view.

// A UTF-16 unit as the byte a field holds: itself up to 0xFF, '?' above, so
// that a character no field can hold reads as no number.
//   u'7' -> '7', u'\u00e9' -> '\xe9', u'\u20ac' -> '?', each half of a surrogate pair -> '?'
constexpr char Latin1Byte(char16_t unit) {
    return unit <= 0xFF ? static_cast<char>(unit) : '?';
}

// Each unit through Latin1Byte: u"12\u20ac" -> "12?".
std::string Latin1FromUtf16(std::u16string_view text);

// Each byte as the unit of the same value: "\xb0" "F" -> u"\u00b0F".
std::u16string Utf16FromLatin1(std::string_view bytes);

}  // namespace kettlewise
