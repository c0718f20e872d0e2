/*
 * Takes the starting texts of the two system settings from the text table for one unit system, and
 * gathers them for both by UnitSystemIndex.
 */
#include "Settings.h"

#include "Texts.h"

namespace kettlewise {

SystemSettings DefaultSettings(UnitSystem units) {
    return {std::string(texts::kVesselFactorEditBoxStart.In(units)),
            std::string(texts::kBoilTempEditBoxStart.In(units))};
}

RememberedSettings DefaultRememberedSettings() {
    RememberedSettings remembered;
    for (const UnitSystem units : kUnitSystems) {
        remembered[UnitSystemIndex(units)] = DefaultSettings(units);
    }
    return remembered;
}

}  // namespace kettlewise
