/*
 * Draws a push button in two steps: the style paints an empty button, then the glyph and the
 * caption go on top at places worked out from the icon size and the button's height.
 */
#include "GlyphButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace kettlewise {

GlyphButton::GlyphButton(QWidget* parent) : QPushButton(parent) {}

QRect GlyphButton::GlyphRect() const {
    const QSize glyph = iconSize();
    return QRect(QPoint(kGlyphMargin, (height() - glyph.height()) / 2), glyph);
}

QRect GlyphButton::CaptionRect() const {
    // right() is the glyph's last pixel: a glyph 16 wide at margin 2 ends at 17, so the caption's
    // area starts at 18.
    return rect().adjusted(GlyphRect().right() + 1, 0, 0, 0);
}

void GlyphButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the bevel and the focus frame; the content is placed here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    QPoint pressShift;
    // The style shifts only content it draws itself, so the shift of a pressed button is added
    // here to both parts.
    if (isDown() || isChecked()) {
        pressShift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, GlyphRect().translated(pressShift), Qt::AlignCenter, mode);
    painter.drawItemText(CaptionRect().translated(pressShift),
                         Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

}  // namespace kettlewise
