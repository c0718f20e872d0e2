#pragma once

#include <QDialog>
#include <QMetaObject>
#include <functional>
#include <optional>
#include <string>

#include "BoilingPointActions.h"
#include "BoilingPointFields.h"
#include "Units.h"
#include "WidgetFields.h"
#include "ui_BoilingPointDialog.h"

// The Boiling Point dialog: the boiling temperature of water from the
// altitude or the air pressure. Its handlers only translate keys, edits and
// clicks into BoilingPointActions, which read and write the controls through
// FieldAccessOf<BoilingPointField>.
class TBoilingPointDialog : public QDialog,
                            public kettlewise::WidgetFields<kettlewise::BoilingPointField> {
    Q_OBJECT

public:
    explicit TBoilingPointDialog(QWidget* parent = nullptr);
    ~TBoilingPointDialog() override;

    // Calculates in `units` with the altitudes kept for each system.
    void StartIn(kettlewise::UnitSystem units, const kettlewise::RememberedAltitudes& remembered);
    // Shows the dialog modally, opened as BoilingPointActions::Open says, and
    // returns what Use chose for Boiling Temp of Water; nothing when it was
    // closed otherwise.
    std::optional<std::string> Choose(kettlewise::UnitSystem units);
    // The altitudes as the settings keep them.
    kettlewise::RememberedAltitudes Remembered() { return actions_.Remembered(); }

protected:
    // Return and Enter click a focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // The altitude was edited: Remembered() changed.
    void AltitudeChanged();

private:
    void BindHandlers();
    void FieldKeyPress(kettlewise::BoilingPointField field, char& key);
    // Runs a handler through the fault boundary, then shows whether Use can be used.
    void RunShowing(const std::function<void()>& handler);

    // The controls, reached through ui_ only; tests find them by object name.
    Ui::TBoilingPointDialog ui_;
    kettlewise::BoilingPointActions actions_{*this};
    std::optional<std::string> chosen_;
};
