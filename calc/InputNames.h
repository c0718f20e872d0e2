#pragma once

#include <string_view>

#include "MashFields.h"
#include "Texts.h"

namespace kettlewise {

// An input field in the window's words, for the notes and the fix lines that
// name it: its caption without the colon and the unit ("Grain Weight",
// "Mash Thickness"), the same in both unit systems. The result labels are no
// input and give "".
inline std::string_view InputName(Field field) {
    switch (field) {
        case Field::FirstRestEditBox:
            return texts::kFirstRestEditBoxName.Text();
        case Field::GrainWeightEditBox:
            return texts::kGrainWeightEditBoxName.Text();
        case Field::MashThicknessEditBox:
            return texts::kMashThicknessEditBoxName.Text();
        case Field::GrainTempEditBox:
            return texts::kGrainTempEditBoxName.Text();
        case Field::VesselFactorEditBox:
            return texts::kVesselFactorEditBoxName.Text();
        case Field::BoilTempEditBox:
            return texts::kBoilTempEditBoxName.Text();
        case Field::SecondRestTempEditBox:
            return texts::kSecondRestTempEditBoxName.Text();
        case Field::StrikeResultsLabel:
        case Field::BoostResultsLabel:
            break;
    }
    return {};
}

}  // namespace kettlewise
