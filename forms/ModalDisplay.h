#pragma once

#include <Qt>

class QDialog;
class QKeyEvent;

namespace kettlewise {

// The frame of a modal box: caption, system menu and close box. No minimise or
// maximise box, since nothing else takes input while the box is shown.
Qt::WindowFlags ModalBoxFrame();

// Shows a dialog modal to the whole application and returns its result; the
// window that was active before (with none, the dialog's owner) is activated
// again afterwards. A minimised
// dialog comes back at once, with that window if it went along.
int ShowModal(QDialog& dialog);

// Return or Enter (without modifiers but the keypad's) on a focused button of
// the dialog clicks it, as Space does; true when it did, and the key is used.
bool ClickFocusedButtonOnReturn(QDialog& dialog, const QKeyEvent& event);

}  // namespace kettlewise
