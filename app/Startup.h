#pragma once

#include <QSettings>
#include <optional>
#include <string_view>

#include "Language.h"
#include "Units.h"

class TApplication;

namespace kettlewise {

// Reads the command line; unless an option or a mistake in it ends the program
// first (exit code 0 or 2, before anything touches the window system), starts
// Kettlewise and runs it until the calculator window closes, exit code 0.
int RunKettlewise(int argc, char** argv);

// A run once the application object exists: shows the calculator window in
// `units`, or in those of the last run when none are given, with the system
// settings remembered in the profile; runs the message loop until the window
// closes, then writes the profile. The window speaks ChosenLanguage(language,
// the profile's, systemLanguage), Qt's own texts too where Qt has them; a
// fresh profile opens in metric units when OpensInMetric for that language.
int RunCalculator(TApplication& application, std::optional<UnitSystem> units,
                  QSettings& profileFile, std::string_view language = {},
                  std::optional<LanguageWish> systemLanguage = std::nullopt);

}  // namespace kettlewise
