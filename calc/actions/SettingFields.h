#pragma once

#include <array>
#include <string>

#include "MashFields.h"
#include "Settings.h"

namespace kettlewise {

// A field that shows one of a unit system's settings, and that setting.
struct SettingField {
    Field field;
    std::string SystemSettings::*text;
};

// The calculator's fields that show the settings of its unit system.
inline constexpr std::array<SettingField, 2> kSettingFields = {{
    {Field::VesselFactorEditBox, &SystemSettings::thermalMass},
    {Field::BoilTempEditBox, &SystemSettings::boilTemp},
}};

}  // namespace kettlewise
