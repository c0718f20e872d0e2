#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

#include "SettingsFile.h"

class TForm1;

namespace kettlewise {

class ProfileStore;

// Keeps the window's kept days as the settings file has them: read anew when
// the Measure Tun dialog opens and, while it is open, whenever the file
// changed, so that the dialog lists, and its mean and Use count, the days
// another window kept or removed meanwhile. The file is looked at (a stat, no
// read) a few times a second: unlike a file system watch, that follows the
// path's bytes as they are, a folder that does not exist yet and a link's target.
class KeptDaysWatch : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLookEvery{250};

    KeptDaysWatch(TForm1& window, ProfileStore& store,
                  std::chrono::milliseconds lookEvery = kLookEvery);

private:
    void Reload();
    void LookAtFile();

    TForm1& window_;
    ProfileStore& store_;
    QTimer poll_;
    SettingsStamp seen_;
};

}  // namespace kettlewise
