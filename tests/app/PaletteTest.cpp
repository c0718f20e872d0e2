/*
 * Checks that the program's windows stay readable when the desktop's colours are dark. A test sets
 * a palette on the application and shows the windows, and CheckReadable then works out the text
 * and background colours of each control that shows text and requires enough contrast between
 * them. The colours come from the widgets' palettes and not from painted pixels. The palette
 * belongs to the whole application, so the test object remembers the platform's own and puts it
 * back after each test.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "About.h"
#include "Application.h"
#include "ChildNamed.h"
#include "FaultBoundary.h"
#include "MashMain.h"
#include "ModalProbe.h"

using kettlewise::RunHandler;

namespace {

// The colours of a common dark desktop theme, its tool tips dark as well.
QPalette DarkPalette() {
    const QColor text(0xFC, 0xFC, 0xFC);
    // This constructor takes the button colour first and the window colour second, and derives the
    // other roles from them. The roles that matter here are then set outright.
    QPalette palette(QColor(0x31, 0x36, 0x3B), QColor(0x2A, 0x2E, 0x32));
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::Base, QColor(0x1B, 0x1E, 0x20));
    palette.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3B));
    return palette;
}

// The relative luminance of a colour on the screen, from 0 for black to 1 for white.
double Luminance(const QColor& colour) {
    // Turns a channel from 0 to 1 into linear light, since stored values are not proportional to
    // brightness: 0.5 becomes about 0.21.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, which gives white a luminance of 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// From 1 for equal colours to 21 for black on white; 4.5 is the least for normal text.
double ContrastRatio(const QColor& one, const QColor& other) {
    const double first = Luminance(one);
    const double second = Luminance(other);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. White on black
    // gives (1 + 0.05) / (0 + 0.05) = 21, and the 0.05 also keeps black from dividing by zero.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

struct TextColours {
    QColor text;
    QColor background;
};

// Edit boxes and buttons paint their own face; labels and group boxes show
// whatever the nearest control filling its background paints, at last the window.
TextColours ColoursOf(const QWidget& control) {
    if (qobject_cast<const QLineEdit*>(&control) != nullptr) {
        return {control.palette().color(QPalette::Text), control.palette().color(QPalette::Base)};
    }
    if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
        return {control.palette().color(QPalette::ButtonText),
                control.palette().color(QPalette::Button)};
    }
    const QWidget* filled = &control;
    // The walk starts at the control itself and can't run past the top, because a widget without a
    // parent is a window.
    while (!filled->autoFillBackground() && !filled->isWindow()) {
        filled = filled->parentWidget();
    }
    // The text colour is the control's own, while the background is taken from the widget found,
    // in the role that one paints with.
    return {control.palette().color(QPalette::WindowText),
            filled->palette().color(filled->backgroundRole())};
}

// A label without text is passed over, but buttons, group boxes and edit boxes count even when
// they are empty.
bool ShowsText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return !label->text().isEmpty();
    }
    return qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QGroupBox*>(&control) != nullptr ||
           qobject_cast<const QLineEdit*>(&control) != nullptr;
}

void CheckReadable(const QWidget& window) {
    int checked = 0;
    for (const QWidget* control : window.findChildren<const QWidget*>()) {
        // Asks whether the control would be visible with its window shown, so controls hidden on
        // purpose are skipped.
        if (!control->isVisibleTo(&window) || !ShowsText(*control)) {
            continue;
        }
        const auto [text, background] = ColoursOf(*control);
        const double ratio = ContrastRatio(text, background);
        // A failure returns from this function only, at the first unreadable control; the calling
        // test goes on.
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 in %2: %3 on %4, contrast %5")
                                              .arg(control->objectName(), window.objectName(),
                                                   text.name(), background.name())
                                              .arg(ratio)));
        ++checked;
    }
    // Without this, a window in which no control was found would pass unchecked.
    QVERIFY2(checked > 0, qPrintable(window.objectName() + QStringLiteral(" shows no text")));
}

bool IsLight(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() >
           palette.color(QPalette::WindowText).lightness();
}

// The labels are compared by WindowText and the button by ButtonText, the roles ColoursOf reads
// for them.
bool AboutCaptionsIn(const TAboutBox& box, const QColor& colour) {
    const auto labelIn = [&](const QLabel* label) {
        return label->palette().color(QPalette::WindowText) == colour;
    };
    return labelIn(ChildNamed<QLabel>(box, "Name")) &&
           labelIn(ChildNamed<QLabel>(box, "Version")) &&
           labelIn(ChildNamed<QLabel>(box, "Copyright")) &&
           labelIn(ChildNamed<QLabel>(box, "Comments")) &&
           ChildNamed<kettlewise::GlyphButton>(box, "OKButton")
                   ->palette()
                   .color(QPalette::ButtonText) == colour;
}

}  // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private:
    // Saved before a test changes the palette.
    QPalette platformPalette_;

private slots:
    void initTestCase() {
        platformPalette_ = QApplication::palette();
        // The tests count on a change from light to dark, and the captions are expected to be
        // black at first.
        QVERIFY2(IsLight(platformPalette_), "the platform's palette is expected to be light");
        QVERIFY(!IsLight(DarkPalette()));
    }

    // Qt Test calls this after each test function, even a failed one, so a dark palette can't
    // reach the next.
    void cleanup() { QApplication::setPalette(platformPalette_); }

    void everyTextReadableUnderADarkPalette() {
        QApplication::setPalette(DarkPalette());
        TForm1 form;
        TAboutBox aboutBox;
        form.UseAboutBox(aboutBox);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        CheckReadable(form);

        QCOMPARE(
            WhileModal([&] { aboutBox.ShowModal(); }, [](QWidget& box) { CheckReadable(box); }), 1);
        // The box checked here is the one that comes up when a handler throws.
        QCOMPARE(WhileModal([] { RunHandler([] { throw std::runtime_error("Out of paper"); }); },
                            [](QWidget& box) { CheckReadable(box); }),
                 1);

        // Tool tips keep their pale yellow, and black text on it.
        QToolTip::showText(
            ChildNamed<QPushButton>(form, "CalculateButton")->mapToGlobal(QPoint(0, 0)),
            ChildNamed<QPushButton>(form, "CalculateButton")->toolTip(),
            ChildNamed<QPushButton>(form, "CalculateButton"));
        // Keeps events running until the tip is up or the time is over.
        QTRY_VERIFY(QToolTip::isVisible());
        const auto tips = QApplication::topLevelWidgets();
        // The tip's class is private to Qt, so it is looked up by its class name among the
        // top-level widgets.
        const auto tip = std::find_if(tips.begin(), tips.end(), [](const QWidget* widget) {
            return widget->inherits("QTipLabel") && widget->isVisible();
        });
        QVERIFY(tip != tips.end());
        const QPalette& tipPalette = (*tip)->palette();
        QCOMPARE(tipPalette.color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(tipPalette.color(QPalette::ToolTipText), QColor(Qt::black));
        QToolTip::hideText();
    }

    void aboutCaptionsBlackUnlessThePaletteIsDark() {
        TAboutBox box;
        // The box is still hidden here and was made under the light palette.
        QVERIFY(AboutCaptionsIn(box, Qt::black));
        // Qt hands a change of the desktop's colours to a hidden window when it
        // is shown, and to a shown one soon after.
        QApplication::setPalette(DarkPalette());
        box.show();
        QTRY_VERIFY(AboutCaptionsIn(box, DarkPalette().color(QPalette::WindowText)));
        QApplication::setPalette(platformPalette_);
        // The way back is tested on a box that stays shown, so its captions must follow the change
        // without being shown anew.
        QTRY_VERIFY(AboutCaptionsIn(box, Qt::black));
    }
};

int main(int argc, char** argv) {
    // Widgets need the application object, so it is made first and, as a local variable, destroyed
    // after the test object.
    TApplication application(argc, argv);
    PaletteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PaletteTest.moc"
