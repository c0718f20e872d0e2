#include "Profile.h"

#include <algorithm>
#include <optional>

#include "SettingsFile.h"

namespace kettlewise {

namespace {

constexpr std::string_view kGeneralSection = "General";
constexpr std::string_view kUnitsKey = "Units";
constexpr std::string_view kThermalMassKey = "ThermalMass";
constexpr std::string_view kBoilTempKey = "BoilingTemp";
constexpr std::string_view kKeptDaysKey = "KeptDays";
// Serialised days are lines; in the file they stand on one.
constexpr char kDayLineBreak = '\n';
constexpr char kDaySeparator = '|';

std::string SettingIn(const IniText& text, UnitSystem units, std::string_view key,
                      std::string_view fallback) {
    const std::optional<std::string> setting = text.Value(UnitSystemName(units), key);
    return setting ? UsableSetting(*setting, fallback) : std::string(fallback);
}

void WriteIfChanged(IniText& text, std::string_view section, std::string_view key,
                    const std::string& now, const std::string* known) {
    if (known == nullptr || now != *known) {
        text.Set(section, key, now);
    }
}

std::string KeptDaysIn(const IniText& text, UnitSystem units) {
    std::string days = text.Value(UnitSystemName(units), kKeptDaysKey).value_or("");
    std::replace(days.begin(), days.end(), kDaySeparator, kDayLineBreak);
    return KeptDays::Parsed(units, days).Serialised();
}

// A new file gets the key only when days are kept, so that it reads as it did
// before there were any.
void WriteKeptDaysIfChanged(IniText& text, std::string_view section, std::string days,
                            const std::string* known) {
    if (known == nullptr ? days.empty() : days == *known) {
        return;
    }
    std::replace(days.begin(), days.end(), kDayLineBreak, kDaySeparator);
    text.Set(section, kKeptDaysKey, days);
}

}  // namespace

Profile ReadProfile(const IniText& text) {
    Profile profile;
    if (const std::optional<std::string> name = text.Value(kGeneralSection, kUnitsKey)) {
        profile.units = UnitSystemNamed(*name).value_or(profile.units);
    }
    for (const UnitSystem units : kUnitSystems) {
        const SystemSettings defaults = DefaultSettings(units);
        profile.settings[UnitSystemIndex(units)] = {
            SettingIn(text, units, kThermalMassKey, defaults.thermalMass),
            SettingIn(text, units, kBoilTempKey, defaults.boilTemp)};
        profile.keptDays[UnitSystemIndex(units)] = KeptDaysIn(text, units);
    }
    return profile;
}

void WriteChangedKeys(IniText& text, const Profile& now, const Profile* known) {
    const std::string units(UnitSystemName(now.units));
    const std::string knownUnits(UnitSystemName(known != nullptr ? known->units : now.units));
    WriteIfChanged(text, kGeneralSection, kUnitsKey, units, known ? &knownUnits : nullptr);
    // Sections and keys sorted, as in the files earlier versions wrote.
    for (const UnitSystem system : {UnitSystem::Metric, UnitSystem::Us}) {
        const std::string_view section = UnitSystemName(system);
        const SystemSettings& settings = now.settings[UnitSystemIndex(system)];
        const SystemSettings* knownSettings =
            known != nullptr ? &known->settings[UnitSystemIndex(system)] : nullptr;
        WriteIfChanged(text, section, kBoilTempKey, settings.boilTemp,
                       knownSettings ? &knownSettings->boilTemp : nullptr);
        WriteIfChanged(text, section, kThermalMassKey, settings.thermalMass,
                       knownSettings ? &knownSettings->thermalMass : nullptr);
        WriteKeptDaysIfChanged(
            text, section, now.keptDays[UnitSystemIndex(system)],
            known != nullptr ? &known->keptDays[UnitSystemIndex(system)] : nullptr);
    }
}

Profile ProfileStore::Load() {
    const SettingsRead read = ReadSettingsFile(path_);
    problem_ = read.problem;
    known_ = ReadProfile(IniText(read.text));
    return known_;
}

void ProfileStore::Save(const Profile& now) {
    problem_ = UpdateSettingsFile(path_, [&](const std::string& current) {
        if (now == known_) {
            return current;
        }
        // A new file gets every key, so that it shows what can be set.
        IniText text(current);
        WriteChangedKeys(text, now, current.empty() ? nullptr : &known_);
        return text.Text();
    });
    if (problem_.empty()) {
        known_ = now;
    }
}

}  // namespace kettlewise
