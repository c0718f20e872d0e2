#pragma once

#include <string_view>
#include <vector>

#include "WorkedExample.h"

namespace kettlewise {

// The input fields by short names, for tables of changed inputs.
inline constexpr Field kFirstRest = Field::FirstRestEditBox;
inline constexpr Field kGrainWeight = Field::GrainWeightEditBox;
inline constexpr Field kThickness = Field::MashThicknessEditBox;
inline constexpr Field kGrainTemp = Field::GrainTempEditBox;
inline constexpr Field kThermalMass = Field::VesselFactorEditBox;
inline constexpr Field kBoil = Field::BoilTempEditBox;
inline constexpr Field kSecondRest = Field::SecondRestTempEditBox;

// The worked example of a unit system with some inputs typed differently.
inline BrewingExample ChangedExample(UnitSystem units, const std::vector<FieldText>& changes) {
    BrewingExample example = units == UnitSystem::Metric ? kMetricWorkedExample : kWorkedExample;
    for (auto& [field, text] : example.inputs) {
        for (const FieldText& change : changes) {
            if (change.field == field) {
                text = change.text;
            }
        }
    }
    return example;
}

inline std::string_view InputText(const BrewingExample& example, Field field) {
    for (const auto& [input, text] : example.inputs) {
        if (input == field) {
            return text;
        }
    }
    return {};
}

}  // namespace kettlewise
