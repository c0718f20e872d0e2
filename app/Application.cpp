#include "Application.h"

#include <QMessageBox>
#include <QProxyStyle>
#include <QToolTip>

#include "Controls.h"
#include "FaultBoundary.h"

using kettlewise::InstallFaultReporter;
using kettlewise::ModalBoxFrame;
using kettlewise::ProgramPicture;

namespace {

constexpr qsizetype kMaxCaptionLength = 63;
constexpr int kHintPauseMs = 800;
constexpr QRgb kHintColour = 0xFFFF80;  // pale yellow: red and green full, blue half

// The platform's style with the hint pause of the program.
class HintTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
            case SH_ToolTip_WakeUpDelay:
                return kHintPauseMs;
            case SH_ToolTip_FallAsleepDelay:
                // For this long after a tip, Qt shows the next one without the
                // pause; every tip waits its full pause instead.
                return 0;
            default:
                return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

void InitialiseHints() {
    QApplication::setStyle(new HintTimingStyle);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(kHintColour));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

}  // namespace

namespace kettlewise {

QString ApplicationTitle(const QString& executablePath) {
    const QString fileName = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype extension = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = extension < 0 ? fileName : fileName.left(extension);
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxCaption(const QString& title) {
    qsizetype end = 0;
    for (qsizetype characters = 0; characters < kMaxCaptionLength && end < title.size();
         ++characters) {
        const bool surrogatePair = title.at(end).isHighSurrogate() && end + 1 < title.size() &&
                                   title.at(end + 1).isLowSurrogate();
        end += surrogatePair ? 2 : 1;
    }
    return title.left(end);
}

}  // namespace kettlewise

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(kettlewise::ApplicationTitle(applicationFilePath())) {
    InitialiseHints();
    setWindowIcon(QIcon(ProgramPicture()));
    // Lets docks and task bars match the window to the installed desktop entry.
    setDesktopFileName(QStringLiteral(KETTLEWISE_APP_ID));
    installEventFilter(this);
    InstallFaultReporter([this](const std::exception& fault) { ErrorBox(fault); });
}

TApplication::~TApplication() {
    InstallFaultReporter({});
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    QEvent* const outerEvent = currentEvent_;
    currentEvent_ = event;
    const bool handled = QApplication::notify(receiver, event);
    currentEvent_ = outerEvent;
    if (abandonedEvent_ == event) {
        abandonedEvent_ = nullptr;
    }
    return handled;
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    return event == abandonedEvent_ || QApplication::eventFilter(watched, event);
}

void TApplication::ErrorBox(const std::exception& fault) {
    abandonedEvent_ = currentEvent_;
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    // Owned by the active window, so that desktops keep the box on it.
    QMessageBox box(QMessageBox::Critical, kettlewise::ErrorBoxCaption(title_),
                    QString::fromUtf8(fault.what()) + QLatin1Char('.'), QMessageBox::Ok,
                    activeWindow(), ModalBoxFrame() | Qt::MSWindowsFixedSizeDialogHint);
    kettlewise::ShowModal(box);
}
