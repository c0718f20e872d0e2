#pragma once

#include <string_view>

#include "TextTypes.h"
#include "Texts.h"
#include "Units.h"

namespace kettlewise {

// A range of brewing practice, both ends included. The ends are read as the
// fields are, so a typed end ("8.3") lies inside its range; the unit words are
// the text table's.
struct BrewingRange {
    std::string_view low;
    std::string_view high;
    UnitText unit;
};

struct BrewingRanges {
    BrewingRange restTemp;  // both rests
    BrewingRange grainTemp;
    BrewingRange mashThickness;
    BrewingRange thermalMass;
    BrewingRange boilTemp;
};

// Indexed by UnitSystem.
inline constexpr BrewingRanges kBrewingRanges[] = {
    {{"95", "176", texts::kNoteTemperatureUnit},
     {"32", "120", texts::kNoteTemperatureUnit},
     {"0.75", "4", texts::kNoteMashThicknessUnit},
     {"0", "2", texts::kNoteThermalMassUnit},
     {"185", "213", texts::kNoteTemperatureUnit}},
    {{"35", "80", texts::kNoteTemperatureUnit},
     {"0", "49", texts::kNoteTemperatureUnit},
     {"1.5", "8.3", texts::kNoteMashThicknessUnit},
     {"0", "7.5", texts::kNoteThermalMassUnit},
     {"85", "100.5", texts::kNoteTemperatureUnit}},
};

constexpr const BrewingRanges& BrewingRangesOf(UnitSystem units) {
    return kBrewingRanges[UnitSystemIndex(units)];
}

}  // namespace kettlewise
