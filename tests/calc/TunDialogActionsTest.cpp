/*
 * Drives TunDialogActions through text slots in place of a window. A test opens the dialog with a
 * unit system, the remembered days and the calculator's grain readings, writes readings into the
 * slots, then calls Recalculate, Keep or Use and reads the labels back. The slots are shared
 * state: the actions read the fields and write their result and summary there. Use returns the
 * mean of the kept days if there are some, otherwise the measured tun, and nothing after a
 * refusal.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Faults.h"
#include "TunDialogActions.h"
#include "TunExamples.h"

namespace kettlewise {
namespace {

using TunSlots = TextSlotsOf<TunField>;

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

    TunSlots slots_;
    // Must stay below slots_: members are built in order of declaration, and the actions are built
    // on the slots.
    TunDialogActions actions_{slots_};
};

TEST_F(TunDialogActionsTest, ExamplesShowTheirResultAndUseIt) {
    for (const TunExample* example : {&kUsTunExample, &kMetricTunExample}) {
        SCOPED_TRACE(example->shown);
        actions_.Open(example->units, "", "", "");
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
    // The 12 stands for a value left in the dialog; the calculator's 10 must replace it.
    slots_.WriteField(TunField::TunGrainWeightEditBox, "12");
    actions_.Open(UnitSystem::Us, "", "10", "68");
    EXPECT_EQ(slots_.Text(TunField::TunGrainWeightEditBox), "10");
    EXPECT_EQ(slots_.Text(TunField::TunGrainTempEditBox), "68");
    EXPECT_EQ(Result(), "Thermal mass of the tun:");
    EXPECT_EQ(Summary(), "No brew days kept.");
    EXPECT_FALSE(actions_.CanUse());
    EXPECT_FALSE(actions_.Use());

    // An empty calculator field leaves what the dialog held.
    actions_.Open(UnitSystem::Us, "", "", "");
    EXPECT_EQ(slots_.Text(TunField::TunGrainWeightEditBox), "10");
}

// A refusal replaces the result and stops Keep and Use, kept days or not.
TEST_F(TunDialogActionsTest, RefusalsStopKeepAndUse) {
    // A remembered day is its date, the six readings in field order and the result, split by
    // semicolons. The empty fourth part is a tun temperature left blank. This day alone makes Use
    // possible, before anything is typed.
    actions_.Open(UnitSystem::Us, "2026-10-03;10;68;;3.13;172.83;152;0.30", "", "");
    EXPECT_TRUE(actions_.CanUse());
    TunReadingTexts readings = kUsTunExample.readings;
    readings[FieldIndex(TunField::MashTempEditBox)] = "";
    Type(readings);
    actions_.Recalculate();
    EXPECT_EQ(Result(), "Enter the mash temperature.");
    EXPECT_FALSE(actions_.CanKeep());
    EXPECT_FALSE(actions_.CanUse());
    EXPECT_FALSE(actions_.Keep("2026-12-25"));
    // The kept day still has a mean of 0.30, but Use must not fall back on it while the typed
    // readings are refused.
    EXPECT_FALSE(actions_.Use());
    EXPECT_EQ(Lines().size(), 1u);
    // Typing makes them possible again; they measure before they act.
    actions_.ReadingEdited();
    EXPECT_TRUE(actions_.CanKeep());
    EXPECT_TRUE(actions_.CanUse());
    // Use measures the readings again, finds the mash temperature still empty and is refused,
    // which turns CanUse off once more.
    EXPECT_FALSE(actions_.Use());
    EXPECT_FALSE(actions_.CanUse());
}

// Use takes the typed readings as they stand, even when no field was left.
TEST_F(TunDialogActionsTest, UseAndKeepMeasureTheReadingsAsTheyStand) {
    actions_.Open(UnitSystem::Us, "", "", "");
    Type(kUsTunExample.readings);
    // No Recalculate came before this, so the 0.30 shows that Use measures for itself.
    EXPECT_EQ(actions_.Use(), std::optional<std::string>("0.30"));
    // Strike water at 150 is colder than the mash at 152, so it has no heat to give and the
    // readings are refused.
    slots_.WriteField(TunField::StrikeTempEditBox, "150");
    EXPECT_FALSE(actions_.Keep("2026-12-25"));
    EXPECT_FALSE(actions_.Use());
}

TEST_F(TunDialogActionsTest, KeptDaysGiveTheirMeanToUse) {
    actions_.Open(UnitSystem::Us, "", "", "");
    Type(kUsTunExample.readings);
    ASSERT_TRUE(actions_.Keep("2026-10-03"));
    // Changes the tun's share of the heat: (4 x 3.5 x (180 - 152) - 0.19 x 10 x (152 - 68)) / (4 x
    // (152 - 68)) = 232.4 / 336, shown as 0.69.
    slots_.WriteField(TunField::StrikeVolumeEditBox, "3.5");
    slots_.WriteField(TunField::StrikeTempEditBox, "180");
    ASSERT_TRUE(actions_.Keep("2026-12-25"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "2026-10-03: 0.30 gallons | Remove 2026-10-03: 0.30 gallons",
                           "2026-12-25: 0.69 gallons | Remove 2026-12-25: 0.69 gallons"}));
    EXPECT_EQ(Summary(), "Mean of the kept days: 0.50 gallons, from 0.30 to 0.69.");
    // The mean of 0.30 and 0.69 is returned, not the 0.69 that the fields now measure.
    EXPECT_EQ(actions_.Use(), std::optional<std::string>("0.50"));

    // Remove takes the position in the list, counted from 0, so this drops the second day.
    actions_.Remove(1);
    EXPECT_EQ(Summary(), "Mean of the kept days: 0.30 gallons, from 0.30 to 0.30.");
    // Taken while one day is left, since the next Remove empties the list; it is handed back to
    // Open below.
    const std::string remembered = actions_.KeptDaysText();
    actions_.Remove(0);
    EXPECT_EQ(Summary(), "No brew days kept.");

    // Opened again in the other system: no US reading is read as metric.
    actions_.Open(UnitSystem::Metric, "", "", "");
    EXPECT_EQ(Summary(), "No brew days kept.");
    EXPECT_EQ(Result(), "Thermal mass of the tun:");
    EXPECT_EQ(slots_.Text(TunField::StrikeVolumeEditBox), "");
    // And in US units with what was remembered.
    actions_.Open(UnitSystem::Us, remembered, "", "");
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{"2026-10-03: 0.30 gallons | Remove 2026-10-03: 0.30 gallons"}));
}

TEST_F(TunDialogActionsTest, AFaultLeavesTheResultAtRest) {
    actions_.Open(UnitSystem::Us, "", "", "");
    Type(kUsTunExample.readings);
    // Measures successfully first, so that there is a result and a usable value for the fault to
    // clear.
    actions_.Recalculate();
    // Sixty nines are about 1e60, far above the 2^127 (about 1.7e38) at which storing a number
    // overflows.
    slots_.WriteField(TunField::StrikeVolumeEditBox, std::string(60, '9'));
    EXPECT_THROW(actions_.Recalculate(), EOverflow);
    EXPECT_EQ(Result(), "Thermal mass of the tun:");
    EXPECT_FALSE(actions_.CanUse());
}

}  // namespace
}  // namespace kettlewise
