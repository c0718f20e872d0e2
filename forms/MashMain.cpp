#include "MashMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "About.h"
#include "BoilingPointDialog.h"
#include "Captions.h"
#include "ControlTexts.h"
#include "FaultBoundary.h"
#include "MashStepsDialog.h"
#include "ToolTips.h"
#include "TunDialog.h"
#include "TypingFilter.h"

using kettlewise::CalculatorActions;
using kettlewise::CommaEntersAsPoint;
using kettlewise::DefaultSansFont;
using kettlewise::Field;
using kettlewise::FitToCaption;
using kettlewise::RunHandler;
using kettlewise::ShowControlTexts;
using kettlewise::ShowHintBelow;
using kettlewise::TypingFilter;
using kettlewise::UnitSystem;

namespace {

// Smaller, so that a note takes few lines below the sentences.
constexpr int kNotesFontPixels = 11;
constexpr QPoint kOpeningPosition(26, 59);
constexpr QSize kOpeningOuterSize(586, 349);
// A screen 700 pixels high keeps the designed size; one of 701 gets the large window.
constexpr int kSmallScreenMaxHeight = 700;
constexpr int kLargeScreenOuterHeight = 500;
constexpr int kLargeScreenOuterWidth = 840;

// The designed handlers of the calculation inputs: each filters typing and
// recalculates when its box is left.
struct InputHandlers {
    Field field;
    void (TForm1::*keyPress)(char& key);
    void (TForm1::*exit)();
};

constexpr InputHandlers kInputHandlers[] = {
    {Field::FirstRestEditBox, &TForm1::FirstRestEditBoxKeyPress, &TForm1::FirstRestEditBoxExit},
    {Field::GrainWeightEditBox, &TForm1::GrainWeightEditBoxKeyPress,
     &TForm1::GrainWeightEditBoxExit},
    {Field::MashThicknessEditBox, &TForm1::MashThicknessEditBoxKeyPress,
     &TForm1::MashThicknessEditBoxExit},
    {Field::GrainTempEditBox, &TForm1::GrainTempEditBoxKeyPress, &TForm1::GrainTempEditBoxExit},
    {Field::SecondRestTempEditBox, &TForm1::SecondRestTempEditBoxKeyPress,
     &TForm1::SecondRestTempEditBoxExit},
};

constexpr auto kInputs = kettlewise::kFieldsWithRole<Field, kettlewise::FieldRole::Input>;
static_assert(
    std::size(kInputHandlers) == kInputs.size() &&
        [] {
            for (std::size_t index = 0; index < kInputs.size(); ++index) {
                if (kInputHandlers[index].field != kInputs[index]) {
                    return false;
                }
            }
            return true;
        }(),
    "a designed handler for each input, in the order of the fields");

const InputHandlers* HandlersOf(Field field) {
    for (const InputHandlers& handlers : kInputHandlers) {
        if (handlers.field == field) {
            return &handlers;
        }
    }
    return nullptr;
}

void AbandonEntry(QWidget& control) {
    // A fault in the exit handler leaves the focus on the new control without
    // entering it, so an edit box keeps no selection from being tabbed into.
    if (auto* box = qobject_cast<QLineEdit*>(&control)) {
        box->deselect();
    }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), commaEntersAsPoint_(CommaEntersAsPoint()) {
    ui_.setupUi(this);
    BuildUnitsPopupMenu();
    ShowControlTexts(*this, kettlewise::texts::kForm1Controls, UnitSystem::Us);
    NameUnitsButton(UnitSystem::Us);
    BindFields(*this);
    setFont(DefaultSansFont(kettlewise::kDesignFontPixels));
    ui_.NotesLabel->setFont(DefaultSansFont(kNotesFontPixels));
    FitLabelsToCaptions();
    FitMashStepsButton();
    FitNotes();
    BindHandlers();
    move(kOpeningPosition);
    SetOuterSize(kOpeningOuterSize);
}

// The child widgets are deleted in QWidget's destructor, when this class's members are already
// gone, and QObject drops its connections later still. The slot must therefore be cut off here.
TForm1::~TForm1() {
    // Destroying the controls moves the focus; there is no window left to leave.
    disconnect(focusChanges_);
}

// Only the address is kept, so the box must outlive the clicks that show it.
void TForm1::UseAboutBox(TAboutBox& aboutBox) {
    aboutBox_ = &aboutBox;
}

void TForm1::BindHandlers() {
    for (const Field field : kettlewise::kFieldsOf<Field>) {
        if (kettlewise::IsEditBox(kettlewise::DeclarationOf(field))) {
            BindEditBox(field);
        }
    }
    // Dropped text would go round the key filter, and no box is meant to take it.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->setAcceptDrops(false);
    }
    BindClick(*ui_.ExitButton, &TForm1::ExitButtonClick);
    BindClick(*ui_.ResetButton, &TForm1::ResetButtonClick);
    BindClick(*ui_.CalculateButton, &TForm1::CalculateButtonClick);
    BindClick(*ui_.Button1, &TForm1::Button1Click);
    BindClick(*ui_.UnitsButton, &TForm1::UnitsButtonClick);
    BindClick(*ui_.MeasureTunButton, &TForm1::MeasureTunButtonClick);
    BindClick(*ui_.BoilingPointButton, &TForm1::BoilingPointButtonClick);
    BindClick(*ui_.MashStepsButton, &TForm1::MashStepsButtonClick);
    focusChanges_ = connect(qApp, &QApplication::focusChanged, this, &TForm1::OnFocusChanged);
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty()) {
            ShowHintBelow(*control);
        }
    }
}

void TForm1::BindEditBox(Field field) {
    QLineEdit& box = BoxOf(field);
    if (const InputHandlers* handlers = HandlersOf(field)) {
        new TypingFilter(box, [this, keyPress = handlers->keyPress](char& key) {
            RunHandler([&] { (this->*keyPress)(key); });
        });
    } else {
        // A setting: any character but a comma by the typing rule, and kept as typed.
        new TypingFilter(box, [this](char& key) {
            key = CalculatorActions::EnteredSettingKey(key, commaEntersAsPoint_);
        });
        connect(&box, &QLineEdit::textEdited, this, &TForm1::SettingsChanged);
    }
    // Every change as it is made, typed or pasted; the actions' own writes are none.
    connect(&box, &QLineEdit::textEdited, this,
            [this, field] { RunHandler([this, field] { actions_.FieldEdited(field); }); });
}

void TForm1::BuildUnitsPopupMenu() {
    unitsPopupMenu_ = new QMenu(this);
    unitsPopupMenu_->setObjectName(QStringLiteral("UnitsPopupMenu"));
    // In the window's font, scaled with it.
    unitsPopupMenu_->setAttribute(Qt::WA_WindowPropagation);
    usUnitsItem_ = unitsPopupMenu_->addAction(QString());
    usUnitsItem_->setObjectName(QStringLiteral("UsUnitsItem"));
    metricUnitsItem_ = unitsPopupMenu_->addAction(QString());
    metricUnitsItem_->setObjectName(QStringLiteral("MetricUnitsItem"));
    auto* choice = new QActionGroup(unitsPopupMenu_);
    for (QAction* item : {usUnitsItem_, metricUnitsItem_}) {
        item->setCheckable(true);
        choice->addAction(item);
    }
    usUnitsItem_->setChecked(true);
    unitsPopupMenu_->addSeparator();
    measureTunItem_ = unitsPopupMenu_->addAction(QString());
    measureTunItem_->setObjectName(QStringLiteral("MeasureTunItem"));
    connect(measureTunItem_, &QAction::triggered, this,
            [this] { RunHandler([this] { MeasureTunItemClick(); }); });
    mashStepsItem_ = unitsPopupMenu_->addAction(QString());
    mashStepsItem_->setObjectName(QStringLiteral("MashStepsItem"));
    // The window holds the item too, so that its shortcut works with the menu closed.
    mashStepsItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addAction(mashStepsItem_);
    connect(mashStepsItem_, &QAction::triggered, this,
            [this] { RunHandler([this] { MashStepsItemClick(); }); });
    connect(usUnitsItem_, &QAction::triggered, this,
            [this] { RunHandler([this] { UsUnitsItemClick(); }); });
    connect(metricUnitsItem_, &QAction::triggered, this,
            [this] { RunHandler([this] { MetricUnitsItemClick(); }); });
}

void TForm1::BindClick(QPushButton& button, void (TForm1::*onClick)()) {
    // Both captures are copies, since the connection outlives this call and its parameters.
    connect(&button, &QPushButton::clicked, this,
            [this, onClick] { RunHandler([this, onClick] { (this->*onClick)(); }); });
}

void TForm1::FitLabelsToCaptions() {
    for (QLabel* label : findChildren<QLabel*>()) {
        FitToCaption(*label);
    }
}

void TForm1::FitMashStepsButton() {
    // Beside the boost's sentence, which the longest translations bring close:
    // the button takes the width its caption needs, its right edge kept in
    // line with the notes'.
    QPushButton& button = *ui_.MashStepsButton;
    // As much room on each side of the caption as the designed buttons have.
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const int width = std::max(button.sizeHint().width(),
                               button.fontMetrics().horizontalAdvance(button.text()) + 2 * margin);
    button.setGeometry(button.geometry().right() + 1 - width, button.y(), width, button.height());
}

void TForm1::WriteField(Field field, std::string_view text) {
    WidgetFields::WriteField(field, text);
    if (field == Field::NotesLabel) {
        FitNotes();
    }
}

void TForm1::FitNotes() {
    // A button pressed and then moved away before its release would lose its
    // click: the notes make room once no mouse button is held.
    if (QApplication::mouseButtons() != Qt::NoButton) {
        FitNotesAfterRelease();
        return;
    }
    QLabel& notes = *ui_.NotesLabel;
    const int oneLine = notes.fontMetrics().height();
    const int needed = std::max(oneLine, notes.heightForWidth(notes.width()));
    notes.resize(notes.width(), needed);
    const int growth = (needed - oneLine) - notesGrowth_;
    if (growth == 0) {
        return;
    }
    notesGrowth_ += growth;
    QGroupBox& results = *ui_.GroupBox4;
    const int resultsBottom = results.geometry().bottom();
    results.resize(results.width(), results.height() + growth);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && control->y() > resultsBottom) {
            control->move(control->x(), control->y() + growth);
        }
    }
    setMinimumHeight(0);
    // A closed window's resize would not outlive its showing again.
    if (isVisible()) {
        resize(width(), height() + growth);
    } else {
        hiddenGrowth_ += growth;
    }
    if (settingsNoticeLabel_ != nullptr) {
        ShowSettingsNotice(settingsNoticeLabel_->text());
    }
}

void TForm1::FitNotesAfterRelease() {
    if (!notesWaitForRelease_) {
        notesWaitForRelease_ = true;
        qApp->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (notesWaitForRelease_ && event->type() == QEvent::MouseButtonRelease) {
        // After the release has been delivered, and with it the click.
        QTimer::singleShot(0, this, [this] {
            if (notesWaitForRelease_ && QApplication::mouseButtons() == Qt::NoButton) {
                notesWaitForRelease_ = false;
                qApp->removeEventFilter(this);
                FitNotes();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::ExitButtonClick() {
    close();
}

void TForm1::FirstRestEditBoxKeyPress(char& key) {
    key = CalculatorActions::EnteredKey(key, commaEntersAsPoint_);
}

void TForm1::GrainWeightEditBoxKeyPress(char& key) {
    key = CalculatorActions::EnteredKey(key, commaEntersAsPoint_);
}

void TForm1::MashThicknessEditBoxKeyPress(char& key) {
    key = CalculatorActions::EnteredKey(key, commaEntersAsPoint_);
}

void TForm1::GrainTempEditBoxKeyPress(char& key) {
    key = CalculatorActions::EnteredKey(key, commaEntersAsPoint_);
}

void TForm1::FirstRestEditBoxExit() {
    actions_.RecalculateIfInputsPresent();
}

void TForm1::GrainWeightEditBoxExit() {
    actions_.RecalculateIfInputsPresent();
}

void TForm1::MashThicknessEditBoxExit() {
    actions_.RecalculateIfInputsPresent();
}

void TForm1::GrainTempEditBoxExit() {
    actions_.RecalculateIfInputsPresent();
}

void TForm1::ResetButtonClick() {
    actions_.ResetFields();
}

void TForm1::CalculateButtonClick() {
    actions_.Calculate();
}

void TForm1::SecondRestTempEditBoxKeyPress(char& key) {
    key = CalculatorActions::EnteredKey(key, commaEntersAsPoint_);
}

void TForm1::Button1Click() {
    if (aboutBox_ != nullptr) {
        aboutBox_->ShowModal(contentScale_);
    }
}

void TForm1::SecondRestTempEditBoxExit() {
    actions_.RecalculateIfInputsPresent();
}

void TForm1::FormActivate() {
    if (screen()->geometry().height() > kSmallScreenMaxHeight) {
        // Read before the resize, as the base of the scale. With a frame adding 30 to the height
        // and nothing to the width, the contents go from 586 x 319 to 840 x 470; the factors are
        // 1.433 and 1.473, and the smaller one applies.
        const QSize designed = size();
        SetOuterHeight(kLargeScreenOuterHeight);
        SetOuterWidth(kLargeScreenOuterWidth);
        // One factor for both directions, so that nothing leaves the window.
        ScaleContents(
            std::min(double(width()) / designed.width(), double(height()) / designed.height()));
    }
    FocusField(Field::FirstRestEditBox);
}

void TForm1::ScaleContents(double factor) {
    contentScale_ = factor;
    const auto scaled = [factor](int length) { return qRound(length * factor); };
    setFont(DefaultSansFont(scaled(kettlewise::kDesignFontPixels)));
    ui_.NotesLabel->setFont(DefaultSansFont(scaled(kNotesFontPixels)));
    notesGrowth_ = scaled(notesGrowth_);
    kettlewise::ScaleDesignedControls(*this, factor);
    FitMashStepsButton();
    // A notice shown before lies under the buttons again, in its new font.
    if (settingsNoticeLabel_ != nullptr) {
        ShowSettingsNotice(settingsNoticeLabel_->text());
    }
    FitNotes();
}

void TForm1::UnitsButtonClick() {
    SwitchUnits(Units() == UnitSystem::Us ? UnitSystem::Metric : UnitSystem::Us);
}

void TForm1::UsUnitsItemClick() {
    SwitchUnits(UnitSystem::Us);
}

void TForm1::MetricUnitsItemClick() {
    SwitchUnits(UnitSystem::Metric);
}

void TForm1::MeasureTunButtonClick() {
    emit TunDialogOpening();
    if (tunDialog_ == nullptr) {
        tunDialog_ = new TTunDialog(this);
        // Saved at once, so that a day kept is not lost with the program.
        connect(tunDialog_, &TTunDialog::KeptDaysChanged, this, [this] {
            keptDays_[kettlewise::UnitSystemIndex(Units())] = tunDialog_->KeptDaysText();
            emit SettingsChanged();
        });
    }
    const std::optional<std::string> chosen = tunDialog_->Measure(
        Units(), keptDays_[kettlewise::UnitSystemIndex(Units())], actions_.TunDialogOffer());
    if (chosen) {
        actions_.UseThermalMass(*chosen);
        emit SettingsChanged();
    }
}

void TForm1::MeasureTunItemClick() {
    MeasureTunButtonClick();
}

void TForm1::BoilingPointButtonClick() {
    if (boilingPointDialog_ == nullptr) {
        boilingPointDialog_ = new TBoilingPointDialog(this);
        boilingPointDialog_->StartIn(Units(), altitudes_);
        connect(boilingPointDialog_, &TBoilingPointDialog::AltitudeChanged, this, [this] {
            altitudes_ = boilingPointDialog_->Remembered();
            emit SettingsChanged();
        });
    }
    const std::optional<std::string> chosen = boilingPointDialog_->Choose(Units());
    if (chosen) {
        actions_.UseBoilingTemp(*chosen);
        emit SettingsChanged();
    }
}

void TForm1::MashStepsButtonClick() {
    if (mashStepsDialog_ == nullptr) {
        mashStepsDialog_ = new TMashStepsDialog(actions_, mashSteps_, this);
        connect(mashStepsDialog_, &TMashStepsDialog::SettingsEdited, this, [this] {
            mashSteps_ = mashStepsDialog_->Remembered();
            emit SettingsChanged();
        });
    }
    mashStepsDialog_->TakeLossRate(
        kettlewise::KeptLossRate(Units(), keptDays_[kettlewise::UnitSystemIndex(Units())]));
    mashStepsDialog_->ShowSteps(Units());
}

void TForm1::MashStepsItemClick() {
    MashStepsButtonClick();
}

// Unlike SwitchUnits this emits no SettingsChanged, since loading remembered settings is no change
// by the user.
void TForm1::StartIn(UnitSystem units, const kettlewise::RememberedSettings& remembered) {
    actions_.StartIn(units, remembered);
    ShowUnitLabels(units);
}

void TForm1::SwitchUnits(UnitSystem units) {
    // Goes first: if it throws, the labels stay as they are and SettingsChanged is not emitted.
    actions_.SwitchUnits(units);
    ShowUnitLabels(units);
    emit SettingsChanged();
}

void TForm1::ShowSettingsNotice(const QString& notice) {
    if (settingsNoticeLabel_ == nullptr) {
        if (notice.isEmpty()) {
            return;
        }
        settingsNoticeLabel_ = new QLabel(this);
        settingsNoticeLabel_->setObjectName(QStringLiteral("SettingsNoticeLabel"));
        settingsNoticeLabel_->setTextFormat(Qt::PlainText);
        settingsNoticeLabel_->setWordWrap(true);
    }
    settingsNoticeLabel_->setText(notice);
    settingsNoticeLabel_->setVisible(!notice.isEmpty());
    const int margin = ui_.GroupBox4->x();
    const int noticeWidth = ui_.GroupBox4->width();
    // bottom() is the last pixel row, hence the + 1. With the button's bottom at 300 and a margin
    // of 8 the notice starts at 309; if it is 30 high it ends at 338, and the minimum height
    // becomes 347.
    settingsNoticeLabel_->setGeometry(margin, ui_.ExitButton->geometry().bottom() + 1 + margin,
                                      noticeWidth,
                                      settingsNoticeLabel_->heightForWidth(noticeWidth));
    // Later resizes to the designed sizes keep it in view too.
    setMinimumHeight(notice.isEmpty() ? 0 : settingsNoticeLabel_->geometry().bottom() + 1 + margin);
    // Only ever grows the window: hiding the notice drops the minimum to 0 but keeps the present
    // height.
    resize(width(), std::max(height(), minimumHeight()));
}

void TForm1::ShowUnitLabels(UnitSystem units) {
    // The thickness caption keeps its right edge, so that its colon stays in
    // line with the others'.
    QLabel& caption = *ui_.Label4;
    const int right = caption.geometry().right();
    ShowControlTexts(*this, kettlewise::texts::kForm1Controls, units);
    FitToCaption(caption);
    caption.move(right - caption.width() + 1, caption.y());
    (units == UnitSystem::Metric ? metricUnitsItem_ : usUnitsItem_)->setChecked(true);
    NameUnitsButton(units);
}

void TForm1::NameUnitsButton(UnitSystem units) {
    // The button shows the units in use; it is read as the system they belong to.
    ui_.UnitsButton->setAccessibleName(
        (units == UnitSystem::Metric ? metricUnitsItem_ : usUnitsItem_)->text());
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event also comes when the window loses activation, so isActiveWindow picks out the gain.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activatedBefore_) {
        return;
    }
    // Set before the work: an error box shown by a failing FormActivate takes the activation away
    // and gives it back, which must not start this again.
    activatedBefore_ = true;
    // The window system reports the frame only once the window is on the screen.
    SetOuterSize(kOpeningOuterSize);
    RunHandler([this] { FormActivate(); });
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (hiddenGrowth_ != 0) {
        resize(width(), height() + std::exchange(hiddenGrowth_, 0));
    }
    // Without a window manager nothing activates a new window, and the
    // activation is what fits the window to the screen.
    if (!activatedBefore_) {
        activateWindow();
    }
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Only an empty part of the window: the background or a group box's own area.
    QWidget* const under = childAt(event->pos());
    // A child that ignores the right click passes it up to here, so the click may lie on a label
    // or a button. childAt gives null for the bare background.
    if (under != nullptr && qobject_cast<QGroupBox*>(under) == nullptr) {
        event->ignore();
        return;
    }
    unitsPopupMenu_->popup(event->globalPos());
}

void TForm1::OnFocusChanged(QWidget* old, QWidget* now) {
    // A move to a field to fix is no exit from the field left.
    if (kettlewise::MovingFocusToFix()) {
        return;
    }
    const std::optional<Field> left = FieldLeft(*this, old, now);
    if (const InputHandlers* handlers = left ? HandlersOf(*left) : nullptr) {
        if (!RunHandler([this, exit = handlers->exit] { (this->*exit)(); })) {
            AbandonEntry(*now);
        }
    }
}

void TForm1::SetOuterSize(QSize outer) {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // Takes off what the frame adds: for an outer size of 586 x 349, a frame of 400 x 330 around a
    // client area of 400 x 300 gives 586 x 319.
    resize(outer - frame.size() + client.size());
}

void TForm1::SetOuterHeight(int height) {
    // Passes the present outer width back in, so only the height changes.
    SetOuterSize(QSize(frameGeometry().width(), height));
}

void TForm1::SetOuterWidth(int width) {
    SetOuterSize(QSize(width, frameGeometry().height()));
}
