#pragma once

#include <string_view>

namespace kettlewise {

// The text of one formatted number: fixed notation "[-]digits.dd", padded on
// the left with spaces only up to five characters and without superfluous
// leading zeros, or exponent notation of exactly 26 characters
// "[ |-]d.dddddddddddddddddE[+|-]dddd".
bool IsFormattedNumber(std::string_view text);
bool IsExponentNotation(std::string_view text);

// "Strike Liquor: Add grain to " N " gallons at " N " degrees F."
bool IsStrikeSentence(std::string_view text);
// "Temperature Boost:  Add " N " gallons of boiling water"
bool IsBoostSentence(std::string_view text);

// What the result labels show while they hold no sentence, written here apart
// from the program's own texts so that tests compare against them.
inline constexpr std::string_view kStrikeCaptionAtRest = "Strike Liquor:";
inline constexpr std::string_view kBoostCaptionAtRest = "Temperature Boost:";

// What a result label may ever show: its resting caption or a complete sentence.
bool IsStrikeLabelCaption(std::string_view text);
bool IsBoostLabelCaption(std::string_view text);

}  // namespace kettlewise
