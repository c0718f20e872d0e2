#include "Settings.h"

namespace kettlewise {

SystemSettings DefaultSettings(UnitSystem units) {
    const UnitTexts& texts = TextsOf(units);
    return {std::string(texts.thermalMassDefault), std::string(texts.boilTempDefault)};
}

RememberedSettings DefaultRememberedSettings() {
    RememberedSettings remembered;
    for (const UnitSystem units : kUnitSystems) {
        remembered[UnitSystemIndex(units)] = DefaultSettings(units);
    }
    return remembered;
}

}  // namespace kettlewise
