/*
 * Names a dialog field for running text by testing the enum's ranges in declaration order, so
 * reordering MashStepsField would change which name a field gets.
 */
#include "MashStepsFields.h"

#include "FillIn.h"

namespace kettlewise {

std::string MashStepsFieldName(MashStepsField field) {
    // "0" for a field without a rest; only the three range branches use it.
    const std::string rest = std::to_string(RestOfField(field));
    if (field <= MashStepsField::RestTempEditBox5) {
        return FillIn(texts::kMashStepsRestTempName.Text(), {rest});
    }
    // Targets have already returned, so only readings match: RestReadingEditBox3, index 6, gives 6
    // - 4 + 1 = 3.
    if (field <= MashStepsField::RestReadingEditBox5) {
        return FillIn(texts::kMashStepsReadingName.Text(), {rest});
    }
    if (field <= MashStepsField::RestMinutesEditBox5) {
        return FillIn(texts::kMashStepsMinutesName.Text(), {rest});
    }
    switch (field) {
        case MashStepsField::InfusionTempEditBox:
            return std::string(texts::kInfusionTempEditBoxName.Text());
        case MashStepsField::ColdWaterTempEditBox:
            return std::string(texts::kColdWaterTempEditBoxName.Text());
        case MashStepsField::TunCapacityEditBox:
            return std::string(texts::kTunCapacityEditBoxName.Text());
        // The result labels, numbered ones included, end here.
        default:
            return {};
    }
}

}  // namespace kettlewise
