/*
 * Merges the settings file's kept days into the window's when the dialog opens, then polls the
 * file's stamp. Only a changed stamp leads to another read. The dialog is handed the days of the
 * window's current unit system, and only if they differ from those it shows.
 */
#include "KeptDaysWatch.h"

#include "MashMain.h"
#include "Profile.h"
#include "TunDialog.h"

namespace kettlewise {

KeptDaysWatch::KeptDaysWatch(TForm1& window, ProfileStore& store,
                             std::chrono::milliseconds lookEvery)
    : window_(window), store_(store) {
    poll_.setInterval(lookEvery);
    connect(&poll_, &QTimer::timeout, this, &KeptDaysWatch::LookAtFile);
    connect(&window_, &TForm1::TunDialogOpening, this, [this] {
        Reload();
        poll_.start();
    });
}

void KeptDaysWatch::Reload() {
    // Stamped before the read: a write in between is read at the next look.
    seen_ = StampOfSettingsFile(store_.Path());
    window_.RememberKeptDays(store_.ReloadKeptDays(window_.KeptDays()));
}

void KeptDaysWatch::LookAtFile() {
    auto* dialog = window_.findChild<TTunDialog*>();
    if (dialog == nullptr || !dialog->isVisible()) {
        // No looks are needed without a visible dialog; the next `TunDialogOpening` starts them
        // again.
        poll_.stop();
        return;
    }
    if (StampOfSettingsFile(store_.Path()) == seen_) {
        return;
    }
    Reload();
    const std::string& days = window_.KeptDays()[UnitSystemIndex(window_.Units())];
    if (days != dialog->KeptDaysText()) {
        dialog->TakeKeptDays(days);
    }
}

}  // namespace kettlewise
