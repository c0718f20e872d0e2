#include "Startup.h"

#include <QStandardPaths>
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
#include "MashMain.h"
#include "Profile.h"

namespace kettlewise {

namespace {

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
            reason += QLatin1String(" (DISPLAY is not set)");
        }
        std::fprintf(stderr, "kettlewise: cannot open a display: %s\n", qPrintable(reason));
        std::fflush(stderr);
        std::_Exit(1);
    }

    static inline std::vector<Held> held_;
    QtMessageHandler previous_ = nullptr;
};

std::string DefaultProfilePath() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/kettlewise/kettlewise.ini"))
        .toLocal8Bit()
        .toStdString();
}

QString NoticeOf(const ProfileStore& store) {
    if (store.Problem().empty()) {
        return {};
    }
    return QStringLiteral("Settings cannot be saved: ") +
           QString::fromLocal8Bit(store.Problem().c_str()) + QLatin1Char('.');
}

int RunApplication(int& argc, char** argv, std::optional<UnitSystem> units) {
    std::optional<DisplayFailureReport> report(std::in_place);
    // Floating-point support needs no start-up: the extended arithmetic is done
    // in software, raises its faults itself and leaves the processor's
    // floating-point control word as the system set it.
    TApplication application(argc, argv);
    report.reset();
    const ClosingSignals closingSignals;
    ProfileStore profile(DefaultProfilePath());
    return RunCalculator(application, units, profile);
}

}  // namespace

int RunCalculator(TApplication& application, std::optional<UnitSystem> units,
                  ProfileStore& profileStore) {
    Profile profile = profileStore.Load();
    profile.units = units.value_or(profile.units);

    TForm1 form1;
    TAboutBox aboutBox;
    form1.UseAboutBox(aboutBox);
    // The title labels the program when its window is minimised.
    form1.setWindowIconText(application.Title());
    form1.StartIn(profile.units, profile.settings);
    form1.RememberKeptDays(profile.keptDays);
    const auto save = [&] {
        profileStore.Save({form1.Units(), form1.Remembered(), form1.KeptDays()});
        form1.ShowSettingsNotice(NoticeOf(profileStore));
    };
    // Units given on the command line are a change; a file that cannot be read
    // or written is told at once.
    save();
    QObject::connect(&form1, &TForm1::SettingsChanged, &form1, save);
    // Closing the calculator window, the only one visible outside the modal
    // boxes, ends the message loop.
    form1.showNormal();
    const int exitCode = application.exec();
    save();
    return exitCode;
}

int RunKettlewise(int argc, char** argv) {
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
    return RunApplication(qtArgumentCount, commandLine.qtArguments.data(), units);
}

}  // namespace kettlewise
