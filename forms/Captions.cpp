/*
 * Makes the forms' default font and fits lengths, labels and a window's controls to the font or
 * factor in use.
 */
#include "Captions.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QWidget>

namespace kettlewise {

QFont DefaultSansFont(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int ScaledToFont(const QWidget& widget, int designed) {
    // QFontInfo gives the pixel height of the font really used, even where the font was set in
    // points: 360 designed at 13 pixels becomes 720 at 26.
    return qRound(designed * QFontInfo(widget.font()).pixelSize() / double(kDesignFontPixels));
}

void FitToCaption(QLabel& label) {
    // A label of several lines keeps its width; its form gives it the height.
    if (!label.wordWrap()) {
        label.resize(label.sizeHint());
    }
}

// The new fonts must be set first, since captions are measured here; a second call would scale the
// already scaled geometry again.
void ScaleDesignedControls(QWidget& window, double factor) {
    const auto scaled = [factor](int length) { return qRound(length * factor); };
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isWindow()) {
            continue;
        }
        const QRect designed = control->geometry();
        control->setGeometry(scaled(designed.x()), scaled(designed.y()), scaled(designed.width()),
                             scaled(designed.height()));
        auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && !label->wordWrap() && label->pixmap().isNull()) {
            FitToCaption(*label);
        }
    }
}

}  // namespace kettlewise
