#pragma once

#include <array>
#include <string_view>

#include "MashFields.h"
#include "Units.h"

namespace kettlewise {

// ============================================================================
// Every text the plausibility notes and the fix lines show, in both unit
// systems, and nothing else. The notes and the fix lines are put together from
// these pieces only, so the table can move as it stands into the texts the
// window and the page share.
// ============================================================================

// The inputs in the window's words: each caption without its colon and unit,
// the same in both systems ("Grain  Temp:" loses its double space).
struct InputCaption {
    Field field;
    std::string_view caption;
};

inline constexpr std::array<InputCaption, 7> kInputCaptions = {{
    {Field::FirstRestEditBox, "Desired First Rest Temp"},
    {Field::GrainWeightEditBox, "Grain Weight"},
    {Field::MashThicknessEditBox, "Mash Thickness"},
    {Field::GrainTempEditBox, "Grain Temp"},
    {Field::VesselFactorEditBox, "Thermal Mass of Tun"},
    {Field::BoilTempEditBox, "Boiling Temp of Water"},
    {Field::SecondRestTempEditBox, "Desired Second Rest Temp"},
}};

// The unit words of the ranges.
inline constexpr std::string_view kDegreesF = " degrees F";
inline constexpr std::string_view kQuartsPerPound = " quarts per pound";
inline constexpr std::string_view kGallons = " gallons";
inline constexpr std::string_view kDegreesC = " degrees C";
inline constexpr std::string_view kLitresPerKilogram = " litres per kilogram";
inline constexpr std::string_view kLitres = " litres";

// A range of brewing practice, both ends included. The ends are read as the
// fields are, so a typed end ("8.3") lies inside its range.
struct BrewingRange {
    std::string_view low;
    std::string_view high;
    std::string_view unit;
};

struct BrewingRanges {
    BrewingRange restTemp;  // both rests
    BrewingRange grainTemp;
    BrewingRange mashThickness;
    BrewingRange thermalMass;
    BrewingRange boilTemp;
};

// Indexed by UnitSystem.
inline constexpr BrewingRanges kBrewingRanges[] = {
    {{"95", "176", kDegreesF},
     {"32", "120", kDegreesF},
     {"0.75", "4", kQuartsPerPound},
     {"0", "2", kGallons},
     {"185", "213", kDegreesF}},
    {{"35", "80", kDegreesC},
     {"0", "49", kDegreesC},
     {"1.5", "8.3", kLitresPerKilogram},
     {"0", "7.5", kLitres},
     {"85", "100.5", kDegreesC}},
};

// caption + kOutsideRange + low + kRangeLink + high + unit + kSentenceEnd:
//   "Mash Thickness is outside the usual 0.75 to 4 quarts per pound."
inline constexpr std::string_view kOutsideRange = " is outside the usual ";
inline constexpr std::string_view kRangeLink = " to ";
inline constexpr std::string_view kSentenceEnd = ".";

// Answers that cannot be carried out.
inline constexpr std::string_view kStrikeAboveBoilingNote =
    "The strike liquor would be hotter than water can be heated at your boiling temperature.";
inline constexpr std::string_view kSecondRestBelowFirstNote =
    "The boost cannot work: the second rest is below the first.";
inline constexpr std::string_view kSecondRestAboveBoilingNote =
    "The boost cannot work: the second rest is above the boiling temperature.";

// Fix lines: caption + kMustBeMoreThanZero, "Grain Weight must be more than 0.";
// caption + kMustBeNumber, "Mash Thickness must be a number, with a point for
// decimals."; caption + kMustBeSmaller, "Grain Temp must be a smaller number.";
// second rest caption + kMustBeBelow + boiling caption + kSentenceEnd,
// "Desired Second Rest Temp must be below Boiling Temp of Water."
inline constexpr std::string_view kMustBeMoreThanZero = " must be more than 0.";
inline constexpr std::string_view kMustBeNumber = " must be a number, with a point for decimals.";
inline constexpr std::string_view kMustBeSmaller = " must be a smaller number.";
inline constexpr std::string_view kMustBeBelow = " must be below ";

// ============================================================================

// The caption of an input field; the result labels have none and give "".
constexpr std::string_view CaptionOf(Field field) {
    for (const InputCaption& input : kInputCaptions) {
        if (input.field == field) {
            return input.caption;
        }
    }
    return {};
}

constexpr const BrewingRanges& BrewingRangesOf(UnitSystem units) {
    return kBrewingRanges[UnitSystemIndex(units)];
}

}  // namespace kettlewise
