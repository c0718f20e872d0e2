#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `open`, which shows a modal box and returns only when the box closes,
// and calls `inside` on that box once it is active. Polls for the box instead of
// waiting a fixed time. A box that `inside` leaves open is closed afterwards, so
// a failing check cannot hang the test. Returns whether a modal box appeared
// and became active.
inline bool WhileModal(const std::function<void()>& open,
                       const std::function<void(QWidget& box)>& inside) {
    bool appeared = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll.stop();
        appeared = QTest::qWaitForWindowActive(box);
        if (appeared) {
            inside(*box);
        }
        if (box->isVisible()) {
            box->close();
        }
    });
    poll.start();
    open();
    return appeared;
}
