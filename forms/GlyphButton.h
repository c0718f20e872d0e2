#pragma once

#include <QPushButton>

namespace kettlewise {

// A push button with a glyph a fixed margin from its left edge and the caption
// centred in the space to the right of the glyph, rather than the two centred
// together as Qt lays them out.
class GlyphButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int kGlyphMargin = 2;

    explicit GlyphButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the glyph and the caption go before a press shifts them.
    QRect GlyphRect() const;
    QRect CaptionRect() const;
};

}  // namespace kettlewise
