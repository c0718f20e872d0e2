#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "FormFields.h"
#include "Texts.h"

namespace kettlewise {

// The fields of the Measure Tun dialog, named as its controls: the readings of
// one brew day in keyboard order, then the result and the kept days' summary.
enum class TunField {
    TunGrainWeightEditBox,
    TunGrainTempEditBox,
    TunTempEditBox,  // before mashing in; empty: at the grain's temperature
    StrikeVolumeEditBox,
    StrikeTempEditBox,
    MashTempEditBox,  // about five minutes after mashing in
    TunResultLabel,
    KeptDaysSummaryLabel,
};

// The edit boxes start empty, the labels at rest.
template <>
struct FormFields<TunField> {
    static constexpr std::array<FieldDeclaration, 8> kDeclarations = {{
        {"TunGrainWeightEditBox", FieldRole::Input},
        {"TunGrainTempEditBox", FieldRole::Input},
        {"TunTempEditBox", FieldRole::Input},
        {"StrikeVolumeEditBox", FieldRole::Input},
        {"StrikeTempEditBox", FieldRole::Input},
        {"MashTempEditBox", FieldRole::Input},
        {"TunResultLabel", FieldRole::Result, &texts::kTunResultLabelStart},
        {"KeptDaysSummaryLabel", FieldRole::Result, &texts::kKeptDaysSummaryLabelStart},
    }};
};

static_assert(FieldIndex(TunField::KeptDaysSummaryLabel) + 1 == kFieldCountOf<TunField>,
              "one description for each field");

// The readings, which are the form's first fields: a reading's FieldIndex is
// its place among them.
inline constexpr TunField kTunReadings[] = {
    TunField::TunGrainWeightEditBox, TunField::TunGrainTempEditBox, TunField::TunTempEditBox,
    TunField::StrikeVolumeEditBox,   TunField::StrikeTempEditBox,   TunField::MashTempEditBox};
inline constexpr std::size_t kTunReadingCount = std::size(kTunReadings);

static_assert(FieldIndex(TunField::MashTempEditBox) + 1 == kTunReadingCount,
              "the readings come first");

// A reading as the messages name it: "grain weight", "mash temperature", ...;
// "" for the labels.
inline std::string_view TunReadingNoun(TunField field) {
    switch (field) {
        case TunField::TunGrainWeightEditBox:
            return texts::kTunGrainWeightEditBoxNoun.Text();
        case TunField::TunGrainTempEditBox:
            return texts::kTunGrainTempEditBoxNoun.Text();
        case TunField::TunTempEditBox:
            return texts::kTunTempEditBoxNoun.Text();
        case TunField::StrikeVolumeEditBox:
            return texts::kStrikeVolumeEditBoxNoun.Text();
        case TunField::StrikeTempEditBox:
            return texts::kStrikeTempEditBoxNoun.Text();
        case TunField::MashTempEditBox:
            return texts::kMashTempEditBoxNoun.Text();
        case TunField::TunResultLabel:
        case TunField::KeptDaysSummaryLabel:
            break;
    }
    return {};
}

}  // namespace kettlewise
