#pragma once

#include <QMetaObject>
#include <QWidget>

#include "BoilingPointFields.h"
#include "CalculatorActions.h"
#include "MashFields.h"
#include "MashStepsFields.h"
#include "TunDialogActions.h"
#include "Units.h"
#include "WidgetFields.h"
#include "ui_MashMain.h"

class QAction;
class QContextMenuEvent;
class QLabel;
class QMenu;
class QPushButton;
class TAboutBox;
class TBoilingPointDialog;
class TMashStepsDialog;
class TTunDialog;

// The calculator window. Its handlers only translate the user's keys, focus
// moves and clicks into calculator actions, which read and write the window's
// controls through FieldAccess.
class TForm1 : public QWidget, public kettlewise::WidgetFields<kettlewise::Field> {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialog Button1Click shows; the application creates it after this window.
    void UseAboutBox(TAboutBox& aboutBox);

    // Shows the window in `units`, with the system settings remembered for
    // them; until then it is the designed window, in US units.
    void StartIn(kettlewise::UnitSystem units, const kettlewise::RememberedSettings& remembered);
    kettlewise::UnitSystem Units() const { return actions_.Units(); }
    // How much larger than designed the contents are: 1 until a large screen scaled them.
    double ContentScale() const { return contentScale_; }
    // The system settings of both unit systems, as the window holds them now.
    kettlewise::RememberedSettings Remembered() { return actions_.Remembered(); }
    // The brew days kept for measuring the tun, in both unit systems.
    void RememberKeptDays(const kettlewise::RememberedKeptDays& keptDays) { keptDays_ = keptDays; }
    const kettlewise::RememberedKeptDays& KeptDays() const { return keptDays_; }
    // The altitude of the brewer's kettle in both unit systems, for the Boiling Point dialog.
    void RememberAltitudes(const kettlewise::RememberedAltitudes& altitudes) {
        altitudes_ = altitudes;
    }
    const kettlewise::RememberedAltitudes& Altitudes() const { return altitudes_; }
    // The Mash Steps dialog's kept settings, in both unit systems.
    void RememberMashSteps(const kettlewise::RememberedMashStepsSettings& settings) {
        mashSteps_ = settings;
    }
    const kettlewise::RememberedMashStepsSettings& MashSteps() const { return mashSteps_; }
    // Shows the notice (SettingsNoticeLabel) under the buttons, the window made
    // tall enough for it; an empty notice hides it.
    void ShowSettingsNotice(const QString& notice);

    // Writes a field as the calculator actions do; the notes then get the
    // lines they need (FitNotes).
    void WriteField(kettlewise::Field field, std::string_view text) override;

    void ExitButtonClick();
    void FirstRestEditBoxKeyPress(char& key);
    void GrainWeightEditBoxKeyPress(char& key);
    void MashThicknessEditBoxKeyPress(char& key);
    void GrainTempEditBoxKeyPress(char& key);
    void FirstRestEditBoxExit();
    void GrainWeightEditBoxExit();
    void MashThicknessEditBoxExit();
    void GrainTempEditBoxExit();
    void ResetButtonClick();
    void CalculateButtonClick();
    void SecondRestTempEditBoxKeyPress(char& key);
    void Button1Click();
    void SecondRestTempEditBoxExit();
    void FormActivate();
    void UsUnitsItemClick();
    void MetricUnitsItemClick();
    // The button in sight that shows the unit system and switches to the other.
    void UnitsButtonClick();
    // The Measure Tun dialog, made when first opened; Use puts its result
    // into Thermal Mass of Tun and recalculates.
    void MeasureTunButtonClick();
    void MeasureTunItemClick();
    // The Boiling Point dialog, made when first opened; Use puts its result
    // into Boiling Temp of Water and recalculates.
    void BoilingPointButtonClick();
    // The Mash Steps dialog, made when first opened; its rest 2 is Desired
    // Second Rest Temp. Also the right-click menu's item and Ctrl+M.
    void MashStepsButtonClick();
    void MashStepsItemClick();

signals:
    // Before the Measure Tun dialog opens: a slot may RememberKeptDays anew,
    // with days another run kept.
    void TunDialogOpening();
    // The user changed a system setting (also by Use in the Measure Tun or
    // the Boiling Point dialog), the altitude there or a setting of the Mash
    // Steps dialog, switched the unit system, or kept or removed a brew day.
    void SettingsChanged();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Watches the application for a mouse release while the notes wait for one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindHandlers();
    // Typing, edits and, for a calculation input, leaving, by the field's role.
    void BindEditBox(kettlewise::Field field);
    void BindClick(QPushButton& button, void (TForm1::*onClick)());
    void BuildUnitsPopupMenu();
    void SwitchUnits(kettlewise::UnitSystem units);
    void ShowUnitLabels(kettlewise::UnitSystem units);
    void NameUnitsButton(kettlewise::UnitSystem units);
    void FitLabelsToCaptions();
    // Scales positions, sizes and fonts of the designed controls by `factor`.
    void ScaleContents(double factor);
    void SetOuterSize(QSize outer);
    void SetOuterHeight(int height);
    void SetOuterWidth(int width);
    void OnFocusChanged(QWidget* old, QWidget* now);
    // Gives the notes as many lines as their text needs: the results group
    // grows, and what lies below it moves down, with the window.
    void FitNotes();
    void FitNotesAfterRelease();
    // Sizes the Mash Steps button in the results frame to its caption.
    void FitMashStepsButton();

    // The controls, reached through ui_ only; tests find them by object name.
    Ui::TForm1 ui_;
    // Opened by a right click on an empty part of the window.
    QMenu* unitsPopupMenu_ = nullptr;
    QAction* usUnitsItem_ = nullptr;
    QAction* metricUnitsItem_ = nullptr;
    // Whether a typed comma enters as the point (CommaEntersAsPoint).
    bool commaEntersAsPoint_;
    QAction* measureTunItem_ = nullptr;
    QAction* mashStepsItem_ = nullptr;
    // Made by the first notice.
    QLabel* settingsNoticeLabel_ = nullptr;
    kettlewise::CalculatorActions actions_{*this};
    TAboutBox* aboutBox_ = nullptr;
    // Null until first opened, so that it costs the start nothing.
    TTunDialog* tunDialog_ = nullptr;
    TBoilingPointDialog* boilingPointDialog_ = nullptr;
    kettlewise::RememberedKeptDays keptDays_{};
    kettlewise::RememberedAltitudes altitudes_{};
    TMashStepsDialog* mashStepsDialog_ = nullptr;
    kettlewise::RememberedMashStepsSettings mashSteps_ =
        kettlewise::DefaultRememberedMashStepsSettings();
    QMetaObject::Connection focusChanges_;
    bool activatedBefore_ = false;
    double contentScale_ = 1;
    // How much taller than designed the notes have made the results group.
    int notesGrowth_ = 0;
    // What the notes grew (or shrank) the window by while it was closed.
    int hiddenGrowth_ = 0;
    bool notesWaitForRelease_ = false;
};
