#pragma once

#include <QFont>

class QLabel;

namespace kettlewise {

// The platform's default sans-serif font at a height in pixels.
QFont DefaultSansFont(int pixelSize, bool bold = false);

// Sizes a label to its caption on one line, keeping its left and top edges;
// a label that wraps its words is left as it is.
void FitToCaption(QLabel& label);

}  // namespace kettlewise
