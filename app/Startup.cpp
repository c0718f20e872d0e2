#include "Startup.h"

#include <cstdio>
#include <span>

#include "About.h"
#include "Application.h"
#include "CommandLine.h"
#include "MashMain.h"
#include "Profile.h"

namespace kettlewise {

namespace {

int RunApplication(int& argc, char** argv, std::optional<UnitSystem> units) {
    // Floating-point support needs no start-up: the extended arithmetic is done
    // in software, raises its faults itself and leaves the processor's
    // floating-point control word as the system set it.
    TApplication application(argc, argv);
    // kettlewise/kettlewise.ini in the user's configuration folder.
    QSettings profileFile(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kettlewise"),
                          QStringLiteral("kettlewise"));
    return RunCalculator(application, units, profileFile);
}

}  // namespace

int RunCalculator(TApplication& application, std::optional<UnitSystem> units,
                  QSettings& profileFile) {
    Profile profile = ReadProfile(profileFile);
    profile.units = units.value_or(profile.units);

    TForm1 form1;
    TAboutBox aboutBox;
    form1.UseAboutBox(aboutBox);
    // The title labels the program when its window is minimised.
    form1.setWindowIconText(application.Title());
    form1.StartIn(profile.units, profile.settings);
    form1.RememberKeptDays(profile.keptDays);
    // Closing the calculator window, the only one visible outside the modal
    // boxes, ends the message loop.
    form1.showNormal();
    const int exitCode = application.exec();
    WriteProfile(profileFile, {form1.Units(), form1.Remembered(), form1.KeptDays()});
    return exitCode;
}

int RunKettlewise(int argc, char** argv) {
    CommandLine commandLine = ReadCommandLine(std::span(argv, argc));
    std::fputs(commandLine.output.c_str(), stdout);
    std::fputs(commandLine.errors.c_str(), stderr);
    if (commandLine.exitCode) {
        return *commandLine.exitCode;
    }
    // The command line accepts only the systems' names, and nothing when not given.
    const std::optional<UnitSystem> units = UnitSystemNamed(commandLine.Value("--units"));
    // Qt keeps the argument count and list for the whole run and, like every C
    // program, expects the list to end in a null pointer.
    int qtArgumentCount = static_cast<int>(commandLine.qtArguments.size());
    commandLine.qtArguments.push_back(nullptr);
    return RunApplication(qtArgumentCount, commandLine.qtArguments.data(), units);
}

}  // namespace kettlewise
