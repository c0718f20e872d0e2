#include "TunDialog.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CalculatorActions.h"
#include "Captions.h"
#include "ControlTexts.h"
#include "FaultBoundary.h"
#include "ModalDisplay.h"
#include "Texts.h"
#include "ToolTips.h"
#include "TypingFilter.h"
#include "Utf8QString.h"

using kettlewise::CalculatorActions;
using kettlewise::CommaEntersAsPoint;
using kettlewise::kTunReadings;
using kettlewise::RunHandler;
using kettlewise::ToQString;
using kettlewise::TunField;
using kettlewise::UnitSystem;

namespace {

constexpr int kFontPixels = 13;
constexpr int kWidth = 440;

}  // namespace

TTunDialog::TTunDialog(QWidget* parent) : QDialog(parent, kettlewise::ModalBoxFrame()) {
    ui_.setupUi(this);
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kTunDialogControls, UnitSystem::Us);
    BindFields(*this);
    setFont(kettlewise::DefaultSansFont(kFontPixels));
    // Reached by Tab, so that a screen reader reads the result after the last reading.
    ui_.TunResultLabel->setFocusPolicy(Qt::StrongFocus);
    BindHandlers();
}

TTunDialog::~TTunDialog() {
    // Destroying the controls moves the focus; there is no dialog left to leave.
    disconnect(focusChanges_);
}

void TTunDialog::BindHandlers() {
    for (const TunField field : kTunReadings) {
        QLineEdit& box = BoxOf(field);
        new kettlewise::TypingFilter(
            box, [this](char& key) { RunHandler([&] { ReadingKeyPress(key); }); });
        connect(&box, &QLineEdit::textEdited, this,
                [this] { RunShowing([this] { ReadingChange(); }); });
        // Dropped text would go round the key filter.
        box.setAcceptDrops(false);
        kettlewise::ShowHintBelow(box);
    }
    for (QPushButton* button : {ui_.KeepButton, ui_.UseTunButton}) {
        kettlewise::ShowHintBelow(*button);
    }
    connect(ui_.KeepButton, &QPushButton::clicked, this,
            [this] { RunShowing([this] { KeepButtonClick(); }); });
    connect(ui_.UseTunButton, &QPushButton::clicked, this,
            [this] { RunShowing([this] { UseTunButtonClick(); }); });
    connect(ui_.CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    focusChanges_ = connect(qApp, &QApplication::focusChanged, this, &TTunDialog::OnFocusChanged);
}

std::optional<std::string> TTunDialog::Measure(UnitSystem units, std::string_view keptDays,
                                               std::string_view grainWeight,
                                               std::string_view grainTemp) {
    chosen_.reset();
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kTunDialogControls, units);
    resize(kWidth, 0);
    RunShowing([&] { actions_.Open(units, keptDays, grainWeight, grainTemp); });
    FocusField(TunField::TunGrainWeightEditBox);
    kettlewise::ShowModal(*this);
    return chosen_;
}

void TTunDialog::ReadingKeyPress(char& key) {
    key = CalculatorActions::EnteredKey(key, CommaEntersAsPoint());
}

void TTunDialog::ReadingChange() {
    actions_.ReadingEdited();
}

void TTunDialog::ReadingExit() {
    actions_.Recalculate();
}

void TTunDialog::KeepButtonClick() {
    if (actions_.Keep(QDate::currentDate().toString(Qt::ISODate).toStdString())) {
        emit KeptDaysChanged();
    }
}

void TTunDialog::UseTunButtonClick() {
    chosen_ = actions_.Use();
    if (chosen_) {
        accept();
    }
}

void TTunDialog::TakeKeptDays(std::string_view keptDays) {
    RunShowing([&] { actions_.TakeKeptDays(keptDays); });
}

void TTunDialog::RemoveDayClick(std::size_t index) {
    actions_.Remove(index);
    emit KeptDaysChanged();
}

void TTunDialog::RunShowing(const std::function<void()>& handler) {
    RunHandler(handler);
    ShowKeptDays();
    ui_.KeepButton->setEnabled(actions_.CanKeep());
    ui_.UseTunButton->setEnabled(actions_.CanUse());
    FitToTexts();
}

void TTunDialog::FitToTexts() {
    // A longer sentence or another kept day takes more lines: the dialog grows
    // to show them all, and never shrinks under the brewer's hands.
    layout()->activate();
    const int needed = heightForWidth(width());
    if (needed > height()) {
        resize(width(), needed);
    }
}

void TTunDialog::ShowKeptDays() {
    QLayout& rows = *ui_.KeptDaysList->layout();
    while (QLayoutItem* row = rows.takeAt(0)) {
        // The clicked remove button may be among them: it goes once its click is over.
        QWidget* shown = row->widget();
        shown->hide();
        shown->setParent(nullptr);
        shown->deleteLater();
        delete row;
    }
    QWidget* previous = ui_.CloseButton;
    const auto lines = actions_.KeptDayLines();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        auto* row = new QWidget(ui_.KeptDaysList);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* day = new QLabel(ToQString(lines[index].text), row);
        day->setObjectName(QStringLiteral("KeptDayLabel%1").arg(index));
        day->setTextFormat(Qt::PlainText);
        auto* remove =
            new QPushButton(ToQString(kettlewise::texts::kTunRemoveDay.In(actions_.Units())), row);
        remove->setObjectName(QStringLiteral("RemoveDayButton%1").arg(index));
        remove->setAccessibleName(ToQString(lines[index].removeName));
        remove->setAutoDefault(false);
        connect(remove, &QPushButton::clicked, this,
                [this, index] { RunShowing([this, index] { RemoveDayClick(index); }); });
        rowLayout->addWidget(day, 1);
        rowLayout->addWidget(remove);
        rows.addWidget(row);
        row->show();
        setTabOrder(previous, remove);
        previous = remove;
    }
}

void TTunDialog::OnFocusChanged(QWidget* old, QWidget* now) {
    // Every edit box of the dialog is a reading.
    if (FieldLeft(*this, old, now)) {
        RunShowing([this] { ReadingExit(); });
    }
}
