#pragma once

#include <QSettings>
#include <string>

#include "Settings.h"
#include "Units.h"

namespace kettlewise {

// What Kettlewise remembers between runs: the unit system of the last run and
// each system's settings, Thermal Mass and Boiling Temp, and the language last
// asked for with --language. Kept as an INI file in the user's configuration
// folder.
struct Profile {
    UnitSystem units = UnitSystem::Us;
    RememberedSettings settings = DefaultRememberedSettings();
    std::string language;  // one of LanguageCodes(), or empty: the system's

    friend bool operator==(const Profile&, const Profile&) = default;
};

// The file's keys:
//   [General]        Units=us | metric   Language=de (only once asked for)
//   [us], [metric]   ThermalMass=0.30   BoilingTemp=212

// Never fails and says nothing: a missing, unreadable or garbled file, a value
// that is not a plain text, a setting the calculation cannot read ("abc",
// "1.2.3", too large to store, longer than a field) and an unknown unit system
// each give the default; so does a language without a table. The default unit
// system is `unitsByDefault`, that of a fresh profile. An empty setting stays
// empty: the calculation reads it as 0. Other keys are ignored.
Profile ReadProfile(const QSettings& file, UnitSystem unitsByDefault = UnitSystem::Us);

// Writes the profile's keys, leaving any others in the file as they are.
void WriteProfile(QSettings& file, const Profile& profile);

}  // namespace kettlewise
