#pragma once

#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "Units.h"

namespace kettlewise {

// The texts of the two system settings, Thermal Mass and Boiling Temp.
struct SystemSettings {
    std::string thermalMass;
    std::string boilTemp;

    friend bool operator==(const SystemSettings&, const SystemSettings&) = default;
};

// A fresh profile's settings: "0.30" and "212" in US units, "1.14" and "100" in metric.
SystemSettings DefaultSettings(UnitSystem units);

// The settings of each unit system, indexed by UnitSystem.
using RememberedSettings = std::array<SystemSettings, std::size(kUnitSystems)>;

RememberedSettings DefaultRememberedSettings();

// A setting as kept between visits or runs, once read back: the kept text when
// a field holding it reads without a fault, else `fallback` (the system's
// default). Empty stays empty, which the calculation reads as 0.
//   "0.5" -> "0.5"   "" -> ""   " 1e1" -> " 1e1"
//   "abc", "1.2.3", "0,30", "1e5000" (too large to store), a text longer than
//   a field holds (kMaxFieldLength characters) -> fallback
std::string UsableSetting(std::string_view kept, std::string_view fallback);

}  // namespace kettlewise
