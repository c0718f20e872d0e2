#pragma once

#include <QMetaObject>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>

#include "CalculatorActions.h"
#include "FieldAccess.h"
#include "Units.h"
#include "ui_MashMain.h"

class QAction;
class QContextMenuEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TAboutBox;

// The calculator window. Its handlers only translate the user's keys, focus
// moves and clicks into calculator actions, which read and write the window's
// controls through FieldAccess.
class TForm1 : public QWidget, public kettlewise::FieldAccess {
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
    // The system settings of both unit systems, as the window holds them now.
    kettlewise::RememberedSettings Remembered() { return actions_.Remembered(); }
    // Shows the notice under the buttons, the window made tall enough for it;
    // an empty notice hides it.
    void ShowSettingsNotice(const QString& notice);

    std::string ReadField(kettlewise::Field field) override;
    void WriteField(kettlewise::Field field, std::string_view text) override;
    void FocusField(kettlewise::Field field) override;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* GrainWeightEditBox = nullptr;
    QLineEdit* FirstRestEditBox = nullptr;
    QLineEdit* GrainTempEditBox = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* VesselFactorEditBox = nullptr;
    QLineEdit* BoilTempEditBox = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* SecondRestTempEditBox = nullptr;
    QPushButton* ExitButton = nullptr;
    QPushButton* CalculateButton = nullptr;
    QPushButton* ResetButton = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* StrikeResultsLabel = nullptr;
    QLabel* BoostResultsLabel = nullptr;
    QLineEdit* MashThicknessEditBox = nullptr;
    QPushButton* Button1 = nullptr;
    // Opened by a right click on an empty part of the window.
    QMenu* UnitsPopupMenu = nullptr;
    QAction* UsUnitsItem = nullptr;
    QAction* MetricUnitsItem = nullptr;
    // Why the settings cannot be kept; made by the first notice.
    QLabel* SettingsNoticeLabel = nullptr;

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

signals:
    // The user changed a system setting or switched the unit system.
    void SettingsChanged();

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BindControls();
    void BindFields();
    void ShowStartingTexts();
    void BindHandlers();
    void BindClick(QPushButton& button, void (TForm1::*onClick)());
    void BuildUnitsPopupMenu();
    void SwitchUnits(kettlewise::UnitSystem units);
    void ShowUnitLabels(kettlewise::UnitSystem units);
    void FitLabelsToCaptions();
    void SetOuterSize(QSize outer);
    void SetOuterHeight(int height);
    void SetOuterWidth(int width);
    void OnFocusChanged(QWidget* old, QWidget* now);
    void RecalculateIfInputsPresent();

    // The control of a field: an edit box or a label, the other pointer null.
    struct FieldControl {
        QLineEdit* box = nullptr;
        QLabel* label = nullptr;
    };
    const FieldControl& ControlOf(kettlewise::Field field) const;

    // The captions and tips that name units, as designed (US) and in metric.
    struct UnitLabels {
        QString thicknessCaption;
        QString grainWeightTip;
        QString thicknessTip;
    };

    Ui::TForm1 ui_;
    std::array<FieldControl, kettlewise::kFieldCount> fieldControls_;
    UnitLabels designedLabels_;
    kettlewise::CalculatorActions actions_{*this};
    TAboutBox* aboutBox_ = nullptr;
    QMetaObject::Connection focusChanges_;
    bool activatedBefore_ = false;
};
