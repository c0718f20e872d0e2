/*
 * Turns a unit system into its name and back, both ways through one table.
 */
#include "Units.h"

namespace kettlewise {

namespace {

// Must follow the order of UnitSystem's enumerators, whose values index it.
constexpr std::string_view kNames[] = {"us", "metric"};

}  // namespace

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
