#include "VisibleText.h"

#include <array>
#include <cstdio>
#include <vector>

namespace kettlewise {

namespace {

constexpr std::size_t kVisibleHead = 20;
constexpr std::size_t kVisibleTail = kMaxVisibleLength - kVisibleHead - 1;
// U+2026 and U+FFFD in UTF-8, written as bytes whatever the compiler's character set.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Characters that show nothing, or reorder or hide the text around them:
// controls (Cc), format characters (Cf) and the line and paragraph separators.
constexpr auto kUnseen = std::to_array<CodePointRange>({
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
});

bool IsUnseen(char32_t codePoint) {
    for (const CodePointRange& range : kUnseen) {
        if (codePoint >= range.first && codePoint <= range.last) {
            return true;
        }
    }
    return false;
}

// One character of a UTF-8 text: its bytes, and its code point when they are
// well-formed UTF-8 (no overlong form, no surrogate, at most U+10FFFF).
struct Character {
    std::string_view bytes;
    bool wellFormed = false;
    char32_t codePoint = 0;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

Character CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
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
        return {text.substr(at, 1)};
    }
    for (std::size_t index = 1; index < length; ++index) {
        if (at + index >= text.size()) {
            return {text.substr(at, 1)};
        }
        const auto byte = static_cast<unsigned char>(text[at + index]);
        const bool inRange =
            index == 1 ? byte >= secondLow && byte <= secondHigh : IsContinuation(byte);
        if (!inRange) {
            return {text.substr(at, 1)};
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {text.substr(at, length), true, codePoint};
}

std::string Escape(char32_t codePoint) {
    std::array<char, 11> escape{};
    const unsigned value = codePoint;
    if (codePoint <= 0xFFFF) {
        std::snprintf(escape.data(), escape.size(), "\\u%04X", value);
    } else {
        std::snprintf(escape.data(), escape.size(), "\\U%08X", value);
    }
    return escape.data();
}

// How one character shows in a message.
std::string Shown(const Character& character) {
    if (!character.wellFormed) {
        return std::string(kReplacement);
    }
    if (IsUnseen(character.codePoint)) {
        return Escape(character.codePoint);
    }
    return std::string(character.bytes);
}

// Characters a shown piece takes on screen: an escape is ASCII, anything else one.
std::size_t ShownLength(const Character& character, const std::string& shown) {
    return character.wellFormed && IsUnseen(character.codePoint) ? shown.size() : 1;
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::vector<std::string> pieces;
    std::vector<std::size_t> lengths;
    std::size_t total = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = CharacterAt(text, at);
        pieces.push_back(Shown(character));
        lengths.push_back(ShownLength(character, pieces.back()));
        total += lengths.back();
        at += character.bytes.size();
    }
    std::string visible;
    if (total <= kMaxVisibleLength) {
        for (const std::string& piece : pieces) {
            visible += piece;
        }
        return visible;
    }
    std::size_t head = 0;
    std::size_t headLength = 0;
    while (head < pieces.size() && headLength + lengths[head] <= kVisibleHead) {
        headLength += lengths[head];
        visible += pieces[head++];
    }
    std::size_t tail = pieces.size();
    std::size_t tailLength = 0;
    while (tail > head && tailLength + lengths[tail - 1] <= kVisibleTail) {
        tailLength += lengths[--tail];
    }
    visible += kEllipsis;
    for (; tail < pieces.size(); ++tail) {
        visible += pieces[tail];
    }
    return visible;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; characters < count && end < text.size(); ++characters) {
        end += CharacterAt(text, end).bytes.size();
    }
    return text.substr(0, end);
}

}  // namespace kettlewise
