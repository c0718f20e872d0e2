#pragma once

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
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

// Runs `open`, which shows a dialog, and `inside` on it once the window
// system has handed it the focus; fails unless exactly one dialog showed.
inline void WithFocusedDialog(const std::function<void()>& open,
                              const std::function<void(QWidget& dialog)>& inside) {
    const int shown = WhileModal(open, [&](QWidget& dialog) {
        QTRY_VERIFY(QApplication::focusWidget() != nullptr &&
                    QApplication::focusWidget()->window() == &dialog);
        inside(dialog);
    });
    QCOMPARE(shown, 1);
}

// Minimises a modal box the way its frame's minimise button does (through the
// window manager, on a platform that has one) and checks that it comes back at
// once in front of `opener`, which is not left minimised either. Returns with
// the box active, so that the caller can go on to dismiss it.
inline void ExpectBackAfterMinimising(QWidget& box, const QWidget& opener) {
    QSignalSpy states(box.windowHandle(), &QWindow::windowStateChanged);
    const auto minimised = [&states] {
        return std::any_of(states.cbegin(), states.cend(), [](const QList<QVariant>& change) {
            return change.at(0).value<Qt::WindowState>() == Qt::WindowMinimized;
        });
    };
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Now and then a first request leaves the box as it is, so it is
        // repeated a few times until the box was minimised.
        for (int attempt = 0; attempt < 5; ++attempt) {
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"),
                                                                   QString::number(box.winId())}),
                     0);
            if (QTest::qWaitFor(minimised, 1000)) {
                break;
            }
        }
    } else {
        box.showMinimized();
    }
    QTRY_VERIFY2(minimised(), "the box was never minimised");
    QTRY_VERIFY(!box.isMinimized());
    QTRY_VERIFY(box.isActiveWindow());
    QTRY_VERIFY(!opener.isMinimized());
    QVERIFY(box.isVisible());
}
