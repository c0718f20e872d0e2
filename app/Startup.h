#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Language.h"
#include "Units.h"

class TApplication;
class TForm1;

namespace kettlewise {

class ProfileStore;
struct Profile;

// Starts the window in the profile's unit system with its settings, and hands
// it the kept brew days and the dialogs' settings.
void ShowProfile(TForm1& window, const Profile& profile);

// What the window holds of a profile now; `language` is the one remembered.
Profile ProfileShownBy(TForm1& window, const std::string& language);

// Reads the command line; unless an option or a mistake in it ends the program
// first (exit code 0 or 2, before anything touches the window system), starts
// Kettlewise and runs it until the calculator window closes or SIGTERM or
// SIGHUP arrives, exit code 0. Without a usable display: one line on standard
// error, exit code 1.
int RunKettlewise(int argc, char** argv);

// A run once the application object exists: shows the calculator window in
// `units`, or in those of the last run when none are given, with the system
// settings remembered in the profile; runs the message loop until the window
// closes. Saves the profile when the user changes a setting or the unit system
// (units given differ from the file's is such a change): once a burst of
// changes is over (DelayedSave), at once for a day kept or removed, and once
// more at the end; a notice in the window tells when it cannot. The window speaks
// ChosenLanguage(language, the profile's, systemLanguage), Qt's own texts too
// where Qt has them; a `language` given is remembered. A fresh profile opens
// in metric units when OpensInMetric for the language given or the system's.
int RunCalculator(TApplication& application, std::optional<UnitSystem> units,
                  ProfileStore& profileStore, std::string_view language = {},
                  std::optional<LanguageWish> systemLanguage = std::nullopt);

}  // namespace kettlewise
