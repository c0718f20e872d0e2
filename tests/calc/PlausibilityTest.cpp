#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Faults.h"
#include "Mash.h"
#include "NumericText.h"
#include "Plausibility.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

// A worked example with some inputs typed differently.
struct NoteCase {
    const char* name;
    UnitSystem units;
    std::vector<FieldText> changes;
    std::vector<std::string> notes;
};

std::string_view TextOf(const BrewingExample& example, Field field) {
    for (const auto& [input, text] : example.inputs) {
        if (input == field) {
            return text;
        }
    }
    return {};
}

// What a run without a fault knows of these inputs: the strike always, the
// boost with a second rest, and the boiling setting where its text reads.
RunFigures FiguresOf(const NoteCase& c) {
    BrewingExample example = c.units == UnitSystem::Metric ? kMetricWorkedExample : kWorkedExample;
    for (auto& [field, text] : example.inputs) {
        for (const FieldText& change : c.changes) {
            if (change.field == field) {
                text = change.text;
            }
        }
    }
    std::optional<StoredReal> boilTemp;
    for (auto& [field, text] : example.inputs) {
        if (field != Field::BoilTempEditBox) {
            continue;
        }
        try {
            boilTemp = ReadNumber(text);
        } catch (const EConvertError&) {
            // The run reports the field; there is no boiling temperature to judge.
            text = {};
        }
    }
    RunFigures run{MashOf(example), {}, boilTemp, {}};
    run.strikeTemp = StrikeTemp(run.mash, c.units);
    if (!TextOf(example, Field::SecondRestTempEditBox).empty()) {
        run.secondRestTemp = run.mash.SecondRestTemp;
    }
    return run;
}

void PrintTo(const NoteCase& c, std::ostream* out) {
    *out << c.name;
}

class PlausibilityNotesTest : public testing::TestWithParam<NoteCase> {};

TEST_P(PlausibilityNotesTest, NotesWhatIsOff) {
    EXPECT_EQ(PlausibilityNotes(FiguresOf(GetParam()), GetParam().units), GetParam().notes);
}

constexpr Field kFirstRest = Field::FirstRestEditBox;
constexpr Field kThickness = Field::MashThicknessEditBox;
constexpr Field kGrainTemp = Field::GrainTempEditBox;
constexpr Field kThermalMass = Field::VesselFactorEditBox;
constexpr Field kBoil = Field::BoilTempEditBox;
constexpr Field kSecondRest = Field::SecondRestTempEditBox;

const char* const kStrikeTooHot =
    "The strike liquor would be hotter than water can be heated at your boiling temperature.";
const char* const kBelowFirst = "The boost cannot work: the second rest is below the first.";

INSTANTIATE_TEST_SUITE_P(
    Us, PlausibilityNotesTest,
    testing::Values(
        NoteCase{"WorkedExample", UnitSystem::Us, {}, {}},
        NoteCase{"LowEndsInside",
                 UnitSystem::Us,
                 {{kFirstRest, "95"},
                  {kThickness, "0.75"},
                  {kGrainTemp, "32"},
                  {kThermalMass, "0"},
                  {kBoil, "185"},
                  {kSecondRest, "95"}},
                 {}},
        NoteCase{"HighEndsInside",
                 UnitSystem::Us,
                 {{kFirstRest, "176"},
                  {kThickness, "4"},
                  {kGrainTemp, "120"},
                  {kThermalMass, "2"},
                  {kBoil, "213"},
                  {kSecondRest, "176"}},
                 {}},
        NoteCase{"JustBelowLowEnds",
                 UnitSystem::Us,
                 {{kFirstRest, "94.99"},
                  {kThickness, "0.74"},
                  {kGrainTemp, "31.99"},
                  {kThermalMass, "-0.01"},
                  {kBoil, "184.99"},
                  {kSecondRest, "94.99"}},
                 {"Desired First Rest Temp is outside the usual 95 to 176 degrees F.",
                  "Mash Thickness is outside the usual 0.75 to 4 quarts per pound.",
                  "Grain Temp is outside the usual 32 to 120 degrees F.",
                  "Thermal Mass of Tun is outside the usual 0 to 2 gallons.",
                  "Boiling Temp of Water is outside the usual 185 to 213 degrees F.",
                  "Desired Second Rest Temp is outside the usual 95 to 176 degrees F."}},
        NoteCase{"JustAboveHighEnds",
                 UnitSystem::Us,
                 {{kFirstRest, "176.01"},
                  {kThickness, "4.01"},
                  {kGrainTemp, "120.01"},
                  {kThermalMass, "2.01"},
                  {kBoil, "213.01"},
                  {kSecondRest, "176.01"}},
                 {"Desired First Rest Temp is outside the usual 95 to 176 degrees F.",
                  "Mash Thickness is outside the usual 0.75 to 4 quarts per pound.",
                  "Grain Temp is outside the usual 32 to 120 degrees F.",
                  "Thermal Mass of Tun is outside the usual 0 to 2 gallons.",
                  "Boiling Temp of Water is outside the usual 185 to 213 degrees F.",
                  "Desired Second Rest Temp is outside the usual 95 to 176 degrees F."}},
        NoteCase{"FifteenDegreeRestAtFifteenQuartsPerPound",
                 UnitSystem::Us,
                 {{kFirstRest, "15"}, {kThickness, "15"}},
                 {"Desired First Rest Temp is outside the usual 95 to 176 degrees F.",
                  "Mash Thickness is outside the usual 0.75 to 4 quarts per pound."}},
        // 218.54 F from a heavy tun, every input in range.
        NoteCase{"StrikeAboveBoiling", UnitSystem::Us, {{kThermalMass, "2"}}, {kStrikeTooHot}},
        // Grain at the rest needs strike water at the rest, here exactly the boiling setting.
        NoteCase{
            "StrikeAtBoiling",
            UnitSystem::Us,
            {{kFirstRest, "100"}, {kGrainTemp, "100"}, {kBoil, "100"}, {kSecondRest, ""}},
            {"Boiling Temp of Water is outside the usual 185 to 213 degrees F.", kStrikeTooHot}},
        NoteCase{"StrikeJustBelowBoiling",
                 UnitSystem::Us,
                 {{kFirstRest, "100"}, {kGrainTemp, "100"}, {kBoil, "100.01"}, {kSecondRest, ""}},
                 {"Boiling Temp of Water is outside the usual 185 to 213 degrees F."}},
        // Without a boost the run reads no boiling setting, and an unreadable one is not guessed.
        NoteCase{"StrikeUncheckedWithoutReadableBoiling",
                 UnitSystem::Us,
                 {{kThermalMass, "2"}, {kBoil, "2l2"}, {kSecondRest, ""}},
                 {}},
        NoteCase{"SecondRestBelowFirst", UnitSystem::Us, {{kSecondRest, "150"}}, {kBelowFirst}},
        NoteCase{"SecondRestAboveBoiling",
                 UnitSystem::Us,
                 {{kBoil, "150"}},
                 {"Boiling Temp of Water is outside the usual 185 to 213 degrees F.", kStrikeTooHot,
                  "The boost cannot work: the second rest is above the boiling temperature."}},
        // No cooling by boiling water, whatever the sign of the volume: here it is positive.
        NoteCase{"SecondRestBetweenBoilingAndFirst",
                 UnitSystem::Us,
                 {{kBoil, "140"}, {kSecondRest, "145"}},
                 {"Boiling Temp of Water is outside the usual 185 to 213 degrees F.", kStrikeTooHot,
                  kBelowFirst,
                  "The boost cannot work: the second rest is above the boiling temperature."}}),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Metric, PlausibilityNotesTest,
    testing::Values(
        NoteCase{"WorkedExample", UnitSystem::Metric, {}, {}},
        // 8.3 has no exact binary value: typed, it must still be the range's end.
        NoteCase{"HighEndsInside",
                 UnitSystem::Metric,
                 {{kFirstRest, "80"},
                  {kThickness, "8.3"},
                  {kGrainTemp, "49"},
                  {kThermalMass, "7.5"},
                  {kBoil, "100.5"},
                  {kSecondRest, "80"}},
                 {}},
        NoteCase{"LowEndsInside",
                 UnitSystem::Metric,
                 {{kFirstRest, "35"},
                  {kThickness, "1.5"},
                  {kGrainTemp, "0"},
                  {kThermalMass, "0"},
                  {kBoil, "85"},
                  {kSecondRest, "35"}},
                 {}},
        NoteCase{"JustBelowLowEnds",
                 UnitSystem::Metric,
                 {{kFirstRest, "34.99"},
                  {kThickness, "1.49"},
                  {kGrainTemp, "-0.01"},
                  {kThermalMass, "-0.01"},
                  {kBoil, "84.99"},
                  {kSecondRest, "34.99"}},
                 {"Desired First Rest Temp is outside the usual 35 to 80 degrees C.",
                  "Mash Thickness is outside the usual 1.5 to 8.3 litres per kilogram.",
                  "Grain Temp is outside the usual 0 to 49 degrees C.",
                  "Thermal Mass of Tun is outside the usual 0 to 7.5 litres.",
                  "Boiling Temp of Water is outside the usual 85 to 100.5 degrees C.",
                  "Desired Second Rest Temp is outside the usual 35 to 80 degrees C."}},
        NoteCase{"JustAboveHighEnds",
                 UnitSystem::Metric,
                 {{kFirstRest, "80.01"},
                  {kThickness, "8.31"},
                  {kGrainTemp, "49.01"},
                  {kThermalMass, "7.51"},
                  {kBoil, "100.51"},
                  {kSecondRest, "80.01"}},
                 {"Desired First Rest Temp is outside the usual 35 to 80 degrees C.",
                  "Mash Thickness is outside the usual 1.5 to 8.3 litres per kilogram.",
                  "Grain Temp is outside the usual 0 to 49 degrees C.",
                  "Thermal Mass of Tun is outside the usual 0 to 7.5 litres.",
                  "Boiling Temp of Water is outside the usual 85 to 100.5 degrees C.",
                  "Desired Second Rest Temp is outside the usual 35 to 80 degrees C."}},
        // 103.3 C from a heavy tun, every input in range.
        NoteCase{
            "StrikeAboveBoiling", UnitSystem::Metric, {{kThermalMass, "7.5"}}, {kStrikeTooHot}},
        NoteCase{"SecondRestBelowFirst", UnitSystem::Metric, {{kSecondRest, "60"}}, {kBelowFirst}}),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kettlewise
