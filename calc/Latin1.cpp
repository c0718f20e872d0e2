/*
 * Converts whole texts between UTF-16 and Latin-1 one unit at a time, so the length never changes.
 */
#include "Latin1.h"

namespace kettlewise {

std::string Latin1FromUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        bytes.push_back(Latin1Byte(unit));
    }
    return bytes;
}

std::u16string Utf16FromLatin1(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Without the cast, a signed char would turn "\xb0" into 0xFFB0.
        text.push_back(static_cast<unsigned char>(byte));
    }
    return text;
}

}  // namespace kettlewise
