/*
 * Drives the About box through Qt Test: its layout against the design, the drawing of its OK
 * button, the ways to dismiss it, and the state in which it leaves the calculator. Every test
 * function starts with a new calculator window and a new box, linked through UseAboutBox.
 * ShowModal blocks while the box is open, so the tests that open it hand WhileModal two functions,
 * one that opens the box and one that works on it meanwhile, and require 1 as the result. Layout
 * rows come from a data function and are checked by a shared helper.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "About.h"
#include "ChildNamed.h"
#include "DesignTable.h"
#include "MashMain.h"
#include "ModalProbe.h"
#include "Pictures.h"

using kettlewise::CheckMarkGlyph;
using kettlewise::GlyphButton;

namespace {

// The ways that close the box. Escape is missing because escapeLeavesItOpen requires that it does
// not.
enum class Dismiss { ClickOk, Enter, Space, CloseBox };

// How a control's size follows from the design: kept, fitted to the caption on
// one line, or kept with the caption wrapped inside.
enum class Sizing { Design, FitsCaption, WrapsInside };

// A caption is 11 pixels high, bold and black. The caller names the colour role because a button
// paints its text with ButtonText and a label with WindowText.
bool HasCaptionFont(const QWidget& control, QPalette::ColorRole textRole) {
    return control.font().pixelSize() == 11 && control.font().bold() &&
           control.palette().color(textRole) == QColor(Qt::black);
}

// The columns of a rendered control that hold a pixel the predicate picks, as
// [first, last]; an empty range if none does.
template <typename Picks>
std::pair<int, int> InkColumns(const QImage& image, Picks picks) {
    // Starting with first past the right edge and last before the left one lets min and max work
    // without a special case. A 20-pixel-wide image with no match gives [20, -1], so left <= right
    // tells whether anything was found.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (picks(image.pixel(x, y), x)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

}  // namespace

// The data tables carry these enums as columns, which QFETCH looks up by metatype. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Dismiss)
Q_DECLARE_METATYPE(Sizing)

class AboutTest : public QObject {
    Q_OBJECT

private:
    // Declared before the box and therefore destroyed after it, the same order that cleanup
    // follows.
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TAboutBox> aboutBox_;

    // Reads the current data row, so it can run only within a test function whose data has these
    // columns. The box must be open by then, since the captions get their fitted size on first
    // showing.
    void CheckControlAsDesigned() {
        QFETCH(QRect, geometry);
        QFETCH(Sizing, sizing);
        QFETCH(QString, caption);
        QFETCH(bool, captionFont);
        QWidget* widget = nullptr;
        FindPlacedAsDesigned(*aboutBox_, widget);
        // A failed check inside the helper returns from the helper alone. The failure has to be
        // asked for here, before a widget that may still be null is used.
        if (QTest::currentTestFailed()) {
            return;
        }
        // Null for the panel and the button. The WrapsInside branch relies on it, so a row with
        // that sizing has to name a QLabel.
        const auto* label = qobject_cast<const QLabel*>(widget);
        switch (sizing) {
            case Sizing::Design:
                QCOMPARE(widget->size(), geometry.size());
                break;
            case Sizing::FitsCaption:
                QCOMPARE(widget->size(), widget->sizeHint());
                // right() is the last column the label covers, left + width - 1, so it must stay
                // below the parent's width for the caption to be seen whole.
                QVERIFY(widget->geometry().right() < widget->parentWidget()->width());
                break;
            case Sizing::WrapsInside:
                QCOMPARE(widget->size(), geometry.size());
                QVERIFY(label->wordWrap());
                // The wrapped text may need less height than the design gives it, but with more
                // its last line would be cut off.
                QVERIFY(label->heightForWidth(geometry.width()) <= geometry.height());
                break;
        }
        const auto* button = qobject_cast<const QPushButton*>(widget);
        const QString shown = button != nullptr  ? button->text()
                              : label != nullptr ? label->text()
                                                 : QString();
        // Null and empty differ here: a null caption asks for some text, whatever it is, and an
        // empty one for none. The panel is neither button nor label, so its shown text is null,
        // which QString compares as equal to the empty caption in its row.
        if (caption.isNull()) {
            QVERIFY(!shown.isEmpty());
        } else {
            QCOMPARE(shown, caption);
        }
        const QPalette::ColorRole textRole =
            button != nullptr ? QPalette::ButtonText : QPalette::WindowText;
        QCOMPARE(HasCaptionFont(*widget, textRole), captionFont);
    }

private slots:
    // Qt Test calls this before each test function and, with data, before each row, so no size,
    // position or modal result carries over.
    void init() {
        form_ = std::make_unique<TForm1>();
        aboutBox_ = std::make_unique<TAboutBox>();
        form_->UseAboutBox(*aboutBox_);
        form_->show();
        form_->activateWindow();
        // Focus and activation are checked later, and both need an active window. If this fails,
        // Qt Test does not run the test function.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        aboutBox_.reset();
        form_.reset();
    }

    void createdHidden() {
        QVERIFY(!aboutBox_->isVisible());
        QVERIFY(!ChildNamed<QLabel>(*aboutBox_, "ProgramIcon")->pixmap().isNull());
        QVERIFY(!ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton")->icon().isNull());
    }

    void dialogAsDesigned() {
        QCOMPARE(aboutBox_->objectName(), QStringLiteral("AboutBox"));
        QCOMPARE(aboutBox_->windowTitle(), QStringLiteral("About"));
        QCOMPARE(aboutBox_->size(), QSize(346, 181));
        // Equal limits are what keep the user from resizing the box.
        QCOMPARE(aboutBox_->minimumSize(), aboutBox_->maximumSize());
        const Qt::WindowFlags flags = aboutBox_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(aboutBox_->font().pixelSize(), 13);
        QVERIFY(ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton")->isDefault());
    }

    // Values are streamed in the order of the columns, so AddDesignColumns must come first: it
    // takes the object name, class, parent and rectangle that open each row.
    void controlsAsDesigned_data() {
        AddDesignColumns();
        QTest::addColumn<Sizing>("sizing");
        QTest::addColumn<QString>("caption");  // null: a text of our own
        QTest::addColumn<bool>("captionFont");
        // Default-constructed and so null, unlike the empty literals in the rows of controls that
        // show no text.
        const QString ours;
        QTest::newRow("Panel1") << "Panel1"
                                << "QFrame"
                                << "AboutBox" << QRect(8, 8, 329, 129) << Sizing::Design << ""
                                << false;
        QTest::newRow("ProgramIcon")
            << "ProgramIcon"
            << "QLabel"
            << "Panel1" << QRect(8, 8, 65, 57) << Sizing::Design << "" << false;
        QTest::newRow("Name") << "Name"
                              << "QLabel"
                              << "Panel1" << QRect(88, 16, 216, 13) << Sizing::FitsCaption
                              << "Kettlewise" << true;
        QTest::newRow("Version") << "Version"
                                 << "QLabel"
                                 << "Panel1" << QRect(88, 40, 48, 13) << Sizing::FitsCaption
                                 << "7/20/97" << true;
        QTest::newRow("Copyright")
            << "Copyright"
            << "QLabel"
            << "Panel1" << QRect(8, 80, 114, 13) << Sizing::FitsCaption << ours << true;
        // The only caption that wraps: its 26 pixels of height are twice the 13 of the one-line
        // labels.
        QTest::newRow("Comments") << "Comments"
                                  << "QLabel"
                                  << "Panel1" << QRect(8, 96, 305, 26) << Sizing::WrapsInside
                                  << ours << true;
        QTest::newRow("OKButton") << "OKButton"
                                  << "kettlewise::GlyphButton"
                                  << "AboutBox" << QRect(143, 146, 77, 27) << Sizing::Design << "OK"
                                  << true;
    }

    void controlsAsDesigned() {
        // The captions are fitted when the box is first shown.
        QCOMPARE(WhileModal([&] { aboutBox_->ShowModal(); },
                            [&](QWidget&) { CheckControlAsDesigned(); }),
                 1);
    }

    // Finds glyph and caption by colour in a picture of the button. The glyph's own image tells
    // where its ink starts, and the colour of a pixel in that column finds it again in the button.
    void okGlyphAtTheMarginCaptionCentredRightOfIt() {
        const QImage glyph = CheckMarkGlyph().toImage();
        // Only fully opaque pixels count, because a translucent one takes on some of the button's
        // background and would not be found again by its colour.
        const auto [glyphInkLeft, glyphInkRight] =
            InkColumns(glyph, [](QRgb pixel, int) { return qAlpha(pixel) == 255; });
        const QRgb glyphColour = glyph.pixel(glyphInkLeft, [&] {
            for (int y = 0; y < glyph.height(); ++y) {
                if (qAlpha(glyph.pixel(glyphInkLeft, y)) == 255) {
                    return y;
                }
            }
            return 0;
        }());
        GlyphButton& ok = *ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton");
        QCOMPARE(ok.iconSize(), glyph.size());
        const QImage shown = ok.grab().toImage();
        // RGB_MASK drops the alpha byte, so only the colours themselves are compared.
        const auto [shownGlyphLeft, shownGlyphRight] = InkColumns(
            shown, [&](QRgb pixel, int) { return (pixel & RGB_MASK) == (glyphColour & RGB_MASK); });
        QCOMPARE(shownGlyphLeft, GlyphButton::kGlyphMargin + glyphInkLeft);
        // This is an upper bound and not an equality, because the search knows the colour of one
        // pixel and the glyph's last columns may have another.
        QVERIFY(shownGlyphRight <= GlyphButton::kGlyphMargin + glyphInkRight);

        // The caption is black; the frame and the glyph are not that dark.
        const int glyphEnd = GlyphButton::kGlyphMargin + glyph.width();
        const auto [captionLeft, captionRight] = InkColumns(
            shown, [&](QRgb pixel, int x) { return x >= glyphEnd && qGray(pixel) < 64; });
        QVERIFY(captionLeft <= captionRight);
        // captionRight is the last inked column, not the one after it, hence the added 1: ink in
        // columns 40 to 59 is centred at 50.
        const double captionCentre = (captionLeft + captionRight + 1) / 2.0;
        const double spaceCentre = (glyphEnd + ok.width()) / 2.0;
        QVERIFY2(std::abs(captionCentre - spaceCentre) <= 1.5,
                 qPrintable(QStringLiteral("caption centred at %1, space at %2")
                                .arg(captionCentre)
                                .arg(spaceCentre)));
    }

    void aboutButtonShowsItModallyWithFocusOnOk() {
        // This text is the witness for the click on ResetButton below: if the click got through,
        // the field would not be sure to read 152 any more.
        ChildNamed<QLineEdit>(*form_, "FirstRestEditBox")->setText(QStringLiteral("152"));
        ChildNamed<QPushButton>(*form_, "Button1")->setFocus();
        const int shown = WhileModal(
            [&] { QTest::keyClick(ChildNamed<QPushButton>(*form_, "Button1"), Qt::Key_Space); },
            [&](QWidget& box) {
                // The button must open the very box passed to UseAboutBox, not another one like
                // it.
                QCOMPARE(&box, aboutBox_.get());
                QCOMPARE(box.windowModality(), Qt::ApplicationModal);
                QCOMPARE(QApplication::focusWidget(),
                         ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton"));
                // The calculator takes no input meanwhile: a
                // click through the window system is blocked.
                QTest::mouseClick(
                    form_->windowHandle(), Qt::LeftButton, {},
                    ChildNamed<QPushButton>(*form_, "ResetButton")->geometry().center());
                QCOMPARE(TextOf(*form_, "FirstRestEditBox"), "152");
            });
        QCOMPARE(shown, 1);
        QVERIFY(!aboutBox_->isVisible());
    }

    // Pairs each way of closing with the value ShowModal must return: the button and both keys
    // count as OK, the close box as cancel.
    void dismissal_data() {
        QTest::addColumn<Dismiss>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << Dismiss::ClickOk << TAboutBox::kModalResultOk;
        QTest::newRow("Enter") << Dismiss::Enter << TAboutBox::kModalResultOk;
        QTest::newRow("Space") << Dismiss::Space << TAboutBox::kModalResultOk;
        QTest::newRow("close box") << Dismiss::CloseBox << TAboutBox::kModalResultCancel;
    }

    void dismissal() {
        QFETCH(Dismiss, how);
        QFETCH(int, result);
        int returned = -1;
        const int shown = WhileModal(
            [&] { returned = aboutBox_->ShowModal(); },
            [&](QWidget& box) {
                switch (how) {
                    case Dismiss::ClickOk:
                        QTest::mouseClick(
                            ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton"),
                            Qt::LeftButton);
                        break;
                    case Dismiss::Enter:
                        // Sent to the box and not to the button, so Enter has to work for the
                        // dialog as a whole. Space goes to the button itself.
                        QTest::keyClick(&box, Qt::Key_Return);
                        break;
                    case Dismiss::Space:
                        QTest::keyClick(ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton"),
                                        Qt::Key_Space);
                        break;
                    case Dismiss::CloseBox:
                        box.close();
                        break;
                }
                // Asked while the modal call is still being watched: the box has to hide as part
                // of the dismissal itself.
                QVERIFY(!box.isVisible());
            });
        QCOMPARE(shown, 1);
        QCOMPARE(returned, result);
    }

    // Qt dialogs close on Escape by default, but this box must stay open and modal. The click on
    // OK then ends it, and the OK result shows that Escape left no other result behind.
    void escapeLeavesItOpen() {
        int returned = -1;
        const int shown = WhileModal(
            [&] { returned = aboutBox_->ShowModal(); },
            [&](QWidget& box) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QVERIFY(box.isVisible());
                QCOMPARE(QApplication::activeModalWidget(), &box);
                QTest::mouseClick(ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton"),
                                  Qt::LeftButton);
            });
        QCOMPARE(shown, 1);
        QCOMPARE(returned, TAboutBox::kModalResultOk);
    }

    void closingReturnsToTheCalculatorAsItWas() {
        // A size other than the initial one, so that falling back to the initial size would be
        // noticed.
        form_->resize(form_->size() + QSize(40, 30));
        const QSize resized = form_->size();
        ChildNamed<QPushButton>(*form_, "Button1")->setFocus();
        QCOMPARE(1, WhileModal(
                        [&] {
                            QTest::mouseClick(ChildNamed<QPushButton>(*form_, "Button1"),
                                              Qt::LeftButton);
                        },
                        [&](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }));
        // The window system returns activation and focus in its own time, so both are polled
        // instead of being checked once.
        QTRY_VERIFY(form_->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), ChildNamed<QPushButton>(*form_, "Button1"));
        QCOMPARE(form_->size(), resized);
    }

    void minimisedItComesBackAtOnce() {
        QCOMPARE(1, WhileModal([&] { aboutBox_->ShowModal(); },
                               [&](QWidget& box) {
                                   ExpectBackAfterMinimising(box, *form_);
                                   QTest::keyClick(&box, Qt::Key_Return);
                               }));
        QTRY_VERIFY(form_->isActiveWindow());
        QVERIFY(!form_->isMinimized());
    }

    // Shows the same box twice: the first time it must be centred on the screen, the second time
    // at the place it was moved to. The position thus has to survive closing.
    void centredFirstThenWhereTheUserLeftIt() {
        const QPoint moved(100, 120);
        QCOMPARE(
            1,
            WhileModal(
                [&] { aboutBox_->ShowModal(); },
                [&](QWidget& box) {
                    // frameGeometry includes the title bar and borders, so it is the whole window
                    // that has to be centred.
                    const QPoint offCentre =
                        box.frameGeometry().center() - box.screen()->geometry().center();
                    // The frame is guessed from the calculator's before the box is shown.
                    QVERIFY2(
                        std::abs(offCentre.x()) <= 4 && std::abs(offCentre.y()) <= 4,
                        qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
                    box.move(moved);
                    // A move may take effect only after the window system has answered, so the new
                    // position is awaited before the box closes.
                    QTRY_COMPARE(box.pos(), moved);
                }));
        QCOMPARE(1, WhileModal([&] { aboutBox_->ShowModal(); },
                               [&](QWidget& box) {
                                   QTRY_COMPARE(box.pos(), moved);
                                   QCOMPARE(
                                       QApplication::focusWidget(),
                                       ChildNamed<kettlewise::GlyphButton>(*aboutBox_, "OKButton"));
                               }));
    }
};

// Creates the application object and runs the private slots as tests. The moc output is included
// below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
