#pragma once

#include <string>

#include "BoilingPointFields.h"
#include "IniText.h"
#include "MashStepsFields.h"
#include "Settings.h"
#include "TunDialogActions.h"
#include "Units.h"

namespace kettlewise {

// What Kettlewise remembers between runs: the unit system of the last run and
// each system's settings, Thermal Mass and Boiling Temp, the brew days kept
// for measuring the tun, the language last asked for with --language, and
// each system's settings of the Mash Steps dialog and altitude of the Boiling
// Point dialog.
// Kept as an INI file in the user's configuration folder.
struct Profile {
    UnitSystem units = UnitSystem::Us;
    RememberedSettings settings = DefaultRememberedSettings();
    RememberedKeptDays keptDays{};
    std::string language;  // one of LanguageCodes(), or empty: the system's
    RememberedMashStepsSettings mashSteps = DefaultRememberedMashStepsSettings();
    RememberedAltitudes altitudes{};

    friend bool operator==(const Profile&, const Profile&) = default;
};

// The file's keys:
//   [General]        Units=us | metric   Language=de (once asked for)
//   [us], [metric]   BoilingTemp=212   ThermalMass=0.30
//                    KeptDays=2026-12-25;10;68;;3.13;172.83;152;0.30|2027-01-02;...
//                    InfusionTemp=   ColdWaterTemp=60   TunCapacity=10   Altitude=5279
// KeptDays holds KeptDays::Serialised with '|' between the days, so that the
// value stays on one line; a line that does not read back as a day stays as
// it is, and no day kept is no key.

// Never fails and says nothing: a missing or garbled text, a setting the
// calculation cannot read ("abc", "1.2.3", "@ByteArray(0.5)", too large to
// store, longer than a field), an unknown unit system and a language without a
// table each give the default; the unit system's is `unitsByDefault`. An empty
// setting stays empty: the calculation reads it as 0. Other keys are ignored.
Profile ReadProfile(const IniText& text, UnitSystem unitsByDefault = UnitSystem::Us);

// Writes into `text` each key whose value in `now` differs from `known`, and no
// other: what another run wrote to the rest of the file stays. Kept days are
// merged day by day: the text's days lose those `known` has and `now` lacks,
// and gain those `now` adds. Without `known`, writes every key.
void WriteChangedKeys(IniText& text, const Profile& now, const Profile* known);

// Where the profile lives: $XDG_CONFIG_HOME/kettlewise/kettlewise.ini, or
// $HOME/.config/kettlewise/kettlewise.ini when that variable is not set, empty
// or relative, as the XDG base directory rules say (without HOME, the user's
// home folder of the password database). The variables' bytes are kept as they
// are, whatever the locale: "/x/caf\xe9" stays "/x/caf\xe9".
std::string ProfilePath(const char* (*variable)(const char* name));

// The profile file of one run: read once at the start, then written when the
// run saves, each time with only what this run changed since it read or last
// wrote the file, merged into the file as it is at that moment.
class ProfileStore {
public:
    explicit ProfileStore(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The profile in the file; the defaults, with a Problem, when the file
    // cannot be read. A file without a unit system gives `unitsByDefault`.
    Profile Load(UnitSystem unitsByDefault = UnitSystem::Us);

    // Writes what `now` changed. Keys it could not write stay changed, so the
    // next save tries them again.
    void Save(const Profile& now);

    // Whether `now` keeps or removes a day since the file was last read or written.
    bool ChangesKeptDays(const Profile& now) const { return now.keptDays != known_.keptDays; }

    // The kept days of the file as it is now, with the days this run kept or
    // removed since it last read or wrote them (`now`) merged in; `now` when
    // the file cannot be read.
    RememberedKeptDays ReloadKeptDays(const RememberedKeptDays& now);

    // Why the profile cannot be read or written ("/x/kettlewise.ini is a FIFO,
    // not a file"); empty after a load or save that worked.
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    Profile known_;
    std::string problem_;
};

}  // namespace kettlewise
