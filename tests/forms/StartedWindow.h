#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "MashMain.h"
#include "Profile.h"
#include "Startup.h"
#include "Units.h"

// The calculator window started in `units` from a profile as the program
// starts it (ShowProfile), shown and active.
inline std::unique_ptr<TForm1> StartedWindow(kettlewise::UnitSystem units,
                                             kettlewise::Profile profile = {}) {
    profile.units = units;
    auto window = std::make_unique<TForm1>();
    kettlewise::ShowProfile(*window, profile);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        QTest::qFail("the window never became active", __FILE__, __LINE__);
    }
    return window;
}

// A settings file in a folder of its own, and the window as the program
// starts it from that file, saving what it shows there on every change.
class WindowOnSettingsFile {
public:
    bool IsUsable() const { return folder_.isValid(); }
    QString Path() const { return folder_.filePath(QStringLiteral("kettlewise.ini")); }

    // Closes `window` if one is open and starts it again from the file, in
    // `units` instead of the file's when given.
    void Restart(std::unique_ptr<TForm1>& window,
                 std::optional<kettlewise::UnitSystem> units = std::nullopt) {
        window.reset();
        store_.emplace(Path().toStdString());
        const kettlewise::Profile profile = store_->Load();
        window = StartedWindow(units.value_or(profile.units), profile);
        TForm1* const shown = window.get();
        QObject::connect(shown, &TForm1::SettingsChanged, shown,
                         [this, shown] { store_->Save(kettlewise::ProfileShownBy(*shown, {})); });
    }

private:
    QTemporaryDir folder_;
    std::optional<kettlewise::ProfileStore> store_;
};
