#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kettlewise {

// Field texts are UTF-8; the window and the page hold UTF-16. These are the
// one conversion between the two, for every view.

// A typed UTF-16 unit as the byte the key filter judges: itself up to 0xFF,
// '?' above, so that a character beyond Latin-1 is no key the filter lets in.
//   u'7' -> '7', u'\u00e9' -> '\xe9', u'\u20ac' -> '?', each half of a surrogate pair -> '?'
constexpr char Latin1Byte(char16_t unit) {
    return unit <= 0xFF ? static_cast<char>(unit) : '?';
}

// UTF-16 as UTF-8; a surrogate without its other half becomes U+FFFD.
//   u"12\u20ac" -> "12" "\xe2\x82\xac"
std::string Utf8FromUtf16(std::u16string_view text);

// UTF-8 as UTF-16; each byte that is no part of a well-formed character
// becomes U+FFFD. A NUL is a character like any other.
//   "\xc2\xb0" "F" -> u"\u00b0F"     "1\xff" -> u"1\ufffd"
std::u16string Utf16FromUtf8(std::string_view bytes);

// One character of a UTF-8 text: its bytes, and its code point when they are
// well-formed UTF-8 (no overlong form, no surrogate, at most U+10FFFF). An
// ill-formed character is its first byte alone.
struct Utf8Character {
    std::string_view bytes;
    bool wellFormed = false;
    char32_t codePoint = 0;
};

// The character that starts at byte `at` (< text.size()).
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

// The first `count` characters of a UTF-8 text; a cut never splits a
// character. A byte that is not part of a character counts as one.
//   FirstCharacters("a€b", 2) -> "a€"     FirstCharacters("ab", 5) -> "ab"
std::string_view FirstCharacters(std::string_view text, std::size_t count);

}  // namespace kettlewise
