/*
 * Takes the program through its languages one at a time and checks that the captions of the
 * calculator window, its dialogs and the About box fit where they are drawn. Each test sets the
 * language, builds the window, brings it to a state that shows long texts and hands it to
 * CaptionProblems(), which returns one line of text per misfit; an empty list passes. A dialog has
 * to be measured while it is open, so that work runs in a callback that hands its findings back
 * through a captured list. The language outlives the windows, so it is set before they are built
 * and put back after each run.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <string>

#include "About.h"
#include "ExampleInWindow.h"
#include "HeatLoss.h"
#include "Language.h"
#include "MashMain.h"
#include "ModalProbe.h"
#include "TunExamples.h"

using kettlewise::BrewingExample;
using kettlewise::LossReadingTexts;
using kettlewise::UnitSystem;

namespace {

// A widget without an object name is reported by its class, so a message still says what failed,
// as in "QLabel is cut: ...".
QString Named(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

// Where a child may draw inside its parent: a group box's contents below its
// title and inside its frame, any other widget's whole rectangle.
QRect RoomIn(const QWidget& parent) {
    // The style is asked for the contents rectangle because title height and frame width vary with
    // style and font. initFrom() fills in only general widget state, so the title and the parts in
    // use are set by hand. The result is in the group's own coordinates, the same ones its
    // children's geometry() uses.
    if (const auto* group = qobject_cast<const QGroupBox*>(&parent)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                              QStyle::SC_GroupBoxContents, group);
    }
    return parent.rect();
}

// Each way a caption can fail to fit: cut at its control's edge, running out of
// its group box or the window, or lying over another control.
QStringList CaptionProblems(const QWidget& window) {
    // The window must be on show before this is called: labels and buttons that are not visible
    // are skipped, so a hidden window would hardly be checked at all. Group box titles are checked
    // whether visible or not.
    QStringList problems;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        const QWidget& parent = *label->parentWidget();
        // A wrapped label has its width fixed and grows downwards, so its height decides: text
        // needing 48 pixels in a label 40 high is cut. A label on one line is judged by width, and
        // an exact fit passes.
        const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                           : label->width() < label->sizeHint().width();
        if (cut) {
            problems << Named(*label) + " is cut: " + label->text();
        }
        // The label's whole rectangle is tested, not just its text, so a label laid out too wide
        // is reported even when its words would fit.
        if (!RoomIn(parent).contains(label->geometry())) {
            problems << Named(*label) + " runs out of " + Named(parent) + ": " + label->text();
        }
        // Only siblings are compared, since their geometries share one coordinate system. Controls
        // that merely touch do not intersect: a label at x 0 and 50 wide ends at pixel 49, clear
        // of a box starting at 50. Two captions lying over each other are reported twice, once
        // from each side.
        for (const QWidget* other : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label && other->isVisible() &&
                other->geometry().intersects(label->geometry())) {
                problems << Named(*label) + " lies over " + Named(*other) + ": " + label->text();
            }
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // The margin counts once and the frame once per side. With text 60 wide, a margin of 6 and
        // a frame of 2, the button needs 70 pixels: 70 passes and 69 is reported.
        const int needed =
            button->fontMetrics().horizontalAdvance(button->text()) + margin + 2 * frame;
        if (button->isVisible() && !button->text().isEmpty() && needed > button->width()) {
            problems << Named(*button) + " is cut: " + button->text();
        }
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // A style may shorten the title's rectangle or let it run past the box, so both its width
        // and its place are tested. For a rectangle 80 wide, a text of 81 passes and one of 82 is
        // reported.
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        // The style rounds a scaled font's advance to whole pixels its own way:
        // one pixel more is the same text.
        if (group->fontMetrics().horizontalAdvance(group->title()) > title.width() + 1 ||
            !group->rect().contains(title)) {
            problems << Named(*group) + "'s title is cut: " + group->title();
        }
    }
    return problems;
}

// StartIn() comes first so that the inputs are filled in under the example's own units. click()
// runs the button's handlers before it returns, so the captions can be measured straight
// afterwards.
void Calculate(TForm1& window, const BrewingExample& example) {
    window.StartIn(example.units, kettlewise::DefaultRememberedSettings());
    FillInputs(window, example);
    window.findChild<QPushButton*>(QStringLiteral("CalculateButton"))->click();
}

}  // namespace

// Every caption of every language fits its control as the window shows it on
// this screen: at the design size on a small one, larger on a large one.
class TranslationFitTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each data row, failed ones included, so a row's language does not
    // carry over into what runs next.
    void cleanup() { kettlewise::UseLanguage("en"); }

    // Shared by the _data slots below, which QtTest pairs with their tests by name, so a new
    // language code reaches all of them. The code is copied into a std::string because newRow()
    // needs a terminated string, which a string_view does not promise.
    void languages_data() {
        QTest::addColumn<QString>("code");
        for (const std::string_view code : kettlewise::LanguageCodes()) {
            const std::string name(code);
            QTest::newRow(name.c_str()) << QString::fromStdString(name);
        }
    }

    void calculatorCaptionsFit_data() { languages_data(); }

    void calculatorCaptionsFit() {
        QFETCH(QString, code);
        QVERIFY(kettlewise::UseLanguage(code.toStdString()));
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // This first pass covers the window as it opens, before any result is shown.
        QStringList problems = CaptionProblems(window);
        // The sentences too, the longest texts the window shows.
        for (const BrewingExample& example :
             {kettlewise::kWorkedExample, kettlewise::kMetricWorkedExample}) {
            Calculate(window, example);
            problems << CaptionProblems(window);
        }
        // The same window is measured three times, so a caption that never fits would otherwise be
        // listed three times.
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // With a brew day measured and kept: its result, spread and kept-day lines shown.
    void tunDialogCaptionsFit_data() { languages_data(); }

    void tunDialogCaptionsFit() {
        QFETCH(QString, code);
        QVERIFY(kettlewise::UseLanguage(code.toStdString()));
        for (const kettlewise::TunExample* example :
             {&kettlewise::kUsTunExample, &kettlewise::kMetricTunExample}) {
            TForm1 window;
            window.StartIn(example->units, kettlewise::DefaultRememberedSettings());
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QStringList problems;
            // The findings leave the callback through `problems`, which is new for each example. A
            // failed check returns from the test, so the second example is then not tried in that
            // language.
            const int shown = WhileModal(
                [&] {
                    window.findChild<QPushButton*>(QStringLiteral("MeasureTunButton"))->click();
                },
                [&](QWidget& dialog) {
                    for (const kettlewise::TunField reading : kettlewise::kTunReadings) {
                        const std::string_view text =
                            example->readings[kettlewise::FieldIndex(reading)];
                        auto* box = dialog.findChild<QLineEdit*>(
                            QString::fromLatin1(kettlewise::FieldName(reading)));
                        // Taking the focus for each box makes the previous one lose it, as when a
                        // user moves through the form.
                        box->setFocus();
                        box->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
                    }
                    // A rest's cooling too, for the loss's sentence and the kept day's line.
                    const LossReadingTexts loss = example->units == UnitSystem::Us
                                                      ? LossReadingTexts{"152", "149", "60", "68"}
                                                      : LossReadingTexts{"66", "64.5", "60", "20"};
                    for (const kettlewise::TunField reading : kettlewise::kLossReadings) {
                        const std::string& text = loss[kettlewise::LossReadingIndex(reading)];
                        auto* box = dialog.findChild<QLineEdit*>(
                            QString::fromLatin1(kettlewise::FieldName(reading)));
                        box->setFocus();
                        box->setText(QString::fromStdString(text));
                    }
                    // click() does not move the focus, so without this Tab the last box would
                    // still hold it when Keep is pressed.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    dialog.findChild<QPushButton*>(QStringLiteral("KeepButton"))->click();
                    problems = CaptionProblems(dialog);
                    // Closing comes after measuring, because a closed dialog's labels are no
                    // longer visible and would be skipped.
                    dialog.close();
                });
            // An empty list alone cannot tell captions that fit from checks that did not run, so
            // the count is tested first.
            QCOMPARE(shown, 1);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        }
    }

    // With the longest line the Boiling Point dialog shows, a refusal, in both systems.
    void boilingPointDialogCaptionsFit_data() { languages_data(); }

    void boilingPointDialogCaptionsFit() {
        QFETCH(QString, code);
        QVERIFY(kettlewise::UseLanguage(code.toStdString()));
        for (const UnitSystem units : kettlewise::kUnitSystems) {
            TForm1 window;
            window.StartIn(units, kettlewise::DefaultRememberedSettings());
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QStringList problems;
            const int shown = WhileModal(
                [&] {
                    window.findChild<QPushButton*>(QStringLiteral("BoilingPointButton"))->click();
                },
                [&](QWidget& dialog) {
                    auto* pressure =
                        dialog.findChild<QLineEdit*>(QStringLiteral("AirPressureEditBox"));
                    pressure->setFocus();
                    // Sent as key presses, which the box treats as a user's edit, unlike
                    // setText(). No Tab follows, so the refusal has to appear during typing to be
                    // measured.
                    QTest::keyClicks(pressure, QStringLiteral("1"));
                    problems = CaptionProblems(dialog);
                    dialog.close();
                });
            QCOMPARE(shown, 1);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        }
    }

    // With the longest lines it writes: a reading put right with cold water, a
    // rest that cannot be reached, and the note that the mash would not fit.
    void mashStepsDialogCaptionsFit_data() { languages_data(); }

    void mashStepsDialogCaptionsFit() {
        QFETCH(QString, code);
        QVERIFY(kettlewise::UseLanguage(code.toStdString()));
        // The readings are kept as text in the example's own units. The unreachable rests, 215 and
        // 101, lie just above water's sea-level boiling point, 212 °F and 100 °C.
        struct Schedule {
            const BrewingExample* example;
            const char* reading;
            const char* unreachable;
        };
        for (const Schedule& schedule :
             {Schedule{&kettlewise::kWorkedExample, "156.5", "215"},
              Schedule{&kettlewise::kMetricWorkedExample, "69.25", "101"}}) {
            TForm1 window;
            window.StartIn(schedule.example->units, kettlewise::DefaultRememberedSettings());
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            // Done before the button is pressed, so the dialog opens from a window that already
            // holds a worked result.
            Calculate(window, *schedule.example);
            QStringList problems;
            const int shown = WhileModal(
                [&] { window.findChild<QPushButton*>(QStringLiteral("MashStepsButton"))->click(); },
                [&](QWidget& dialog) {
                    const auto type = [&dialog](const char* name, const char* text) {
                        auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
                        box->setFocus();
                        box->setText(QString::fromLatin1(text));
                    };
                    type("RestReadingEditBox1", schedule.reading);
                    type("RestTempEditBox3", schedule.unreachable);
                    // Typed last, so it is this box that the Tab below leaves.
                    type("TunCapacityEditBox", "1");
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    problems = CaptionProblems(dialog);
                    dialog.close();
                });
            QCOMPARE(shown, 1);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        }
    }

    void aboutBoxCaptionsFit_data() { languages_data(); }

    void aboutBoxCaptionsFit() {
        QFETCH(QString, code);
        QVERIFY(kettlewise::UseLanguage(code.toStdString()));
        TAboutBox about;
        // The box fits its captions as it is first shown.
        QStringList problems;
        // Queued before ShowModal(), which does not return until the box is closed. The zero timer
        // fires once the modal event loop is running, when the captions are visible, and done()
        // then ends that loop; without it the test would hang.
        QTimer::singleShot(0, &about, [&] {
            problems = CaptionProblems(about);
            about.done(TAboutBox::kModalResultOk);
        });
        about.ShowModal();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TranslationFitTest)
#include "TranslationFitTest.moc"
