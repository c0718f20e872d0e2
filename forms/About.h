#pragma once

#include <QDialog>

#include "GlyphButton.h"
#include "ui_About.h"

class QLabel;

// The About box: created hidden, shown modally as often as the user asks, the
// same instance every time.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // What ShowModal returns: OK, Enter or Space, or the window's close box.
    static constexpr int kModalResultOk = QDialog::Accepted;
    static constexpr int kModalResultCancel = 2;

    explicit TAboutBox(QWidget* parent = nullptr);

    // Centred on the screen the first time, afterwards where the user left it;
    // the focus starts on OKButton. The first time it is scaled by `scale`,
    // as the window opening it is.
    int ShowModal(double scale = 1);

    // Closing from the window frame; Escape does not close the box.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StyleCaptions(double scale);
    void PaintCaptions();
    void FitCaptions();
    void CentreOnScreen();

    // The controls, reached through ui_ only; tests find them by object name.
    Ui::TAboutBox ui_;
    bool shownBefore_ = false;
};
