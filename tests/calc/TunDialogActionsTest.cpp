#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Faults.h"
#include "TunDialogActions.h"
#include "TunExamples.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

using TunSlots = TextSlotsOf<TunField>;

constexpr const char* kKeptDay = "2026-10-03;10;68;;3.13;172.83;152;0.30";

class TunDialogActionsTest : public testing::Test {
protected:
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

    TunSlots slots_;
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

}  // namespace
}  // namespace kettlewise
