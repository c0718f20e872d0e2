#pragma once

#include <QSettings>
#include <QStringList>

class TApplication;

// Starts Kettlewise, runs it until the calculator window closes and returns the
// exit code: 0, or kUsageExitCode for a command line it cannot use.
int RunKettlewise(int& argc, char** argv);

// A run once the application object exists: reads the command line (the
// arguments after the program's name) and the profile, shows the calculator
// window in the chosen units, runs the message loop until the window closes,
// then writes the profile.
int RunCalculator(TApplication& application, const QStringList& arguments, QSettings& profileFile);
