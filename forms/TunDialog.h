#pragma once

#include <QDialog>
#include <QMetaObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TunDialogActions.h"
#include "TunFields.h"
#include "Units.h"
#include "WidgetFields.h"
#include "ui_TunDialog.h"

// The Measure Tun dialog: the thermal mass of the tun from the readings of one
// brew day, and the brew days kept for their mean. Its handlers only translate
// keys, focus moves and clicks into TunDialogActions, which read and write the
// controls through FieldAccessOf<TunField>.
class TTunDialog : public QDialog, public kettlewise::WidgetFields<kettlewise::TunField> {
    Q_OBJECT

public:
    explicit TTunDialog(QWidget* parent = nullptr);
    ~TTunDialog() override;

    // Shows the dialog modally, opened as TunDialogActions::Open says, and
    // returns what Use chose for Thermal Mass of Tun; nothing when it was
    // closed otherwise.
    std::optional<std::string> Measure(kettlewise::UnitSystem units, std::string_view keptDays,
                                       const kettlewise::CalculatorOffer& offer);
    // The kept days of the system it was last opened in, as the settings keep them.
    std::string KeptDaysText() const { return actions_.KeptDaysText(); }
    // While open: shows the kept days as read anew, another window's among them.
    void TakeKeptDays(std::string_view keptDays);

    void ReadingKeyPress(kettlewise::TunField reading, char& key);
    void ReadingChange();
    void ReadingExit();
    void KeepButtonClick();
    void UseTunButtonClick();
    void RemoveDayClick(std::size_t index);

protected:
    // Return and Enter click a focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // A day was kept or removed: KeptDaysText() changed.
    void KeptDaysChanged();

private:
    void BindHandlers();
    // Runs a handler through the fault boundary, then shows what it left:
    // the kept days and which buttons can be used.
    void RunShowing(const std::function<void()>& handler);
    void ShowKeptDays();
    // As many kept days as fit in a few rows are in view; the others scroll.
    void BoundKeptDaysList();
    void FitToTexts();
    void OnFocusChanged(QWidget* old, QWidget* now);

    // The controls, reached through ui_ only; tests find them by object name.
    Ui::TTunDialog ui_;
    kettlewise::TunDialogActions actions_{*this};
    std::optional<std::string> chosen_;
    // The kept days' rows as last built, so that they are built again only
    // when they change, not under the pointer at every key.
    std::optional<std::vector<std::string>> shownDays_;
    QMetaObject::Connection focusChanges_;
};
