#pragma once

#include <QLabel>

namespace kettlewise {

// A label of one line and a fixed width, for text that may be longer than the
// line: what does not fit is shown as an ellipsis, while its text, and with it
// the name screen readers read, stays whole. Sizing it to its caption keeps
// its width.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether the whole text is shown.
    bool ShowsAllText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kettlewise
