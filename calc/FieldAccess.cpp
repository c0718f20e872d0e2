/*
 * Supplies the control names and starting texts of the fields, and an in-memory set of fields that
 * needs no window. TextSlots starts with the same texts and then holds whatever is written to it.
 */
#include "FieldAccess.h"

#include "Units.h"
#include "VisibleText.h"

namespace kettlewise {

std::string_view FieldName(Field field) {
    static constexpr auto kNames = std::to_array<std::string_view>({
        "FirstRestEditBox",
        "GrainWeightEditBox",
        "MashThicknessEditBox",
        "GrainTempEditBox",
        "VesselFactorEditBox",
        "BoilTempEditBox",
        "SecondRestTempEditBox",
        "StrikeResultsLabel",
        "BoostResultsLabel",
    });
    // Checks the number of names only; their order must follow FieldIndex.
    static_assert(kNames.size() == kFieldCount, "one name for each field");
    return kNames.at(FieldIndex(field));
}

std::string_view StartingText(Field field) {
    const UnitTexts& us = TextsOf(UnitSystem::Us);
    switch (field) {
        case Field::VesselFactorEditBox:
            return us.vesselFactorDefault;
        case Field::BoilTempEditBox:
            return us.boilTempDefault;
        case Field::StrikeResultsLabel:
            return kStrikeLabelAtRest;
        case Field::BoostResultsLabel:
            return kBoostLabelAtRest;
        // Inputs and the notes label start empty, so writing this text also clears them.
        default:
            return "";
    }
}

TextSlots::TextSlots() {
    for (const Field field : kFields) {
        texts_[FieldIndex(field)] = StartingText(field);
    }
}

std::string TextSlots::ReadField(Field field) {
    // The limit applies on reading only: WriteField stores the text whole, and Text returns it
    // uncut.
    return std::string(FirstCharacters(Text(field), kMaxFieldLength));
}

void TextSlots::WriteField(Field field, std::string_view text) {
    texts_.at(FieldIndex(field)) = text;
}

void TextSlots::FocusField(Field field) {
    // Only records the request.
    focused_ = field;
}

const std::string& TextSlots::Text(Field field) const {
    return texts_.at(FieldIndex(field));
}

}  // namespace kettlewise
