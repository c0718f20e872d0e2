#include "Startup.h"

#include <cstdio>

#include "About.h"
#include "Application.h"
#include "CommandLine.h"
#include "MashMain.h"
#include "Profile.h"

int RunKettlewise(int& argc, char** argv) {
    // Floating-point support needs no start-up: the extended arithmetic is done
    // in software, raises its faults itself and leaves the processor's
    // floating-point control word as the system set it.
    TApplication application(argc, argv);
    // kettlewise/kettlewise.ini in the user's configuration folder.
    QSettings profileFile(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kettlewise"),
                          QStringLiteral("kettlewise"));
    return RunCalculator(application, application.arguments().mid(1), profileFile);
}

int RunCalculator(TApplication& application, const QStringList& arguments, QSettings& profileFile) {
    QString error;
    const std::optional<StartOptions> options = ReadCommandLine(arguments, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return kUsageExitCode;
    }
    Profile profile = ReadProfile(profileFile);
    profile.units = options->units.value_or(profile.units);

    TForm1 form1;
    TAboutBox aboutBox;
    form1.UseAboutBox(aboutBox);
    // The title labels the program when its window is minimised.
    form1.setWindowIconText(application.Title());
    form1.StartIn(profile.units, profile.settings);
    // Closing the calculator window, the only one visible outside the modal
    // boxes, ends the message loop.
    form1.showNormal();
    const int exitCode = application.exec();
    WriteProfile(profileFile, {form1.Units(), form1.Remembered()});
    return exitCode;
}
