/*
 * Looks up a unit system's texts and name by its position, and finds a system from its name by
 * trying each one against the same table.
 */
#include "Units.h"

namespace kettlewise {

namespace {

// In the order of the UnitSystem enum, since UnitSystemIndex is the position.
constexpr std::string_view kNames[] = {"us", "metric"};

constexpr UnitTexts kTexts[] = {
    {" gallons ", " degrees F.", " gallons of boiling water", "0.30", "212"},
    // 0.30 US gallons of tun are 1.1356 litres; water boils at 100 degrees C.
    {" litres ", " degrees C.", " litres of boiling water", "1.14", "100"},
};

}  // namespace

const UnitTexts& TextsOf(UnitSystem units) {
    return kTexts[UnitSystemIndex(units)];
}

std::string_view UnitSystemName(UnitSystem units) {
    return kNames[UnitSystemIndex(units)];
}

std::optional<UnitSystem> UnitSystemNamed(std::string_view name) {
    for (const UnitSystem units : kUnitSystems) {
        if (UnitSystemName(units) == name) {
            return units;
        }
    }
    return std::nullopt;
}

}  // namespace kettlewise
