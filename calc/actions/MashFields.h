#pragma once

#include <array>
#include <string>

#include "FormFields.h"
#include "Texts.h"

namespace kettlewise {

// What a result label shows while it holds no sentence, in the active language.
inline std::string_view StrikeLabelAtRest() {
    return texts::kStrikeResultsLabelStart.Text();
}
inline std::string_view BoostLabelAtRest() {
    return texts::kBoostResultsLabelStart.Text();
}

// The fields of the calculator window, named as its controls.
enum class Field {
    FirstRestEditBox,
    GrainWeightEditBox,
    MashThicknessEditBox,
    GrainTempEditBox,
    VesselFactorEditBox,
    BoilTempEditBox,
    SecondRestTempEditBox,
    StrikeResultsLabel,
    BoostResultsLabel,
    NotesLabel,
};

// The system settings start at their US defaults "0.30" and "212", the labels
// at rest, the other edit boxes empty, and no notes.
template <>
struct FormFields<Field> {
    static constexpr std::array<FieldDeclaration, 10> kDeclarations = {{
        {.name = "FirstRestEditBox", .role = FieldRole::Input, .required = true},
        {.name = "GrainWeightEditBox", .role = FieldRole::Input, .required = true},
        {.name = "MashThicknessEditBox", .role = FieldRole::Input, .required = true},
        {.name = "GrainTempEditBox", .role = FieldRole::Input, .required = true},
        {.name = "VesselFactorEditBox",
         .role = FieldRole::Setting,
         .startingText = &texts::kVesselFactorEditBoxStart,
         .storedName = "ThermalMass"},
        {.name = "BoilTempEditBox",
         .role = FieldRole::Setting,
         .startingText = &texts::kBoilTempEditBoxStart,
         .storedName = "BoilingTemp"},
        {.name = "SecondRestTempEditBox", .role = FieldRole::Input},
        {.name = "StrikeResultsLabel",
         .role = FieldRole::Result,
         .startingText = &texts::kStrikeResultsLabelStart},
        {.name = "BoostResultsLabel",
         .role = FieldRole::Result,
         .startingText = &texts::kBoostResultsLabelStart},
        {.name = "NotesLabel", .role = FieldRole::Result, .startingText = &texts::kNotesLabelStart},
    }};
};

static_assert(FieldIndex(Field::NotesLabel) + 1 == kFieldCountOf<Field>,
              "one description for each field");

// An input's name in running text, from the caption of its label in the text
// table: the words before the colon or the unit in brackets, single-spaced.
//   GrainTempEditBox -> "Grain Temp" ("Grain  Temp:")
//   MashThicknessEditBox -> "Mash Thickness" ("Mash Thickness (Qts / Lb):")
// The result and note labels have no caption and give "".
std::string FieldCaption(Field field);

using FieldAccess = FieldAccessOf<Field>;
using TextSlots = TextSlotsOf<Field>;

}  // namespace kettlewise
