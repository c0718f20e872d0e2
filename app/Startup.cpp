#include "Startup.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "About.h"
#include "Application.h"
#include "ClosingSignals.h"
#include "CommandLine.h"
#include "DelayedSave.h"
#include "FillIn.h"
#include "KeptDaysWatch.h"
#include "MashMain.h"
#include "Profile.h"
#include "Texts.h"
#include "Utf8QString.h"

namespace kettlewise {

namespace {

const char* EnvironmentVariable(const char* name) {
    return std::getenv(name);
}

// Holds back Qt's messages while the application object connects to the
// window system. Qt ends a program that finds no usable display with a fatal
// message and an abort; this says so in one line and exits with 1 instead.
// Once connected, the messages held back go out as they came.
class DisplayFailureReport {
public:
    DisplayFailureReport() { previous_ = qInstallMessageHandler(Hold); }

    ~DisplayFailureReport() {
        qInstallMessageHandler(previous_);
        for (const Held& message : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
            qt_message_output(message.type, context, message.text);
        }
        held_.clear();
    }

    DisplayFailureReport(const DisplayFailureReport&) = delete;
    DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg) {
            held_.push_back({type, context.category != nullptr ? context.category : "", text});
            return;
        }
        // The platform plugin's own words say why; Qt's last ones only that it gave up.
        const auto fromPlatform = std::find_if(held_.begin(), held_.end(), [](const Held& held) {
            return held.category.starts_with("qt.qpa");
        });
        QString reason = (fromPlatform != held_.end() ? fromPlatform->text
                                                      : text.section(QLatin1Char('\n'), 0, 0))
                             .trimmed();
        if (qEnvironmentVariableIsEmpty("DISPLAY") && reason.endsWith(QLatin1String("display"))) {
            reason = ToQString(FillIn(texts::kCommandLineDisplayNotSet.Text(), {ToUtf8(reason)}));
        }
        const std::string line = FillIn(texts::kCommandLineNoDisplay.Text(), {ToUtf8(reason)});
        std::fprintf(stderr, "kettlewise: %s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }

    static inline std::vector<Held> held_;
    QtMessageHandler previous_ = nullptr;
};

QString NoticeOf(const ProfileStore& store) {
    if (store.Problem().empty()) {
        return {};
    }
    const QString problem = QString::fromLocal8Bit(store.Problem().c_str());
    return ToQString(FillIn(texts::kSettingsCannotSave.Text(), {ToUtf8(problem)}));
}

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

int RunApplication(int& argc, char** argv, std::optional<UnitSystem> units,
                   std::string_view language) {
    std::optional<DisplayFailureReport> report(std::in_place);
    // Floating-point support needs no start-up: the extended arithmetic is done
    // in software, raises its faults itself and leaves the processor's
    // floating-point control word as the system set it.
    TApplication application(argc, argv);
    report.reset();
    const ClosingSignals closingSignals;
    ProfileStore profile(ProfilePath(EnvironmentVariable));
    return RunCalculator(application, units, profile, language,
                         SystemLanguage(EnvironmentVariable));
}

}  // namespace

void ShowProfile(TForm1& window, const Profile& profile) {
    window.StartIn(profile.units, profile.settings);
    window.RememberKeptDays(profile.keptDays);
    window.RememberMashSteps(profile.mashSteps);
    window.RememberAltitudes(profile.altitudes);
}

Profile ProfileShownBy(TForm1& window, const std::string& language) {
    return {window.Units(), window.Remembered(), window.KeptDays(),
            language,       window.MashSteps(),  window.Altitudes()};
}

int RunCalculator(TApplication& application, std::optional<UnitSystem> units,
                  ProfileStore& profileStore, std::string_view language,
                  std::optional<LanguageWish> systemLanguage) {
    // A profile that remembers a language remembers its units too, so only
    // the language given or the system's can decide a fresh profile's.
    const bool metricByDefault = OpensInMetric(ChosenLanguage(language, {}, systemLanguage));
    Profile profile = profileStore.Load(metricByDefault ? UnitSystem::Metric : UnitSystem::Us);
    profile.units = units.value_or(profile.units);
    if (!language.empty()) {
        profile.language = language;
    }
    UseLanguage(ChosenLanguage(language, profile.language, systemLanguage).code);
    QTranslator qtTexts;
    UseQtTexts(application, qtTexts, ActiveLanguageCode());

    TForm1 form1;
    TAboutBox aboutBox;
    form1.UseAboutBox(aboutBox);
    // The title labels the program when its window is minimised.
    form1.setWindowIconText(application.Title());
    ShowProfile(form1, profile);
    const auto shown = [&] { return ProfileShownBy(form1, profile.language); };
    const auto save = [&] {
        profileStore.Save(shown());
        form1.ShowSettingsNotice(NoticeOf(profileStore));
    };
    // Units given on the command line are a change; a file that cannot be read
    // or written is told at once.
    save();
    DelayedSave delayedSave(form1, save);
    QObject::connect(&form1, &TForm1::SettingsChanged, &delayedSave, [&] {
        delayedSave.Request();
        // A day kept or removed is no burst, and too precious to wait.
        if (profileStore.ChangesKeptDays(shown())) {
            delayedSave.Flush();
        }
    });
    // Days another window kept since are listed too.
    const KeptDaysWatch keptDaysWatch(form1, profileStore);
    // Closing the calculator window, the only one visible outside the modal
    // boxes, ends the message loop.
    form1.showNormal();
    const int exitCode = application.exec();
    // Closed, or ended by a signal: whatever still waits is saved now.
    save();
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
    // Under a file-size limit, a write then fails (and is reported) rather than
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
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
