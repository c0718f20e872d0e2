#pragma once

#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "FormFields.h"
#include "TextTypes.h"
#include "Units.h"

namespace kettlewise {

// The texts of a form's kept settings in one unit system, by their fields:
// FormSettings<Field> holds Thermal Mass of Tun and Boiling Temp of Water.
template <typename FieldEnum>
class FormSettings {
public:
    static constexpr std::size_t kCount = kFieldsWithRole<FieldEnum, FieldRole::Setting>.size();

    FormSettings() = default;
    // The texts in the order of the settings' fields: {"0.30", "212"}.
    template <typename... Texts>
    requires(sizeof...(Texts) == kCount) FormSettings(Texts&&... texts)
        : texts_{std::string(std::forward<Texts>(texts))...} {}

    std::string& operator[](FieldEnum setting) { return texts_.at(SettingIndex(setting)); }
    const std::string& operator[](FieldEnum setting) const {
        return texts_.at(SettingIndex(setting));
    }

    friend bool operator==(const FormSettings&, const FormSettings&) = default;

private:
    std::array<std::string, kCount> texts_;
};

// A form's settings in each unit system, indexed by UnitSystem.
template <typename FieldEnum>
using RememberedFormSettings = std::array<FormSettings<FieldEnum>, std::size(kUnitSystems)>;

// A fresh profile's: each setting's starting text in that unit system, or
// empty where it has none.
template <typename FieldEnum>
FormSettings<FieldEnum> DefaultFormSettings(UnitSystem units) {
    FormSettings<FieldEnum> settings;
    for (const FieldEnum setting : kFieldsWithRole<FieldEnum, FieldRole::Setting>) {
        const TranslatedText* start = DeclarationOf(setting).startingText;
        settings[setting] = start != nullptr ? std::string(start->In(units)) : std::string();
    }
    return settings;
}

template <typename FieldEnum>
RememberedFormSettings<FieldEnum> DefaultRememberedFormSettings() {
    RememberedFormSettings<FieldEnum> remembered;
    for (const UnitSystem units : kUnitSystems) {
        remembered[UnitSystemIndex(units)] = DefaultFormSettings<FieldEnum>(units);
    }
    return remembered;
}

// What a form's settings fields hold now.
template <typename FieldEnum>
FormSettings<FieldEnum> SettingsShownIn(FieldAccessOf<FieldEnum>& fields) {
    FormSettings<FieldEnum> shown;
    for (const FieldEnum setting : kFieldsWithRole<FieldEnum, FieldRole::Setting>) {
        shown[setting] = fields.ReadField(setting);
    }
    return shown;
}

template <typename FieldEnum>
void ShowSettingsIn(FieldAccessOf<FieldEnum>& fields, const FormSettings<FieldEnum>& settings) {
    for (const FieldEnum setting : kFieldsWithRole<FieldEnum, FieldRole::Setting>) {
        fields.WriteField(setting, settings[setting]);
    }
}

}  // namespace kettlewise
