#include "Startup.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "About.h"
#include "Application.h"
#include "CommandLine.h"
#include "MashMain.h"
#include "Profile.h"
#include "Utf8QString.h"

namespace kettlewise {

namespace {

// Qt's own texts, such as a line edit's menu, in the language where Qt has
// them (Debian: qt6-translations-l10n); "pt_BR" finds qtbase_pt_BR.qm, else qtbase_pt.qm.
void UseQtTexts(TApplication& application, QTranslator& translator, std::string_view code) {
    if (code == LanguageCodes()[0]) {
        return;
    }
    if (translator.load(QStringLiteral("qtbase_") + ToQString(code),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        application.installTranslator(&translator);
    }
}

const char* EnvironmentVariable(const char* name) {
    return std::getenv(name);
}

int RunApplication(int& argc, char** argv, std::optional<UnitSystem> units,
                   std::string_view language) {
    // Floating-point support needs no start-up: the extended arithmetic is done
    // in software, raises its faults itself and leaves the processor's
    // floating-point control word as the system set it.
    TApplication application(argc, argv);
    // kettlewise/kettlewise.ini in the user's configuration folder.
    QSettings profileFile(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kettlewise"),
                          QStringLiteral("kettlewise"));
    return RunCalculator(application, units, profileFile, language,
                         SystemLanguage(EnvironmentVariable));
}

}  // namespace

int RunCalculator(TApplication& application, std::optional<UnitSystem> units,
                  QSettings& profileFile, std::string_view language,
                  std::optional<LanguageWish> systemLanguage) {
    const LanguageWish wish =
        ChosenLanguage(language, ReadProfile(profileFile).language, systemLanguage);
    UseLanguage(wish.code);
    QTranslator qtTexts;
    UseQtTexts(application, qtTexts, wish.code);
    Profile profile =
        ReadProfile(profileFile, OpensInMetric(wish) ? UnitSystem::Metric : UnitSystem::Us);
    profile.units = units.value_or(profile.units);
    if (!language.empty()) {
        profile.language = language;
    }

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
    WriteProfile(profileFile, {form1.Units(), form1.Remembered(), profile.language});
    return exitCode;
}

int RunKettlewise(int argc, char** argv) {
    // --help and the command line's mistakes speak the system's language.
    if (const std::optional<LanguageWish> system = SystemLanguage(EnvironmentVariable)) {
        UseLanguage(system->code);
    }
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
    return RunApplication(qtArgumentCount, commandLine.qtArguments.data(), units,
                          commandLine.Value("--language"));
}

}  // namespace kettlewise
