/*
 * Decides whether a caption has exactly the wording and number layout expected, without working
 * out the numbers' values. The caption checks accept either the resting text or a full sentence; a
 * sentence is stripped of its fixed beginning and end by Between, and what remains must be one or
 * two formatted numbers. Spaces count throughout, since padding is part of a number's layout.
 */
#include "ResultText.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace kettlewise {

namespace {

constexpr std::size_t kFixedMinimumWidth = 5;
constexpr std::size_t kExponentNotationWidth = 26;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for an empty text, so callers make sure of the length themselves.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsFixedNotation(std::string_view text) {
    if (text.size() < kFixedMinimumWidth) {
        return false;
    }
    const std::size_t firstNonSpace = text.find_first_not_of(' ');
    // Leading spaces are allowed only as padding to exactly five characters; a longer text must
    // start with its number.
    if (firstNonSpace == std::string_view::npos ||
        (firstNonSpace > 0 && text.size() != kFixedMinimumWidth)) {
        return false;
    }
    std::string_view number = text.substr(firstNonSpace);
    if (number.front() == '-') {
        number.remove_prefix(1);
    }
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos || point == 0) {
        return false;
    }
    const std::string_view integerPart = number.substr(0, point);
    const std::string_view decimals = number.substr(point + 1);
    // A single 0 before the point is fine, as in " 0.43"; "03.13" is not.
    const bool leadingZero = integerPart.size() > 1 && integerPart.front() == '0';
    return AllDigits(integerPart) && !leadingZero && decimals.size() == 2 && AllDigits(decimals);
}

// The part of text between prefix and suffix, if it has both.
std::optional<std::string_view> Between(std::string_view text, std::string_view prefix,
                                        std::string_view suffix) {
    // The length check comes first so that prefix and suffix cannot overlap and the subtraction
    // below cannot wrap around.
    if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) ||
        !text.ends_with(suffix)) {
        return std::nullopt;
    }
    return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

}  // namespace

bool IsExponentNotation(std::string_view text) {
    // [ |-] d . 17 digits E [+|-] 4 digits
    return text.size() == kExponentNotationWidth && (text[0] == ' ' || text[0] == '-') &&
           IsDigit(text[1]) && text[1] != '0' && text[2] == '.' && AllDigits(text.substr(3, 17)) &&
           text[20] == 'E' && (text[21] == '+' || text[21] == '-') && AllDigits(text.substr(22));
}

bool IsFormattedNumber(std::string_view text) {
    return IsFixedNotation(text) || IsExponentNotation(text);
}

bool IsStrikeSentence(std::string_view text) {
    const auto numbers = Between(text, "Strike Liquor: Add grain to ", " degrees F.");
    if (!numbers) {
        return false;
    }
    // A formatted number holds no letters, so the link is found only between the two.
    constexpr std::string_view kLink = " gallons at ";
    const std::size_t link = numbers->find(kLink);
    return link != std::string_view::npos && IsFormattedNumber(numbers->substr(0, link)) &&
           IsFormattedNumber(numbers->substr(link + kLink.size()));
}

bool IsBoostSentence(std::string_view text) {
    // The prefix ends in one space, and any padding of the number comes after it, as in "Add
    // 0.43".
    const auto number = Between(text, "Temperature Boost:  Add ", " gallons of boiling water");
    return number && IsFormattedNumber(*number);
}

bool IsStrikeLabelCaption(std::string_view text) {
    return text == kStrikeCaptionAtRest || IsStrikeSentence(text);
}

bool IsBoostLabelCaption(std::string_view text) {
    return text == kBoostCaptionAtRest || IsBoostSentence(text);
}

}  // namespace kettlewise
