#include "About.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include "Captions.h"
#include "ControlTexts.h"
#include "GlyphButton.h"
#include "ModalDisplay.h"
#include "Pictures.h"

using kettlewise::CheckMarkGlyph;
using kettlewise::DefaultSansFont;
using kettlewise::FitToCaption;
using kettlewise::ModalBoxFrame;
using kettlewise::ProgramPicture;

namespace {

constexpr int kDialogFontPixels = 13;
constexpr int kCaptionFontPixels = 11;

// The captions are black as designed; on a dark palette black would hardly show,
// so there they take the palette's own text colour.
void PaintCaption(QWidget& control, QPalette::ColorRole text, QPalette::ColorRole background,
                  const QPalette& inherited) {
    const QColor paletteText = inherited.color(text);
    const bool dark = inherited.color(background).lightness() < paletteText.lightness();
    QPalette palette = control.palette();
    palette.setColor(text, dark ? paletteText : QColor(Qt::black));
    control.setPalette(palette);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, ModalBoxFrame()) {
    ui_.setupUi(this);
    kettlewise::ShowControlTexts(*this, kettlewise::texts::kAboutBoxControls,
                                 kettlewise::UnitSystem::Us);
    StyleCaptions(1);
    setFixedSize(size());
    ui_.ProgramIcon->setPixmap(ProgramPicture());
    ui_.OKButton->setIcon(QIcon(CheckMarkGlyph()));
    connect(ui_.OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::StyleCaptions(double scale) {
    setFont(DefaultSansFont(qRound(kDialogFontPixels * scale)));
    const QFont captionFont = DefaultSansFont(qRound(kCaptionFontPixels * scale), true);
    for (QLabel* label : {ui_.Name, ui_.Version, ui_.Copyright, ui_.Comments}) {
        label->setFont(captionFont);
    }
    ui_.OKButton->setFont(captionFont);
    PaintCaptions();
}

void TAboutBox::PaintCaptions() {
    for (QLabel* label : {ui_.Name, ui_.Version, ui_.Copyright, ui_.Comments}) {
        PaintCaption(*label, QPalette::WindowText, QPalette::Window, palette());
    }
    PaintCaption(*ui_.OKButton, QPalette::ButtonText, QPalette::Button, palette());
}

void TAboutBox::changeEvent(QEvent* event) {
    // The desktop's colours may change while the program runs.
    if (event->type() == QEvent::PaletteChange) {
        PaintCaptions();
    }
    QDialog::changeEvent(event);
}

// Measuring the captions loads the bold font, so it waits until the box is
// first needed rather than slowing the program's start.
void TAboutBox::FitCaptions() {
    // One-line captions size themselves; the comment wraps inside its own box.
    for (QLabel* label : {ui_.Name, ui_.Version, ui_.Copyright}) {
        FitToCaption(*label);
    }
}

int TAboutBox::ShowModal(double scale) {
    if (!shownBefore_) {
        StyleCaptions(scale);
        kettlewise::ScaleDesignedControls(*this, scale);
        setFixedSize(size() * scale);
        FitCaptions();
        CentreOnScreen();
        shownBefore_ = true;
    }
    ui_.OKButton->setFocus();
    return kettlewise::ShowModal(*this);
}

void TAboutBox::reject() {
    done(kModalResultCancel);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::CentreOnScreen() {
    // The window system reports this box's frame only once the box is on the
    // screen; until then the frame of the window opening it is the best guess.
    QMargins frame;
    if (const QWidget* opener = QApplication::activeWindow()) {
        frame = opener->windowHandle()->frameMargins();
    }
    const QSize outer = size().grownBy(frame);
    const QPoint outerTopLeft =
        screen()->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), size()));
}
