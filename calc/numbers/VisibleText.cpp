#include "VisibleText.h"

#include <array>
#include <vector>

#include "Utf8.h"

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

// "\u" and four hex digits, or "\U" and eight beyond U+FFFF: "\u0000", "\U000E0001".
// Written by hand: the page's module would otherwise carry all of printf.
std::string Escape(char32_t codePoint) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    const int digits = codePoint <= 0xFFFF ? 4 : 8;
    std::string escape = digits == 4 ? "\\u" : "\\U";
    for (int digit = digits - 1; digit >= 0; --digit) {
        escape.push_back(kHexDigits[(codePoint >> (4 * digit)) & 0xF]);
    }
    return escape;
}

// How one character shows in a message.
std::string Shown(const Utf8Character& character) {
    if (!character.wellFormed) {
        return std::string(kReplacement);
    }
    if (IsUnseen(character.codePoint)) {
        return Escape(character.codePoint);
    }
    return std::string(character.bytes);
}

// Characters a shown piece takes on screen: an escape is ASCII, anything else one.
std::size_t ShownLength(const Utf8Character& character, const std::string& shown) {
    return character.wellFormed && IsUnseen(character.codePoint) ? shown.size() : 1;
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::vector<std::string> pieces;
    std::vector<std::size_t> lengths;
    std::size_t total = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = Utf8CharacterAt(text, at);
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

}  // namespace kettlewise
