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
    // A label of several lines keeps its width; its form gives it the height.
    if (!label.wordWrap()) {
        label.resize(label.sizeHint());
    }
}

}  // namespace kettlewise
