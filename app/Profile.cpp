#include "Profile.h"

#include <optional>

#include "Faults.h"
#include "FormFields.h"
#include "Language.h"
#include "NumericText.h"
#include "Utf8QString.h"

namespace kettlewise {

namespace {

const QString kUnitsKey = QStringLiteral("Units");
const QString kThermalMassKey = QStringLiteral("ThermalMass");
const QString kBoilTempKey = QStringLiteral("BoilingTemp");
const QString kLanguageKey = QStringLiteral("Language");

QString KeyOf(UnitSystem units, const QString& setting) {
    return ToQString(UnitSystemName(units)) + QLatin1Char('/') + setting;
}

// The key's value when it is a plain text; nothing for a list, a byte array or
// any other value QSettings makes of a hand-edited file.
std::optional<QString> TextAt(const QSettings& file, const QString& key) {
    const QVariant value = file.value(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

// Whether a field holding the setting reads it without a fault.
bool IsReadable(std::string_view setting) {
    try {
        ReadNumber(setting);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

std::string SettingAt(const QSettings& file, const QString& key, std::string_view fallback) {
    const std::optional<QString> text = TextAt(file, key);
    if (!text || text->size() > qsizetype{kMaxFieldLength}) {
        return std::string(fallback);
    }
    std::string setting = ToUtf8(*text);
    return IsReadable(setting) ? setting : std::string(fallback);
}

}  // namespace

Profile ReadProfile(const QSettings& file, UnitSystem unitsByDefault) {
    Profile profile;
    profile.units = unitsByDefault;
    if (const std::optional<QString> code = TextAt(file, kLanguageKey)) {
        const std::string language = ToUtf8(*code);
        profile.language = LanguageOfCode(language) ? language : "";
    }
    if (const std::optional<QString> name = TextAt(file, kUnitsKey)) {
        profile.units = UnitSystemNamed(name->toStdString()).value_or(profile.units);
    }
    for (const UnitSystem units : kUnitSystems) {
        const SystemSettings defaults = DefaultSettings(units);
        profile.settings[UnitSystemIndex(units)] = {
            SettingAt(file, KeyOf(units, kThermalMassKey), defaults.thermalMass),
            SettingAt(file, KeyOf(units, kBoilTempKey), defaults.boilTemp)};
    }
    return profile;
}

void WriteProfile(QSettings& file, const Profile& profile) {
    file.setValue(kUnitsKey, ToQString(UnitSystemName(profile.units)));
    if (!profile.language.empty()) {
        file.setValue(kLanguageKey, ToQString(profile.language));
    }
    for (const UnitSystem units : kUnitSystems) {
        const SystemSettings& settings = profile.settings[UnitSystemIndex(units)];
        file.setValue(KeyOf(units, kThermalMassKey), ToQString(settings.thermalMass));
        file.setValue(KeyOf(units, kBoilTempKey), ToQString(settings.boilTemp));
    }
    file.sync();
}

}  // namespace kettlewise
