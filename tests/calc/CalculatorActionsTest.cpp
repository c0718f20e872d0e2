/*
 * Exercises the calculator's actions through text slots: tests write input fields, call an action,
 * then compare the strike and boost sentences, the notes and sometimes the focus. Strike is worked
 * out and written before boost, so a fault or refusal in the boost can leave a good strike
 * sentence standing. Tables of cases cover faults, metric sentences, notes, advice on what to fix,
 * edits and refused amounts, mostly as changes laid over a worked example. Much of the rest is
 * about state: which settings each unit system keeps, and when a shown result must go back to
 * rest. The key filters are tested on their own, as they need no slots.
 */
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CalculatorActions.h"
#include "ExpectFault.h"
#include "FaultCatch.h"
#include "Faults.h"
#include "ResultText.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

class CalculatorActionsTest : public testing::Test {
protected:
    // Writes the slots without telling actions_, unlike Edit, so a sentence already shown is not
    // put to rest by it. Fields that are not listed keep their text.
    void Fill(std::vector<std::pair<Field, std::string>> texts) {
        for (const auto& [field, text] : texts) {
            slots_.WriteField(field, text);
        }
    }

    void FillWorkedExample() {
        for (const auto& [field, text] : kWorkedExample.inputs) {
            slots_.WriteField(field, text);
        }
    }

    const std::string& Strike() const { return slots_.Text(Field::StrikeResultsLabel); }
    const std::string& Boost() const { return slots_.Text(Field::BoostResultsLabel); }
    const std::string& Notes() const { return slots_.Text(Field::NotesLabel); }

    // Types a field's new text, as a view reports each change.
    void Edit(Field field, const std::string& text) {
        // The text goes in first because FieldEdited builds its note from the fields as they
        // stand: an emptied Grain Weight must give \"Enter Grain Weight to calculate.\"
        slots_.WriteField(field, text);
        actions_.FieldEdited(field);
    }

    // Must come before actions_, which takes a reference to it when the fixture is built.
    TextSlots slots_;
    CalculatorActions actions_{slots_};
};

// No StartIn here: the run relies on freshly built actions being in US units.
TEST_F(CalculatorActionsTest, WorkedExampleWritesBothSentences) {
    FillWorkedExample();
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), kWorkedExample.strike);
    EXPECT_EQ(Boost(), kWorkedExample.boost);
}

TEST_F(CalculatorActionsTest, WithoutSecondRestTheBoostLabelRests) {
    FillWorkedExample();
    actions_.RunCalculation();
    // Doubling the grain shows that the second run really took place: 20 pounds × 1.25 quarts is
    // 25 quarts, or 6.25 gallons. An empty second rest asks for no boost, so the sentence from the
    // first run must go.
    Fill({{Field::SecondRestTempEditBox, ""}, {Field::GrainWeightEditBox, "20"}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  6.25 gallons at 168.80 degrees F.");
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
}

TEST_F(CalculatorActionsTest, EmptySettingsReadAsZero) {
    FillWorkedExample();
    // The thermal mass changes only the strike temperature. The volume stays at 10 × 1.25 = 12.5
    // quarts, which is 3.125 gallons and shows as 3.13.
    Fill({{Field::VesselFactorEditBox, ""}, {Field::BoilTempEditBox, ""}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  3.13 gallons at 164.77 degrees F.");
    // Boiling at 0 lies below the second rest: no boost can reach it.
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
}

TEST_F(CalculatorActionsTest, LonePointReadsAsZero) {
    FillWorkedExample();
    // A point with no digits has to give the same sentence as the empty field in the test above,
    // not a fault.
    Fill({{Field::VesselFactorEditBox, "."}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  3.13 gallons at 164.77 degrees F.");
}

TEST_F(CalculatorActionsTest, ReadsOnlyTheFirst255Characters) {
    FillWorkedExample();
    // 255 characters of a well-formed number followed by a letter that is never read.
    Fill({{Field::GrainWeightEditBox, std::string(253, '0') + "10x"}});
    // The 253 zeros and \"10\" fill the 255 characters exactly, so the x is the 256th. Leading
    // zeros leave the value at 10, hence the unchanged sentence.
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), kWorkedExample.strike);

    // The message names the text as read, not the whole field, shortened visibly.
    Fill({{Field::GrainWeightEditBox, "x" + std::string(253, '0') + "y123"}});
    // The text read is x, 253 zeros and y, so 123 is cut off. The message keeps 20 characters from
    // its start and 19 from its end around one ellipsis, which is three bytes in UTF-8.
    ExpectFault<EConvertError>([this] { actions_.RunCalculation(); },
                               "'x" + std::string(19, '0') + "\xE2\x80\xA6" + std::string(18, '0') +
                                   "y' is not a valid number");
}

// The example's inputs, in the order the run reads them, each given a text it
// cannot read and then its readable text again.
TEST_F(CalculatorActionsTest, NamesTheFirstUnreadableFieldInReadOrder) {
    FillWorkedExample();
    const auto& readOrder = kWorkedExample.inputs;
    for (const auto& [field, readable] : readOrder) {
        // Each bad text carries its field's name, so the message tells which field stopped the
        // run. Appending data() reads up to a terminating zero, so the names have to end in one.
        slots_.WriteField(field, std::string("x") + FieldName(field).data());
    }
    // Every field before the current one has been repaired and every later one is still bad, so
    // the fault must name exactly this one. The order of the example's inputs therefore has to
    // match the order in which the run reads them.
    for (const auto& [field, readable] : readOrder) {
        SCOPED_TRACE(FieldName(field));
        ExpectFault<EConvertError>(
            [this] { actions_.RunCalculation(); },
            "'x" + std::string(FieldName(field)) + "' is not a valid number");
        slots_.WriteField(field, readable);
    }
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), kWorkedExample.strike);
    EXPECT_EQ(Boost(), kWorkedExample.boost);
}

// A fault ends the run where it is raised: a sentence written before it stays,
// and every label it did not write goes back to rest.
struct FaultCase {
    const char* name;
    Field field;
    const char* text;
    const char* message;
    // True where the fault comes from the second rest or the boiling temperature, which are not
    // needed until the strike sentence is out.
    bool strikeWritten;
};

class CalculatorFaultTest : public CalculatorActionsTest,
                            public testing::WithParamInterface<FaultCase> {};

TEST_P(CalculatorFaultTest, RestsTheLabelsTheRunDidNotWrite) {
    const FaultCase& c = GetParam();
    // Old texts are planted so that a label at rest proves the run put it there; an untouched
    // label would still show them.
    Fill({{Field::StrikeResultsLabel, "old strike"}, {Field::BoostResultsLabel, "old boost"}});
    FillWorkedExample();
    Fill({{c.field, c.text}});
    const auto run = [this] { actions_.RunCalculation(); };
    // The exception type is a template argument and cannot come from the table, so the message's
    // ending selects it. A new case with another wording for an unreadable text would be checked
    // against the wrong type.
    if (std::string_view(c.message).ends_with("is not a valid number")) {
        ExpectFault<EConvertError>(run, c.message);
    } else {
        ExpectFault<EMathError>(run, c.message);
    }
    EXPECT_EQ(Strike(), c.strikeWritten ? kWorkedExample.strike : kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
}

// A lone point reads as 0 and so divides by zero like a typed 0. 1e39 and the sixty nines are
// well-formed numbers, so they are reported as overflow and not as unreadable. A second rest of
// 212 equals the example's boiling temperature, which leaves a difference of 0 to divide by.
INSTANTIATE_TEST_SUITE_P(
    Faults, CalculatorFaultTest,
    testing::Values(FaultCase{"LonePointGrainWeight", Field::GrainWeightEditBox, ".",
                              "Floating point division by zero", false},
                    FaultCase{"ZeroGrainWeight", Field::GrainWeightEditBox, "0",
                              "Floating point division by zero", false},
                    FaultCase{"ZeroThickness", Field::MashThicknessEditBox, "0",
                              "Floating point division by zero", false},
                    FaultCase{"FirstRestTooLarge", Field::FirstRestEditBox, "1e39",
                              "Floating point overflow", false},
                    FaultCase{"SixtyNinesAreReadableButTooLarge", Field::GrainTempEditBox,
                              "999999999999999999999999999999999999999999999999999999999999",
                              "Floating point overflow", false},
                    FaultCase{"SecondRestAtBoiling", Field::SecondRestTempEditBox, "212",
                              "Floating point division by zero", true},
                    FaultCase{"BoilTempTooLarge", Field::BoilTempEditBox, "9e38",
                              "Floating point overflow", true}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// What a user can get into each field: Alt chords typed through, a decimal
// comma, spaces, doubled points, a unit, a tab, a number beyond extended range.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, CalculatorFaultTest,
    testing::Values(FaultCase{"AltChordsInFirstRest", Field::FirstRestEditBox, "152a-C,",
                              "'152a-C,' is not a valid number", false},
                    FaultCase{"OnlySpacesInFirstRest", Field::FirstRestEditBox, "  ",
                              "'  ' is not a valid number", false},
                    FaultCase{"DoublePointInGrainWeight", Field::GrainWeightEditBox, "15..2",
                              "'15..2' is not a valid number", false},
                    FaultCase{"UnitAfterGrainTemp", Field::GrainTempEditBox, "68c",
                              "'68c' is not a valid number", false},
                    FaultCase{"TwoPointsInThickness", Field::MashThicknessEditBox, "1.5.2",
                              "'1.5.2' is not a valid number", false},
                    FaultCase{"DecimalCommaInThermalMass", Field::VesselFactorEditBox, "0,30",
                              "'0,30' is not a valid number", false},
                    FaultCase{"BeyondExtendedInSecondRest", Field::SecondRestTempEditBox, "1e4940",
                              "'1e4940' is not a valid number", true},
                    FaultCase{"TrailingSpaceInBoilTemp", Field::BoilTempEditBox, "212 ",
                              "'212 ' is not a valid number", true},
                    FaultCase{"LeadingTabInBoilTemp", Field::BoilTempEditBox, "\t212",
                              "'\\u0009212' is not a valid number", true}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Metric sentences, with the same spacing as the US ones.
struct MetricCase {
    const char* name;
    std::vector<std::pair<Field, std::string>> inputs;
    // A view does not own its text, so cases may pass only literals or constants that outlive the
    // tests.
    std::string_view strike;
    std::string_view boost;
};

class MetricSentenceTest : public CalculatorActionsTest,
                           public testing::WithParamInterface<MetricCase> {};

TEST_P(MetricSentenceTest, WritesBothSentences) {
    // StartIn comes first because it writes the thermal mass and boiling fields itself; called
    // after Fill, it would replace the case's values.
    actions_.StartIn(UnitSystem::Metric, DefaultRememberedSettings());
    Fill(GetParam().inputs);
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), GetParam().strike);
    EXPECT_EQ(Boost(), GetParam().boost);
}

// All seven arguments have the same type, so two that change places still compile; keep to the
// order of grain weight, thickness, thermal mass, grain temperature, first rest, second rest,
// boiling.
std::vector<std::pair<Field, std::string>> MetricInputs(
    const char* grainWeight, const char* thickness, const char* vesselFactor, const char* grainTemp,
    const char* firstRest, const char* secondRest, const char* boilTemp) {
    return {{Field::GrainWeightEditBox, grainWeight},   {Field::MashThicknessEditBox, thickness},
            {Field::VesselFactorEditBox, vesselFactor}, {Field::GrainTempEditBox, grainTemp},
            {Field::FirstRestEditBox, firstRest},       {Field::SecondRestTempEditBox, secondRest},
            {Field::BoilTempEditBox, boilTemp}};
}

// Copies the example's texts into the list type that Fill and the case tables take, so a case can
// use an example whole or spell out its own values.
std::vector<std::pair<Field, std::string>> InputsOf(const BrewingExample& example) {
    std::vector<std::pair<Field, std::string>> inputs;
    for (const auto& [field, text] : example.inputs) {
        inputs.emplace_back(field, text);
    }
    return inputs;
}

// The volume is weight times thickness, with no quarts to convert: 4.54 × 2.61 = 11.8494 shows as
// 11.85, and 25 × 2.7 as 67.50. Amounts are padded to five characters, hence the two spaces before
// 1.64. A second rest of 60 under a first rest of 67 leaves the boost at rest but not the strike.
INSTANTIATE_TEST_SUITE_P(
    Metric, MetricSentenceTest,
    testing::Values(
        MetricCase{"WorkedExample", InputsOf(kMetricWorkedExample), kMetricWorkedExample.strike,
                   kMetricWorkedExample.boost},
        MetricCase{"WorkedExampleAsTyped",
                   MetricInputs("4.54", "2.61", "1.14", "20", "66.67", "70", "100"),
                   "Strike Liquor: Add grain to 11.85 litres at 78.25 degrees C.",
                   "Temperature Boost:  Add  1.64 litres of boiling water"},
        MetricCase{"NoTunAtAltitude", MetricInputs("5", "2.5", "0", "18", "65", "72", "95"),
                   "Strike Liquor: Add grain to 12.50 litres at 72.45 degrees C.",
                   "Temperature Boost:  Add  4.41 litres of boiling water"},
        MetricCase{"LargeBatch", MetricInputs("25", "2.7", "2.5", "15", "64", "72", "100"),
                   "Strike Liquor: Add grain to 67.50 litres at 73.01 degrees C.",
                   "Temperature Boost:  Add 22.83 litres of boiling water"},
        MetricCase{"SecondRestBelowFirst", MetricInputs("5", "3", "1.14", "20", "67", "60", "100"),
                   "Strike Liquor: Add grain to 15.00 litres at 76.78 degrees C.",
                   kBoostCaptionAtRest}),
    [](const testing::TestParamInfo<MetricCase>& info) { return std::string(info.param.name); });

TEST_F(CalculatorActionsTest, MetricRunRestsItsLabelsLikeTheUsRun) {
    actions_.StartIn(UnitSystem::Metric, DefaultRememberedSettings());
    Fill(MetricInputs("5", "2.5", "0", "18", "65", "72", "95"));
    actions_.RunCalculation();
    Fill({{Field::SecondRestTempEditBox, ""}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to 12.50 litres at 72.45 degrees C.");
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);

    // The second rest is filled again so that only the comma in the grain weight can stop the run.
    // Grain weight is read before any sentence is written, so both labels must rest.
    Fill({{Field::SecondRestTempEditBox, "72"}, {Field::GrainWeightEditBox, "4,5"}});
    EXPECT_THROW(actions_.RunCalculation(), EConvertError);
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
}

TEST_F(CalculatorActionsTest, SwitchingUnitsResetsAndKeepsEachSystemsSettings) {
    FillWorkedExample();
    Fill({{Field::VesselFactorEditBox, "0.5"}, {Field::BoilTempEditBox, "203"}});
    actions_.RunCalculation();
    // Focus is moved elsewhere so that finding it on the first rest afterwards shows that the
    // switch moved it.
    slots_.FocusField(Field::BoilTempEditBox);

    actions_.SwitchUnits(UnitSystem::Metric);
    EXPECT_EQ(actions_.Units(), UnitSystem::Metric);
    for (const Field field :
         {Field::FirstRestEditBox, Field::GrainWeightEditBox, Field::MashThicknessEditBox,
          Field::GrainTempEditBox, Field::SecondRestTempEditBox}) {
        EXPECT_EQ(slots_.Text(field), "") << FieldName(field);
    }
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
    EXPECT_EQ(slots_.FocusedField(), Field::FirstRestEditBox);
    // These are the metric system's own settings, not 0.5 and 203 converted.
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "1.14");
    EXPECT_EQ(slots_.Text(Field::BoilTempEditBox), "100");

    // Typed without a run or an edit report, so the switch has to read the field itself before
    // writing the US settings over it.
    Fill({{Field::BoilTempEditBox, "95"}});
    actions_.SwitchUnits(UnitSystem::Us);
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "0.5");
    EXPECT_EQ(slots_.Text(Field::BoilTempEditBox), "203");
    // Covers both systems: metric 95 was saved on leaving, and 0.5 and 203 came through a switch
    // away and back.
    const RememberedSettings remembered = actions_.Remembered();
    EXPECT_EQ(remembered[UnitSystemIndex(UnitSystem::Us)], (SystemSettings{"0.5", "203"}));
    EXPECT_EQ(remembered[UnitSystemIndex(UnitSystem::Metric)], (SystemSettings{"1.14", "95"}));
}

TEST_F(CalculatorActionsTest, SwitchingToTheCurrentSystemChangesNothing) {
    FillWorkedExample();
    actions_.RunCalculation();
    // Any real switch empties the inputs and results, so choosing the current system has to return
    // before doing so, or a user would lose what was typed.
    actions_.SwitchUnits(UnitSystem::Us);
    EXPECT_EQ(slots_.Text(Field::FirstRestEditBox), "152");
    EXPECT_EQ(Strike(), kWorkedExample.strike);
    EXPECT_EQ(Boost(), kWorkedExample.boost);
}

TEST_F(CalculatorActionsTest, StartsInTheRememberedSettingsOfItsSystem) {
    // The first entry is for US units and the second for metric, the same order that
    // UnitSystemIndex gives.
    const RememberedSettings remembered = {SystemSettings{"0.4", "203"},
                                           SystemSettings{"1.5", "95"}};
    actions_.StartIn(UnitSystem::Metric, remembered);
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "1.5");
    EXPECT_EQ(slots_.Text(Field::BoilTempEditBox), "95");
    EXPECT_EQ(actions_.Remembered(), remembered);
}

TEST_F(CalculatorActionsTest, RequiredInputsAreTheFourStrikeFields) {
    EXPECT_FALSE(actions_.RequiredInputsPresent());
    // A space, a lone point and a letter all count as present. The check asks only whether there
    // is text; whether it can be read is left to the run.
    Fill({{Field::FirstRestEditBox, " "},
          {Field::GrainWeightEditBox, "."},
          {Field::MashThicknessEditBox, "x"},
          {Field::GrainTempEditBox, "1"}});
    EXPECT_TRUE(actions_.RequiredInputsPresent());
    for (const Field field : {Field::FirstRestEditBox, Field::GrainWeightEditBox,
                              Field::MashThicknessEditBox, Field::GrainTempEditBox}) {
        // Put back at the end of each pass, so that just one field is empty at a time and each is
        // shown to be required by itself.
        const std::string kept = slots_.Text(field);
        slots_.WriteField(field, "");
        EXPECT_FALSE(actions_.RequiredInputsPresent()) << FieldName(field);
        slots_.WriteField(field, kept);
    }
    // The two settings may be empty because the run reads them as 0.
    Fill({{Field::VesselFactorEditBox, ""}, {Field::BoilTempEditBox, ""}});
    EXPECT_TRUE(actions_.RequiredInputsPresent());
}

TEST_F(CalculatorActionsTest, ResetClearsInputsAndResultsButKeepsSettings) {
    FillWorkedExample();
    Fill({{Field::VesselFactorEditBox, "0.5"}, {Field::BoilTempEditBox, "203"}});
    actions_.RunCalculation();
    // Placed on a setting that the reset leaves alone, so the later focus check cannot pass by
    // chance.
    slots_.FocusField(Field::BoilTempEditBox);
    actions_.ResetFields();
    for (const Field field :
         {Field::FirstRestEditBox, Field::GrainWeightEditBox, Field::MashThicknessEditBox,
          Field::GrainTempEditBox, Field::SecondRestTempEditBox}) {
        EXPECT_EQ(slots_.Text(field), "") << FieldName(field);
    }
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "0.5");
    EXPECT_EQ(slots_.Text(Field::BoilTempEditBox), "203");
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
    EXPECT_EQ(slots_.FocusedField(), Field::FirstRestEditBox);
}

TEST(IsAllowedKeyTest, DigitsPointAndBackspaceOnly) {
    for (const char allowed : std::string_view("0123456789.\b")) {
        // The code is printed as a number on failure, since a backspace would not show.
        EXPECT_TRUE(CalculatorActions::IsAllowedKey(allowed)) << int{allowed};
    }
    // Sign, comma, exponent letter, Enter, Escape, Ctrl+C/V/X, Delete, space, tab, Latin-1.
    for (const char rejected : std::string_view("-,eE\r\x1b\x03\x16\x18\x7f \t/:\xb2")) {
        // Slash and colon are the neighbours of 0 and 9 in ASCII, which catches a range check that
        // is off by one. The last key is the superscript two of Latin-1, a digit to look at but
        // not to the calculator.
        EXPECT_FALSE(CalculatorActions::IsAllowedKey(rejected)) << int{rejected};
    }
}

// What each key enters, where the locale writes decimals with a point and
// where it writes them with a comma: only the comma differs.
TEST(EnteredKeyTest, ACommaNeverVanishes) {
    // A 0 means that the key enters nothing. Where decimals use a point, the comma is let through
    // unchanged: dropped, it would turn 1,5 into 15 without a word, while kept it makes the run
    // report the text.
    struct KeyCase {
        char typed;
        char withPoint;
        char withComma;
    };
    constexpr KeyCase kCases[] = {
        {',', ',', '.'}, {'.', '.', '.'},
        {'7', '7', '7'}, {'\b', '\b', '\b'},
        {'e', 0, 0},     {'-', 0, 0},
        {' ', 0, 0},     {';', 0, 0},
        {'\x16', 0, 0},  {'\xb7', 0, 0} /* middle dot */,
    };
    for (const KeyCase& c : kCases) {
        EXPECT_EQ(CalculatorActions::EnteredKey(c.typed, false), c.withPoint) << int{c.typed};
        EXPECT_EQ(CalculatorActions::EnteredKey(c.typed, true), c.withComma) << int{c.typed};
    }
}

// Ctrl with a letter of either case types its control character; the keys
// just outside each run of letters type nothing.
TEST(ChordCharacterTest, LettersOfEitherCaseOnly) {
    // The value is the letter's place in the alphabet, so V gives 22. The characters @, [, ` and {
    // sit directly beside the two runs of letters in ASCII. A key that is already a control
    // character gives 0 as well.
    constexpr std::pair<char, char> kCases[] = {
        {'A', 1}, {'a', 1}, {'V', 22}, {'v', 22}, {'Z', 26}, {'z', 26},
        {'@', 0}, {'[', 0}, {'`', 0},  {'{', 0},  {'1', 0},  {'\x16', 0},
    };
    for (const auto& [key, typed] : kCases) {
        EXPECT_EQ(CalculatorActions::ChordCharacter(key), typed) << int{key};
    }
}

// The notes after a run, as the notes label shows them: every note of the run
// in order, one space apart.
struct RunNotesCase {
    const char* name;
    UnitSystem units;
    std::vector<std::pair<Field, std::string>> changes;
    std::string notes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name, so it has to
// stay in the namespace of its type.
void PrintTo(const RunNotesCase& c, std::ostream* out) {
    *out << c.name;
}

class RunNotesTest : public CalculatorActionsTest,
                     public testing::WithParamInterface<RunNotesCase> {};

TEST_P(RunNotesTest, ShowsTheNotesWithoutChangingTheSentences) {
    const RunNotesCase& c = GetParam();
    const BrewingExample& example =
        c.units == UnitSystem::Metric ? kMetricWorkedExample : kWorkedExample;
    actions_.StartIn(c.units, DefaultRememberedSettings());
    Fill(InputsOf(example));
    actions_.RunCalculation();
    // The unchanged example must be free of notes; otherwise a note seen later could not be put
    // down to the case's changes.
    ASSERT_EQ(slots_.Text(Field::NotesLabel), "");
    Fill(c.changes);
    actions_.RunCalculation();
    EXPECT_EQ(slots_.Text(Field::NotesLabel), c.notes);
    EXPECT_TRUE(Strike().starts_with("Strike Liquor: Add grain to ")) << Strike();
    // A minus sign would mean that an amount below 0 had reached the label.
    EXPECT_EQ(Boost().find('-'), std::string::npos) << Boost();
    // Back in range, the notes go.
    Fill(InputsOf(example));
    actions_.RunCalculation();
    EXPECT_EQ(slots_.Text(Field::NotesLabel), "");
    EXPECT_EQ(Strike(), example.strike);
}

// A value outside its usual range brings a note but does not stop the run. Where several apply, as
// with metric boiling at 65, the range note comes first, then the strike, then the boost. An
// unreadable boiling setting is only a note while there is no second rest; with one, the same text
// is a fault.
INSTANTIATE_TEST_SUITE_P(
    Notes, RunNotesTest,
    testing::Values(
        RunNotesCase{"FifteenQuartsPerPound",
                     UnitSystem::Us,
                     {{Field::MashThicknessEditBox, "15"}},
                     "Mash Thickness is outside the usual 0.75 to 4 quarts per pound."},
        RunNotesCase{"FirstRestOfFifteenAndNoBoost",
                     UnitSystem::Us,
                     {{Field::FirstRestEditBox, "15"}, {Field::SecondRestTempEditBox, ""}},
                     "Desired First Rest Temp is outside the usual 95 to 176 degrees F."},
        // Without a boost the boiling setting is still judged where it reads.
        RunNotesCase{"StrikeAboveBoilingWithoutBoost",
                     UnitSystem::Us,
                     {{Field::VesselFactorEditBox, "2"}, {Field::SecondRestTempEditBox, ""}},
                     "The strike liquor would be hotter than water can be heated at your boiling "
                     "temperature."},
        // Not guessed at, but said at once.
        RunNotesCase{"UnreadableBoilingWithoutBoost",
                     UnitSystem::Us,
                     {{Field::VesselFactorEditBox, "2"},
                      {Field::SecondRestTempEditBox, ""},
                      {Field::BoilTempEditBox, "2l2"}},
                     "Boiling Temp of Water cannot be read: '2l2' is not a valid number."},
        RunNotesCase{"SecondRestBelowFirst",
                     UnitSystem::Us,
                     {{Field::SecondRestTempEditBox, "150"}},
                     "The boost cannot work: the second rest is below the first. Raise Desired "
                     "Second Rest Temp or empty it."},
        RunNotesCase{"MetricBoilingAndBoostAboveIt",
                     UnitSystem::Metric,
                     {{Field::BoilTempEditBox, "65"}},
                     "Boiling Temp of Water is outside the usual 85 to 100.5 degrees C. The strike "
                     "liquor would be hotter than water can be heated at your boiling temperature. "
                     "The boost cannot work: the second rest is above the boiling temperature. "
                     "Lower Desired Second Rest Temp or check Boiling Temp of Water."},
        RunNotesCase{"GrainWeightOfATon",
                     UnitSystem::Us,
                     {{Field::GrainWeightEditBox, "2000"}},
                     "Grain Weight is outside the usual 0.5 to 100 pounds."}),
    [](const testing::TestParamInfo<RunNotesCase>& info) { return std::string(info.param.name); });

TEST_F(CalculatorActionsTest, AFaultOrResetEmptiesTheNotes) {
    FillWorkedExample();
    // A thickness of 15 quarts per pound makes sure there is a note to lose.
    Fill({{Field::MashThicknessEditBox, "15"}});
    actions_.RunCalculation();
    ASSERT_NE(slots_.Text(Field::NotesLabel), "");
    // The thickness is still unusual, yet its note must go: after a fault, no note from the run
    // before may remain.
    Fill({{Field::BoilTempEditBox, "x"}});
    EXPECT_THROW(actions_.RunCalculation(), EConvertError);
    EXPECT_EQ(slots_.Text(Field::NotesLabel), "");

    Fill({{Field::BoilTempEditBox, "212"}});
    actions_.RunCalculation();
    ASSERT_NE(slots_.Text(Field::NotesLabel), "");
    actions_.ResetFields();
    EXPECT_EQ(slots_.Text(Field::NotesLabel), "");
}

// A run's fault leaves with what to fix: the error box's extra line and the
// field to focus, by its control name.
struct FixCase {
    const char* name;
    std::vector<std::pair<Field, std::string>> changes;
    std::string boxText;
    // Empty when no single field is at fault.
    std::string_view focus;
};

class RunFixTest : public CalculatorActionsTest, public testing::WithParamInterface<FixCase> {};

TEST_P(RunFixTest, AttachesTheLineAndTheField) {
    const FixCase& c = GetParam();
    FillWorkedExample();
    Fill(c.changes);
    try {
        actions_.RunCalculation();
        // Reached only when the run did not throw; without it such a case would pass unchecked.
        ADD_FAILURE() << "no fault";
    } catch (const std::exception& fault) {
        // The fault is caught by reference, so what the run attached to it is not sliced away
        // before these two calls look for it.
        EXPECT_EQ(ErrorBoxText(fault), c.boxText);
        EXPECT_EQ(FieldToFix(fault), c.focus);
    }
}

// The box text is the fault's message with a full stop, then a second line of advice if one field
// can be named. A grain weight of 1e-37 is above 0 and readable, and the overflow only comes up in
// the arithmetic, so that case has neither advice nor a field.
INSTANTIATE_TEST_SUITE_P(
    Faults, RunFixTest,
    testing::Values(
        FixCase{"ZeroGrainWeight",
                {{Field::GrainWeightEditBox, "0"}},
                "Floating point division by zero.\nGrain Weight must be more than 0.",
                "GrainWeightEditBox"},
        FixCase{"ZeroThickness",
                {{Field::MashThicknessEditBox, "0"}},
                "Floating point division by zero.\nMash Thickness must be more than 0.",
                "MashThicknessEditBox"},
        FixCase{"SecondRestAtBoiling",
                {{Field::SecondRestTempEditBox, "212"}},
                "Floating point division by zero.\nDesired Second Rest Temp must be below Boiling "
                "Temp of Water.",
                "SecondRestTempEditBox"},
        // A comma typed where the locale writes decimals with a point.
        FixCase{"CommaInThickness",
                {{Field::MashThicknessEditBox, "1,5"}},
                "'1,5' is not a valid number.\nMash Thickness must be a number, with a point for "
                "decimals.",
                "MashThicknessEditBox"},
        FixCase{"UnreadableBoilingAfterTheStrike",
                {{Field::BoilTempEditBox, "212 "}},
                "'212 ' is not a valid number.\nBoiling Temp of Water must be a number, with a "
                "point for decimals.",
                "BoilTempEditBox"},
        FixCase{"GrainTempTooLarge",
                {{Field::GrainTempEditBox, "2e38"}},
                "Floating point overflow.\nGrain Temp must be a smaller number.",
                "GrainTempEditBox"},
        // No one field makes the arithmetic overflow: the message stands alone.
        FixCase{"StrikeTooLarge",
                {{Field::GrainWeightEditBox, "1e-37"}},
                "Floating point overflow.",
                ""}),
    [](const testing::TestParamInfo<FixCase>& info) { return std::string(info.param.name); });

// A sentence never outlives its inputs: after the worked example's run, one
// field's new text puts each sentence computed from it back to rest at once,
// before the field is left, and the notes say what to do.
struct EditCase {
    const char* name;
    Field field;
    std::string text;
    // True when the strike does not depend on the edited field, so its sentence must survive;
    // boostStays is the same for the boost.
    bool strikeStays;
    bool boostStays;
    std::string notes;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class FieldEditTest : public CalculatorActionsTest, public testing::WithParamInterface<EditCase> {};

TEST_P(FieldEditTest, RestsWhatCameFromTheField) {
    const EditCase& c = GetParam();
    FillWorkedExample();
    actions_.RunCalculation();
    // Nothing is run after this, so what the labels show is the work of FieldEdited alone.
    Edit(c.field, c.text);
    EXPECT_EQ(Strike(), c.strikeStays ? kWorkedExample.strike : kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), c.boostStays ? kWorkedExample.boost : kBoostCaptionAtRest);
    EXPECT_EQ(Notes(), c.notes);
}

// Thermal mass and grain weight enter both sentences, so both rest. Grain temperature enters only
// the strike, while the second rest and boiling temperature enter only the boost, so the other
// sentence is still true and stays. An emptied input is asked for by name, since pressing
// Calculate could not help yet.
INSTANTIATE_TEST_SUITE_P(
    Edits, FieldEditTest,
    testing::Values(
        EditCase{"ThermalMass", Field::VesselFactorEditBox, "0.50", false, false,
                 "Thermal Mass of Tun changed: press Calculate."},
        EditCase{"BoilingRestsOnlyTheBoost", Field::BoilTempEditBox, "203", true, false,
                 "Boiling Temp of Water changed: press Calculate."},
        EditCase{"GrainTempRestsOnlyTheStrike", Field::GrainTempEditBox, "70", false, true,
                 "Grain Temp changed: press Calculate."},
        EditCase{"SecondRest", Field::SecondRestTempEditBox, "160", true, false,
                 "Desired Second Rest Temp changed: press Calculate."},
        EditCase{"GrainWeightEmptied", Field::GrainWeightEditBox, "", false, false,
                 "Enter Grain Weight to calculate."},
        EditCase{"UnreadableBoiling", Field::BoilTempEditBox, "2l2", true, false,
                 "Boiling Temp of Water changed: press Calculate. Boiling Temp of Water cannot be "
                 "read: '2l2' is not a valid number."}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The settings changed after a run, each left as designed (no run), then Calculate.
TEST_F(CalculatorActionsTest, ChangedSettingsWaitForCalculate) {
    FillWorkedExample();
    actions_.RunCalculation();
    Edit(Field::VesselFactorEditBox, "0.50");
    // The note names the latest edit only, so this one replaces the note about the thermal mass.
    Edit(Field::BoilTempEditBox, "203");
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
    EXPECT_EQ(Notes(), "Boiling Temp of Water changed: press Calculate.");
    // The volume is still 3.13 gallons because neither setting enters it; the temperatures and the
    // boost do move.
    actions_.Calculate();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  3.13 gallons at 178.21 degrees F.");
    EXPECT_EQ(Boost(), "Temperature Boost:  Add  0.55 gallons of boiling water");
    EXPECT_EQ(Notes(), "");
}

// What to do follows the fields as they stand until a run.
TEST_F(CalculatorActionsTest, TheNextStepFollowsTheFields) {
    FillWorkedExample();
    actions_.RunCalculation();
    Edit(Field::GrainWeightEditBox, "");
    // Thickness was emptied last, but the note goes on naming Grain Weight: among empty inputs the
    // first in reading order is named, not the latest edited.
    Edit(Field::MashThicknessEditBox, "");
    EXPECT_EQ(Notes(), "Enter Grain Weight to calculate.");
    Edit(Field::GrainWeightEditBox, "20");
    EXPECT_EQ(Notes(), "Enter Mash Thickness to calculate.");
    // Does nothing while an input is empty, and leaves the note that says which one.
    actions_.RecalculateIfInputsPresent();
    EXPECT_EQ(Notes(), "Enter Mash Thickness to calculate.");
    Edit(Field::MashThicknessEditBox, "1.25");
    EXPECT_EQ(Notes(), "Mash Thickness changed: press Calculate.");
    // All four inputs are there again, so this runs and clears the note: 20 × 1.25 = 25 quarts, or
    // 6.25 gallons.
    actions_.RecalculateIfInputsPresent();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  6.25 gallons at 168.80 degrees F.");
    EXPECT_EQ(Notes(), "");
}

TEST_F(CalculatorActionsTest, NothingShownNothingSaid) {
    // No run has been made, so there is no sentence to withdraw and a request to press Calculate
    // would be out of place.
    Edit(Field::FirstRestEditBox, "152");
    Edit(Field::VesselFactorEditBox, "0.5");
    actions_.RecalculateIfInputsPresent();
    EXPECT_EQ(Notes(), "");
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
}

TEST_F(CalculatorActionsTest, CalculateNamesTheFirstEmptyInput) {
    FillWorkedExample();
    actions_.RunCalculation();
    // A view that missed the change still gets no sentence of other inputs.
    Fill({{Field::MashThicknessEditBox, ""}, {Field::GrainTempEditBox, ""}});
    // Unlike a run on bad text, this raises no fault: it rests both sentences and asks for the
    // thickness, which comes before the grain temperature in reading order.
    actions_.Calculate();
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
    EXPECT_EQ(Notes(), "Enter Mash Thickness to calculate.");
}

TEST_F(CalculatorActionsTest, UsingAThermalMassRecalculatesOrSaysWhatIsMissing) {
    FillWorkedExample();
    actions_.RunCalculation();
    // Writes the setting and recalculates in one call. The strike matches the one in
    // ChangedSettingsWaitForCalculate, since the boiling temperature changed there has no part in
    // it.
    actions_.UseThermalMass("0.50");
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "0.50");
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  3.13 gallons at 178.21 degrees F.");

    Edit(Field::GrainWeightEditBox, "");
    // With an input missing the setting is still written, but no run follows and the note keeps
    // asking for the grain weight.
    actions_.UseThermalMass("0.30");
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "0.30");
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
    EXPECT_EQ(Notes(), "Enter Grain Weight to calculate.");
}

// No label shows an amount below 0: the notes say why instead.
struct RefusalCase {
    const char* name;
    UnitSystem units;
    std::vector<std::pair<Field, std::string>> changes;
    // True where the changes touch only the second rest: the strike must then equal the example's
    // sentence exactly.
    bool strikeShown;
    std::string notes;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusalTest : public CalculatorActionsTest,
                    public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsNoAmountBelowZero) {
    const RefusalCase& c = GetParam();
    const BrewingExample& example =
        c.units == UnitSystem::Metric ? kMetricWorkedExample : kWorkedExample;
    actions_.StartIn(c.units, DefaultRememberedSettings());
    Fill(InputsOf(example));
    Fill(c.changes);
    // A refusal is not a fault, so this call must return normally and leave the reason in the
    // notes.
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), c.strikeShown ? example.strike : kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
    EXPECT_EQ(Notes(), c.notes);
}

// 215 is above both the usual 176 and the example's 212, so two notes follow, the range first.
// With weight and thickness both negative the product is positive, -4.54 × -2.61 = 11.85 litres,
// so the sign of the volume would give nothing away; each input has to be judged by itself.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    testing::Values(
        RefusalCase{"SecondRestBelowFirst",
                    UnitSystem::Us,
                    {{Field::SecondRestTempEditBox, "140"}},
                    true,
                    "The boost cannot work: the second rest is below the first. Raise Desired "
                    "Second Rest Temp or empty it."},
        RefusalCase{"SecondRestAboveBoiling",
                    UnitSystem::Us,
                    {{Field::SecondRestTempEditBox, "215"}},
                    true,
                    "Desired Second Rest Temp is outside the usual 95 to 176 degrees F. The boost "
                    "cannot work: the second rest is above the boiling temperature. Lower Desired "
                    "Second Rest Temp or check Boiling Temp of Water."},
        RefusalCase{"MetricSecondRestBelowFirst",
                    UnitSystem::Metric,
                    {{Field::SecondRestTempEditBox, "60"}},
                    true,
                    "The boost cannot work: the second rest is below the first. Raise Desired "
                    "Second Rest Temp or empty it."},
        RefusalCase{"MetricSecondRestAboveBoiling",
                    UnitSystem::Metric,
                    {{Field::SecondRestTempEditBox, "100.5"}},
                    true,
                    "Desired Second Rest Temp is outside the usual 35 to 80 degrees C. The boost "
                    "cannot work: the second rest is above the boiling temperature. Lower Desired "
                    "Second Rest Temp or check Boiling Temp of Water."},
        // Only a paste lets a minus sign in.
        RefusalCase{"NegativeGrainWeight",
                    UnitSystem::Us,
                    {{Field::GrainWeightEditBox, "-10"}},
                    false,
                    "Grain Weight cannot be below 0."},
        RefusalCase{"NegativeGrainWeightAndThickness",
                    UnitSystem::Metric,
                    {{Field::GrainWeightEditBox, "-4.54"}, {Field::MashThicknessEditBox, "-2.61"}},
                    false,
                    "Grain Weight cannot be below 0. Mash Thickness cannot be below 0."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A thermal mass far below 0 leaves the mash nothing to take up heat with.
TEST_F(CalculatorActionsTest, ABoostBelowZeroForNoOtherReasonNamesTheThermalMass) {
    FillWorkedExample();
    // The rests and the boiling temperature keep the example's values, in proper order, so the
    // thermal mass is the one cause left to name. Being outside its usual range is reported as
    // well, before the boost.
    Fill({{Field::VesselFactorEditBox, "-10"}});
    actions_.RunCalculation();
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
    EXPECT_EQ(Notes(),
              "Thermal Mass of Tun is outside the usual 0 to 2 gallons. The boost cannot work: "
              "with this Thermal Mass of Tun the mash would take up no heat. Check it.");
}

TEST(EnteredSettingKeyTest, TakesAnythingAndACommaByTheTypingRule) {
    // Letters, a minus sign, a space and even a byte beyond ASCII come back unchanged, where
    // EnteredKey would give 0 for them. Only the comma is treated as it is there.
    for (const char typed : std::string_view("x-e 7.\xb7")) {
        EXPECT_EQ(CalculatorActions::EnteredSettingKey(typed, false), typed) << int{typed};
        EXPECT_EQ(CalculatorActions::EnteredSettingKey(typed, true), typed) << int{typed};
    }
    EXPECT_EQ(CalculatorActions::EnteredSettingKey(',', false), ',');
    EXPECT_EQ(CalculatorActions::EnteredSettingKey(',', true), '.');
}

}  // namespace
}  // namespace kettlewise
