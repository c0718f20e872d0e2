#include "Application.h"

#include <QMessageBox>
#include <QProxyStyle>
#include <QToolTip>

#include "Controls.h"
#include "Faults.h"

namespace {

constexpr int kHintPauseMs = 800;
constexpr QRgb kHintColour = 0xFFFF80;  // pale yellow: red and green full, blue half

// The platform's style with the hint pause of the program.
class HintTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return kHintPauseMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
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

QString ApplicationTitle(const QString& executablePath) {
    const QString fileName = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype extension = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = extension < 0 ? fileName : fileName.left(extension);
    return name.left(1) + name.mid(1).toLower();
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ApplicationTitle(applicationFilePath())) {
    InitialiseHints();
    setWindowIcon(QIcon(ProgramPicture()));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const kettlewise::Exception& fault) {
        ErrorBox(fault);
    } catch (const std::exception& fault) {
        // Not one of the program's own faults, but no exception may cross Qt's
        // event loop, and the user is told of it the same way.
        ErrorBox(fault);
    }
    // The fault was the handler's answer to the event: nothing else is to handle it.
    return true;
}

void TApplication::ErrorBox(const std::exception& fault) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    QMessageBox box(QMessageBox::Critical, title_.left(kMaxCaptionLength),
                    QString::fromLatin1(fault.what()) + QLatin1Char('.'), QMessageBox::Ok);
    ShowModal(box);
}
