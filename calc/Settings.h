#pragma once

#include <array>
#include <iterator>
#include <string>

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

}  // namespace kettlewise
