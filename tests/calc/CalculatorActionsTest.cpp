#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CalculatorActions.h"
#include "ExpectFault.h"
#include "Faults.h"
#include "ResultText.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

class CalculatorActionsTest : public testing::Test {
protected:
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

    TextSlots slots_;
    CalculatorActions actions_{slots_};
};

TEST_F(CalculatorActionsTest, WorkedExampleWritesBothSentences) {
    FillWorkedExample();
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), kWorkedExample.strike);
    EXPECT_EQ(Boost(), kWorkedExample.boost);
}

TEST_F(CalculatorActionsTest, WithoutSecondRestTheBoostLabelRests) {
    FillWorkedExample();
    actions_.RunCalculation();
    Fill({{Field::SecondRestTempEditBox, ""}, {Field::GrainWeightEditBox, "20"}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  6.25 gallons at 168.80 degrees F.");
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
}

TEST_F(CalculatorActionsTest, EmptySettingsReadAsZero) {
    FillWorkedExample();
    Fill({{Field::VesselFactorEditBox, ""}, {Field::BoilTempEditBox, ""}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  3.13 gallons at 164.77 degrees F.");
    EXPECT_EQ(Boost().substr(0, 25), "Temperature Boost:  Add -");
}

TEST_F(CalculatorActionsTest, LonePointReadsAsZero) {
    FillWorkedExample();
    Fill({{Field::VesselFactorEditBox, "."}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to  3.13 gallons at 164.77 degrees F.");
}

TEST_F(CalculatorActionsTest, ReadsOnlyTheFirst255Characters) {
    FillWorkedExample();
    // 255 characters of a well-formed number followed by a letter that is never read.
    Fill({{Field::GrainWeightEditBox, std::string(253, '0') + "10x"}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), kWorkedExample.strike);

    // The message names the text as read, not the whole field, shortened visibly.
    Fill({{Field::GrainWeightEditBox, "x" + std::string(253, '0') + "y123"}});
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
        slots_.WriteField(field, std::string("x") + FieldName(field).data());
    }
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
    bool strikeWritten;
};

class CalculatorFaultTest : public CalculatorActionsTest,
                            public testing::WithParamInterface<FaultCase> {};

TEST_P(CalculatorFaultTest, RestsTheLabelsTheRunDidNotWrite) {
    const FaultCase& c = GetParam();
    Fill({{Field::StrikeResultsLabel, "old strike"}, {Field::BoostResultsLabel, "old boost"}});
    FillWorkedExample();
    Fill({{c.field, c.text}});
    const auto run = [this] { actions_.RunCalculation(); };
    if (std::string_view(c.message).ends_with("is not a valid number")) {
        ExpectFault<EConvertError>(run, c.message);
    } else {
        ExpectFault<EMathError>(run, c.message);
    }
    EXPECT_EQ(Strike(), c.strikeWritten ? kWorkedExample.strike : kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
}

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
    std::string_view strike;
    std::string_view boost;
};

class MetricSentenceTest : public CalculatorActionsTest,
                           public testing::WithParamInterface<MetricCase> {};

TEST_P(MetricSentenceTest, WritesBothSentences) {
    actions_.StartIn(UnitSystem::Metric, DefaultRememberedSettings());
    Fill(GetParam().inputs);
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), GetParam().strike);
    EXPECT_EQ(Boost(), GetParam().boost);
}

std::vector<std::pair<Field, std::string>> MetricInputs(
    const char* grainWeight, const char* thickness, const char* vesselFactor, const char* grainTemp,
    const char* firstRest, const char* secondRest, const char* boilTemp) {
    return {{Field::GrainWeightEditBox, grainWeight},   {Field::MashThicknessEditBox, thickness},
            {Field::VesselFactorEditBox, vesselFactor}, {Field::GrainTempEditBox, grainTemp},
            {Field::FirstRestEditBox, firstRest},       {Field::SecondRestTempEditBox, secondRest},
            {Field::BoilTempEditBox, boilTemp}};
}

std::vector<std::pair<Field, std::string>> InputsOf(const BrewingExample& example) {
    std::vector<std::pair<Field, std::string>> inputs;
    for (const auto& [field, text] : example.inputs) {
        inputs.emplace_back(field, text);
    }
    return inputs;
}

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
                   "Temperature Boost:  Add -3.17 litres of boiling water"}),
    [](const testing::TestParamInfo<MetricCase>& info) { return std::string(info.param.name); });

TEST_F(CalculatorActionsTest, MetricRunRestsItsLabelsLikeTheUsRun) {
    actions_.StartIn(UnitSystem::Metric, DefaultRememberedSettings());
    Fill(MetricInputs("5", "2.5", "0", "18", "65", "72", "95"));
    actions_.RunCalculation();
    Fill({{Field::SecondRestTempEditBox, ""}});
    actions_.RunCalculation();
    EXPECT_EQ(Strike(), "Strike Liquor: Add grain to 12.50 litres at 72.45 degrees C.");
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);

    Fill({{Field::SecondRestTempEditBox, "72"}, {Field::GrainWeightEditBox, "4,5"}});
    EXPECT_THROW(actions_.RunCalculation(), EConvertError);
    EXPECT_EQ(Strike(), kStrikeCaptionAtRest);
    EXPECT_EQ(Boost(), kBoostCaptionAtRest);
}

TEST_F(CalculatorActionsTest, SwitchingUnitsResetsAndKeepsEachSystemsSettings) {
    FillWorkedExample();
    Fill({{Field::VesselFactorEditBox, "0.5"}, {Field::BoilTempEditBox, "203"}});
    actions_.RunCalculation();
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
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "1.14");
    EXPECT_EQ(slots_.Text(Field::BoilTempEditBox), "100");

    Fill({{Field::BoilTempEditBox, "95"}});
    actions_.SwitchUnits(UnitSystem::Us);
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "0.5");
    EXPECT_EQ(slots_.Text(Field::BoilTempEditBox), "203");
    const RememberedSettings remembered = actions_.Remembered();
    EXPECT_EQ(remembered[UnitSystemIndex(UnitSystem::Us)], (SystemSettings{"0.5", "203"}));
    EXPECT_EQ(remembered[UnitSystemIndex(UnitSystem::Metric)], (SystemSettings{"1.14", "95"}));
}

TEST_F(CalculatorActionsTest, SwitchingToTheCurrentSystemChangesNothing) {
    FillWorkedExample();
    actions_.RunCalculation();
    actions_.SwitchUnits(UnitSystem::Us);
    EXPECT_EQ(slots_.Text(Field::FirstRestEditBox), "152");
    EXPECT_EQ(Strike(), kWorkedExample.strike);
    EXPECT_EQ(Boost(), kWorkedExample.boost);
}

TEST_F(CalculatorActionsTest, StartsInTheRememberedSettingsOfItsSystem) {
    const RememberedSettings remembered = {SystemSettings{"0.4", "203"},
                                           SystemSettings{"1.5", "95"}};
    actions_.StartIn(UnitSystem::Metric, remembered);
    EXPECT_EQ(slots_.Text(Field::VesselFactorEditBox), "1.5");
    EXPECT_EQ(slots_.Text(Field::BoilTempEditBox), "95");
    EXPECT_EQ(actions_.Remembered(), remembered);
}

TEST_F(CalculatorActionsTest, RequiredInputsAreTheFourStrikeFields) {
    EXPECT_FALSE(actions_.RequiredInputsPresent());
    Fill({{Field::FirstRestEditBox, " "},
          {Field::GrainWeightEditBox, "."},
          {Field::MashThicknessEditBox, "x"},
          {Field::GrainTempEditBox, "1"}});
    EXPECT_TRUE(actions_.RequiredInputsPresent());
    for (const Field field : {Field::FirstRestEditBox, Field::GrainWeightEditBox,
                              Field::MashThicknessEditBox, Field::GrainTempEditBox}) {
        const std::string kept = slots_.Text(field);
        slots_.WriteField(field, "");
        EXPECT_FALSE(actions_.RequiredInputsPresent()) << FieldName(field);
        slots_.WriteField(field, kept);
    }
    Fill({{Field::VesselFactorEditBox, ""}, {Field::BoilTempEditBox, ""}});
    EXPECT_TRUE(actions_.RequiredInputsPresent());
}

TEST_F(CalculatorActionsTest, ResetClearsInputsAndResultsButKeepsSettings) {
    FillWorkedExample();
    Fill({{Field::VesselFactorEditBox, "0.5"}, {Field::BoilTempEditBox, "203"}});
    actions_.RunCalculation();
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
        EXPECT_TRUE(CalculatorActions::IsAllowedKey(allowed)) << int{allowed};
    }
    // Sign, comma, exponent letter, Enter, Escape, Ctrl+C/V/X, Delete, space, tab, Latin-1.
    for (const char rejected : std::string_view("-,eE\r\x1b\x03\x16\x18\x7f \t/:\xb2")) {
        EXPECT_FALSE(CalculatorActions::IsAllowedKey(rejected)) << int{rejected};
    }
}

}  // namespace
}  // namespace kettlewise
