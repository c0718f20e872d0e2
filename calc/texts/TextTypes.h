#pragma once

#include <cstddef>
#include <string_view>

#include "Units.h"

// The shapes of the program's texts. The texts themselves are in the text
// tables, calc/texts/en.json and its translations, from which the build writes
// Texts.h.

namespace kettlewise {

// A text in both unit systems; most read the same in both.
struct UnitText {
    std::string_view us;
    std::string_view metric;

    constexpr std::string_view In(UnitSystem units) const {
        return units == UnitSystem::Metric ? metric : us;
    }
};

// The place in kLanguageCodes (Texts.h) of the language every text is shown
// in: 0, English, until a view chooses another with UseLanguage (Language.h).
std::size_t ActiveLanguage();

// One text of the table in every language, English first, in the order of
// kLanguageCodes.
struct TranslatedText {
    const UnitText* inLanguages;

    constexpr const UnitText& English() const { return inLanguages[0]; }
    const UnitText& Active() const { return inLanguages[ActiveLanguage()]; }
    // In the active language.
    std::string_view In(UnitSystem units) const { return Active().In(units); }
    // In the active language, for a text the same in both unit systems.
    std::string_view Text() const { return Active().us; }
};

enum class ControlProperty { Title, Caption, Tip };

// A text a window shows on one of its controls, found by object name.
struct ControlText {
    std::string_view control;
    ControlProperty property;
    TranslatedText text;
};

}  // namespace kettlewise
