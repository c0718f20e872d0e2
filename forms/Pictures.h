#pragma once

#include <QPixmap>

namespace kettlewise {

// The program's picture: window icon and About box image.
QPixmap ProgramPicture();

// The check mark of an OK button.
QPixmap CheckMarkGlyph();

}  // namespace kettlewise
