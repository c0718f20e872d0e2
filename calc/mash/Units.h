#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kettlewise {

// The two systems a brewer can measure in. Temperatures enter the formulas only
// as differences, so one set of formulas serves both.
//   Us      degrees F, pounds, quarts per pound, US gallons (the tun in gallons of water)
//   Metric  degrees C, kilograms, litres per kilogram, litres (the tun in litres of water)
enum class UnitSystem { Us, Metric };

inline constexpr UnitSystem kUnitSystems[] = {UnitSystem::Us, UnitSystem::Metric};

// The position of a system in tables indexed by it.
constexpr std::size_t UnitSystemIndex(UnitSystem units) {
    return static_cast<std::size_t>(units);
}

// The name on the command line and in the settings file: "us" or "metric".
std::string_view UnitSystemName(UnitSystem units);
// The system of a name; nothing for any other text (names are case-sensitive).
std::optional<UnitSystem> UnitSystemNamed(std::string_view name);

}  // namespace kettlewise
