#include "ModalDisplay.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace kettlewise {

namespace {

// A minimised modal box would leave the program's other windows taking no input
// with nothing on the screen to say why, so it comes back at once, together with
// the window it was opened from when the window manager minimised that as well.
class ModalBoxInView : public QObject {
public:
    ModalBoxInView(QDialog& box, QWidget* opener) : box_(box), opener_(opener) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && box_.isMinimized()) {
            // Not while Qt is still delivering the change.
            QMetaObject::invokeMethod(this, &ModalBoxInView::Restore, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Restore() {
        for (QWidget* window : {opener_.data(), static_cast<QWidget*>(&box_)}) {
            if (window != nullptr && window->isMinimized()) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            }
        }
        box_.raise();
        box_.activateWindow();
    }

    QDialog& box_;
    QPointer<QWidget> opener_;
};

}  // namespace

Qt::WindowFlags ModalBoxFrame() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

int ShowModal(QDialog& dialog) {
    // With no window active (one was just closed, and may count as active
    // still), the box's owner is active after it.
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    if ((previouslyActive == nullptr || !previouslyActive->isVisible()) &&
        dialog.parentWidget() != nullptr) {
        previouslyActive = dialog.parentWidget()->window();
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    const ModalBoxInView inView(dialog, previouslyActive);
    const int result = dialog.exec();
    if (previouslyActive != nullptr) {
        previouslyActive->activateWindow();
    }
    return result;
}

bool ClickFocusedButtonOnReturn(QDialog& dialog, const QKeyEvent& event) {
    const bool isReturn = (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
                          (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto* button = qobject_cast<QPushButton*>(dialog.focusWidget());
    if (!isReturn || button == nullptr) {
        return false;
    }
    button->click();
    return true;
}

}  // namespace kettlewise
