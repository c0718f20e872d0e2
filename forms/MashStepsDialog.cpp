#include "MashStepsDialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "Captions.h"
#include "ControlTexts.h"
#include "FaultBoundary.h"
#include "ModalDisplay.h"
#include "Texts.h"
#include "ToolTips.h"
#include "TypingFilter.h"

using kettlewise::CalculatorActions;
using kettlewise::CommaEntersAsPoint;
using kettlewise::FieldRole;
using kettlewise::MashStepsField;
using kettlewise::RoleOf;
using kettlewise::RunHandler;
using kettlewise::UnitSystem;

namespace {

// The dialog's width at the design's font.
constexpr int kWidth = 460;

}  // namespace

TMashStepsDialog::TMashStepsDialog(CalculatorActions& calculator,
                                   const kettlewise::RememberedMashStepsSettings& remembered,
                                   QWidget* parent)
    : QDialog(parent, kettlewise::ModalBoxFrame()), calculator_(calculator) {
    ui_.setupUi(this);
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kMashStepsDialogControls,
                                 UnitSystem::Us);
    BindFields(*this);
    // The window's font, scaled with the window.
    setAttribute(Qt::WA_WindowPropagation);
    // Reached by Tab, so that a screen reader reads the water after the last field.
    ui_.TotalWaterLabel->setFocusPolicy(Qt::StrongFocus);
    actions_.StartIn(calculator_.Units(), remembered);
    BindHandlers();
}

TMashStepsDialog::~TMashStepsDialog() {
    // Destroying the controls moves the focus; there is no dialog left to leave.
    disconnect(focusChanges_);
}

void TMashStepsDialog::BindHandlers() {
    for (const MashStepsField field : kettlewise::kFieldsOf<MashStepsField>) {
        if (RoleOf(field) == FieldRole::Result) {
            continue;
        }
        QLineEdit& box = BoxOf(field);
        new kettlewise::TypingFilter(
            box, [this, field](char& key) { RunShowing([&] { BoxKeyPress(field, key); }); });
        connect(&box, &QLineEdit::textEdited, this,
                [this, field] { RunShowing([this, field] { BoxChange(field); }); });
        // Dropped text would go round the key filter.
        box.setAcceptDrops(false);
        if (!box.toolTip().isEmpty()) {
            kettlewise::ShowHintBelow(box);
        }
    }
    connect(ui_.StepsCloseButton, &QPushButton::clicked, this, &QDialog::reject);
    focusChanges_ =
        connect(qApp, &QApplication::focusChanged, this, &TMashStepsDialog::OnFocusChanged);
}

void TMashStepsDialog::ShowSteps(UnitSystem units) {
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kMashStepsDialogControls, units);
    resize(width(), 0);
    RunShowing([&] { actions_.Open(units, calculator_.StepsSide()); });
    FocusField(MashStepsField::RestReadingEditBox1);
    kettlewise::ShowModal(*this);
}

void TMashStepsDialog::RunShowing(const std::function<void()>& handler) {
    RunHandler(handler);
    // A rest without a line takes no room.
    for (const MashStepsField result :
         kettlewise::kFieldsWithRole<MashStepsField, FieldRole::Result>) {
        auto* line = findChild<QLabel*>(QLatin1String(kettlewise::FieldName(result)));
        line->setVisible(!line->text().isEmpty());
    }
    FitToScreen();
}

void TMashStepsDialog::FitToScreen() {
    // As wide as designed, in proportion to the font it is shown in, as tall
    // as its lines need, and no larger than the screen it opens on: the rests
    // scroll there, beside room kept for the scroll bar. A longer line grows
    // it; it never shrinks under the brewer's hands.
    const QWidget& owner = parentWidget() != nullptr ? *parentWidget() : *this;
    const QRect screen = owner.screen()->availableGeometry();
    const int frameWidth = frameGeometry().width() - geometry().width();
    const int frameHeight = frameGeometry().height() - geometry().height();
    const int width = std::min(std::max(kWidth, kettlewise::ScaledToFont(*this, kWidth)),
                               screen.width() - frameWidth);
    const QMargins margins = layout()->contentsMargins();
    const int contentsWidth =
        width - margins.left() - margins.right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QWidget& contents = *ui_.StepsContents;
    contents.setFixedWidth(contentsWidth);
    const int contentsHeight = contents.layout()->totalHeightForWidth(contentsWidth);
    contents.setMinimumHeight(contentsHeight);
    const int wanted = contentsHeight + layout()->spacing() +
                       ui_.StepsCloseButton->sizeHint().height() + margins.top() + margins.bottom();
    resize(width, std::max(height(), std::min(wanted, screen.height() - frameHeight)));
}

void TMashStepsDialog::keyPressEvent(QKeyEvent* event) {
    // Return activates the focused button, as Space does.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMashStepsDialog::BoxKeyPress(MashStepsField field, char& key) {
    // The key filter takes Enter and Escape out of the box: they act here.
    if (key == kettlewise::kEnterKey || key == kettlewise::kEscapeKey) {
        if (key == kettlewise::kEnterKey) {
            focusNextChild();
        } else {
            reject();
        }
        key = '\0';
        return;
    }
    key = RoleOf(field) == FieldRole::Input
              ? CalculatorActions::EnteredKey(key, CommaEntersAsPoint())
              : CalculatorActions::EnteredSettingKey(key, CommaEntersAsPoint());
}

void TMashStepsDialog::BoxChange(MashStepsField field) {
    actions_.FieldEdited(field);
    if (RoleOf(field) == FieldRole::Setting) {
        emit SettingsEdited();
    }
}

void TMashStepsDialog::BoxExit(MashStepsField field) {
    actions_.Recalculate();
    if (field == MashStepsField::RestTempEditBox2) {
        // One value in both places: the calculator's boost follows, and the
        // steps start again from its record.
        calculator_.UseSecondRest(ReadField(MashStepsField::RestTempEditBox2));
        actions_.Open(actions_.Units(), calculator_.StepsSide());
    }
}

void TMashStepsDialog::OnFocusChanged(QWidget* old, QWidget* now) {
    // A move to a field to fix is no exit from the field left.
    if (kettlewise::MovingFocusToFix()) {
        return;
    }
    if (const std::optional<MashStepsField> left = FieldLeft(*this, old, now)) {
        RunShowing([this, field = *left] { BoxExit(field); });
    }
}
