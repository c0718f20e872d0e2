#include "ToolTips.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>
#include <limits>

namespace kettlewise {

namespace {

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

QWidget* VisibleTip() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// The control whose tip was shown last.
QPointer<QWidget>& TipOwner() {
    static QPointer<QWidget> owner;
    return owner;
}

// Qt's own hiding lets a tip fade for 300 ms; the tip's window goes now, and
// Qt's timer then only tidies up.
void HideTipAtOnce() {
    QToolTip::hideText();
    if (QWidget* tip = VisibleTip()) {
        tip->hide();
    }
}

// The pointer moved off the control whose tip is up. (A leave event would not
// do: the window system also reports one when a window appears under the pointer.)
bool LeavesTipOwner(const QMouseEvent& move) {
    const QWidget* owner = TipOwner();
    return owner != nullptr &&
           !owner->rect().contains(owner->mapFromGlobal(move.globalPosition().toPoint()));
}

class HintBelowControl : public QObject {
public:
    explicit HintBelowControl(QWidget& control) : QObject(&control) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return false;
        }
        auto* control = static_cast<QWidget*>(watched);
        TipOwner() = control;
        const QPoint belowLeftEdge = control->mapToGlobal(QPoint(0, control->height()));
        // A tip stays until a key, a button or the pointer leaving takes it away;
        // Qt has no tip without a time limit, so it gets the longest there is.
        QToolTip::showText(belowLeftEdge, control->toolTip(), control, QRect(),
                           std::numeric_limits<int>::max());
        // Qt places a tip below the pointer's height, so the tip is moved up to the edge.
        if (QWidget* tip = VisibleTip()) {
            tip->move(belowLeftEdge);
        }
        return true;
    }
};

// Qt keeps a tip up while the user types, and lets it fade for 300 ms once the
// pointer has left its control; the program's tips go at once on either, as on
// a click.
class HintHider : public QObject {
public:
    static constexpr QLatin1StringView kName{"HintHider"};

    explicit HintHider(QObject& application) : QObject(&application) {
        setObjectName(kName);
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress ||
            (event->type() == QEvent::MouseMove && VisibleTip() != nullptr &&
             LeavesTipOwner(*static_cast<QMouseEvent*>(event)))) {
            HideTipAtOnce();
        }
        return false;
    }
};

void InstallHintHider() {
    QCoreApplication& application = *QCoreApplication::instance();
    if (application.findChild<QObject*>(HintHider::kName, Qt::FindDirectChildrenOnly) == nullptr) {
        new HintHider(application);
    }
}

}  // namespace

void InstallToolTipLook() {
    QApplication::setStyle(new HintTimingStyle);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(kHintColour));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

void ShowHintBelow(QWidget& control) {
    InstallHintHider();
    new HintBelowControl(control);
}

}  // namespace kettlewise
