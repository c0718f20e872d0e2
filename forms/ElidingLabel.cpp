/*
 * Paints one line of text cut to the label's width and gives its current width as its size hint,
 * so that resizing to the hint changes only the height.
 */
#include "ElidingLabel.h"

#include <QPainter>
#include <QStyle>

namespace kettlewise {

QSize ElidingLabel::sizeHint() const {
    return {width(), QLabel::sizeHint().height()};
}

QSize ElidingLabel::minimumSizeHint() const {
    return sizeHint();
}

bool ElidingLabel::ShowsAllText() const {
    // Text exactly as wide as the area still counts as shown.
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

void ElidingLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace kettlewise
