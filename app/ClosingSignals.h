#pragma once

#include <QObject>

class QSocketNotifier;

namespace kettlewise {

// While one lives, SIGTERM and SIGHUP (what a logout, a shutdown or a closed
// terminal sends) end every running message loop, as closing the window ends
// the program's: what follows the loop, saving the profile, still runs, and
// the program exits with 0. The handler only writes to a pipe; the loop reads
// it. Needs the application object.
class ClosingSignals : public QObject {
    Q_OBJECT

public:
    ClosingSignals();
    ~ClosingSignals() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kettlewise
