#include "Profile.h"

#include <algorithm>
#include <optional>

#include "Faults.h"
#include "FormFields.h"
#include "Latin1QString.h"
#include "NumericText.h"

namespace kettlewise {

namespace {

const QString kUnitsKey = QStringLiteral("Units");
const QString kThermalMassKey = QStringLiteral("ThermalMass");
const QString kBoilTempKey = QStringLiteral("BoilingTemp");
const QString kKeptDaysKey = QStringLiteral("KeptDays");
// Serialised days are lines; in the file they stand on one.
constexpr char kDayLineBreak = '\n';
constexpr char kDaySeparator = '|';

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
    // A character outside Latin-1 becomes '?', which no number holds.
    std::string setting = ToLatin1(*text);
    return IsReadable(setting) ? setting : std::string(fallback);
}

std::string KeptDaysAt(const QSettings& file, UnitSystem units) {
    const std::optional<QString> text = TextAt(file, KeyOf(units, kKeptDaysKey));
    if (!text) {
        return {};
    }
    std::string days = ToLatin1(*text);
    std::replace(days.begin(), days.end(), kDaySeparator, kDayLineBreak);
    return KeptDays::Parsed(units, days).Serialised();
}

QString KeptDaysValue(std::string days) {
    std::replace(days.begin(), days.end(), kDayLineBreak, kDaySeparator);
    return ToQString(days);
}

}  // namespace

Profile ReadProfile(const QSettings& file) {
    Profile profile;
    if (const std::optional<QString> name = TextAt(file, kUnitsKey)) {
        profile.units = UnitSystemNamed(name->toStdString()).value_or(profile.units);
    }
    for (const UnitSystem units : kUnitSystems) {
        const SystemSettings defaults = DefaultSettings(units);
        profile.settings[UnitSystemIndex(units)] = {
            SettingAt(file, KeyOf(units, kThermalMassKey), defaults.thermalMass),
            SettingAt(file, KeyOf(units, kBoilTempKey), defaults.boilTemp)};
        profile.keptDays[UnitSystemIndex(units)] = KeptDaysAt(file, units);
    }
    return profile;
}

void WriteProfile(QSettings& file, const Profile& profile) {
    file.setValue(kUnitsKey, ToQString(UnitSystemName(profile.units)));
    for (const UnitSystem units : kUnitSystems) {
        const SystemSettings& settings = profile.settings[UnitSystemIndex(units)];
        file.setValue(KeyOf(units, kThermalMassKey), ToQString(settings.thermalMass));
        file.setValue(KeyOf(units, kBoilTempKey), ToQString(settings.boilTemp));
        // No key while no day is kept: such a profile reads as it did before there were days.
        const std::string& days = profile.keptDays[UnitSystemIndex(units)];
        if (days.empty()) {
            file.remove(KeyOf(units, kKeptDaysKey));
        } else {
            file.setValue(KeyOf(units, kKeptDaysKey), KeptDaysValue(days));
        }
    }
    file.sync();
}

}  // namespace kettlewise
