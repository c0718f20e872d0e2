#include "Settings.h"

#include "Faults.h"
#include "FormFields.h"
#include "NumericText.h"
#include "Texts.h"
#include "Utf8.h"

namespace kettlewise {

SystemSettings DefaultSettings(UnitSystem units) {
    SystemSettings settings;
    for (const Field setting : kFieldsWithRole<Field, FieldRole::Setting>) {
        settings[setting] = DeclarationOf(setting).startingText->In(units);
    }
    return settings;
}

RememberedSettings DefaultRememberedSettings() {
    RememberedSettings remembered;
    for (const UnitSystem units : kUnitSystems) {
        remembered[UnitSystemIndex(units)] = DefaultSettings(units);
    }
    return remembered;
}

std::string UsableSetting(std::string_view kept, std::string_view fallback) {
    if (FirstCharacters(kept, kMaxFieldLength).size() != kept.size()) {
        return std::string(fallback);
    }
    try {
        ReadNumber(kept);
        return std::string(kept);
    } catch (const Exception&) {
        return std::string(fallback);
    }
}

}  // namespace kettlewise
