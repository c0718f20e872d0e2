#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "FormFields.h"
#include "FormSettings.h"
#include "MashSteps.h"
#include "Texts.h"
#include "Units.h"

namespace kettlewise {

// The fields of the Mash Steps dialog, named as its controls. Rest 1 is the
// calculator's first rest and rest 2 its second (the dialog shows that one
// field's text); each rest has a reading and its minutes. The inputs come
// first, then the kept settings, then the results.
enum class MashStepsField {
    RestTempEditBox2,
    RestTempEditBox3,
    RestTempEditBox4,
    RestTempEditBox5,
    RestReadingEditBox1,
    RestReadingEditBox2,
    RestReadingEditBox3,
    RestReadingEditBox4,
    RestReadingEditBox5,
    RestMinutesEditBox1,
    RestMinutesEditBox2,
    RestMinutesEditBox3,
    RestMinutesEditBox4,
    RestMinutesEditBox5,
    InfusionTempEditBox,
    ColdWaterTempEditBox,
    TunCapacityEditBox,
    RestResultLabel1,
    RestResultLabel2,
    RestResultLabel3,
    RestResultLabel4,
    RestResultLabel5,
    TotalWaterLabel,
};

// The edit boxes start empty but for the cold water's default (the kept
// settings are written when the dialog opens), the rests' lines empty and the
// water label at rest.
template <>
struct FormFields<MashStepsField> {
    static constexpr std::array<FieldDeclaration, 23> kDeclarations = {{
        {"RestTempEditBox2", FieldRole::Input},
        {"RestTempEditBox3", FieldRole::Input},
        {"RestTempEditBox4", FieldRole::Input},
        {"RestTempEditBox5", FieldRole::Input},
        {"RestReadingEditBox1", FieldRole::Input},
        {"RestReadingEditBox2", FieldRole::Input},
        {"RestReadingEditBox3", FieldRole::Input},
        {"RestReadingEditBox4", FieldRole::Input},
        {"RestReadingEditBox5", FieldRole::Input},
        {"RestMinutesEditBox1", FieldRole::Input},
        {"RestMinutesEditBox2", FieldRole::Input},
        {"RestMinutesEditBox3", FieldRole::Input},
        {"RestMinutesEditBox4", FieldRole::Input},
        {"RestMinutesEditBox5", FieldRole::Input},
        {.name = "InfusionTempEditBox", .role = FieldRole::Setting, .storedName = "InfusionTemp"},
        {.name = "ColdWaterTempEditBox",
         .role = FieldRole::Setting,
         .startingText = &texts::kColdWaterTempEditBoxStart,
         .storedName = "ColdWaterTemp"},
        {.name = "TunCapacityEditBox", .role = FieldRole::Setting, .storedName = "TunCapacity"},
        {"RestResultLabel1", FieldRole::Result},
        {"RestResultLabel2", FieldRole::Result},
        {"RestResultLabel3", FieldRole::Result},
        {"RestResultLabel4", FieldRole::Result},
        {"RestResultLabel5", FieldRole::Result},
        {"TotalWaterLabel", FieldRole::Result, &texts::kTotalWaterLabelStart},
    }};
};

static_assert(FieldIndex(MashStepsField::TotalWaterLabel) + 1 == kFieldCountOf<MashStepsField>,
              "one description for each field");

// Rest n's fields, for n = 1 to 5 (rest 1 has no target field here).
constexpr MashStepsField RestTempField(std::size_t rest) {
    return static_cast<MashStepsField>(FieldIndex(MashStepsField::RestTempEditBox2) + rest - 2);
}
constexpr MashStepsField RestReadingField(std::size_t rest) {
    return static_cast<MashStepsField>(FieldIndex(MashStepsField::RestReadingEditBox1) + rest - 1);
}
constexpr MashStepsField RestMinutesField(std::size_t rest) {
    return static_cast<MashStepsField>(FieldIndex(MashStepsField::RestMinutesEditBox1) + rest - 1);
}
constexpr MashStepsField RestResultField(std::size_t rest) {
    return static_cast<MashStepsField>(FieldIndex(MashStepsField::RestResultLabel1) + rest - 1);
}

// The rest, 1 to 5, of a rest's target, reading or minutes; 0 for the other fields.
constexpr std::size_t RestOfField(MashStepsField field) {
    if (field <= MashStepsField::RestTempEditBox5) {
        return FieldIndex(field) - FieldIndex(MashStepsField::RestTempEditBox2) + 2;
    }
    if (field <= MashStepsField::RestReadingEditBox5) {
        return FieldIndex(field) - FieldIndex(MashStepsField::RestReadingEditBox1) + 1;
    }
    if (field <= MashStepsField::RestMinutesEditBox5) {
        return FieldIndex(field) - FieldIndex(MashStepsField::RestMinutesEditBox1) + 1;
    }
    return 0;
}

// The dialog's kept settings of one unit system, and of both, as typed. An
// empty infusion temperature is the calculator's Boiling Temp of Water, an
// empty capacity none kept.
using MashStepsSettings = FormSettings<MashStepsField>;
using RememberedMashStepsSettings = RememberedFormSettings<MashStepsField>;

// A fresh profile's: no infusion temperature of its own, cold water at "60"
// (degrees F) or "15" (degrees C), no capacity.
inline MashStepsSettings DefaultMashStepsSettings(UnitSystem units) {
    return DefaultFormSettings<MashStepsField>(units);
}

inline RememberedMashStepsSettings DefaultRememberedMashStepsSettings() {
    return DefaultRememberedFormSettings<MashStepsField>();
}

// An edit box's name in running text: "Rest 3 Temp", "Rest 1 Reading",
// "Rest 2 Minutes", "Cold Water Temp"; "" for the labels.
std::string MashStepsFieldName(MashStepsField field);

}  // namespace kettlewise
