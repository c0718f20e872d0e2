#include "MashFields.h"

#include <string_view>

namespace kettlewise {

namespace {

struct CaptionedField {
    Field field;
    const TranslatedText* labelCaption;  // its US text, in the active language
};

// Each input and the label that captions it in the window.
constexpr CaptionedField kCaptionedFields[] = {
    {Field::FirstRestEditBox, &texts::kLabel1Caption},
    {Field::GrainWeightEditBox, &texts::kLabel2Caption},
    {Field::MashThicknessEditBox, &texts::kLabel4Caption},
    {Field::GrainTempEditBox, &texts::kLabel3Caption},
    {Field::VesselFactorEditBox, &texts::kLabel5Caption},
    {Field::BoilTempEditBox, &texts::kLabel6Caption},
    {Field::SecondRestTempEditBox, &texts::kLabel7Caption},
};

// French keeps its colon on the caption's line with a no-break space.
constexpr std::string_view kNoBreakSpace = "\u00a0";

std::string_view WithoutTrailingSpaces(std::string_view text) {
    while (true) {
        if (text.ends_with(' ')) {
            text.remove_suffix(1);
        } else if (text.ends_with(kNoBreakSpace)) {
            text.remove_suffix(kNoBreakSpace.size());
        } else {
            return text;
        }
    }
}

std::string InRunningText(std::string_view labelCaption) {
    const std::string_view words =
        WithoutTrailingSpaces(labelCaption.substr(0, labelCaption.find_first_of("(:")));
    std::string caption;
    for (const char character : words) {
        if (character != ' ' || (!caption.empty() && caption.back() != ' ')) {
            caption += character;
        }
    }
    return caption;
}

}  // namespace

std::string FieldCaption(Field field) {
    for (const CaptionedField& input : kCaptionedFields) {
        if (input.field == field) {
            return InRunningText(input.labelCaption->Text());
        }
    }
    return {};
}

}  // namespace kettlewise
