#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ExactUnits.h"
#include "Faults.h"
#include "HeatLoss.h"
#include "NumericText.h"
#include "TunDialogActions.h"
#include "TunExamples.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

using TunSlots = TextSlotsOf<TunField>;

constexpr const char* kKeptDay = "2026-10-03;10;68;;3.13;172.83;152;0.30";

class TunDialogActionsTest : public testing::Test {
protected:
    // Writes straight to the slots without calling ReadingEdited or Recalculate, so the actions
    // hear of the new text only when a test calls them.
    void Type(const TunReadingTexts& readings) {
        for (const TunField field : kTunReadings) {
            slots_.WriteField(field, readings[FieldIndex(field)]);
        }
    }

    const std::string& Result() const { return slots_.Text(TunField::TunResultLabel); }
    // Each kept day's line and the name of its remove button.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : actions_.KeptDayLines()) {
            lines.push_back(line.text + " | " + line.removeName);
        }
        return lines;
    }

    const std::string& Summary() const { return slots_.Text(TunField::KeptDaysSummaryLabel); }

    // The rest's cooling: start, end, minutes and room.
    void TypeLoss(const LossReadingTexts& readings) {
        for (const TunField field : kLossReadings) {
            slots_.WriteField(field, readings[LossReadingIndex(field)]);
        }
    }
    const std::string& Loss() const { return slots_.Text(TunField::LossResultLabel); }

    TunSlots slots_;
    // Must stay below slots_: members are built in order of declaration, and the actions are built
    // on the slots.
    TunDialogActions actions_{slots_};
};

TEST_F(TunDialogActionsTest, ExamplesShowTheirResultAndUseIt) {
    for (const TunExample* example : {&kUsTunExample, &kMetricTunExample}) {
        SCOPED_TRACE(example->shown);
        actions_.Open(example->units, "", {});
        Type(example->readings);
        actions_.Recalculate();
        EXPECT_EQ(Result(), example->shown);
        EXPECT_TRUE(actions_.CanKeep());
        EXPECT_TRUE(actions_.CanUse());
        EXPECT_EQ(actions_.Use(), std::optional<std::string>(example->thermalMass));
    }
}

// The calculator's grain readings come in; the day's own readings wait.
TEST_F(TunDialogActionsTest, OpensWithTheCalculatorsGrainAndARestingResult) {
    slots_.WriteField(TunField::TunGrainWeightEditBox, "12");
    actions_.Open(UnitSystem::Us, "", {"10", "68", std::nullopt});
    EXPECT_EQ(slots_.Text(TunField::TunGrainWeightEditBox), "10");
    EXPECT_EQ(slots_.Text(TunField::TunGrainTempEditBox), "68");
    EXPECT_EQ(Result(), "Thermal mass of the tun:");
    EXPECT_EQ(Summary(), "No brew days kept.");
    EXPECT_FALSE(actions_.CanUse());
    EXPECT_FALSE(actions_.Use());

    // An empty calculator field leaves what the dialog held.
    actions_.Open(UnitSystem::Us, "", {});
    EXPECT_EQ(slots_.Text(TunField::TunGrainWeightEditBox), "10");
}

// A refusal replaces the result and stops Keep; Use still takes the kept
// days' mean while a reading is missing, not when one is to be checked.
TEST_F(TunDialogActionsTest, RefusalsStopKeepAndUseUnlessAReadingIsMissing) {
    const struct {
        const char* name;
        TunField field;
        const char* typed;
        std::string shown;
        bool usesMean;
    } kCases[] = {
        {"missing", TunField::MashTempEditBox, "", "Enter the mash temperature.", true},
        {"unreadable", TunField::StrikeVolumeEditBox, ".",
         "Check the strike water volume: '.' is not a valid number.", false},
        {"contradicting", TunField::StrikeTempEditBox, "150",
         "These readings contradict each other: the mash temperature must lie between the "
         "grain temperature and the strike water temperature. Check them.",
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        actions_.Open(UnitSystem::Us, kKeptDay, {});
        TunReadingTexts readings = kUsTunExample.readings;
        readings[FieldIndex(c.field)] = c.typed;
        Type(readings);
        actions_.ReadingEdited();
        EXPECT_EQ(Result(), c.shown);
        EXPECT_FALSE(actions_.CanKeep());
        EXPECT_FALSE(actions_.Keep("2026-12-25"));
        EXPECT_EQ(actions_.CanUse(), c.usesMean);
        EXPECT_EQ(actions_.Use(), c.usesMean ? std::optional<std::string>("0.30") : std::nullopt);
        EXPECT_EQ(Lines().size(), 1u);
    }
}

// The result, Keep and Use follow each key, and a reading too large to
// calculate with faults only when the reading is left.
TEST_F(TunDialogActionsTest, TheResultFollowsTheReadingsAsTyped) {
    actions_.Open(UnitSystem::Us, "", {});
    TunReadingTexts readings = kUsTunExample.readings;
    const std::pair<std::string, bool> kTyped[] = {
        {"1", false}, {"15", false}, {"152", true}, {std::string(60, '9'), false}};
    for (const auto& [mash, measured] : kTyped) {
        SCOPED_TRACE(mash);
        readings[FieldIndex(TunField::MashTempEditBox)] = mash;
        Type(readings);
        actions_.ReadingEdited();
        EXPECT_EQ(actions_.CanKeep(), measured);
        EXPECT_EQ(actions_.CanUse(), measured);
        EXPECT_EQ(Result() == kUsTunExample.shown, measured);
    }
    EXPECT_EQ(Result(), "Thermal mass of the tun:");
    EXPECT_THROW(actions_.Recalculate(), EOverflow);
}

// Enter moves through the readings in keyboard order; in the last it measures.
TEST_F(TunDialogActionsTest, EnterMovesToTheNextReadingAndTheLastMeasures) {
    actions_.Open(UnitSystem::Us, "", {});
    Type(kUsTunExample.readings);
    std::vector<TunField> focused;
    for (const TunField reading : kTunReadings) {
        actions_.ReadingEntered(reading);
        focused.push_back(slots_.FocusedField());
    }
    EXPECT_EQ(focused,
              (std::vector<TunField>{TunField::TunGrainTempEditBox, TunField::TunTempEditBox,
                                     TunField::StrikeVolumeEditBox, TunField::StrikeTempEditBox,
                                     TunField::MashTempEditBox, TunField::TunResultLabel}));
    EXPECT_EQ(Result(), kUsTunExample.shown);
}

// The calculator offers its grain and the strike liquor of the sentence it shows.
TEST_F(TunDialogActionsTest, OpensWithTheStrikeLiquorTheCalculatorShows) {
    TextSlots calculatorSlots;
    CalculatorActions calculator(calculatorSlots);
    EXPECT_FALSE(calculator.ShownStrikeLiquor());
    for (const auto& [field, text] : kWorkedExample.inputs) {
        calculatorSlots.WriteField(field, text);
    }
    calculator.RunCalculation();
    const std::optional<StrikeLiquor> strike = calculator.ShownStrikeLiquor();
    ASSERT_TRUE(strike);
    actions_.Open(UnitSystem::Us, "", {"10", "68", strike});
    EXPECT_EQ(slots_.Text(TunField::StrikeVolumeEditBox), "3.13");
    EXPECT_EQ(slots_.Text(TunField::StrikeTempEditBox), "172.83");
    slots_.WriteField(TunField::MashTempEditBox, "152");
    actions_.Recalculate();
    EXPECT_EQ(Result(), kUsTunExample.shown);
    // A label showing anything else offers nothing.
    calculator.ResetFields();
    EXPECT_FALSE(calculator.ShownStrikeLiquor());
    // Nor does a figure no reading could be: a sign or an exponent.
    actions_.Open(UnitSystem::Us, "",
                  {"", "", StrikeLiquor{"1.99999999999993309E+0036", "-263.71"}});
    EXPECT_EQ(slots_.Text(TunField::StrikeVolumeEditBox), "3.13");
    EXPECT_EQ(slots_.Text(TunField::StrikeTempEditBox), "172.83");
}

// Use takes the typed readings as they stand, even when no field was left.
TEST_F(TunDialogActionsTest, UseAndKeepMeasureTheReadingsAsTheyStand) {
    actions_.Open(UnitSystem::Us, "", {});
    Type(kUsTunExample.readings);
    EXPECT_EQ(actions_.Use(), std::optional<std::string>("0.30"));
    slots_.WriteField(TunField::StrikeTempEditBox, "150");
    EXPECT_FALSE(actions_.Keep("2026-12-25"));
    EXPECT_FALSE(actions_.Use());
}

TEST_F(TunDialogActionsTest, KeptDaysGiveTheirMeanToUse) {
    actions_.Open(UnitSystem::Us, "", {});
    Type(kUsTunExample.readings);
    ASSERT_TRUE(actions_.Keep("2026-10-03"));
    slots_.WriteField(TunField::StrikeVolumeEditBox, "3.5");
    slots_.WriteField(TunField::StrikeTempEditBox, "180");
    ASSERT_TRUE(actions_.Keep("2026-12-25"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "2026-10-03: 0.30 gallons | Remove 2026-10-03: 0.30 gallons",
                           "2026-12-25: 0.69 gallons | Remove 2026-12-25: 0.69 gallons"}));
    EXPECT_EQ(Summary(),
              "Mean of the kept days: 0.50 gallons, from 0.30 to 0.69. The readings above are "
              "kept, as the day of 2026-12-25; Keep does not keep them twice.");
    EXPECT_EQ(actions_.Use(), std::optional<std::string>("0.50"));

    // The day on show is no longer kept: Use takes it, and the summary says so.
    actions_.Remove(1);
    EXPECT_EQ(Summary(),
              "Mean of the kept days: 0.30 gallons, from 0.30 to 0.30. Use puts in the result "
              "above, which is not kept, rather than the mean.");
    EXPECT_EQ(actions_.Use(), std::optional<std::string>("0.69"));
    const std::string remembered = actions_.KeptDaysText();
    actions_.Remove(0);
    EXPECT_EQ(Summary(), "No brew days kept.");

    // Opened again in the other system: no US reading is read as metric.
    actions_.Open(UnitSystem::Metric, "", {});
    EXPECT_EQ(Summary(), "No brew days kept.");
    EXPECT_EQ(Result(), "Thermal mass of the tun:");
    EXPECT_EQ(slots_.Text(TunField::StrikeVolumeEditBox), "");
    // And in US units with what was remembered.
    actions_.Open(UnitSystem::Us, remembered, {});
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{"2026-10-03: 0.30 gallons | Remove 2026-10-03: 0.30 gallons"}));
}

// Use writes what the dialog shows: a fresh result not kept, else the mean,
// and the summary says when that is not the mean.
TEST_F(TunDialogActionsTest, UseTakesAFreshResultOverTheMeanAndSaysSo) {
    const std::string keptMean = "Mean of the kept days: 0.30 gallons, from 0.30 to 0.30.";
    const TunReadingTexts fresh = {"10", "68", "", "3.13", "180", "152"};
    const struct {
        const char* name;
        TunReadingTexts readings;
        std::string used;
        std::string summary;
    } kCases[] = {
        {"at rest", {}, "0.30", keptMean},
        {"fresh, not kept", fresh, "0.57",
         keptMean + " Use puts in the result above, which is not kept, rather than the mean."},
        {"the kept day", kUsTunExample.readings, "0.30",
         keptMean + " The readings above are kept, as the day of 2026-10-03; Keep does not "
                    "keep them twice."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        actions_.Open(UnitSystem::Us, kKeptDay, {});
        Type(c.readings);
        EXPECT_EQ(actions_.Use(), std::optional<std::string>(c.used));
        EXPECT_EQ(Summary(), c.summary);
    }
    // Kept, the fresh day joins the mean.
    Type(fresh);
    ASSERT_TRUE(actions_.Keep("2026-12-25"));
    EXPECT_EQ(actions_.Use(), std::optional<std::string>("0.43"));
    EXPECT_EQ(Summary(),
              "Mean of the kept days: 0.43 gallons, from 0.30 to 0.57. The readings above are "
              "kept, as the day of 2026-12-25; Keep does not keep them twice.");
}

TEST_F(TunDialogActionsTest, AFaultLeavesTheResultAtRest) {
    actions_.Open(UnitSystem::Us, "", {});
    Type(kUsTunExample.readings);
    actions_.Recalculate();
    slots_.WriteField(TunField::StrikeVolumeEditBox, std::string(60, '9'));
    EXPECT_THROW(actions_.Recalculate(), EOverflow);
    EXPECT_EQ(Result(), "Thermal mass of the tun:");
    EXPECT_FALSE(actions_.CanUse());
}

// Keep twice, or the readings of a day kept before: one day, and the summary says so.
TEST_F(TunDialogActionsTest, KeepNeverKeepsTheSameReadingsTwice) {
    actions_.Open(UnitSystem::Us, kKeptDay, {});
    Type(kUsTunExample.readings);
    EXPECT_FALSE(actions_.Keep("2026-12-25"));
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Summary(),
              "Mean of the kept days: 0.30 gallons, from 0.30 to 0.30. The readings above are "
              "kept, as the day of 2026-10-03; Keep does not keep them twice.");
    slots_.WriteField(TunField::StrikeVolumeEditBox, "3.5");
    slots_.WriteField(TunField::StrikeTempEditBox, "180");
    EXPECT_TRUE(actions_.Keep("2026-12-25"));
    EXPECT_FALSE(actions_.Keep("2026-12-25"));
    EXPECT_EQ(Lines().size(), 2u);
}

// Lines this version cannot read stay where they were through Keep and
// Remove, and the summary counts them once.
TEST_F(TunDialogActionsTest, UnreadableLinesStayThroughKeepAndRemove) {
    const std::string unreadable = "2026-11-01;10;68;;3.13;172.83;152;0.3";
    const std::string later = "2027-01-02;10;68;;3.13;172.83;152;0.30;steel";
    actions_.Open(UnitSystem::Us, unreadable + "\n" + kKeptDay + "\n" + later, {});
    EXPECT_EQ(Summary(),
              "Mean of the kept days: 0.30 gallons, from 0.30 to 0.30. Kept lines this version "
              "cannot read: 2. They stay as they are.");
    Type({"10", "68", "", "3.5", "180", "152"});
    ASSERT_TRUE(actions_.Keep("2026-12-25"));
    actions_.Remove(0);
    EXPECT_EQ(actions_.KeptDaysText(),
              unreadable + "\n" + later + "\n2026-12-25;10;68;;3.5;180;152;0.69");
    EXPECT_EQ(Lines().size(), 1u);
}

// Two tabs over one storage: each acts on what the other left there.
TEST_F(TunDialogActionsTest, KeepAndRemoveActOnWhatIsStoredNow) {
    TunSlots otherSlots;
    TunDialogActions other(otherSlots);
    actions_.Open(UnitSystem::Us, "", {});
    other.Open(UnitSystem::Us, "", {});
    Type(kUsTunExample.readings);
    ASSERT_TRUE(actions_.Keep("2026-10-03", ""));
    for (const TunField field : kTunReadings) {
        otherSlots.WriteField(field, slots_.Text(field));
    }
    otherSlots.WriteField(TunField::StrikeVolumeEditBox, "3.5");
    otherSlots.WriteField(TunField::StrikeTempEditBox, "180");
    ASSERT_TRUE(other.Keep("2026-12-25", actions_.KeptDaysText()));
    EXPECT_EQ(other.KeptDaysText(), std::string(kKeptDay) + "\n2026-12-25;10;68;;3.5;180;152;0.69");
    // This tab still lists its one day; removing it leaves the other tab's.
    actions_.Remove(0, other.KeptDaysText());
    EXPECT_EQ(actions_.KeptDaysText(), "2026-12-25;10;68;;3.5;180;152;0.69");
    // A day already gone removes nothing else.
    other.Remove(0, actions_.KeptDaysText());
    EXPECT_EQ(other.KeptDaysText(), "2026-12-25;10;68;;3.5;180;152;0.69");
    actions_.TakeKeptDays("");
    EXPECT_EQ(Summary(), "No brew days kept.");
}

constexpr const char* kWorkedLoss =
    "Heat loss of the tun: the mash loses 3.57% of its lead over the room an hour, 1.19% to "
    "5.95% if each reading is 1 degree F off.";

// The loss label rests while its readings are empty, then shows the rate or
// why there is none, whatever the brew day's readings say.
TEST_F(TunDialogActionsTest, TheLossPartShowsItsRateOrWhyNot) {
    struct Case {
        UnitSystem units;
        LossReadingTexts readings;
        const char* shown;
    };
    const Case cases[] = {
        {UnitSystem::Us, {"", "", "", ""}, "Heat loss of the tun:"},
        {UnitSystem::Us, {"152", "149", "60", "68"}, kWorkedLoss},
        {UnitSystem::Metric,
         {"66", "64.5", "60", "20"},
         "Heat loss of the tun: the mash loses 3.26% of its lead over the room an hour, 1.09% "
         "to 5.43% if each reading is 0.5 degrees C off."},
        {UnitSystem::Us, {"152", "149", "60", ""}, "Enter the room temperature."},
        {UnitSystem::Us, {"152", "", "60", "68"}, "Enter the temperature at the end of the rest."},
        {UnitSystem::Us,
         {"152", "149", ".", "68"},
         "Check the minutes between the readings: '.' is not a valid number."},
        {UnitSystem::Us,
         {"152", "149", "0", "68"},
         "Check the minutes between the readings: it must be more than 0."},
        {UnitSystem::Us,
         {"149", "152", "60", "68"},
         "The mash reads warmer at the end of the rest than at its start. Check both readings."},
        {UnitSystem::Us,
         {"152", "149", "60", "150"},
         "The room must be cooler than the mash at the end of the rest. Check the room "
         "temperature."},
        {UnitSystem::Us,
         {"152", "149", "60", "148"},
         "The mash ends too close to the room's temperature for a thermometer 1 degree F off to "
         "tell how much warmer it is. Check the room temperature."},
        {UnitSystem::Metric,
         {"66", "65.5", "30", "20"},
         "The mash cooled no more than a thermometer 0.5 degrees C off can tell: too short a rest "
         "to tell. Measure over a longer rest."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        actions_.Open(c.units, "", {});
        TypeLoss(c.readings);
        actions_.ReadingEdited();
        EXPECT_EQ(Loss(), c.shown);
        EXPECT_EQ(Result(), "Thermal mass of the tun:");
    }
}

TEST_F(TunDialogActionsTest, EnterMovesThroughTheLossReadingsToTheirResult) {
    actions_.Open(UnitSystem::Us, "", {});
    TypeLoss({"152", "149", "60", "68"});
    std::vector<TunField> focused;
    for (const TunField reading : kLossReadings) {
        actions_.ReadingEntered(reading);
        focused.push_back(slots_.FocusedField());
    }
    EXPECT_EQ(focused,
              (std::vector<TunField>{TunField::RestEndTempEditBox, TunField::RestMinutesEditBox,
                                     TunField::RoomTempEditBox, TunField::LossResultLabel}));
    EXPECT_EQ(Loss(), kWorkedLoss);
}

// Keep keeps the rest's loss with the day, on a line of its own after the
// day's, so that a version without losses reads every day as before and
// keeps the loss lines as it keeps any line it cannot read; the mean of the
// kept rates is what the mash steps take.
TEST_F(TunDialogActionsTest, KeptDaysKeepTheirLossOnALineOfItsOwn) {
    const std::string secondDay = "2026-12-25;10;68;;3.5;180;152;0.69";
    const std::string thirdDay = "2027-01-02;10;68;;3.4;180;152;0.66";
    const std::string firstLoss = std::string(kKeptDay) + ";152;149;60;68;3.57";
    const std::string secondLoss = secondDay + ";152;148;60;68;4.76";
    actions_.Open(UnitSystem::Us, "", {});
    Type(kUsTunExample.readings);
    TypeLoss({"152", "149", "60", "68"});
    ASSERT_TRUE(actions_.Keep("2026-10-03"));
    slots_.WriteField(TunField::StrikeVolumeEditBox, "3.5");
    slots_.WriteField(TunField::StrikeTempEditBox, "180");
    TypeLoss({"152", "148", "60", "68"});
    ASSERT_TRUE(actions_.Keep("2026-12-25"));
    slots_.WriteField(TunField::StrikeVolumeEditBox, "3.4");
    TypeLoss({"152", "", "60", "68"});
    ASSERT_TRUE(actions_.Keep("2027-01-02"));
    const std::string kept = actions_.KeptDaysText();
    EXPECT_EQ(kept, std::string(kKeptDay) + "\n" + firstLoss + "\n" + secondDay + "\n" +
                        secondLoss + "\n" + thirdDay);
    EXPECT_EQ(Lines()[0],
              "2026-10-03: 0.30 gallons, loses 3.57% an hour | Remove 2026-10-03: "
              "0.30 gallons, loses 3.57% an hour");
    EXPECT_EQ(Lines()[2], "2027-01-02: 0.66 gallons | Remove 2027-01-02: 0.66 gallons");
    EXPECT_EQ(Summary(),
              "Mean of the kept days: 0.55 gallons, from 0.30 to 0.69. Mean heat loss of the kept "
              "days: 4.17% an hour, which the mash steps use. The readings above are kept, as the "
              "day of 2027-01-02; Keep does not keep them twice.");

    // The mean of the two rates per minute, each from its readings.
    const auto rate = [](const char* end) {
        return ExactValue(
            LossRate({ReadNumber("152"), ReadNumber(end), ReadNumber("60"), ReadNumber("68")}));
    };
    const std::optional<StoredReal> mean = KeptLossRate(UnitSystem::Us, kept);
    ASSERT_TRUE(mean);
    EXPECT_EQ(*mean, Stored((rate("149") + rate("148")) / 2));
    EXPECT_FALSE(KeptLossRate(UnitSystem::Us, kKeptDay));

    // Read back as written; a loss line before its day finds it; one whose
    // day is gone is dropped; one that does not measure the loss it names
    // stays as it is.
    actions_.Open(UnitSystem::Us, kept, {});
    EXPECT_EQ(actions_.KeptDaysText(), kept);
    const std::string wrongLoss = secondDay + ";152;148;60;68;4.75";
    const std::string goneDay = "2026-11-01;10;68;;3.13;172.83;152;0.30;152;149;60;68;3.57";
    actions_.Open(
        UnitSystem::Us,
        firstLoss + "\n" + kKeptDay + "\n" + goneDay + "\n" + secondDay + "\n" + wrongLoss, {});
    EXPECT_EQ(actions_.KeptDaysText(),
              std::string(kKeptDay) + "\n" + firstLoss + "\n" + secondDay + "\n" + wrongLoss);
    EXPECT_NE(Summary().find("Kept lines this version cannot read: 1."), std::string::npos);

    // Removing a day takes its loss with it.
    actions_.Open(UnitSystem::Us, kept, {});
    actions_.Remove(0);
    EXPECT_EQ(actions_.KeptDaysText(), secondDay + "\n" + secondLoss + "\n" + thirdDay);
}

TEST_F(TunDialogActionsTest, TheOtherSystemEmptiesTheLossReadings) {
    actions_.Open(UnitSystem::Us, "", {});
    TypeLoss({"152", "149", "60", "68"});
    actions_.Open(UnitSystem::Metric, "", {});
    for (const TunField field : kLossReadings) {
        EXPECT_EQ(slots_.Text(field), "");
    }
    EXPECT_EQ(Loss(), "Heat loss of the tun:");
}

}  // namespace
}  // namespace kettlewise
