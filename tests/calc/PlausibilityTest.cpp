/*
 * Runs whole calculations and checks the exact text of the notes label against what each case
 * expects. A case starts from the worked example, replaces some field texts and lists the notes
 * due. NotesShownFor types the inputs into fresh slots, runs the calculation and reads the label
 * back, while Shown joins the expected notes into one string for the comparison. Two suites, one
 * for each unit system, feed the same parameterized test, so a new situation needs only a new
 * table entry.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CalculatorActions.h"
#include "calc/ChangedExample.h"

namespace kettlewise {
namespace {

// A worked example with some inputs typed differently.
struct NoteCase {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Goes both to StartIn and to ChangedExample, so the typed numbers and the window's units
    // agree.
    UnitSystem units;
    // An empty list runs the worked example as it is; an empty text, as for kSecondRest, empties
    // the field.
    std::vector<FieldText> changes;
    // Listed in the order the label must show them. An empty list demands an empty label, so such
    // a case fails on any note at all.
    std::vector<std::string> notes;
};

// The notes label after a calculation of the case's inputs in a fresh window.
std::string NotesShownFor(const NoteCase& c) {
    // The actions work on these slots and the label is read from them afterwards. Declared first,
    // they also outlive the actions.
    TextSlots slots;
    CalculatorActions actions(slots);
    actions.StartIn(c.units, DefaultRememberedSettings());
    // The loop binds straight to the data member, which keeps a returned temporary alive until the
    // loop ends. An accessor function returning a reference would not do that before C++23.
    for (const auto& [field, text] : ChangedExample(c.units, c.changes).inputs) {
        // Inputs go in as raw text, so something like '2l2' reaches the calculation just as typed.
        slots.WriteField(field, std::string(text));
    }
    actions.RunCalculation();
    return slots.Text(Field::NotesLabel);
}

// The label shows every note of the run in order, one space apart.
std::string Shown(const std::vector<std::string>& notes) {
    std::string shown;
    for (const std::string& note : notes) {
        // The space goes in front of the second and later notes only: A and B give "A B", and no
        // notes give an empty string.
        shown += (shown.empty() ? "" : " ") + note;
    }
    return shown;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoteCase.
void PrintTo(const NoteCase& c, std::ostream* out) {
    *out << c.name;
}

class PlausibilityNotesTest : public testing::TestWithParam<NoteCase> {};

// Compares the whole label, so a missing note, an extra one, a changed order or different wording
// each fail the case.
TEST_P(PlausibilityNotesTest, NotesWhatIsOff) {
    EXPECT_EQ(NotesShownFor(GetParam()), Shown(GetParam().notes));
}

// One note for each ranged input, in the window's order of the fields.
const std::vector<std::string> kEveryUsRangeNote = {
    "Desired First Rest Temp is outside the usual 95 to 176 degrees F.",
    "Grain Weight is outside the usual 0.5 to 100 pounds.",
    "Mash Thickness is outside the usual 0.75 to 4 quarts per pound.",
    "Grain Temp is outside the usual 32 to 120 degrees F.",
    "Thermal Mass of Tun is outside the usual 0 to 2 gallons.",
    "Boiling Temp of Water is outside the usual 185 to 213 degrees F.",
    "Desired Second Rest Temp is outside the usual 95 to 176 degrees F.",
};
// Same field order as the US list, but the limits are round metric figures, not conversions: 100
// pounds are about 45.36 kilograms, yet the range ends at 45. Change each list on its own.
const std::vector<std::string> kEveryMetricRangeNote = {
    "Desired First Rest Temp is outside the usual 35 to 80 degrees C.",
    "Grain Weight is outside the usual 0.25 to 45 kilograms.",
    "Mash Thickness is outside the usual 1.5 to 8.3 litres per kilogram.",
    "Grain Temp is outside the usual 0 to 49 degrees C.",
    "Thermal Mass of Tun is outside the usual 0 to 7.5 litres.",
    "Boiling Temp of Water is outside the usual 85 to 100.5 degrees C.",
    "Desired Second Rest Temp is outside the usual 35 to 80 degrees C.",
};

// Expected from the boiling temperature upward, equality included: strike water at 100 shows it
// with boiling at 100, but not with boiling at 100.01.
const char* const kStrikeTooHot =
    "The strike liquor would be hotter than water can be heated at your boiling temperature.";
// Equal rests do not bring this note: LowEndsInside has both at 95 and expects an empty label.
const char* const kBelowFirst =
    "The boost cannot work: the second rest is below the first. Raise Desired Second Rest Temp or "
    "empty it.";
// Independent of the note before it: a second rest of 145 with boiling at 140 is due both.
const char* const kAboveBoiling =
    "The boost cannot work: the second rest is above the boiling temperature. Lower Desired Second "
    "Rest Temp or check Boiling Temp of Water.";

// Range ends count as inside: 95 gives no note, 94.99 does. The four end cases move all seven
// inputs together and keep the two rests equal and below boiling, so no boost note mixes with the
// range notes. Where several kinds are due, range notes come first, then the strike note, then the
// boost notes. An unreadable boiling setting brings its own note in place of the range and strike
// notes, although the same tun of 2 gallons is too hot in StrikeAboveBoiling.
INSTANTIATE_TEST_SUITE_P(
    Us, PlausibilityNotesTest,
    testing::Values(
        NoteCase{"WorkedExample", UnitSystem::Us, {}, {}},
        NoteCase{"LowEndsInside",
                 UnitSystem::Us,
                 {{kFirstRest, "95"},
                  {kGrainWeight, "0.5"},
                  {kThickness, "0.75"},
                  {kGrainTemp, "32"},
                  {kThermalMass, "0"},
                  {kBoil, "185"},
                  {kSecondRest, "95"}},
                 {}},
        NoteCase{"HighEndsInside",
                 UnitSystem::Us,
                 {{kFirstRest, "176"},
                  {kGrainWeight, "100"},
                  {kThickness, "4"},
                  {kGrainTemp, "120"},
                  {kThermalMass, "2"},
                  {kBoil, "213"},
                  {kSecondRest, "176"}},
                 {}},
        NoteCase{"JustBelowLowEnds",
                 UnitSystem::Us,
                 {{kFirstRest, "94.99"},
                  {kGrainWeight, "0.49"},
                  {kThickness, "0.74"},
                  {kGrainTemp, "31.99"},
                  {kThermalMass, "-0.01"},
                  {kBoil, "184.99"},
                  {kSecondRest, "94.99"}},
                 kEveryUsRangeNote},
        NoteCase{"JustAboveHighEnds",
                 UnitSystem::Us,
                 {{kFirstRest, "176.01"},
                  {kGrainWeight, "100.01"},
                  {kThickness, "4.01"},
                  {kGrainTemp, "120.01"},
                  {kThermalMass, "2.01"},
                  {kBoil, "213.01"},
                  {kSecondRest, "176.01"}},
                 kEveryUsRangeNote},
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
        // Without a boost an unreadable boiling setting is said, not guessed at.
        NoteCase{"StrikeUncheckedWithoutReadableBoiling",
                 UnitSystem::Us,
                 {{kThermalMass, "2"}, {kBoil, "2l2"}, {kSecondRest, ""}},
                 {"Boiling Temp of Water cannot be read: '2l2' is not a valid number."}},
        NoteCase{"SecondRestBelowFirst", UnitSystem::Us, {{kSecondRest, "150"}}, {kBelowFirst}},
        NoteCase{"SecondRestAboveBoiling",
                 UnitSystem::Us,
                 {{kBoil, "150"}},
                 {"Boiling Temp of Water is outside the usual 185 to 213 degrees F.", kStrikeTooHot,
                  kAboveBoiling}},
        // No cooling by boiling water, whatever the sign of the volume: here it is positive.
        NoteCase{"SecondRestBetweenBoilingAndFirst",
                 UnitSystem::Us,
                 {{kBoil, "140"}, {kSecondRest, "145"}},
                 {"Boiling Temp of Water is outside the usual 185 to 213 degrees F.", kStrikeTooHot,
                  kBelowFirst, kAboveBoiling}}),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

// Case names may repeat those of the other suite, because the prefix keeps the full test names
// apart. The inputs are typed in metric units and checked against the metric limits, so the steps
// outside are metric too: 8.3 passes and 8.31 is noted.
INSTANTIATE_TEST_SUITE_P(
    Metric, PlausibilityNotesTest,
    testing::Values(
        NoteCase{"WorkedExample", UnitSystem::Metric, {}, {}},
        // 8.3 has no exact binary value: typed, it must still be the range's end.
        NoteCase{"HighEndsInside",
                 UnitSystem::Metric,
                 {{kFirstRest, "80"},
                  {kGrainWeight, "45"},
                  {kThickness, "8.3"},
                  {kGrainTemp, "49"},
                  {kThermalMass, "7.5"},
                  {kBoil, "100.5"},
                  {kSecondRest, "80"}},
                 {}},
        NoteCase{"LowEndsInside",
                 UnitSystem::Metric,
                 {{kFirstRest, "35"},
                  {kGrainWeight, "0.25"},
                  {kThickness, "1.5"},
                  {kGrainTemp, "0"},
                  {kThermalMass, "0"},
                  {kBoil, "85"},
                  {kSecondRest, "35"}},
                 {}},
        NoteCase{"JustBelowLowEnds",
                 UnitSystem::Metric,
                 {{kFirstRest, "34.99"},
                  {kGrainWeight, "0.24"},
                  {kThickness, "1.49"},
                  {kGrainTemp, "-0.01"},
                  {kThermalMass, "-0.01"},
                  {kBoil, "84.99"},
                  {kSecondRest, "34.99"}},
                 kEveryMetricRangeNote},
        NoteCase{"JustAboveHighEnds",
                 UnitSystem::Metric,
                 {{kFirstRest, "80.01"},
                  {kGrainWeight, "45.01"},
                  {kThickness, "8.31"},
                  {kGrainTemp, "49.01"},
                  {kThermalMass, "7.51"},
                  {kBoil, "100.51"},
                  {kSecondRest, "80.01"}},
                 kEveryMetricRangeNote},
        // 103.3 C from a heavy tun, every input in range.
        NoteCase{
            "StrikeAboveBoiling", UnitSystem::Metric, {{kThermalMass, "7.5"}}, {kStrikeTooHot}},
        NoteCase{"SecondRestBelowFirst", UnitSystem::Metric, {{kSecondRest, "60"}}, {kBelowFirst}}),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kettlewise
