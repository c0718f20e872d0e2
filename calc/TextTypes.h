#pragma once

#include <string_view>

#include "Units.h"

// The shapes of the program's texts. The texts themselves are in the text
// table, calc/texts/en.json, from which the build writes Texts.h.

namespace kettlewise {

// A text in both unit systems; most read the same in both.
struct UnitText {
    std::string_view us;
    std::string_view metric;

    constexpr std::string_view In(UnitSystem units) const {
        return units == UnitSystem::Metric ? metric : us;
    }
};

enum class ControlProperty { Title, Caption, Tip };

// A text a window shows on one of its controls, found by object name.
struct ControlText {
    std::string_view control;
    ControlProperty property;
    UnitText text;
};

}  // namespace kettlewise
