#include "Utf8.h"

namespace kettlewise {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes a code point's UTF-8 bytes at `out`; returns the end of what it
// wrote. The conversions write into text sized for the longest outcome and
// cut it once: one allocation, however long the text.
char* EncodeUtf8(char* out, char32_t codePoint) noexcept {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        *out++ = byte(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = byte(0xC0 | (codePoint >> 6));
        *out++ = byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = byte(0xE0 | (codePoint >> 12));
        *out++ = byte(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = byte(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = byte(0xF0 | (codePoint >> 18));
        *out++ = byte(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = byte(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = byte(0x80 | (codePoint & 0x3F));
    }
    return out;
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
    // A unit of UTF-16 is at most three bytes of UTF-8, a surrogate pair four.
    std::string bytes(text.size() * 3, '\0');
    char* out = bytes.data();
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = text[at];
        if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
            out = EncodeUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[++at] - 0xDC00));
        } else {
            out = EncodeUtf8(out,
                             IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

std::u16string Utf16FromUtf8(std::string_view bytes) {
    // A byte of UTF-8 is at most one unit of UTF-16: a four-byte character is two.
    std::u16string text(bytes.size(), u'\0');
    char16_t* out = text.data();
    for (std::size_t at = 0; at < bytes.size();) {
        // ASCII, nearly every text, takes the short way.
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            *out++ = static_cast<char16_t>(bytes[at++]);
            continue;
        }
        const Utf8Character character = Utf8CharacterAt(bytes, at);
        const char32_t codePoint = character.wellFormed ? character.codePoint : kReplacement;
        if (codePoint >= 0x10000) {
            *out++ = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(codePoint);
        }
        at += character.bytes.size();
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const Utf8Character illFormed{text.substr(at, 1)};
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The range the second byte must lie in rules out overlong forms, surrogates
    // and code points beyond U+10FFFF.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80) {
        return {text.substr(at, 1), true, lead};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return illFormed;
    }
    if (at + length > text.size()) {
        return illFormed;
    }
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(text[at + index]);
        const bool inRange =
            index == 1 ? byte >= secondLow && byte <= secondHigh : IsContinuation(byte);
        if (!inRange) {
            return illFormed;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {text.substr(at, length), true, codePoint};
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; characters < count && end < text.size(); ++characters) {
        end += Utf8CharacterAt(text, end).bytes.size();
    }
    return text.substr(0, end);
}

}  // namespace kettlewise
