#pragma once

#include <QDialog>
#include <QMetaObject>
#include <functional>
#include <optional>

#include "CalculatorActions.h"
#include "MashStepsActions.h"
#include "MashStepsFields.h"
#include "Units.h"
#include "WidgetFields.h"
#include "ui_MashStepsDialog.h"

// The Mash Steps dialog: every rest after the strike, each put right from what
// the thermometer reads. Its handlers only translate keys, focus moves and
// clicks into MashStepsActions, which read and write the controls through
// FieldAccessOf<MashStepsField>; rest 2 is the calculator's second rest, written
// back through the calculator's actions.
class TMashStepsDialog : public QDialog,
                         public kettlewise::WidgetFields<kettlewise::MashStepsField> {
    Q_OBJECT

public:
    TMashStepsDialog(kettlewise::CalculatorActions& calculator,
                     const kettlewise::RememberedMashStepsSettings& remembered,
                     QWidget* parent = nullptr);
    ~TMashStepsDialog() override;

    // Shows the dialog modally in `units`, opened from the calculator as it
    // stands (MashStepsActions::Open), in the window's font.
    void ShowSteps(kettlewise::UnitSystem units);
    // The tun's kept loss rate per minute, or nothing: rests with minutes cool by it.
    void TakeLossRate(std::optional<kettlewise::StoredReal> rate) { actions_.TakeLossRate(rate); }
    // The settings of both unit systems, as the dialog holds them now.
    kettlewise::RememberedMashStepsSettings Remembered() { return actions_.Remembered(); }

    void BoxKeyPress(kettlewise::MashStepsField field, char& key);
    void BoxChange(kettlewise::MashStepsField field);
    void BoxExit(kettlewise::MashStepsField field);

signals:
    // The brewer changed a kept setting: Remembered() changed.
    void SettingsEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindHandlers();
    // Runs a handler through the fault boundary, then fits the dialog to the lines it left.
    void RunShowing(const std::function<void()>& handler);
    void FitToScreen();
    void OnFocusChanged(QWidget* old, QWidget* now);

    // The controls, reached through ui_ only; tests find them by object name.
    Ui::TMashStepsDialog ui_;
    kettlewise::CalculatorActions& calculator_;
    kettlewise::MashStepsActions actions_{*this};
    QMetaObject::Connection focusChanges_;
};
