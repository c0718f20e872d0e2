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

// What the result sentences and a fresh profile's system settings say in a system.
struct UnitTexts {
    std::string_view strikeVolumeUnit;  // " gallons "
    std::string_view strikeTempUnit;    // " degrees F."
    std::string_view boostUnit;         // " gallons of boiling water"
    std::string_view thermalMassDefault;
    std::string_view boilTempDefault;
};

inline constexpr UnitTexts kUnitTexts[] = {
    {" gallons ", " degrees F.", " gallons of boiling water", "0.30", "212"},
    // 0.30 US gallons of tun are 1.1356 litres; water boils at 100 degrees C.
    {" litres ", " degrees C.", " litres of boiling water", "1.14", "100"},
};

constexpr const UnitTexts& TextsOf(UnitSystem units) {
    return kUnitTexts[UnitSystemIndex(units)];
}

// The name on the command line and in the settings file: "us" or "metric".
std::string_view UnitSystemName(UnitSystem units);
// The system of a name; nothing for any other text (names are case-sensitive).
std::optional<UnitSystem> UnitSystemNamed(std::string_view name);

}  // namespace kettlewise
