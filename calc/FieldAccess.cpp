#include "FieldAccess.h"

#include "CalculatorActions.h"

namespace kettlewise {

namespace {

constexpr std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

}  // namespace

std::string_view FieldName(Field field) {
    static constexpr std::array<std::string_view, kFieldCount> kNames = {
        "FirstRestEditBox",      "GrainWeightEditBox",  "MashThicknessEditBox",
        "GrainTempEditBox",      "VesselFactorEditBox", "BoilTempEditBox",
        "SecondRestTempEditBox", "StrikeResultsLabel",  "BoostResultsLabel",
    };
    return kNames.at(Index(field));
}

TextSlots::TextSlots() {
    const SystemSettings settings = DefaultSettings(UnitSystem::Us);
    texts_[Index(Field::VesselFactorEditBox)] = settings.vesselFactor;
    texts_[Index(Field::BoilTempEditBox)] = settings.boilTemp;
    texts_[Index(Field::StrikeResultsLabel)] = kStrikeLabelAtRest;
    texts_[Index(Field::BoostResultsLabel)] = kBoostLabelAtRest;
}

std::string TextSlots::ReadField(Field field) {
    return Text(field).substr(0, kMaxFieldLength);
}

void TextSlots::WriteField(Field field, std::string_view text) {
    texts_.at(Index(field)) = text;
}

void TextSlots::FocusField(Field field) {
    focused_ = field;
}

const std::string& TextSlots::Text(Field field) const {
    return texts_.at(Index(field));
}

}  // namespace kettlewise
