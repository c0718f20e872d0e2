/*
 * Drives the mash steps dialog through its text fields and checks the sentences it writes back. A
 * test types into the slots, calls Open with the calculator's side of the brew (strike inputs,
 * second rest, boiling temperature), then reads a line per rest and the label for the water in the
 * tun. StartIn has to come first, as it fills in the remembered settings. Typing does not
 * recompute anything here: FieldEdited blanks the lines that depended on a field, and Open or
 * Recalculate writes them anew. The expected volumes follow from a heat balance worked in quarts.
 */
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectFault.h"
#include "Faults.h"
#include "HeatLoss.h"
#include "MashStepsActions.h"
#include "NumericText.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

using MashStepsSlots = TextSlotsOf<MashStepsField>;
using FieldTexts = std::vector<std::pair<MashStepsField, std::string_view>>;
using Lines = std::array<std::string, kRestCount>;

// What the water label says while there is no result to show; the tests compare with it to tell a
// blanked label from a computed one.
constexpr std::string_view kWaterAtRest = "Water in the tun:";

// The calculator's half of the inputs for the US worked example, with water boiling at 212. Pass
// an empty text for a mash without a second rest.
CalculatorSide WorkedCalculator(std::string secondRest = "158") {
    return {MashOf(kWorkedExample), std::move(secondRest), "212"};
}

class MashStepsActionsTest : public testing::Test {
protected:
    // Puts the default settings in the fields, among them a cold water temperature of 60, before a
    // test types over them.
    void SetUp() override {
        actions_.StartIn(UnitSystem::Us, DefaultRememberedMashStepsSettings());
    }

    // Writes the texts without calling FieldEdited, so a test must still call Open or Recalculate
    // to see their effect.
    void Type(const FieldTexts& texts) {
        for (const auto& [field, text] : texts) {
            slots_.WriteField(field, text);
        }
    }
    // Returns copies, so lines taken before an edit can be compared with those after it.
    Lines Shown() const {
        Lines lines;
        // Rests are numbered from 1 in the field names and from 0 in the array.
        for (std::size_t rest = 1; rest <= kRestCount; ++rest) {
            lines[rest - 1] = slots_.Text(RestResultField(rest));
        }
        return lines;
    }
    const std::string& Water() const { return slots_.Text(MashStepsField::TotalWaterLabel); }

    // Must stay declared before actions_, which is built on it; members are constructed in the
    // order of declaration.
    MashStepsSlots slots_;
    MashStepsActions actions_{slots_};
};

TEST_F(MashStepsActionsTest, WorkedExamplesAsTheLinesSayThem) {
    // Lines left out of an example are empty strings, so the rests it does not list are expected
    // to be blank.
    struct Example {
        std::string secondRest;
        FieldTexts typed;
        Lines lines;
    };
    // The mash takes up heat like 15.6 quarts of water. Reading 148 at rest 1 asks for 15.6 * 4 /
    // (212 - 152) = 1.04 quarts, or 0.26 gallons. That water then has to be warmed too, which is
    // why rest 2 goes from 0.43 to 0.46.
    const Example examples[] = {
        {"158",
         {{MashStepsField::RestTempEditBox3, "168"}},
         {"", "Rest 2: add 0.43 gallons of boiling water.",
          "Rest 3: add 0.98 gallons of boiling water."}},
        {"158",
         {{MashStepsField::RestTempEditBox3, "168"}, {MashStepsField::RestReadingEditBox1, "148"}},
         {"Rest 1 reads 148 degrees F: add 0.26 gallons of boiling water.",
          "Rest 2: add 0.46 gallons of boiling water.",
          "Rest 3: add 1.05 gallons of boiling water."}},
        {"",
         {{MashStepsField::RestReadingEditBox1, "156"}},
         {"Rest 1 reads 156 degrees F: add 0.17 gallons of cold water at 60 degrees F."}},
        {"158",
         {{MashStepsField::RestTempEditBox3, "150"}},
         {"", "Rest 2: add 0.43 gallons of boiling water.",
          "Rest 3: add 0.39 gallons of cold water at 60 degrees F."}},
    };
    for (const Example& example : examples) {
        // Fresh slots for each example, so that a reading typed for one cannot change the next.
        MashStepsSlots slots;
        MashStepsActions actions(slots);
        actions.StartIn(UnitSystem::Us, DefaultRememberedMashStepsSettings());
        for (const auto& [field, text] : example.typed) {
            slots.WriteField(field, text);
        }
        actions.Open(UnitSystem::Us, WorkedCalculator(example.secondRest));
        for (std::size_t rest = 1; rest <= kRestCount; ++rest) {
            EXPECT_EQ(slots.Text(RestResultField(rest)), example.lines[rest - 1]) << rest;
        }
    }
    Type({{MashStepsField::RestTempEditBox3, "168"}});
    actions_.Open(UnitSystem::Us, WorkedCalculator());
    // 12.5 quarts of strike water are 3.125 gallons, shown as 3.13; with 1.73 and 3.94 quarts for
    // the two rests the total is 18.17 quarts, or 4.54 gallons.
    EXPECT_EQ(Water(), "Water in the tun: 3.13 gallons so far, 4.54 gallons at the end.");
}

// One line of the worked example's mash with a second rest of 158, for
// fields typed on top of it.
TEST_F(MashStepsActionsTest, EachKindOfLine) {
    // Only the line of the named rest, counted from 1, is compared; an unreachable rest has its
    // later lines and the water label checked as well.
    struct Case {
        FieldTexts typed;
        std::size_t rest;
        std::string_view line;
    };
    using F = MashStepsField;
    // With infusion water at 200, rest 2 takes 15.6 * 6 / (200 - 158) = 2.23 quarts, or 0.56
    // gallons. A reading of 150.5 at rest 2 comes after the planned 1.73 quarts went in, so it
    // needs 17.33 * 7.5 / 54 = 2.41 quarts, or 0.60 gallons. An empty Cold Water Temp counts as
    // 60.
    const Case cases[] = {
        {{{F::InfusionTempEditBox, "200"}},
         2,
         "Rest 2: add 0.56 gallons of water at 200 degrees F."},
        {{{F::InfusionTempEditBox, "200"}, {F::RestReadingEditBox1, "147"}},
         1,
         "Rest 1 reads 147 degrees F: add 0.41 gallons of water at 200 degrees F."},
        {{{F::RestReadingEditBox2, "150.5"}},
         2,
         "Rest 2 reads 150.5 degrees F: add 0.60 gallons of boiling water."},
        {{{F::RestTempEditBox3, "150"}, {F::ColdWaterTempEditBox, ""}},
         3,
         "Rest 3: add 0.39 gallons of cold water at 60 degrees F."},
        {{{F::RestTempEditBox3, "158"}},
         3,
         "Rest 3: nothing to add, the mash is already at 158 degrees F."},
        {{{F::RestReadingEditBox2, "158"}},
         2,
         "Rest 2 reads 158 degrees F: on target, nothing to add."},
        {{{F::RestReadingEditBox4, "150"}}, 4, "Enter Rest 4 Temp to calculate."},
        {{{F::RestTempEditBox3, "212"}, {F::RestTempEditBox4, "170"}},
         3,
         "Rest 3 cannot be reached: water at 212 degrees F cannot warm the mash to 212 degrees F. "
         "Lower Rest 3 Temp or raise Boiling Temp of Water."},
        {{{F::RestTempEditBox3, "168"}, {F::InfusionTempEditBox, "165"}},
         3,
         "Rest 3 cannot be reached: water at 165 degrees F cannot warm the mash to 168 degrees F. "
         "Lower Rest 3 Temp or raise Infusion Water Temp."},
        {{{F::RestTempEditBox3, "55"}},
         3,
         "Rest 3 cannot be reached: water at 60 degrees F cannot cool the mash to 55 degrees F. "
         "Raise Rest 3 Temp or lower Cold Water Temp."},
        {{{F::RestReadingEditBox1, "140"}, {F::InfusionTempEditBox, "150"}},
         1,
         "Rest 1 cannot be reached: water at 150 degrees F cannot warm the mash to 152 degrees F. "
         "Lower Desired First Rest Temp or raise Infusion Water Temp."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MashStepsSlots slots;
        MashStepsActions actions(slots);
        actions.StartIn(UnitSystem::Us, DefaultRememberedMashStepsSettings());
        for (const auto& [field, text] : c.typed) {
            slots.WriteField(field, text);
        }
        actions.Open(UnitSystem::Us, WorkedCalculator());
        EXPECT_EQ(slots.Text(RestResultField(c.rest)), c.line);
        // A rest that cannot be reached leaves no state for later rests to start from, so their
        // lines stay blank and no total is given, even where a later rest has a temperature, as
        // rest 4 does in one case.
        if (c.line.find("cannot be reached") != std::string_view::npos) {
            for (std::size_t later = c.rest + 1; later <= kRestCount; ++later) {
                EXPECT_EQ(slots.Text(RestResultField(later)), "") << later;
            }
            EXPECT_EQ(slots.Text(MashStepsField::TotalWaterLabel), kWaterAtRest);
        }
    }
}

TEST_F(MashStepsActionsTest, WaterLabelNotes) {
    // 4.54 gallons of water and 0.80 of grain in a tun of 5.3.
    Type({{MashStepsField::RestTempEditBox3, "168"}, {MashStepsField::TunCapacityEditBox, "5.3"}});
    actions_.Open(UnitSystem::Us, WorkedCalculator());
    EXPECT_EQ(Water(),
              "Water in the tun: 3.13 gallons so far, 4.54 gallons at the end. Water and grain, "
              "5.34 gallons at the end, would not fit in the tun's 5.30 gallons.");

    // Without strike inputs there is no mash to start from: the second rest and boiling
    // temperature alone give no lines, just the note.
    actions_.Open(UnitSystem::Us, {std::nullopt, "158", "212"});
    EXPECT_EQ(Shown(), Lines{});
    EXPECT_EQ(Water(),
              "The steps start from the strike liquor: enter the calculator's inputs first.");

    CalculatorSide noHeat = WorkedCalculator();
    // A tun of -10 gallons counts as -40 quarts against 12.5 of water and 1.9 for the grain, so
    // the sum is -25.6 and dividing heat by it would mean nothing.
    noHeat.strike->VesselFactor = ReadNumber("-10");
    actions_.Open(UnitSystem::Us, noHeat);
    EXPECT_EQ(Shown(), Lines{});
    EXPECT_EQ(Water(),
              "With this Thermal Mass of Tun the mash would take up no heat, so no step can be "
              "worked out. Check it.");
}

// A change rests the lines computed from the field at once, and leaves the others.
TEST_F(MashStepsActionsTest, AnEditRestsTheLinesThatCameFromIt) {
    struct Case {
        MashStepsField field;
        std::size_t firstResting;  // kRestCount + 1: no line rests
        bool waterRests;
    };
    using F = MashStepsField;
    // Cold and infusion water may be used at any rest, so they blank the lines from rest 1 on.
    // Capacity enters only the note on the water label. A result label is no input, so editing it
    // blanks nothing.
    const Case cases[] = {
        {F::RestTempEditBox3, 3, true},    {F::RestReadingEditBox1, 1, true},
        {F::RestReadingEditBox4, 4, true}, {F::ColdWaterTempEditBox, 1, true},
        {F::InfusionTempEditBox, 1, true}, {F::TunCapacityEditBox, 6, true},
        {F::RestMinutesEditBox2, 2, true}, {F::RestResultLabel2, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FieldName(c.field));
        Type({{F::RestReadingEditBox1, "150"},
              {F::RestTempEditBox3, "165"},
              {F::RestTempEditBox4, "168"},
              {F::RestTempEditBox5, "172"}});
        actions_.Open(UnitSystem::Us, WorkedCalculator());
        const Lines shown = Shown();
        // A line that was blank beforehand would pass for one blanked by the edit.
        for (const std::string& line : shown) {
            ASSERT_FALSE(line.empty());
        }
        // The field's text is not changed; naming the field is enough to blank what came from it.
        actions_.FieldEdited(c.field);
        for (std::size_t rest = 1; rest <= kRestCount; ++rest) {
            EXPECT_EQ(Shown()[rest - 1], rest >= c.firstResting ? "" : shown[rest - 1]) << rest;
        }
        EXPECT_EQ(Water() == kWaterAtRest, c.waterRests);
    }
}

// 152 to 149 degrees F over an hour in a 68 degrees F room, kept: the
// worked mash's rests with minutes say what the mash reads at their end and
// the next infusion starts from there; the mash-out needs more water. By
// hand, in quarts, with C = 15.6: rest 2 from 149 is 15.6 * 9 / 54 = 2.6; it
// cools to 68 + 90 e^(-30k) = 156.38; rest 3 is 18.2 * 11.62 / 44 = 4.81.
TEST_F(MashStepsActionsTest, AKeptLossRateCoolsEachRestWithMinutes) {
    // The arguments are the two temperatures, the minutes between them and the room: k = ln(84 /
    // 81) / 60, about 0.0006 a minute.
    const StoredReal rate =
        LossRate({ReadNumber("152"), ReadNumber("149"), ReadNumber("60"), ReadNumber("68")});
    Type({{MashStepsField::RestTempEditBox3, "168"},
          {MashStepsField::RestMinutesEditBox1, "60"},
          {MashStepsField::RestMinutesEditBox2, "30"}});
    // Minutes are typed but no rate is kept yet, so the lines match those of a schedule without
    // minutes.
    actions_.Open(UnitSystem::Us, WorkedCalculator());
    EXPECT_EQ(Shown(), (Lines{"", "Rest 2: add 0.43 gallons of boiling water.",
                              "Rest 3: add 0.98 gallons of boiling water."}));

    // Keeps the rate, after which Recalculate works the steps out again from the texts already in
    // the fields.
    actions_.TakeLossRate(rate);
    actions_.Recalculate();
    EXPECT_EQ(Shown(),
              (Lines{"Rest 1: after 60 minutes the mash reads about 149.0 degrees F.",
                     "Rest 2: add 0.65 gallons of boiling water. After 30 minutes it reads about "
                     "156.4 degrees F.",
                     "Rest 3: add 1.20 gallons of boiling water."}));
    // 12.5, 2.6 and 4.81 quarts make 19.91, or 4.98 gallons.
    EXPECT_EQ(Water(), "Water in the tun: 3.13 gallons so far, 4.98 gallons at the end.");

    // A reading at rest 2 wins over the prediction for putting the mash right.
    Type({{MashStepsField::RestReadingEditBox2, "157"}});
    // Rest 2 starts 1 degree low: 18.2 * 1 / 54 = 0.34 quarts, or 0.08 gallons. The end of the
    // rest is still 156.4, because cooling starts from the 158 the mash has been put back to.
    actions_.Recalculate();
    EXPECT_EQ(Shown()[1],
              "Rest 2 reads 157 degrees F: add 0.08 gallons of boiling water. After 30 minutes it "
              "reads about 156.4 degrees F.");

    actions_.TakeLossRate(std::nullopt);
    actions_.Recalculate();
    // Not the 0.98 of the first run: the reading of 157 is still typed, and its 0.32 quarts add to
    // the mash that rest 3 has to warm.
    EXPECT_EQ(Shown()[2], "Rest 3: add 1.00 gallons of boiling water.");
}

TEST_F(MashStepsActionsTest, UnreadableTextsNameTheirField) {
    // The fault carries two texts: a message on what was wrong with the value, and a fix that
    // names the field by its caption and by its identifier.
    struct Case {
        FieldTexts typed;
        std::string_view boilTemp;
        std::string_view message;
        std::string_view fixLine;
        std::string_view fixField;
    };
    using F = MashStepsField;
    const Case cases[] = {
        {{{F::RestReadingEditBox3, "abc"}},
         "212",
         "'abc' is not a valid number",
         "Rest 3 Reading must be a number, with a point for decimals.",
         "RestReadingEditBox3"},
        {{{F::TunCapacityEditBox, "1e40"}},
         "212",
         "Floating point overflow",
         "Tun Capacity must be a smaller number.",
         "TunCapacityEditBox"},
        {{},
         "2l2",
         "'2l2' is not a valid number",
         "Boiling Temp of Water must be a number, with a point for decimals.",
         "BoilTempEditBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixLine);
        // The fixture's slots live through the whole loop, so the bad text of the case before is
        // cleared first.
        Type({{F::RestTempEditBox3, "168"},
              {F::RestReadingEditBox3, ""},
              {F::TunCapacityEditBox, ""}});
        actions_.Open(UnitSystem::Us, WorkedCalculator());
        // Results have to be on show before the failing Open, or the blank lines checked
        // afterwards would prove nothing.
        ASSERT_NE(Shown()[2], "");
        Type(c.typed);
        CalculatorSide calculator = WorkedCalculator();
        calculator.boilTemp = c.boilTemp;
        // Caught by hand because the fix attached to the fault is checked as well as its type.
        try {
            actions_.Open(UnitSystem::Us, calculator);
            ADD_FAILURE() << "no fault";
        } catch (const Exception& fault) {
            EXPECT_EQ(fault.what(), c.message);
            ASSERT_NE(fault.AttachedFix(), nullptr);
            EXPECT_EQ(fault.AttachedFix()->line, c.fixLine);
            EXPECT_EQ(fault.AttachedFix()->field, c.fixField);
        }
        // A failed Open must not leave the results of the earlier inputs standing beside the new
        // ones.
        EXPECT_EQ(Shown(), Lines{});
        EXPECT_EQ(Water(), kWaterAtRest);
    }
}

// Settings are kept per system; rests and readings typed in one are not
// carried into the other.
TEST_F(MashStepsActionsTest, OpeningInTheOtherSystem) {
    RememberedMashStepsSettings remembered = DefaultRememberedMashStepsSettings();
    // The second text is the cold water temperature and the third the tun capacity, as the checks
    // after the metric Open show.
    remembered[UnitSystemIndex(UnitSystem::Metric)] = {"", "12", "30"};
    actions_.StartIn(UnitSystem::Us, remembered);
    EXPECT_EQ(slots_.Text(MashStepsField::ColdWaterTempEditBox), "60");
    Type({{MashStepsField::ColdWaterTempEditBox, "55"},
          {MashStepsField::RestTempEditBox3, "168"},
          {MashStepsField::RestReadingEditBox1, "150"}});
    actions_.Open(UnitSystem::Us, WorkedCalculator());

    const MashData metric = MashOf(kMetricWorkedExample);
    // The calculator supplies rest 2, the metric settings supply cold water and capacity, and the
    // rest and reading typed in US units are emptied rather than converted.
    actions_.Open(UnitSystem::Metric, {metric, "70", "100"});
    EXPECT_EQ(slots_.Text(MashStepsField::RestTempEditBox2), "70");
    EXPECT_EQ(slots_.Text(MashStepsField::RestTempEditBox3), "");
    EXPECT_EQ(slots_.Text(MashStepsField::RestReadingEditBox1), "");
    EXPECT_EQ(slots_.Text(MashStepsField::ColdWaterTempEditBox), "12");
    EXPECT_EQ(slots_.Text(MashStepsField::TunCapacityEditBox), "30");
    EXPECT_EQ(Shown(), (Lines{"", "Rest 2: add 1.64 litres of boiling water."}));
    EXPECT_EQ(Water(), "Water in the tun: 11.83 litres so far, 13.47 litres at the end.");

    // The 55 typed before the switch is kept for US units, although the field now shows the metric
    // 12.
    const RememberedMashStepsSettings now = actions_.Remembered();
    EXPECT_EQ(now[UnitSystemIndex(UnitSystem::Us)], (MashStepsSettings{"", "55", ""}));
    EXPECT_EQ(now[UnitSystemIndex(UnitSystem::Metric)], (MashStepsSettings{"", "12", "30"}));
}

}  // namespace
}  // namespace kettlewise
