/*
 * Drives the boiling point actions without a window: a test writes readings into text slots, calls
 * an action, then reads the result label and the value offered for use. Slots and actions are
 * shared through the fixture, so what one call leaves in the slots is what the next one measures.
 * The last test follows that value into the calculator, which has slots of its own and must
 * refresh its boost.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "BoilingPointActions.h"
#include "CalculatorActions.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

using BoilingSlots = TextSlotsOf<BoilingPointField>;

class BoilingPointActionsTest : public testing::Test {
protected:
    // The texts go in after actions_.Open, which puts the remembered altitude in its field and
    // empties the pressure; written earlier, they would be lost.
    void Open(UnitSystem units, const char* altitude, const char* pressure) {
        actions_.Open(units);
        slots_.WriteField(BoilingPointField::AltitudeEditBox, altitude);
        slots_.WriteField(BoilingPointField::AirPressureEditBox, pressure);
        actions_.Recalculate();
    }
    const std::string& Result() const {
        return slots_.Text(BoilingPointField::BoilingPointResultLabel);
    }

    // Declared before actions_, which is built from it: members are initialised in the order of
    // their declaration.
    BoilingSlots slots_;
    BoilingPointActions actions_{slots_};
};

struct ShownCase {
    UnitSystem units;
    const char* altitude;
    const char* pressure;
    const char* shown;
    // Empty where Use must give nothing and CanUse must be false.
    std::optional<std::string> used;
};

// Denver and a 1,000 ft site in both systems; the pressure wins when both are
// typed; what cannot be worked out names its field and the range that can.
TEST_F(BoilingPointActionsTest, TheLineSaysWhereTheBoilingPointCameFrom) {
    const auto us = UnitSystem::Us;
    const auto metric = UnitSystem::Metric;
    // 1000 ft is exactly 304.8 m, so the two rows must agree: 99.0 × 1.8 + 32 = 210.2. The label
    // rounds that altitude to 305 m. An unreadable pressure is refused even beside a good
    // altitude, not skipped in its favour.
    const ShownCase cases[] = {
        {metric, "1609", "", "At 1609 m: 94.6 °C.", "94.6"},
        {us, "5279", "", "At 5279 ft: 202.4 °F.", "202.4"},
        {us, "1000", "", "At 1000 ft: 210.2 °F.", "210.2"},
        {metric, "304.8", "", "At 305 m: 99.0 °C.", "99.0"},
        {metric, "1609", "845.5", "At 845.5 hPa: 95.0 °C.", "95.0"},
        {us, "", "29.92", "At 29.92 inHg: 212.0 °F.", "212.0"},
        {metric, "-430", "", "At -430 m: 101.4 °C.", "101.4"},
        {metric, "", "", "Boiling point:", std::nullopt},
        {metric, "9000", "",
         "Check the altitude: the boiling point can be worked out from -557 to 8659 m.",
         std::nullopt},
        {us, "", "1e39",
         "Check the air pressure: the boiling point can be worked out from 9.55 to 31.95 inHg.",
         std::nullopt},
        {metric, "", "0",
         "Check the air pressure: the boiling point can be worked out from 323.4 "
         "to 1082.0 hPa.",
         std::nullopt},
        {metric, "1609", "abc", "Check the air pressure: 'abc' is not a valid number.",
         std::nullopt},
        {us, "1,000", "", "Check the altitude: '1,000' is not a valid number.", std::nullopt},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitude << " / " << c.pressure);
        Open(c.units, c.altitude, c.pressure);
        EXPECT_EQ(Result(), c.shown);
        EXPECT_EQ(actions_.CanUse(), c.used.has_value());
        EXPECT_EQ(actions_.Use(), c.used);
    }
}

// Use measures the fields as they stand, not as last shown.
TEST_F(BoilingPointActionsTest, UseTakesTheFieldsAsTheyStand) {
    Open(UnitSystem::Metric, "1609", "");
    // No Recalculate follows, so the label still speaks of 1609 m when Use is called; Use has to
    // measure again and rewrite the label too.
    slots_.WriteField(BoilingPointField::AltitudeEditBox, "3399");
    EXPECT_EQ(actions_.Use(), std::optional<std::string>("88.7"));
    EXPECT_EQ(Result(), "At 3399 m: 88.7 °C.");
}

// Each system keeps its altitude; the pressure, the weather's, is emptied.
TEST_F(BoilingPointActionsTest, EachSystemKeepsItsAltitude) {
    actions_.StartIn(UnitSystem::Us, {"5279", "1609"});
    EXPECT_EQ(slots_.Text(BoilingPointField::AltitudeEditBox), "5279");
    slots_.WriteField(BoilingPointField::AltitudeEditBox, "1000");
    slots_.WriteField(BoilingPointField::AirPressureEditBox, "29.5");
    actions_.Open(UnitSystem::Metric);
    EXPECT_EQ(slots_.Text(BoilingPointField::AltitudeEditBox), "1609");
    EXPECT_EQ(slots_.Text(BoilingPointField::AirPressureEditBox), "");
    EXPECT_EQ(Result(), "At 1609 m: 94.6 °C.");
    // The US entry is the 1000 typed before the switch, not the 5279 it started with: leaving a
    // system saves its field.
    EXPECT_EQ(actions_.Remembered(), (RememberedAltitudes{"1000", "1609"}));
    // Opening the system already in use must not lose its altitude either.
    actions_.Open(UnitSystem::Metric);
    EXPECT_EQ(slots_.Text(BoilingPointField::AltitudeEditBox), "1609");
}

// What Use gives goes into Boiling Temp of Water as an edit of it: the boost
// follows at once where the calculator's inputs are there.
TEST(UseBoilingTempTest, RecalculatesWithTheNewBoilingTemperature) {
    TextSlots calculatorSlots;
    CalculatorActions calculator(calculatorSlots);
    for (const auto& [field, text] : kWorkedExample.inputs) {
        calculatorSlots.WriteField(field, text);
    }
    calculator.RunCalculation();
    EXPECT_EQ(calculatorSlots.Text(Field::BoostResultsLabel), kWorkedExample.boost);
    // No run is asked for here; UseBoilingTemp writes the field and recalculates by itself.
    calculator.UseBoilingTemp("202.4");
    EXPECT_EQ(calculatorSlots.Text(Field::BoilTempEditBox), "202.4");
    EXPECT_EQ(calculatorSlots.Text(Field::BoostResultsLabel),
              "Temperature Boost:  Add  0.53 gallons of boiling water");
}

}  // namespace
}  // namespace kettlewise
