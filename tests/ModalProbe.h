#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `open`, which shows a modal box and returns only when the box closes,
// and calls `inside` on that box once it is active. Polls for the box instead of
// waiting a fixed time. A box that `inside` leaves open, and any further modal
// box, is closed, so that a failing check cannot hang the test. Returns how many
// modal boxes appeared. A first box that never becomes active fails the test,
// since `inside` could not check anything.
inline int WhileModal(const std::function<void()>& open,
                      const std::function<void(QWidget& box)>& inside) {
    int appeared = 0;
    QPointer<QWidget> handled;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible() || box == handled) {
            return;
        }
        handled = box;
        if (++appeared == 1) {
            if (QTest::qWaitForWindowActive(box)) {
                inside(*box);
            } else {
                QTest::qFail("the modal box never became active", __FILE__, __LINE__);
            }
        }
        if (box->isVisible()) {
            box->close();
        }
    });
    poll.start();
    open();
    return appeared;
}
