#pragma once

class QWidget;

namespace kettlewise {

// The program's tool tips, all in one place: they appear after the pointer has
// rested 800 ms on a control, in pale yellow, just below the control's left
// edge, stay until a key, a mouse button or the pointer leaving takes them away,
// at once, and every tip waits its full pause.

// Sets the pause and the colours for the whole application; once, at start-up.
void InstallToolTipLook();

// Makes a control show its tool tip below its left edge, not at the pointer.
void ShowHintBelow(QWidget& control);

}  // namespace kettlewise
