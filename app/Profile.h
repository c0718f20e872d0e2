#pragma once

#include <string>

#include "IniText.h"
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
//   [us], [metric]   BoilingTemp=212   ThermalMass=0.30
//                    KeptDays=2026-12-25;10;68;;3.13;172.83;152;0.30|2027-01-02;...
// KeptDays holds KeptDays::Serialised with '|' between the days, so that the
// value stays on one line; a day that does not read back is dropped, and no
// day kept is no key.

// Never fails and says nothing: a missing or garbled text, a setting the
// calculation cannot read ("abc", "1.2.3", "@ByteArray(0.5)", too large to
// store, longer than a field) and an unknown unit system each give the default.
// An empty setting stays empty: the calculation reads it as 0. Other keys are
// ignored.
Profile ReadProfile(const IniText& text);

// Writes into `text` each key whose value in `now` differs from `known`, and no
// other: what another run wrote to the rest of the file stays. Without `known`,
// writes every key.
void WriteChangedKeys(IniText& text, const Profile& now, const Profile* known);

// The profile file of one run: read once at the start, then written after
// every change, each time with only what this run changed since it read or
// last wrote the file, merged into the file as it is at that moment.
class ProfileStore {
public:
    explicit ProfileStore(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The profile in the file; the defaults, with a Problem, when the file
    // cannot be read.
    Profile Load();

    // Writes what `now` changed. Keys it could not write stay changed, so the
    // next save tries them again.
    void Save(const Profile& now);

    // Why the profile cannot be read or written ("/x/kettlewise.ini is a FIFO,
    // not a file"); empty after a load or save that worked.
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    Profile known_;
    std::string problem_;
};

}  // namespace kettlewise
