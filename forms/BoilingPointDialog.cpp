#include "BoilingPointDialog.h"

#include <QKeyEvent>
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

using kettlewise::BoilingPointField;
using kettlewise::CalculatorActions;
using kettlewise::CommaEntersAsPoint;
using kettlewise::UnitSystem;

namespace {

// The dialog's width at the design's font, which it takes from the window it
// belongs to.
constexpr int kWidth = 360;

}  // namespace

TBoilingPointDialog::TBoilingPointDialog(QWidget* parent)
    : QDialog(parent, kettlewise::ModalBoxFrame()) {
    ui_.setupUi(this);
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kBoilingPointDialogControls,
                                 UnitSystem::Us);
    BindFields(*this);
    // The window's font, scaled with the window.
    setAttribute(Qt::WA_WindowPropagation);
    // Reached by Tab, so that a screen reader reads the result after the readings.
    ui_.BoilingPointResultLabel->setFocusPolicy(Qt::StrongFocus);
    BindHandlers();
}

TBoilingPointDialog::~TBoilingPointDialog() = default;

void TBoilingPointDialog::BindHandlers() {
    for (const BoilingPointField field :
         {BoilingPointField::AltitudeEditBox, BoilingPointField::AirPressureEditBox}) {
        QLineEdit& box = BoxOf(field);
        new kettlewise::TypingFilter(
            box, [this, field](char& key) { RunShowing([&] { FieldKeyPress(field, key); }); });
        connect(&box, &QLineEdit::textEdited, this, [this, field] {
            RunShowing([this] { actions_.Recalculate(); });
            if (field == BoilingPointField::AltitudeEditBox) {
                emit AltitudeChanged();
            }
        });
        // Dropped text would go round the key filter.
        box.setAcceptDrops(false);
        kettlewise::ShowHintBelow(box);
    }
    kettlewise::ShowHintBelow(*ui_.UseBoilingPointButton);
    connect(ui_.UseBoilingPointButton, &QPushButton::clicked, this, [this] {
        RunShowing([this] { chosen_ = actions_.Use(); });
        if (chosen_) {
            accept();
        }
    });
    connect(ui_.BoilingCloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TBoilingPointDialog::StartIn(UnitSystem units,
                                  const kettlewise::RememberedAltitudes& remembered) {
    RunShowing([&] { actions_.StartIn(units, remembered); });
}

std::optional<std::string> TBoilingPointDialog::Choose(UnitSystem units) {
    chosen_.reset();
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kBoilingPointDialogControls, units);
    resize(kettlewise::ScaledToFont(*this, kWidth), 0);
    RunShowing([&] { actions_.Open(units); });
    FocusField(BoilingPointField::AltitudeEditBox);
    kettlewise::ShowModal(*this);
    return chosen_;
}

void TBoilingPointDialog::FieldKeyPress(BoilingPointField field, char& key) {
    if (key == kettlewise::kEscapeKey) {
        reject();
    } else if (key == kettlewise::kEnterKey && field == BoilingPointField::AltitudeEditBox) {
        FocusField(BoilingPointField::AirPressureEditBox);
    } else if (key == kettlewise::kEnterKey) {
        FocusField(BoilingPointField::BoilingPointResultLabel);
    }
    // The altitude is a setting, typed as any other: a sign for below sea level.
    key = field == BoilingPointField::AltitudeEditBox
              ? CalculatorActions::EnteredSettingKey(key, CommaEntersAsPoint())
              : CalculatorActions::EnteredKey(key, CommaEntersAsPoint());
}

void TBoilingPointDialog::keyPressEvent(QKeyEvent* event) {
    if (!kettlewise::ClickFocusedButtonOnReturn(*this, *event)) {
        QDialog::keyPressEvent(event);
    }
}

void TBoilingPointDialog::RunShowing(const std::function<void()>& handler) {
    kettlewise::RunHandler(handler);
    ui_.UseBoilingPointButton->setEnabled(actions_.CanUse());
    // A longer line takes more lines: the dialog grows to show them, never
    // shrinking under the brewer's hands.
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height()) {
        resize(width(), needed);
    }
}
