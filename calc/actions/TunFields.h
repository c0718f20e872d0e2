#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "FormFields.h"
#include "Texts.h"

namespace kettlewise {

// The fields of the Measure Tun dialog, named as its controls: the readings of
// one brew day in keyboard order, the result and the kept days' summary, then
// the readings of one rest's cooling and their result.
enum class TunField {
    TunGrainWeightEditBox,
    TunGrainTempEditBox,
    TunTempEditBox,  // before mashing in; empty: at the grain's temperature
    StrikeVolumeEditBox,
    StrikeTempEditBox,
    MashTempEditBox,  // about five minutes after mashing in
    TunResultLabel,
    KeptDaysSummaryLabel,
    RestStartTempEditBox,
    RestEndTempEditBox,
    RestMinutesEditBox,
    RoomTempEditBox,
    LossResultLabel,
};

// The edit boxes start empty, the labels at rest.
template <>
struct FormFields<TunField> {
    static constexpr std::array<FieldDeclaration, 13> kDeclarations = {{
        {"TunGrainWeightEditBox", FieldRole::Input},
        {"TunGrainTempEditBox", FieldRole::Input},
        {"TunTempEditBox", FieldRole::Input},
        {"StrikeVolumeEditBox", FieldRole::Input},
        {"StrikeTempEditBox", FieldRole::Input},
        {"MashTempEditBox", FieldRole::Input},
        {"TunResultLabel", FieldRole::Result, &texts::kTunResultLabelStart},
        {"KeptDaysSummaryLabel", FieldRole::Result, &texts::kKeptDaysSummaryLabelStart},
        {"RestStartTempEditBox", FieldRole::Input},
        {"RestEndTempEditBox", FieldRole::Input},
        {"RestMinutesEditBox", FieldRole::Input},
        {"RoomTempEditBox", FieldRole::Input},
        {"LossResultLabel", FieldRole::Result, &texts::kLossResultLabelStart},
    }};
};

static_assert(FieldIndex(TunField::LossResultLabel) + 1 == kFieldCountOf<TunField>,
              "one description for each field");

// The readings, which are the form's first fields: a reading's FieldIndex is
// its place among them.
inline constexpr TunField kTunReadings[] = {
    TunField::TunGrainWeightEditBox, TunField::TunGrainTempEditBox, TunField::TunTempEditBox,
    TunField::StrikeVolumeEditBox,   TunField::StrikeTempEditBox,   TunField::MashTempEditBox};
inline constexpr std::size_t kTunReadingCount = std::size(kTunReadings);

static_assert(FieldIndex(TunField::MashTempEditBox) + 1 == kTunReadingCount,
              "the readings come first");

// The readings of a rest's cooling in keyboard order: T1, T2, t and Ta.
inline constexpr TunField kLossReadings[] = {
    TunField::RestStartTempEditBox, TunField::RestEndTempEditBox, TunField::RestMinutesEditBox,
    TunField::RoomTempEditBox};
inline constexpr std::size_t kLossReadingCount = std::size(kLossReadings);

// A loss reading's place among them.
constexpr std::size_t LossReadingIndex(TunField field) {
    return FieldIndex(field) - FieldIndex(TunField::RestStartTempEditBox);
}

static_assert(FieldIndex(TunField::RoomTempEditBox) + 1 == FieldIndex(TunField::LossResultLabel),
              "the loss readings in a row before their result");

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
        case TunField::RestStartTempEditBox:
            return texts::kRestStartTempEditBoxNoun.Text();
        case TunField::RestEndTempEditBox:
            return texts::kRestEndTempEditBoxNoun.Text();
        case TunField::RestMinutesEditBox:
            return texts::kRestMinutesEditBoxNoun.Text();
        case TunField::RoomTempEditBox:
            return texts::kRoomTempEditBoxNoun.Text();
        case TunField::TunResultLabel:
        case TunField::KeptDaysSummaryLabel:
        case TunField::LossResultLabel:
            break;
    }
    return {};
}

}  // namespace kettlewise
