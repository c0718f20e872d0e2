/*
 * Puts a save off with a single-shot timer, and runs it early when the window is deactivated.
 */
#include "DelayedSave.h"

#include <QEvent>
#include <QWidget>

namespace kettlewise {

DelayedSave::DelayedSave(QWidget& window, std::function<void()> save,
                         std::chrono::milliseconds pause)
    : save_(std::move(save)) {
    timer_.setSingleShot(true);
    timer_.setInterval(pause);
    connect(&timer_, &QTimer::timeout, this, [this] { save_(); });
    window.installEventFilter(this);
}

void DelayedSave::Request() {
    // Restarts a running pause: with 400 ms, requests at 0, 300 and 600 ms give one save at 1000
    // ms.
    timer_.start();
}

void DelayedSave::Flush() {
    if (timer_.isActive()) {
        // Stopped first, so that the same request does not save twice.
        timer_.stop();
        save_();
    }
}

bool DelayedSave::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        Flush();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kettlewise
