#pragma once

#include <array>

#include "FormFields.h"
#include "Units.h"

namespace kettlewise {

// What a result label shows while it holds no sentence.
inline constexpr std::string_view kStrikeLabelAtRest = "Strike Liquor:";
inline constexpr std::string_view kBoostLabelAtRest = "Temperature Boost:";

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
};

// The system settings start at their US defaults "0.30" and "212", the labels
// at rest, the other edit boxes empty.
template <>
struct FormFields<Field> {
    static constexpr std::array<FieldSpec, 9> kSpecs = {{
        {"FirstRestEditBox", FieldKind::EditBox, ""},
        {"GrainWeightEditBox", FieldKind::EditBox, ""},
        {"MashThicknessEditBox", FieldKind::EditBox, ""},
        {"GrainTempEditBox", FieldKind::EditBox, ""},
        {"VesselFactorEditBox", FieldKind::EditBox, TextsOf(UnitSystem::Us).thermalMassDefault},
        {"BoilTempEditBox", FieldKind::EditBox, TextsOf(UnitSystem::Us).boilTempDefault},
        {"SecondRestTempEditBox", FieldKind::EditBox, ""},
        {"StrikeResultsLabel", FieldKind::Label, kStrikeLabelAtRest},
        {"BoostResultsLabel", FieldKind::Label, kBoostLabelAtRest},
    }};
};

static_assert(FieldIndex(Field::BoostResultsLabel) + 1 == kFieldCountOf<Field>,
              "one spec for each field");

using FieldAccess = FieldAccessOf<Field>;
using TextSlots = TextSlotsOf<Field>;

}  // namespace kettlewise
