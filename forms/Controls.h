#pragma once

#include <QFont>
#include <QPixmap>

class QDialog;
class QLabel;
class QWidget;

namespace kettlewise {

// Behaviour both windows expect of their controls and dialogs.

// The platform's default sans-serif font at a height in pixels.
QFont DefaultSansFont(int pixelSize, bool bold = false);

// Sizes a label to its caption on one line, keeping its left and top edges.
void FitToCaption(QLabel& label);

// The program's picture: window icon and About box image.
QPixmap ProgramPicture();

// The check mark of an OK button.
QPixmap CheckMarkGlyph();

// The frame of a modal box: caption, system menu and close box. No minimise or
// maximise box, since nothing else takes input while the box is shown.
Qt::WindowFlags ModalBoxFrame();

// Shows a dialog modal to the whole application and returns its result; the
// window that was active before is activated again afterwards. A minimised
// dialog comes back at once, with that window if it went along.
int ShowModal(QDialog& dialog);

// Makes a control show its tool tip just below its left edge, not at the pointer.
void ShowHintBelow(QWidget& control);

}  // namespace kettlewise
