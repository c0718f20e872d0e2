#pragma once

#include <QSettings>

#include "Settings.h"
#include "TunDialogActions.h"
#include "Units.h"

namespace kettlewise {

// What Kettlewise remembers between runs: the unit system of the last run and
// each system's settings, Thermal Mass and Boiling Temp, and the brew days
// kept for measuring the tun. Kept as an INI file in the user's configuration
// folder.
struct Profile {
    UnitSystem units = UnitSystem::Us;
    RememberedSettings settings = DefaultRememberedSettings();
    RememberedKeptDays keptDays{};

    friend bool operator==(const Profile&, const Profile&) = default;
};

// The file's keys:
//   [General]        Units=us | metric
//   [us], [metric]   ThermalMass=0.30   BoilingTemp=212
//                    KeptDays=2026-12-25;10;68;;3.13;172.83;152;0.30|2027-01-02;...
// KeptDays holds KeptDays::Serialised with '|' between the days, so that the
// value stays on one line; a day that does not read back is dropped.

// Never fails and says nothing: a missing, unreadable or garbled file, a value
// that is not a plain text, a setting the calculation cannot read ("abc",
// "1.2.3", too large to store, longer than a field) and an unknown unit system
// each give the default. An empty setting stays empty: the calculation reads it
// as 0. Other keys are ignored.
Profile ReadProfile(const QSettings& file);

// Writes the profile's keys, leaving any others in the file as they are.
void WriteProfile(QSettings& file, const Profile& profile);

}  // namespace kettlewise
