#include "TunDialog.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>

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
using kettlewise::kLossReadings;
using kettlewise::kTunReadings;
using kettlewise::RunHandler;
using kettlewise::ToQString;
using kettlewise::TunField;
using kettlewise::UnitSystem;

namespace {

// The dialog's width at the design's font, which it takes from the window it
// belongs to.
constexpr int kWidth = 440;
// Kept days shown at once; more scroll.
constexpr int kKeptDaysInView = 4;

}  // namespace

TTunDialog::TTunDialog(QWidget* parent) : QDialog(parent, kettlewise::ModalBoxFrame()) {
    ui_.setupUi(this);
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kTunDialogControls, UnitSystem::Us);
    BindFields(*this);
    // The window's font, scaled with the window.
    setAttribute(Qt::WA_WindowPropagation);
    // Reached by Tab, so that a screen reader reads each result after its last reading.
    ui_.TunResultLabel->setFocusPolicy(Qt::StrongFocus);
    ui_.LossResultLabel->setFocusPolicy(Qt::StrongFocus);
    BindHandlers();
}

// Left to itself, Qt would cut this connection only in the QObject destructor, after actions_ is
// gone and the child controls are deleted.
TTunDialog::~TTunDialog() {
    // Destroying the controls moves the focus; there is no dialog left to leave.
    disconnect(focusChanges_);
}

void TTunDialog::BindHandlers() {
    std::vector<TunField> readings(std::begin(kTunReadings), std::end(kTunReadings));
    readings.insert(readings.end(), std::begin(kLossReadings), std::end(kLossReadings));
    for (const TunField field : readings) {
        QLineEdit& box = BoxOf(field);
        new kettlewise::TypingFilter(
            box, [this, field](char& key) { RunShowing([&] { ReadingKeyPress(field, key); }); });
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
                                               const kettlewise::CalculatorOffer& offer) {
    chosen_.reset();
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kTunDialogControls, units);
    // Rows of another font are built again.
    shownDays_.reset();
    resize(ScaledToFont(*this, kWidth), 0);
    RunShowing([&] { actions_.Open(units, keptDays, offer); });
    FocusField(TunField::TunGrainWeightEditBox);
    kettlewise::ShowModal(*this);
    return chosen_;
}

void TTunDialog::ReadingKeyPress(TunField reading, char& key) {
    if (key == kettlewise::kEscapeKey) {
        reject();
    } else if (key == kettlewise::kEnterKey) {
        actions_.ReadingEntered(reading);
    }
    key = CalculatorActions::EnteredKey(key, CommaEntersAsPoint());
}

void TTunDialog::keyPressEvent(QKeyEvent* event) {
    if (!kettlewise::ClickFocusedButtonOnReturn(*this, *event)) {
        QDialog::keyPressEvent(event);
    }
}

void TTunDialog::ReadingChange() {
    actions_.ReadingEdited();
}

void TTunDialog::ReadingExit() {
    actions_.Recalculate();
}

// The signal goes out before RunShowing redraws the rows, so a directly connected slot should read
// KeptDaysText(), not the controls.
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

// FitToTexts comes last because it measures the rows that ShowKeptDays has just built.
void TTunDialog::RunShowing(const std::function<void()>& handler) {
    RunHandler(handler);
    ShowKeptDays();
    ui_.KeepButton->setEnabled(actions_.CanKeep());
    ui_.UseTunButton->setEnabled(actions_.CanUse());
    FitToTexts();
}

void TTunDialog::FitToTexts() {
    // A longer sentence or another kept day takes more lines: the dialog grows
    // to show them all, as far as the screen has room (beyond that its body
    // scrolls), and never shrinks under the brewer's hands but to fit the screen.
    // The body lays itself out apart from the dialog: both at once, so that
    // what is measured is what is shown.
    // The group boxes' layouts ask their parents by posted events: those go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    ui_.TunDialogBody->layout()->activate();
    const QMargins margins = layout()->contentsMargins();
    const int bodyWidth = width() - margins.left() - margins.right();
    const int body = ui_.TunDialogBody->heightForWidth(bodyWidth);
    const int needed = margins.top() + layout()->spacing() +
                       ui_.ButtonsLayout->sizeHint().height() + margins.bottom() +
                       (body > 0 ? body : ui_.TunDialogBody->sizeHint().height());
    const QWidget& opener = parentWidget() != nullptr ? *parentWidget()->window() : *this;
    // Until the dialog is first shown its frame is unknown: the opener's is the best guess.
    const QWindow* framed =
        (isVisible() ? static_cast<const QWidget&>(*this) : opener).windowHandle();
    const QMargins frame = framed != nullptr ? framed->frameMargins() : QMargins();
    const int room = opener.screen()->availableGeometry().height() - frame.top() - frame.bottom();
    const int wanted = std::min(std::max(needed, height()), room);
    if (wanted != height()) {
        resize(width(), wanted);
        layout()->activate();
        ui_.TunDialogBody->layout()->activate();
    }
}

void TTunDialog::ShowKeptDays() {
    const auto lines = actions_.KeptDayLines();
    std::vector<std::string> days;
    for (const auto& line : lines) {
        days.push_back(line.text);
    }
    if (shownDays_ == days) {
        return;
    }
    shownDays_ = days;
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
    BoundKeptDaysList();
}

void TTunDialog::BoundKeptDaysList() {
    QLayout& rows = *ui_.KeptDaysList->layout();
    const int count = rows.count();
    ui_.KeptDaysScroll->setVisible(count > 0);
    if (count == 0) {
        return;
    }
    const int inView = std::min(count, kKeptDaysInView);
    const int rowHeight = rows.itemAt(0)->widget()->sizeHint().height();
    ui_.KeptDaysScroll->setFixedHeight(inView * rowHeight + (inView - 1) * rows.spacing());
}

void TTunDialog::OnFocusChanged(QWidget* old, QWidget* now) {
    // Every edit box of the dialog is a reading.
    if (FieldLeft(*this, old, now)) {
        RunShowing([this] { ReadingExit(); });
    }
    // A control reached by keyboard comes into view, wherever the focus came from.
    for (QScrollArea* scroll : {ui_.KeptDaysScroll, ui_.TunDialogScroll}) {
        if (now != nullptr && scroll->widget()->isAncestorOf(now)) {
            scroll->ensureWidgetVisible(now);
        }
    }
}
