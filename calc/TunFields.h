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
    static constexpr std::array<FieldSpec, 8> kSpecs = {{
        {"TunGrainWeightEditBox", FieldKind::EditBox, ""},
        {"TunGrainTempEditBox", FieldKind::EditBox, ""},
        {"TunTempEditBox", FieldKind::EditBox, ""},
        {"StrikeVolumeEditBox", FieldKind::EditBox, ""},
        {"StrikeTempEditBox", FieldKind::EditBox, ""},
        {"MashTempEditBox", FieldKind::EditBox, ""},
        {"TunResultLabel", FieldKind::Label, texts::kTunResultLabelStart.us},
        {"KeptDaysSummaryLabel", FieldKind::Label, texts::kKeptDaysSummaryLabelStart.us},
    }};
};

static_assert(FieldIndex(TunField::KeptDaysSummaryLabel) + 1 == kFieldCountOf<TunField>,
              "one spec for each field");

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
constexpr std::string_view TunReadingNoun(TunField field) {
    switch (field) {
        case TunField::TunGrainWeightEditBox:
            return texts::kTunGrainWeightEditBoxNoun.us;
        case TunField::TunGrainTempEditBox:
            return texts::kTunGrainTempEditBoxNoun.us;
        case TunField::TunTempEditBox:
            return texts::kTunTempEditBoxNoun.us;
        case TunField::StrikeVolumeEditBox:
            return texts::kStrikeVolumeEditBoxNoun.us;
        case TunField::StrikeTempEditBox:
            return texts::kStrikeTempEditBoxNoun.us;
        case TunField::MashTempEditBox:
            return texts::kMashTempEditBoxNoun.us;
        case TunField::TunResultLabel:
        case TunField::KeptDaysSummaryLabel:
            break;
    }
    return {};
}

}  // namespace kettlewise
