#include "MashMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <algorithm>

#include "About.h"
#include "Controls.h"
#include "FaultBoundary.h"
#include "TypingFilter.h"

using kettlewise::CalculatorActions;
using kettlewise::DefaultSansFont;
using kettlewise::Field;
using kettlewise::FitToCaption;
using kettlewise::RunHandler;
using kettlewise::ShowHintBelow;
using kettlewise::TypingFilter;
using kettlewise::UnitSystem;

namespace {

constexpr int kFontPixels = 13;
constexpr QPoint kOpeningPosition(26, 59);
constexpr QSize kOpeningOuterSize(586, 349);
constexpr int kSmallScreenMaxHeight = 700;
constexpr int kLargeScreenOuterHeight = 500;
constexpr int kLargeScreenOuterWidth = 840;

// The five fields that filter typing and recalculate when left.
struct FilteredField {
    QLineEdit* TForm1::*box;
    void (TForm1::*keyPress)(char& key);
    void (TForm1::*exit)();
};

constexpr FilteredField kFilteredFields[] = {
    {&TForm1::FirstRestEditBox, &TForm1::FirstRestEditBoxKeyPress, &TForm1::FirstRestEditBoxExit},
    {&TForm1::GrainWeightEditBox, &TForm1::GrainWeightEditBoxKeyPress,
     &TForm1::GrainWeightEditBoxExit},
    {&TForm1::MashThicknessEditBox, &TForm1::MashThicknessEditBoxKeyPress,
     &TForm1::MashThicknessEditBoxExit},
    {&TForm1::GrainTempEditBox, &TForm1::GrainTempEditBoxKeyPress, &TForm1::GrainTempEditBoxExit},
    {&TForm1::SecondRestTempEditBox, &TForm1::SecondRestTempEditBoxKeyPress,
     &TForm1::SecondRestTempEditBoxExit},
};

void DiscardUnlessAllowed(char& key) {
    if (!CalculatorActions::IsAllowedKey(key)) {
        key = '\0';
    }
}

void AbandonEntry(QWidget& control) {
    // A fault in the exit handler leaves the focus on the new control without
    // entering it, so an edit box keeps no selection from being tabbed into.
    if (auto* box = qobject_cast<QLineEdit*>(&control)) {
        box->deselect();
    }
}

QString ToQString(std::string_view latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    ui_.setupUi(this);
    BindControls();
    BindFields();
    ShowStartingTexts();
    designedLabels_ = {Label4->text(), GrainWeightEditBox->toolTip(),
                       MashThicknessEditBox->toolTip()};
    setFont(DefaultSansFont(kFontPixels));
    FitLabelsToCaptions();
    BuildUnitsPopupMenu();
    BindHandlers();
    move(kOpeningPosition);
    SetOuterSize(kOpeningOuterSize);
}

TForm1::~TForm1() {
    // Destroying the controls moves the focus; there is no window left to leave.
    disconnect(focusChanges_);
}

void TForm1::UseAboutBox(TAboutBox& aboutBox) {
    aboutBox_ = &aboutBox;
}

void TForm1::BindControls() {
    GroupBox1 = ui_.GroupBox1;
    GroupBox2 = ui_.GroupBox2;
    Label1 = ui_.Label1;
    Label2 = ui_.Label2;
    Label3 = ui_.Label3;
    Label4 = ui_.Label4;
    GrainWeightEditBox = ui_.GrainWeightEditBox;
    FirstRestEditBox = ui_.FirstRestEditBox;
    GrainTempEditBox = ui_.GrainTempEditBox;
    Label5 = ui_.Label5;
    Label6 = ui_.Label6;
    VesselFactorEditBox = ui_.VesselFactorEditBox;
    BoilTempEditBox = ui_.BoilTempEditBox;
    GroupBox3 = ui_.GroupBox3;
    Label7 = ui_.Label7;
    SecondRestTempEditBox = ui_.SecondRestTempEditBox;
    ExitButton = ui_.ExitButton;
    CalculateButton = ui_.CalculateButton;
    ResetButton = ui_.ResetButton;
    GroupBox4 = ui_.GroupBox4;
    StrikeResultsLabel = ui_.StrikeResultsLabel;
    BoostResultsLabel = ui_.BoostResultsLabel;
    MashThicknessEditBox = ui_.MashThicknessEditBox;
    Button1 = ui_.Button1;
}

// The calculator actions reach a control by its field on every read and write:
// each field's control is found by name once, here.
void TForm1::BindFields() {
    for (const Field field : kettlewise::kFields) {
        const QString name = ToQString(kettlewise::FieldName(field));
        FieldControl& control = fieldControls_[kettlewise::FieldIndex(field)];
        control = {findChild<QLineEdit*>(name), findChild<QLabel*>(name)};
        // Only a form description out of step with the fields gets here.
        if ((control.box == nullptr) == (control.label == nullptr)) {
            qFatal("The window has no edit box or label named %s", qPrintable(name));
        }
    }
}

// The form description leaves these controls empty: their starting texts are
// the calculator's, so the window and TextSlots cannot start apart.
void TForm1::ShowStartingTexts() {
    for (const Field field : kettlewise::kFields) {
        TForm1::WriteField(field, kettlewise::StartingText(field));
    }
}

void TForm1::BindHandlers() {
    for (const FilteredField& field : kFilteredFields) {
        new TypingFilter(*(this->*field.box), [this, keyPress = field.keyPress](char& key) {
            RunHandler([&] { (this->*keyPress)(key); });
        });
    }
    // Dropped text would go round the key filter, and no box is meant to take it.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->setAcceptDrops(false);
    }
    BindClick(*ExitButton, &TForm1::ExitButtonClick);
    BindClick(*ResetButton, &TForm1::ResetButtonClick);
    BindClick(*CalculateButton, &TForm1::CalculateButtonClick);
    BindClick(*Button1, &TForm1::Button1Click);
    for (QLineEdit* setting : {VesselFactorEditBox, BoilTempEditBox}) {
        connect(setting, &QLineEdit::textEdited, this, &TForm1::SettingsChanged);
    }
    focusChanges_ = connect(qApp, &QApplication::focusChanged, this, &TForm1::OnFocusChanged);
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty()) {
            ShowHintBelow(*control);
        }
    }
}

void TForm1::BuildUnitsPopupMenu() {
    UnitsPopupMenu = new QMenu(this);
    UnitsPopupMenu->setObjectName(QStringLiteral("UnitsPopupMenu"));
    UsUnitsItem = UnitsPopupMenu->addAction(QStringLiteral("US units (\u00b0F, lb, gal)"));
    MetricUnitsItem = UnitsPopupMenu->addAction(QStringLiteral("Metric units (\u00b0C, kg, L)"));
    auto* choice = new QActionGroup(UnitsPopupMenu);
    for (QAction* item : {UsUnitsItem, MetricUnitsItem}) {
        item->setCheckable(true);
        choice->addAction(item);
    }
    UsUnitsItem->setChecked(true);
    connect(UsUnitsItem, &QAction::triggered, this,
            [this] { RunHandler([this] { UsUnitsItemClick(); }); });
    connect(MetricUnitsItem, &QAction::triggered, this,
            [this] { RunHandler([this] { MetricUnitsItemClick(); }); });
}

void TForm1::BindClick(QPushButton& button, void (TForm1::*onClick)()) {
    connect(&button, &QPushButton::clicked, this,
            [this, onClick] { RunHandler([this, onClick] { (this->*onClick)(); }); });
}

void TForm1::FitLabelsToCaptions() {
    for (QLabel* label : findChildren<QLabel*>()) {
        FitToCaption(*label);
    }
}

void TForm1::ExitButtonClick() {
    close();
}

void TForm1::FirstRestEditBoxKeyPress(char& key) {
    DiscardUnlessAllowed(key);
}

void TForm1::GrainWeightEditBoxKeyPress(char& key) {
    DiscardUnlessAllowed(key);
}

void TForm1::MashThicknessEditBoxKeyPress(char& key) {
    DiscardUnlessAllowed(key);
}

void TForm1::GrainTempEditBoxKeyPress(char& key) {
    DiscardUnlessAllowed(key);
}

void TForm1::FirstRestEditBoxExit() {
    RecalculateIfInputsPresent();
}

void TForm1::GrainWeightEditBoxExit() {
    RecalculateIfInputsPresent();
}

void TForm1::MashThicknessEditBoxExit() {
    RecalculateIfInputsPresent();
}

void TForm1::GrainTempEditBoxExit() {
    RecalculateIfInputsPresent();
}

void TForm1::ResetButtonClick() {
    actions_.ResetFields();
}

void TForm1::CalculateButtonClick() {
    RecalculateIfInputsPresent();
}

void TForm1::SecondRestTempEditBoxKeyPress(char& key) {
    DiscardUnlessAllowed(key);
}

void TForm1::Button1Click() {
    if (aboutBox_ != nullptr) {
        aboutBox_->ShowModal();
    }
}

void TForm1::SecondRestTempEditBoxExit() {
    RecalculateIfInputsPresent();
}

void TForm1::FormActivate() {
    if (screen()->geometry().height() > kSmallScreenMaxHeight) {
        SetOuterHeight(kLargeScreenOuterHeight);
        SetOuterWidth(kLargeScreenOuterWidth);
    }
    FocusField(Field::FirstRestEditBox);
}

void TForm1::UsUnitsItemClick() {
    SwitchUnits(UnitSystem::Us);
}

void TForm1::MetricUnitsItemClick() {
    SwitchUnits(UnitSystem::Metric);
}

void TForm1::StartIn(UnitSystem units, const kettlewise::RememberedSettings& remembered) {
    actions_.StartIn(units, remembered);
    ShowUnitLabels(units);
}

void TForm1::SwitchUnits(UnitSystem units) {
    actions_.SwitchUnits(units);
    ShowUnitLabels(units);
    emit SettingsChanged();
}

void TForm1::ShowSettingsNotice(const QString& notice) {
    if (SettingsNoticeLabel == nullptr) {
        if (notice.isEmpty()) {
            return;
        }
        SettingsNoticeLabel = new QLabel(this);
        SettingsNoticeLabel->setObjectName(QStringLiteral("SettingsNoticeLabel"));
        SettingsNoticeLabel->setTextFormat(Qt::PlainText);
        SettingsNoticeLabel->setWordWrap(true);
    }
    SettingsNoticeLabel->setText(notice);
    SettingsNoticeLabel->setVisible(!notice.isEmpty());
    const int margin = GroupBox4->x();
    const int noticeWidth = GroupBox4->width();
    SettingsNoticeLabel->setGeometry(margin, ExitButton->geometry().bottom() + 1 + margin,
                                     noticeWidth, SettingsNoticeLabel->heightForWidth(noticeWidth));
    // Later resizes to the designed sizes keep it in view too.
    setMinimumHeight(notice.isEmpty() ? 0 : SettingsNoticeLabel->geometry().bottom() + 1 + margin);
    resize(width(), std::max(height(), minimumHeight()));
}

void TForm1::ShowUnitLabels(UnitSystem units) {
    static const UnitLabels kMetricLabels = {
        QStringLiteral("Mash Thickness (L / kg):"),
        QStringLiteral("Enter weight of grain in kilograms"),
        QStringLiteral("Enter the number of litres of strike liquor for each kilogram of grain")};
    const UnitLabels& labels = units == UnitSystem::Metric ? kMetricLabels : designedLabels_;
    // The caption keeps its right edge, so that its colon stays in line with the others'.
    const int right = Label4->geometry().right();
    Label4->setText(labels.thicknessCaption);
    FitToCaption(*Label4);
    Label4->move(right - Label4->width() + 1, Label4->y());
    GrainWeightEditBox->setToolTip(labels.grainWeightTip);
    MashThicknessEditBox->setToolTip(labels.thicknessTip);
    (units == UnitSystem::Metric ? MetricUnitsItem : UsUnitsItem)->setChecked(true);
}

void TForm1::RecalculateIfInputsPresent() {
    if (actions_.RequiredInputsPresent()) {
        actions_.RunCalculation();
    }
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activatedBefore_) {
        return;
    }
    activatedBefore_ = true;
    // The window system reports the frame only once the window is on the screen.
    SetOuterSize(kOpeningOuterSize);
    RunHandler([this] { FormActivate(); });
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Only an empty part of the window: the background or a group box's own area.
    QWidget* const under = childAt(event->pos());
    if (under != nullptr && qobject_cast<QGroupBox*>(under) == nullptr) {
        event->ignore();
        return;
    }
    UnitsPopupMenu->popup(event->globalPos());
}

void TForm1::OnFocusChanged(QWidget* old, QWidget* now) {
    // Focus coming from or going to another window is an activation change.
    if (old == nullptr || now == nullptr || old->window() != this || now->window() != this) {
        return;
    }
    for (const FilteredField& field : kFilteredFields) {
        if (this->*field.box == old) {
            if (!RunHandler([this, exit = field.exit] { (this->*exit)(); })) {
                AbandonEntry(*now);
            }
            return;
        }
    }
}

void TForm1::SetOuterSize(QSize outer) {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    resize(outer - frame.size() + client.size());
}

void TForm1::SetOuterHeight(int height) {
    SetOuterSize(QSize(frameGeometry().width(), height));
}

void TForm1::SetOuterWidth(int width) {
    SetOuterSize(QSize(width, frameGeometry().height()));
}

const TForm1::FieldControl& TForm1::ControlOf(Field field) const {
    return fieldControls_[kettlewise::FieldIndex(field)];
}

std::string TForm1::ReadField(Field field) {
    const FieldControl& control = ControlOf(field);
    const QString text = control.box != nullptr ? control.box->text() : control.label->text();
    return text.toLatin1().left(kettlewise::kMaxFieldLength).toStdString();
}

void TForm1::WriteField(Field field, std::string_view text) {
    const QString newText = ToQString(text);
    const FieldControl& control = ControlOf(field);
    if (control.box != nullptr) {
        if (control.box->text() != newText) {
            control.box->setText(newText);
        }
        return;
    }
    if (control.label->text() != newText) {
        control.label->setText(newText);
        FitToCaption(*control.label);
    }
}

void TForm1::FocusField(Field field) {
    QLineEdit& box = *ControlOf(field).box;
    if (box.hasFocus()) {
        return;
    }
    // Entering an edit box by code selects its whole text, as by keyboard.
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}
