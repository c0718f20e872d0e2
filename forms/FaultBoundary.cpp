#include "FaultBoundary.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtGlobal>

#include "FaultCatch.h"
#include "Utf8QString.h"

namespace kettlewise {

namespace {

FaultReporter& Reporter() {
    static FaultReporter reporter;
    return reporter;
}

bool movingFocusToFix = false;

// The field in `window` or, when no window was active at the fault (a dialog
// had just closed, and may have counted as active still), in the visible
// window that has it.
QLineEdit* FieldIn(const QPointer<QWidget>& window, const QString& field) {
    if (window != nullptr && window->isVisible()) {
        return window->findChild<QLineEdit*>(field);
    }
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        QLineEdit* box = shown->isVisible() ? shown->findChild<QLineEdit*>(field) : nullptr;
        if (box != nullptr) {
            return box;
        }
    }
    return nullptr;
}

// After the event that faulted is over, so that nothing of it moves the focus again.
void FocusFieldToFix(const QPointer<QWidget>& window, const QString& field) {
    QMetaObject::invokeMethod(
        qApp,
        [window, field] {
            QLineEdit* box = FieldIn(window, field);
            if (box == nullptr) {
                return;
            }
            movingFocusToFix = true;
            box->setFocus(Qt::OtherFocusReason);
            movingFocusToFix = false;
            box->selectAll();
        },
        Qt::QueuedConnection);
}

}  // namespace

void InstallFaultReporter(FaultReporter reporter) {
    Reporter() = std::move(reporter);
}

bool RunHandler(const std::function<void()>& handler) {
    return RunCatchingFaults(handler, [](const std::exception& fault) {
        if (!Reporter()) {
            qFatal("Fault with no error box to report it: %s", fault.what());
        }
        // Taken before the reporter runs, since its box becomes the active window. The guarded
        // pointer turns null if the window is destroyed before the queued call.
        const QPointer<QWidget> window = QApplication::activeWindow();
        Reporter()(fault);
        const std::string_view field = FieldToFix(fault);
        if (!field.empty()) {
            FocusFieldToFix(window, ToQString(field));
        }
    });
}

bool MovingFocusToFix() {
    return movingFocusToFix;
}

}  // namespace kettlewise
