/*
 * Drives the calculator window and its Mash Steps dialog through simulated mouse and key events
 * and compares the printed label texts. Each test builds a fresh window with
 * StartWithWorkedExample, hands WithFocusedDialog one step that opens the dialog and one that
 * works in it, and loses the window again in cleanup. Expected figures come partly from a JSON
 * file of schedules and partly from strings in the tests. The main window has to be filled in and
 * calculated before the dialog is opened, because the dialog's rests build on its inputs.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "ChildNamed.h"
#include "ExampleInWindow.h"
#include "MashMain.h"
#include "MashStepsDialog.h"
#include "ModalProbe.h"

using kettlewise::UnitSystem;

namespace {

// Sends the key to whatever holds the focus, so Tab, Enter and shortcuts take the same route as
// real typing. Some widget must have the focus when this is called, as focusWidget() is null
// otherwise.
void PressOnFocused(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The path is a compile-time macro. A file that cannot be opened aborts the whole run; one that
// opens but holds no `examples` array gives an empty array, and so no data rows.
QJsonArray WorkedSchedules() {
    QFile file(QStringLiteral(KETTLEWISE_MASH_STEPS_EXAMPLES));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", KETTLEWISE_MASH_STEPS_EXAMPLES);
    }
    return QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("examples")].toArray();
}

// Takes a QString because the label names also come from the JSON keys. The Latin-1 bytes live
// until the end of the full expression, long enough for the lookup.
QString LabelText(const QWidget& dialog, const QString& name) {
    return ChildNamed<QLabel>(dialog, name.toLatin1().constData())->text();
}

QLineEdit* BoxNamed(const QWidget& dialog, const char* name) {
    return ChildNamed<QLineEdit>(dialog, name);
}

}  // namespace

// The Mash Steps dialog in the calculator window, typed key by key.
class MashStepsDialogTest : public QObject {
    Q_OBJECT

private:
    // Owns the window, and through it the dialog, which is a child of the form.
    std::unique_ptr<TForm1> form_;

    // The window with the worked example calculated, its second rest `secondRest`.
    void StartWithWorkedExample(const QString& secondRest = QStringLiteral("158")) {
        form_ = std::make_unique<TForm1>();
        form_->show();
        form_->activateWindow();
        // Focus and key events need an active window, so nothing is typed before this. The macro
        // expands to a bare return on failure, which is why the helpers and lambdas that use such
        // checks return void.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        FillInputs(*form_, kettlewise::kWorkedExample);
        // Set after FillInputs, which would otherwise overwrite it, and before the click, so that
        // the calculation already uses it.
        BoxNamed(*form_, "SecondRestTempEditBox")->setText(secondRest);
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
    }

    void ClickStepsButton() const {
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "MashStepsButton"), Qt::LeftButton);
    }

    // Types a text into a box key by key, as the brewer does, and leaves it by Tab.
    static void TypeInto(QWidget& dialog, const QString& name, const QString& text) {
        QLineEdit* box = BoxNamed(dialog, name.toLatin1().constData());
        box->setFocus();
        // Focus can arrive a little later than setFocus(), and the Backspace and Tab below go to
        // the focused widget, so wait until that is this box.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // Selecting everything lets one Backspace empty the box, so the new text replaces the old
        // one instead of being added to it.
        box->selectAll();
        PressOnFocused(Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        PressOnFocused(Qt::Key_Tab);
    }

private slots:
    // Qt Test runs this after every test function and every data row, so no typed value or kept
    // day carries over into the next.
    void cleanup() { form_.reset(); }

    void workedSchedules_data() {
        QTest::addColumn<QJsonObject>("schedule");
        for (const QJsonValue example : WorkedSchedules()) {
            QTest::newRow(qPrintable(example[QStringLiteral("name")].toString()))
                << example.toObject();
        }
    }

    // The four worked schedules, as the window prints them.
    void workedSchedules() {
        QFETCH(QJsonObject, schedule);
        StartWithWorkedExample(schedule[QStringLiteral("secondRest")].toString());
        WithFocusedDialog(
            [this] { ClickStepsButton(); },
            [&](QWidget& dialog) {
                for (const QJsonValue typed : schedule[QStringLiteral("typed")].toArray()) {
                    TypeInto(dialog, typed[0].toString(), typed[1].toString());
                }
                // Maps a label's object name to its full expected text. Labels the schedule does
                // not list go unchecked.
                const QJsonObject lines = schedule[QStringLiteral("lines")].toObject();
                for (auto line = lines.begin(); line != lines.end(); ++line) {
                    QCOMPARE(LabelText(dialog, line.key()), line.value().toString());
                }
                // A look at the dialog, where asked for.
                const QString shots = qEnvironmentVariable("KETTLEWISE_MASH_STEPS_SCREENSHOTS");
                // The variable holds a path prefix, not a folder: `/tmp/steps` gives
                // `/tmp/steps-dialog.png`. Only the one named row takes the picture, so later rows
                // do not overwrite it.
                if (!shots.isEmpty() &&
                    QTest::currentDataTag() == QLatin1String("rest 1 reads 148")) {
                    // Once the scroll area has taken the last layout in.
                    QTest::qWait(100);
                    QVERIFY(dialog.grab().save(shots + QStringLiteral("-dialog.png")));
                }
            });
    }

    // A day kept with a rest's cooling, 152 to 149 degrees F in an hour at
    // 68: rests with minutes typed key by key cool by its rate, and the
    // mash-out's infusion starts from where rest 2 is predicted to end.
    void restsCoolByTheKeptLossRate() {
        StartWithWorkedExample();
        // The second day repeats the first and adds the cooling fields, 152;149;60;68 among them.
        // That day alone gives the dialog a loss rate.
        form_->RememberKeptDays(
            {"2026-10-03;10;68;;3.13;172.83;152;0.30\n"
             "2026-10-03;10;68;;3.13;172.83;152;0.30;152;149;60;68;3.57",
             ""});
        WithFocusedDialog(
            [this] { ClickStepsButton(); },
            [&](QWidget& dialog) {
                TypeInto(dialog, QStringLiteral("RestTempEditBox3"), QStringLiteral("168"));
                // The baseline before any minutes are typed: rest 3 is heated from the full 158
                // degrees of rest 2.
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel3")),
                         QStringLiteral("Rest 3: add 0.98 gallons of boiling water."));
                TypeInto(dialog, QStringLiteral("RestMinutesEditBox1"), QStringLiteral("60"));
                // The letter is typed on purpose: it must not end up in the box, which leaves 30.
                TypeInto(dialog, QStringLiteral("RestMinutesEditBox2"), QStringLiteral("3x0"));
                QCOMPARE(BoxNamed(dialog, "RestMinutesEditBox2")->text(), QStringLiteral("30"));
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel1")),
                         QStringLiteral("Rest 1: after 60 minutes the mash reads about "
                                        "149.0 degrees F."));
                // The gap to the room shrinks by 81/84 in an hour, since 152 - 68 = 84 and 149 -
                // 68 = 81. Half an hour from 158 leaves 90 * sqrt(81/84), about 88.4, above 68,
                // hence 156.4. The infusion is sized from the 149 degrees at which rest 1 ends,
                // not from 152.
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel2")),
                         QStringLiteral("Rest 2: add 0.65 gallons of boiling water. After "
                                        "30 minutes it reads about 156.4 degrees F."));
                // More than the 0.98 gallons above, for two reasons: the mash has to climb from
                // about 156.4 instead of 158, and the larger second infusion has left more in the
                // tun to heat.
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel3")),
                         QStringLiteral("Rest 3: add 1.20 gallons of boiling water."));
            });
        // Without a kept rate the minutes change nothing.
        form_->RememberKeptDays({"2026-10-03;10;68;;3.13;172.83;152;0.30", ""});
        // Nothing is typed this time. Rest 3 still has its 168 from the first opening, and its
        // line is back at the figure without cooling.
        WithFocusedDialog([this] { ClickStepsButton(); },
                          [&](QWidget& dialog) {
                              QCOMPARE(
                                  LabelText(dialog, QStringLiteral("RestResultLabel3")),
                                  QStringLiteral("Rest 3: add 0.98 gallons of boiling water."));
                          });
    }

    // Made when first opened; the button, the menu item and Ctrl+M open the same one.
    void openedThreeWaysMadeOnce() {
        StartWithWorkedExample();
        // Checked before the first opening, to show that the form does not build the dialog in
        // advance.
        QVERIFY(form_->findChildren<TMashStepsDialog*>().isEmpty());
        QList<QWidget*> opened;
        WithFocusedDialog([this] { ClickStepsButton(); },
                          [&](QWidget& dialog) { opened << &dialog; });
        WithFocusedDialog(
            [this] {
                // The action is triggered directly, without showing the popup menu.
                ChildNamed<QMenu>(*form_, "UnitsPopupMenu")
                    ->findChild<QAction*>(QStringLiteral("MashStepsItem"))
                    ->trigger();
            },
            [&](QWidget& dialog) { opened << &dialog; });
        WithFocusedDialog(
            [this] {
                // The dialog just closed had the activation; the shortcut is only delivered once
                // the main window is active again and one of its boxes has the focus.
                QVERIFY(QTest::qWaitForWindowActive(form_.get()));
                BoxNamed(*form_, "FirstRestEditBox")->setFocus();
                PressOnFocused(Qt::Key_M, Qt::ControlModifier);
            },
            [&](QWidget& dialog) { opened << &dialog; });
        QCOMPARE(form_->findChildren<TMashStepsDialog*>().size(), 1);
        // Three equal pointers show that each way opened the same object; the count above shows
        // that no second dialog was left behind.
        QCOMPARE(opened, QList<QWidget*>(3, form_->findChild<TMashStepsDialog*>()));
    }

    // Enter moves through the fields; Escape closes from a box.
    void enterMovesOnEscapeCloses() {
        StartWithWorkedExample();
        WithFocusedDialog(
            [this] { ClickStepsButton(); },
            [&](QWidget& dialog) {
                // The dialog opens with the focus in rest 1's reading box, so the test can type
                // without setting it.
                QCOMPARE(QApplication::focusWidget(), BoxNamed(dialog, "RestReadingEditBox1"));
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("148"));
                PressOnFocused(Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), BoxNamed(dialog, "RestMinutesEditBox1"));
                PressOnFocused(Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), BoxNamed(dialog, "RestTempEditBox2"));
                // Left by Enter, the reading's line is there.
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel1")),
                         QStringLiteral("Rest 1 reads 148 degrees F: add 0.26 gallons of "
                                        "boiling water."));
                // Key_Enter is the keypad key and Key_Return the main one; both have to move on
                // rather than press a button.
                PressOnFocused(Qt::Key_Enter);
                QCOMPARE(QApplication::focusWidget(), BoxNamed(dialog, "RestReadingEditBox2"));
                PressOnFocused(Qt::Key_Escape);
                // Polled, so that the dialog may close a moment after the key press.
                QTRY_VERIFY(!dialog.isVisible());
            });
    }

    // Rest 2 is Desired Second Rest Temp: typed in the dialog, the calculator's
    // boost follows; and no line outlives what it came from.
    void restTwoIsTheSecondRest() {
        StartWithWorkedExample();
        WithFocusedDialog(
            [this] { ClickStepsButton(); },
            [&](QWidget& dialog) {
                QCOMPARE(BoxNamed(dialog, "RestTempEditBox2")->text(), QStringLiteral("158"));
                TypeInto(dialog, QStringLiteral("RestTempEditBox2"), QStringLiteral("162"));
                // The edit has to reach the main window while the dialog is still open, and the
                // boost there is recalculated without another click on CalculateButton.
                QCOMPARE(BoxNamed(*form_, "SecondRestTempEditBox")->text(), QStringLiteral("162"));
                QCOMPARE(ChildNamed<QLabel>(*form_, "BoostResultsLabel")->text(),
                         QStringLiteral("Temperature Boost:  Add  0.78 gallons of "
                                        "boiling water"));
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel2")),
                         QStringLiteral("Rest 2: add 0.78 gallons of boiling water."));
                TypeInto(dialog, QStringLiteral("RestTempEditBox3"), QStringLiteral("168"));
                QVERIFY(!LabelText(dialog, QStringLiteral("RestResultLabel3")).isEmpty());
                BoxNamed(dialog, "RestTempEditBox3")->setFocus();
                // No Tab follows: the line and the total have to clear on the edit itself, not
                // when the box is left.
                PressOnFocused(Qt::Key_Backspace);
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel3")), QString());
                QCOMPARE(LabelText(dialog, QStringLiteral("TotalWaterLabel")),
                         QStringLiteral("Water in the tun:"));
            });
    }

    // The settings are kept per unit system, for the settings file; an edit
    // says so at once.
    void settingsKeptPerSystem() {
        StartWithWorkedExample();
        // Has to exist before the edit, since a spy records only signals emitted after it was
        // made.
        QSignalSpy changes(form_.get(), &TForm1::SettingsChanged);
        WithFocusedDialog(
            [this] { ClickStepsButton(); },
            [&](QWidget& dialog) {
                QCOMPARE(BoxNamed(dialog, "ColdWaterTempEditBox")->text(), QStringLiteral("60"));
                TypeInto(dialog, QStringLiteral("ColdWaterTempEditBox"), QStringLiteral("50"));
                TypeInto(dialog, QStringLiteral("RestReadingEditBox1"), QStringLiteral("156"));
                // A reading above the 152 degrees of rest 1 calls for cold water, at the
                // temperature just typed, where one below it calls for boiling water.
                QCOMPARE(LabelText(dialog, QStringLiteral("RestResultLabel1")),
                         QStringLiteral("Rest 1 reads 156 degrees F: add 0.15 gallons of "
                                        "cold water at 50 degrees F."));
            });
        QVERIFY(!changes.isEmpty());
        const auto& kept = form_->MashSteps();
        // The edit was made in US units, so only that entry becomes 50; the metric one keeps its
        // own 15 and is not converted from it.
        QCOMPARE(kept[kettlewise::UnitSystemIndex(UnitSystem::Us)]
                     [kettlewise::MashStepsField::ColdWaterTempEditBox],
                 "50");
        QCOMPARE(kept[kettlewise::UnitSystemIndex(UnitSystem::Metric)]
                     [kettlewise::MashStepsField::ColdWaterTempEditBox],
                 "15");
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MashStepsDialogTest)
#include "MashStepsDialogTest.moc"
