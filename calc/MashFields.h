#pragma once

#include <array>
#include <string>

#include "FormFields.h"
#include "Texts.h"

namespace kettlewise {

// What a result label shows while it holds no sentence.
inline constexpr std::string_view kStrikeLabelAtRest = texts::kStrikeResultsLabelStart.us;
inline constexpr std::string_view kBoostLabelAtRest = texts::kBoostResultsLabelStart.us;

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
    static constexpr std::array<FieldSpec, 10> kSpecs = {{
        {"FirstRestEditBox", FieldKind::EditBox, ""},
        {"GrainWeightEditBox", FieldKind::EditBox, ""},
        {"MashThicknessEditBox", FieldKind::EditBox, ""},
        {"GrainTempEditBox", FieldKind::EditBox, ""},
        {"VesselFactorEditBox", FieldKind::EditBox, texts::kVesselFactorEditBoxStart.us},
        {"BoilTempEditBox", FieldKind::EditBox, texts::kBoilTempEditBoxStart.us},
        {"SecondRestTempEditBox", FieldKind::EditBox, ""},
        {"StrikeResultsLabel", FieldKind::Label, kStrikeLabelAtRest},
        {"BoostResultsLabel", FieldKind::Label, kBoostLabelAtRest},
        {"NotesLabel", FieldKind::Label, texts::kNotesLabelStart.us},
    }};
};

static_assert(FieldIndex(Field::NotesLabel) + 1 == kFieldCountOf<Field>, "one spec for each field");

// An input's name in running text, from the caption of its label in the text
// table: the words before the colon or the unit in brackets, single-spaced.
//   GrainTempEditBox -> "Grain Temp" ("Grain  Temp:")
//   MashThicknessEditBox -> "Mash Thickness" ("Mash Thickness (Qts / Lb):")
// The result and note labels have no caption and give "".
std::string FieldCaption(Field field);

using FieldAccess = FieldAccessOf<Field>;
using TextSlots = TextSlotsOf<Field>;

}  // namespace kettlewise
