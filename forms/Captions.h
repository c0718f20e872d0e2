#pragma once

#include <QFont>

class QLabel;
class QWidget;

namespace kettlewise {

// The pixel height of the font every window and dialog is designed in.
inline constexpr int kDesignFontPixels = 13;

// A length designed at kDesignFontPixels, in proportion to the font `widget` shows.
int ScaledToFont(const QWidget& widget, int designed);

// The platform's default sans-serif font at a height in pixels.
QFont DefaultSansFont(int pixelSize, bool bold = false);

// Sizes a label to its caption on one line, keeping its left and top edges;
// a label that wraps its words is left as it is.
void FitToCaption(QLabel& label);

// Scales the positions and sizes of a designed window's controls by `factor`,
// then fits each one-line caption to the font it now has (a picture keeps its
// box). The
// window's own size and fonts are its caller's.
void ScaleDesignedControls(QWidget& window, double factor);

}  // namespace kettlewise
