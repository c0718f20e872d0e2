#pragma once

#include <string_view>

#include "MashFields.h"
#include "Texts.h"

namespace kettlewise {

// An input field in the window's words, for the notes and the fix lines that
// name it: its caption without the colon and the unit ("Grain Weight",
// "Mash Thickness"), the same in both unit systems. The result labels are no
// input and give "".
constexpr std::string_view InputName(Field field) {
    switch (field) {
        case Field::FirstRestEditBox:
            return texts::kFirstRestEditBoxName.us;
        case Field::GrainWeightEditBox:
            return texts::kGrainWeightEditBoxName.us;
        case Field::MashThicknessEditBox:
            return texts::kMashThicknessEditBoxName.us;
        case Field::GrainTempEditBox:
            return texts::kGrainTempEditBoxName.us;
        case Field::VesselFactorEditBox:
            return texts::kVesselFactorEditBoxName.us;
        case Field::BoilTempEditBox:
            return texts::kBoilTempEditBoxName.us;
        case Field::SecondRestTempEditBox:
            return texts::kSecondRestTempEditBoxName.us;
        case Field::StrikeResultsLabel:
        case Field::BoostResultsLabel:
            break;
    }
    return {};
}

}  // namespace kettlewise
