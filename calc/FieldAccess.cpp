#include "FieldAccess.h"

#include "CalculatorActions.h"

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
    static_assert(kNames.size() == kFieldCount, "one name for each field");
    return kNames.at(FieldIndex(field));
}

TextSlots::TextSlots() {
    const SystemSettings settings = DefaultSettings(UnitSystem::Us);
    texts_[FieldIndex(Field::VesselFactorEditBox)] = settings.vesselFactor;
    texts_[FieldIndex(Field::BoilTempEditBox)] = settings.boilTemp;
    texts_[FieldIndex(Field::StrikeResultsLabel)] = kStrikeLabelAtRest;
    texts_[FieldIndex(Field::BoostResultsLabel)] = kBoostLabelAtRest;
}

std::string TextSlots::ReadField(Field field) {
    return Text(field).substr(0, kMaxFieldLength);
}

void TextSlots::WriteField(Field field, std::string_view text) {
    texts_.at(FieldIndex(field)) = text;
}

void TextSlots::FocusField(Field field) {
    focused_ = field;
}

const std::string& TextSlots::Text(Field field) const {
    return texts_.at(FieldIndex(field));
}

}  // namespace kettlewise
