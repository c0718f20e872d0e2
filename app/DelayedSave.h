#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

namespace kettlewise {

// Runs a save once a burst of changes is over rather than at each change: with
// a large settings file, a save per keystroke made typing lag. A save that
// waits runs at once when the window loses activation: another window, of this
// run or another, can read the file only once the user turns to it.
class DelayedSave : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPause{400};

    DelayedSave(QWidget& window, std::function<void()> save,
                std::chrono::milliseconds pause = kPause);

    // Saves once `pause` went by without another request.
    void Request();
    // Saves now if a save waits.
    void Flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> save_;
    QTimer timer_;
};

}  // namespace kettlewise
