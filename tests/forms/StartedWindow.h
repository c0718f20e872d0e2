#pragma once

#include <QObject>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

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

// The window as the program starts it from the settings file at `path`,
// `store` made anew for it, saving what it shows there on every change;
// `units` instead of the file's when given.
inline std::unique_ptr<TForm1> WindowOnSettingsFile(
    std::optional<kettlewise::ProfileStore>& store, const std::string& path,
    std::optional<kettlewise::UnitSystem> units = std::nullopt) {
    store.emplace(path);
    const kettlewise::Profile profile = store->Load();
    std::unique_ptr<TForm1> window = StartedWindow(units.value_or(profile.units), profile);
    TForm1* const shown = window.get();
    QObject::connect(shown, &TForm1::SettingsChanged, shown,
                     [&store, shown] { store->Save(kettlewise::ProfileShownBy(*shown, {})); });
    return window;
}
