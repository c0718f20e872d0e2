#pragma once

#include <array>
#include <iterator>
#include <string>

#include "FormFields.h"
#include "FormSettings.h"
#include "Texts.h"
#include "Units.h"

namespace kettlewise {

// The fields of the Boiling Point dialog, named as its controls.
enum class BoilingPointField {
    AltitudeEditBox,     // feet or metres; kept per unit system
    AirPressureEditBox,  // inHg or hPa; the weather's, so never kept
    BoilingPointResultLabel,
};

// The altitude is written when the dialog opens; the pressure starts empty,
// the result label at rest.
template <>
struct FormFields<BoilingPointField> {
    static constexpr std::array<FieldDeclaration, 3> kDeclarations = {{
        {.name = "AltitudeEditBox", .role = FieldRole::Setting, .storedName = "Altitude"},
        {.name = "AirPressureEditBox", .role = FieldRole::Input},
        {.name = "BoilingPointResultLabel",
         .role = FieldRole::Result,
         .startingText = &texts::kBoilingPointResultLabelStart},
    }};
};

static_assert(FieldIndex(BoilingPointField::BoilingPointResultLabel) + 1 ==
                  kFieldCountOf<BoilingPointField>,
              "one description for each field");

// The altitude of each unit system as typed, indexed by UnitSystem; empty
// for none kept.
using RememberedAltitudes = RememberedFormSettings<BoilingPointField>;

}  // namespace kettlewise
