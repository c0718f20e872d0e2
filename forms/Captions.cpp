/*
 * Supplies the system font at a pixel height and sizes labels to their text.
 */
#include "Captions.h"

#include <QFontDatabase>
#include <QLabel>

namespace kettlewise {

QFont DefaultSansFont(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void FitToCaption(QLabel& label) {
    // The hint follows font and text; set both first.
    label.resize(label.sizeHint());
}

}  // namespace kettlewise
