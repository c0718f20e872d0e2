/*
 * Drives the tun-measuring dialog the way a user does, by clicks, key presses and pastes, and
 * checks what it shows and what it hands back to the calculator window. A test starts a window,
 * optionally with a profile of kept days or a settings file, then opens the dialog from it and
 * runs its checks in a lambda while the dialog is up. What the dialog leaves behind is compared
 * afterwards, in the window's boxes, its remembered inputs, its kept days or the file. The window
 * lives in one shared member that is filled first and dropped after each test.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "About.h"
#include "ChildNamed.h"
#include "ExampleInWindow.h"
#include "MashMain.h"
#include "ModalProbe.h"
#include "Profile.h"
#include "StartedWindow.h"
#include "TunDialog.h"
#include "TunExamples.h"

using kettlewise::FieldIndex;
using kettlewise::kTunReadings;
using kettlewise::TunExample;
using kettlewise::TunField;
using kettlewise::UnitSystem;

// The example table in examplesTypedKeyByKey carries pointers to the shared constants, and Qt Test
// passes column values through the meta-type system, which has to know this pointer type.
Q_DECLARE_METATYPE(const TunExample*)

namespace {

// Looks up the focus anew at each call, so repeated presses follow the focus from control to
// control. Some widget must hold the focus when it is called.
void PressOnFocused(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

QString Text(std::string_view text) {
    // A string_view need not end in a zero byte, so the length is passed along; the cast is there
    // because Qt counts in signed sizes.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Names of the kept days' rows as shown, top to bottom.
QStringList KeptDayRows(const QWidget& dialog) {
    QStringList rows;
    // The rows are numbered from 0 without gaps, so the walk has no upper bound and ends at the
    // first label that is absent or hidden. A removed day therefore counts as gone whether its
    // label is deleted or only hidden. Rows scrolled out of the list still count, because
    // isVisible does not look at clipping.
    for (int index = 0;; ++index) {
        const auto* day = dialog.findChild<QLabel*>(QStringLiteral("KeptDayLabel%1").arg(index));
        if (day == nullptr || !day->isVisible()) {
            return rows;
        }
        rows << day->text();
    }
}

bool Enabled(const QWidget& dialog, const char* button) {
    return ChildNamed<QPushButton>(dialog, button)->isEnabled();
}

}  // namespace

// The Measure Tun dialog in the calculator window.
class TunDialogTest : public QObject {
    Q_OBJECT

private:
    // Null between tests. StartWindow or a restart has to fill it before WithDialog, which
    // dereferences it.
    std::unique_ptr<TForm1> form_;

    // Puts a fresh window into form_ in place of any earlier one. Without arguments it is a US
    // window with a default profile.
    void StartWindow(UnitSystem units = UnitSystem::Us,
                     const kettlewise::Profile& profile = kettlewise::Profile{}) {
        form_ = StartedWindow(units, profile);
    }

    // Opens the dialog with the button and runs `inside` while it is shown.
    void WithDialog(const std::function<void(QWidget& dialog)>& inside) {
        // A failed QCOMPARE or QVERIFY within `inside` returns from that lambda only, not from the
        // test, so the checks written after WithDialog are still reached.
        WithFocusedDialog(
            [this] {
                QTest::mouseClick(ChildNamed<QPushButton>(*form_, "MeasureTunButton"),
                                  Qt::LeftButton);
            },
            inside);
    }

    // Types the brew day's own readings key by key, tabbing from the grain
    // temperature on, and leaves the last one.
    static void TypeBrewDay(QWidget& dialog, const TunExample& example) {
        // Starts in the grain temperature because the two grain readings have already come from
        // the calculator. The first Tab of the loop then lands in the tun temperature. The
        // readings go to whichever box has the focus, so this depends on the dialog's tab order
        // matching the order of the fields listed here.
        ChildNamed<QLineEdit>(dialog, "TunGrainTempEditBox")->setFocus();
        for (const TunField field : {TunField::TunTempEditBox, TunField::StrikeVolumeEditBox,
                                     TunField::StrikeTempEditBox, TunField::MashTempEditBox}) {
            PressOnFocused(Qt::Key_Tab);
            // An empty reading types nothing and leaves its box blank. The US example does this
            // for the tun temperature, which is why its kept line has two semicolons in a row.
            QTest::keyClicks(QApplication::focusWidget(),
                             Text(example.readings[FieldIndex(field)]));
        }
        // Moves the focus out of the mash temperature, so that the reading is finished as it is
        // when a user moves on.
        PressOnFocused(Qt::Key_Tab);
    }

    // Puts the readings into their boxes and leaves the last one.
    static void EnterReadings(QWidget& dialog, const kettlewise::TunReadingTexts& readings) {
        // Sets the texts directly, not as key presses, so the key filter is not exercised here and
        // old contents are replaced, also by an empty reading. TypeBrewDay is the way to test
        // typing.
        for (const TunField reading : kTunReadings) {
            ChildNamed<QLineEdit>(dialog, kettlewise::FieldName(reading).data())
                ->setText(Text(readings[FieldIndex(reading)]));
        }
        // setText does not move the focus, so the last box is entered and left by hand to end the
        // input as a user would.
        ChildNamed<QLineEdit>(dialog, "MashTempEditBox")->setFocus();
        PressOnFocused(Qt::Key_Tab);
    }

    // The body's controls one below the other, none over the next, each text
    // whole, and no height beyond what they need.
    static void ExpectLaidOutWhole(QWidget& dialog) {
        // Positions below are measured against this body and not the dialog, since controls may
        // sit in nested containers with coordinates of their own. The checks return only from this
        // helper when they fail, and the caller goes on.
        const auto* body = ChildNamed<QWidget>(dialog, "TunDialogBody");
        // The body may be at most one pixel taller than its layout asks for at its present width;
        // more would show as a gap between the controls.
        QVERIFY2(body->height() <= body->heightForWidth(body->width()) + 1,
                 qPrintable(QStringLiteral("%1 for %2")
                                .arg(body->height())
                                .arg(body->heightForWidth(body->width()))));
        int previousBottom = 0;
        // The names must stay in their order from top to bottom, since each one is compared with
        // the lower edge of the one before.
        for (const char* name : {"ExplanationLabel", "PreheatedTunLabel", "MashReadingLabel",
                                 "MashTempEditBox", "TunResultLabel", "KeptDaysGroup"}) {
            const auto* control = ChildNamed<QWidget>(dialog, name);
            const QRect shown(control->mapTo(body, QPoint()), control->size());
            QVERIFY2(shown.top() >= previousBottom, name);
            previousBottom = shown.bottom();
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                // The height a label needs depends on how its text wraps at the width it was
                // given. A label lower than that would cut off its last line.
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), name);
            }
        }
    }

private slots:
    // Qt Test calls this slot after each test function and each data row, also after a failed one.
    // The dialog is a child of the window and goes with it, so no readings or kept days carry
    // over.
    void cleanup() { form_.reset(); }

    void longPastesAreCutToWhatIsRead() {
        StartWindow();
        WithDialog([&](QWidget& dialog) {
            // With 300 characters offered and 255 expected in the box, the paste has to be
            // shortened and not refused as a whole.
            QApplication::clipboard()->setText(QString(300, u'9'));
            for (const TunField reading : kTunReadings) {
                auto* box = ChildNamed<QLineEdit>(dialog, kettlewise::FieldName(reading).data());
                // Text already in the box would use up part of the 255 characters, and the
                // comparison below would then fail.
                box->clear();
                box->paste();
                QCOMPARE(box->text(), QString(255, u'9'));
            }
        });
    }

    // Nothing of it is made at start-up; once made, it is the same dialog.
    void madeOnlyWhenFirstOpened() {
        StartWindow();
        // The dialog is searched for among the window's children, which also shows that the window
        // owns it once it exists.
        QVERIFY(form_->findChildren<TTunDialog*>().isEmpty());
        QWidget* first = nullptr;
        // Only the address is kept. It can be compared after the dialog closes because closing
        // hides the dialog and does not delete it.
        WithDialog([&](QWidget& dialog) { first = &dialog; });
        QCOMPARE(form_->findChildren<TTunDialog*>().size(), 1);
        QCOMPARE(first, form_->findChild<TTunDialog*>());
        // The window's right-click menu opens the same.
        QWidget* second = nullptr;
        QCOMPARE(WhileModal([this] { ChildNamed<QAction>(*form_, "MeasureTunItem")->trigger(); },
                            [&](QWidget& dialog) { second = &dialog; }),
                 1);
        QCOMPARE(second, first);
        QCOMPARE(form_->findChildren<TTunDialog*>().size(), 1);
    }

    void examplesTypedKeyByKey_data() {
        QTest::addColumn<const TunExample*>("example");
        QTest::newRow("US") << &kettlewise::kUsTunExample;
        QTest::newRow("metric") << &kettlewise::kMetricTunExample;
    }

    // The calculator's grain comes in, the rest is typed with a few keys the
    // filter refuses, and Use writes the result into Thermal Mass of Tun.
    void examplesTypedKeyByKey() {
        QFETCH(const TunExample*, example);
        StartWindow(example->units);
        // The grain is entered before the dialog opens, as the dialog takes these two readings
        // over on opening.
        ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")
            ->setText(Text(example->readings[FieldIndex(TunField::TunGrainWeightEditBox)]));
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")
            ->setText(Text(example->readings[FieldIndex(TunField::TunGrainTempEditBox)]));
        // Emptied so that the value checked at the end can only have come from the Use button.
        ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox")->clear();
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(QApplication::focusWidget(),
                     ChildNamed<QLineEdit>(dialog, "TunGrainWeightEditBox"));
            for (const TunField field : kTunReadings) {
                if (field == TunField::TunGrainWeightEditBox ||
                    field == TunField::TunGrainTempEditBox) {
                    QCOMPARE(TextOf(dialog, kettlewise::FieldName(field).data()),
                             Text(example->readings[FieldIndex(field)]));
                }
            }
            // With just the grain known the label shows its bare heading. The request for a mash
            // temperature appears in opensWithTheShownStrikeLiquor, where the strike water is
            // filled in as well.
            QCOMPARE(TextOf(dialog, "TunResultLabel"), QStringLiteral("Thermal mass of the tun:"));
            TypeBrewDay(dialog, *example);
            // Leaving the last reading puts the focus on the result itself, so keyboard and screen
            // reader users arrive at the answer.
            QCOMPARE(QApplication::focusWidget(), ChildNamed<QLabel>(dialog, "TunResultLabel"));
            QCOMPARE(TextOf(dialog, "TunResultLabel"), Text(example->shown));
            qInfo("%s", qPrintable(TextOf(dialog, "TunResultLabel")));
            QVERIFY(Enabled(dialog, "UseTunButton"));
            // Refused keys leave a reading as it was (a comma is not refused: it
            // enters as itself or as the point, as the key cases say).
            auto* mash = ChildNamed<QLineEdit>(dialog, "MashTempEditBox");
            mash->setFocus();
            // Puts the cursor at the end with nothing selected, so that a key wrongly let through
            // would lengthen the text and show up in the comparison.
            mash->end(false);
            QTest::keyClicks(mash, QStringLiteral("e-"));
            QCOMPARE(mash->text(), Text(example->readings[FieldIndex(TunField::MashTempEditBox)]));
            ExpectLaidOutWhole(dialog);
            const QByteArray screenshot = qgetenv("KETTLEWISE_TUN_DIALOG_SCREENSHOT");
            // Only the US row writes the picture, otherwise the metric row would overwrite it.
            // When the variable is unset or empty no file is written.
            if (!screenshot.isEmpty() && example->units == UnitSystem::Us) {
                QVERIFY(dialog.grab().save(QString::fromLocal8Bit(screenshot)));
            }
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "UseTunButton"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), Text(example->thermalMass));
        // The window must also remember the value under the unit system it was measured in, not
        // only show it in the box.
        QCOMPARE(form_->Remembered()[kettlewise::UnitSystemIndex(example->units)]
                                    [kettlewise::Field::VesselFactorEditBox],
                 std::string(example->thermalMass));
    }

    void refusalsStopKeepAndUse_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("usesMean");
        // An empty `typed` means the box is to be emptied. A missing reading still allows Use,
        // which then takes the mean of the kept days.
        QTest::newRow("no mash reading") << "MashTempEditBox"
                                         << ""
                                         << "Enter the mash temperature." << true;
        QTest::newRow("a lone point is no number")
            << "StrikeVolumeEditBox"
            << "."
            << "Check the strike water volume: '.' is not a valid number." << false;
        // The mash reading of the example is 152, so strike water at 150 would have had to warm up
        // in the tun.
        QTest::newRow("mash above the strike water")
            << "StrikeTempEditBox"
            << "150"
            << "These readings contradict each other: the mash temperature must lie between the "
               "grain temperature and the strike water temperature. Check them."
            << false;
        // With the tun at 152 and the mash at 152 the tun has taken up no heat, so there is no
        // temperature difference to work its thermal mass out from.
        QTest::newRow("tun at the mash temperature")
            << "TunTempEditBox"
            << "152"
            << "The mash is at the tun's temperature, so this brew cannot measure the tun. A tun "
               "preheated to the mash temperature counts as 0."
            << false;
    }

    // With a day kept, so that Use had something to write: the kept days'
    // mean while a reading is missing, nothing while one is to be checked.
    void refusalsStopKeepAndUse() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, usesMean);
        kettlewise::Profile profile;
        // A kept line holds the date, the six readings in the order of the boxes and the thermal
        // mass, parted by semicolons. The empty place is the tun temperature. Index 0 holds the US
        // days.
        profile.keptDays[0] = "2026-10-03;10;68;;3.13;172.83;152;0.30";
        StartWindow(UnitSystem::Us, profile);
        // Differs from the kept day's 0.30, so the last check can tell whether Use wrote anything.
        ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox")->setText(QStringLiteral("0.5"));
        WithDialog([&](QWidget& dialog) {
            // Already enabled before any reading is entered, on the strength of the one kept day.
            QVERIFY(Enabled(dialog, "UseTunButton"));
            EnterReadings(dialog, kettlewise::kUsTunExample.readings);
            auto* box = ChildNamed<QLineEdit>(dialog, qPrintable(field));
            box->setFocus();
            // Selecting first makes the typed text replace the example's reading. If nothing is
            // typed, the selection stays and Backspace deletes it.
            box->selectAll();
            QTest::keyClicks(box, typed);
            if (typed.isEmpty()) {
                PressOnFocused(Qt::Key_Backspace);
            }
            // As typed, before the box is left.
            QCOMPARE(TextOf(dialog, "TunResultLabel"), shown);
            QVERIFY(!Enabled(dialog, "KeepButton"));
            QCOMPARE(Enabled(dialog, "UseTunButton"), usesMean);
            // Clicked in both cases: an enabled button closes the dialog, while a disabled one
            // ignores the click and leaves it open.
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "UseTunButton"), Qt::LeftButton);
            QCOMPARE(dialog.isVisible(), !usesMean);
            if (!usesMean) {
                QCOMPARE(KeptDayRows(dialog).size(), 1);
                PressOnFocused(Qt::Key_Escape);
            }
        });
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), usesMean ? "0.30" : "0.5");
    }

    // Kept in one run, one removed, the other there in the next run and its mean used.
    void keptDaysLastAcrossARestart() {
        WindowOnSettingsFile run;
        QVERIFY(run.IsUsable());
        const QString path = run.Path();
        // Also makes the first window, so both runs read and write the same settings file through
        // the same path.
        const auto restart = [&] { run.Restart(form_); };
        restart();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(TextOf(dialog, "KeptDaysSummaryLabel"), QStringLiteral("No brew days kept."));
            EnterReadings(dialog, kettlewise::kUsTunExample.readings);
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "KeepButton"), Qt::LeftButton);
            // Together with the 180 typed below this makes a second, different day, 0.69 against
            // the example's 0.30. Identical readings would not be kept again.
            ChildNamed<QLineEdit>(dialog, "StrikeVolumeEditBox")->setText(QStringLiteral("3.5"));
            // Typed and kept at once, without leaving the box first.
            auto* strikeTemp = ChildNamed<QLineEdit>(dialog, "StrikeTempEditBox");
            strikeTemp->setFocus();
            strikeTemp->selectAll();
            QTest::keyClicks(strikeTemp, QStringLiteral("180"));
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "KeepButton"), Qt::LeftButton);
            QCOMPARE(KeptDayRows(dialog),
                     (QStringList{today + ": 0.30 gallons", today + ": 0.69 gallons"}));
            // The mean is taken from the values as kept: 0.30 and 0.69 give 0.495, shown as 0.50.
            QCOMPARE(TextOf(dialog, "KeptDaysSummaryLabel"),
                     "Mean of the kept days: 0.50 gallons, from 0.30 to 0.69. The readings above "
                     "are kept, as the day of " +
                         today + "; Keep does not keep them twice.");
            // Row 0 is the day kept first, the one with 0.30, so the 0.69 day moves up into its
            // place.
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "RemoveDayButton0"), Qt::LeftButton);
            QCOMPARE(KeptDayRows(dialog), QStringList{today + ": 0.69 gallons"});
            // Already in the file while the dialog is open.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The line break right after 0.69 shows that this is the only day left in the entry
            // and that the removed one is gone from the file too.
            QVERIFY2(file.readAll().contains("KeptDays=" + today.toUtf8() +
                                             ";10;68;;3.5;180;152;0.69\n"),
                     "kept days not saved");
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "CloseButton"), Qt::LeftButton);
        });
        // Closed with Close and not Use, so the box does not take the 0.69 that is still kept.
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), QStringLiteral("0.30"));

        restart();
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(KeptDayRows(dialog), QStringList{today + ": 0.69 gallons"});
            QCOMPARE(TextOf(dialog, "KeptDaysSummaryLabel"),
                     QStringLiteral("Mean of the kept days: 0.69 gallons, from 0.69 to 0.69."));
            QVERIFY(Enabled(dialog, "UseTunButton"));
            // The new run starts without a measured day, so there is nothing to keep, while Use
            // can still offer the mean.
            QVERIFY(!Enabled(dialog, "KeepButton"));
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "UseTunButton"), Qt::LeftButton);
        });
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), QStringLiteral("0.69"));

        // The metric system keeps days of its own.
        ChildNamed<QAction>(*form_, "MetricUnitsItem")->trigger();
        WithDialog([&](QWidget& dialog) {
            QVERIFY(KeptDayRows(dialog).isEmpty());
            QCOMPARE(TextOf(dialog, "TunGrainWeightLabel"), QStringLiteral("Grain Weight (kg):"));
        });
    }

    // A rest's cooling typed key by key, Enter from box to box: its rate shows,
    // is kept with the day in the settings file and read back after a restart.
    void lossTypedKeptAndReadBack() {
        WindowOnSettingsFile run;
        QVERIFY(run.IsUsable());
        const QString path = run.Path();
        const auto restart = [&] { run.Restart(form_); };
        restart();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString loses = today + ": 0.30 gallons, loses 3.57% an hour";
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(TextOf(dialog, "LossResultLabel"), QStringLiteral("Heat loss of the tun:"));
            EnterReadings(dialog, kettlewise::kUsTunExample.readings);
            ChildNamed<QLineEdit>(dialog, "RestStartTempEditBox")->setFocus();
            // The filter refuses the letter and the sign.
            for (const char* reading : {"15x2", "149", "-60", "68"}) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(reading));
                PressOnFocused(Qt::Key_Return);
            }
            QCOMPARE(QApplication::focusWidget(), ChildNamed<QLabel>(dialog, "LossResultLabel"));
            // The mash starts 84 degrees above the room and loses 3 of them in 60 minutes, and 3 /
            // 84 is 3.57%. With both mash readings a degree off, the drop could be as small as 1
            // or as large as 5, giving 1 / 84 = 1.19% and 5 / 84 = 5.95%.
            QCOMPARE(TextOf(dialog, "LossResultLabel"),
                     QStringLiteral("Heat loss of the tun: the mash loses 3.57% of its lead over "
                                    "the room an hour, 1.19% to 5.95% if each reading is 1 degree "
                                    "F off."));
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "KeepButton"), Qt::LeftButton);
            QCOMPARE(KeptDayRows(dialog), QStringList{loses});
            QVERIFY(
                TextOf(dialog, "KeptDaysSummaryLabel")
                    .contains(QStringLiteral("Mean heat loss of the kept days: 3.57% an hour")));
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "CloseButton"), Qt::LeftButton);
        });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The day is written twice, parted by a bar: first as a plain line, then repeated with the
        // four loss readings and the rate added. The dialog still shows the two as a single row.
        QVERIFY2(file.readAll().contains("KeptDays=" + today.toUtf8() +
                                         ";10;68;;3.13;172.83;152;0.30|" + today.toUtf8() +
                                         ";10;68;;3.13;172.83;152;0.30;152;149;60;68;3.57\n"),
                 "loss not saved on a line after its day");
        restart();
        WithDialog([&](QWidget& dialog) { QCOMPARE(KeptDayRows(dialog), QStringList{loses}); });
    }

    // Enter moves through the readings and measures in the last; Return
    // clicks a focused button; Escape closes the dialog from any reading.
    void keyboard() {
        StartWindow();
        WithDialog([&](QWidget& dialog) {
            QStringList focused;
            for (const TunField reading : kTunReadings) {
                // No box is focused by hand, as the dialog opens with the grain weight focused and
                // Return carries on from there.
                QTest::keyClicks(QApplication::focusWidget(),
                                 Text(kettlewise::kUsTunExample.readings[FieldIndex(reading)]));
                PressOnFocused(Qt::Key_Return);
                // Noted after Return, so the list starts with the second reading and ends with the
                // result label.
                focused << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(focused,
                     (QStringList{"TunGrainTempEditBox", "TunTempEditBox", "StrikeVolumeEditBox",
                                  "StrikeTempEditBox", "MashTempEditBox", "TunResultLabel"}));
            QCOMPARE(TextOf(dialog, "TunResultLabel"), Text(kettlewise::kUsTunExample.shown));
            // Keep twice by Return keeps one day.
            for (int press = 0; press < 2; ++press) {
                ChildNamed<QPushButton>(dialog, "KeepButton")->setFocus();
                PressOnFocused(Qt::Key_Return);
            }
            QCOMPARE(KeptDayRows(dialog).size(), 1);
            QVERIFY(TextOf(dialog, "KeptDaysSummaryLabel")
                        .endsWith("; Keep does not keep them twice."));
            ChildNamed<QPushButton>(dialog, "CloseButton")->setFocus();
            // This is the keypad's Enter; the presses above used the main Return key. Both have to
            // click a focused button.
            PressOnFocused(Qt::Key_Enter);
            QVERIFY(!dialog.isVisible());
        });
        // The dialog is opened again for each box, since Escape closes it every time.
        for (const TunField reading : kTunReadings) {
            WithDialog([&](QWidget& dialog) {
                ChildNamed<QLineEdit>(dialog, kettlewise::FieldName(reading).data())->setFocus();
                PressOnFocused(Qt::Key_Escape);
                QVERIFY2(!dialog.isVisible(), kettlewise::FieldName(reading).data());
            });
        }
        WithDialog([&](QWidget& dialog) {
            ChildNamed<QPushButton>(dialog, "UseTunButton")->setFocus();
            PressOnFocused(Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), QStringLiteral("0.30"));
    }

    // The strike liquor of the sentence the window shows comes in as readings.
    void opensWithTheShownStrikeLiquor() {
        StartWindow();
        // Calculate has to run before the dialog opens, because the strike volume and temperature
        // are results of the calculation and not inputs.
        FillInputs(*form_, kettlewise::kWorkedExample);
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        WithDialog([&](QWidget& dialog) {
            QStringList readings;
            for (const TunField reading : kTunReadings) {
                readings << TextOf(dialog, kettlewise::FieldName(reading).data());
            }
            // The tun and mash temperatures stay blank, as they can only be read on the brew day.
            // The other four equal those of the US example.
            QCOMPARE(readings, (QStringList{"10", "68", "", "3.13", "172.83", ""}));
            QCOMPARE(TextOf(dialog, "TunResultLabel"),
                     QStringLiteral("Enter the mash temperature."));
        });
    }

    // Lines this version cannot read stay in the window's kept days through
    // Keep and Remove, and the dialog counts them.
    void unreadableKeptLinesStay() {
        // The first line differs from a readable one in its last number, 0.3 where 0.30 is
        // written; the second has one field too many.
        const std::string unreadable =
            "2026-11-01;10;68;;3.13;172.83;152;0.3\n"
            "2026-11-02;10;68;;3.13;172.83;152;0.30;steel";
        kettlewise::Profile profile;
        profile.keptDays[0] = unreadable + "\n2026-10-03;10;68;;3.13;172.83;152;0.30";
        StartWindow(UnitSystem::Us, profile);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        WithDialog([&](QWidget& dialog) {
            QVERIFY(
                TextOf(dialog, "KeptDaysSummaryLabel")
                    .endsWith(" Kept lines this version cannot read: 2. They stay as they are."));
            EnterReadings(dialog, {"10", "68", "", "3.5", "180", "152"});
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "KeepButton"), Qt::LeftButton);
            // Row 0 is the day of 2026-10-03, since unreadable lines get no row. Of the readable
            // days, only the one just kept remains.
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "RemoveDayButton0"), Qt::LeftButton);
        });
        // The unreadable lines must come back character for character and still in front, with the
        // new day added at the end.
        QCOMPARE(form_->KeptDays()[0],
                 unreadable + "\n" + today.toStdString() + ";10;68;;3.5;180;152;0.69");
    }

    // With 28 days kept the list shows a few rows and scrolls; the dialog lies
    // on the screen with its buttons (also run on an 800 x 480 screen).
    void fitsTheScreenWithManyDays() {
        kettlewise::Profile profile;
        for (int day = 1; day <= 28; ++day) {
            // Pads the day to two digits, so the dates run from 2026-10-01 to 2026-10-28, one line
            // for each.
            profile.keptDays[0] += QStringLiteral("2026-10-%1;10;68;;3.13;172.83;152;0.30\n")
                                       .arg(day, 2, 10, QLatin1Char('0'))
                                       .toStdString();
        }
        StartWindow(UnitSystem::Us, profile);
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(KeptDayRows(dialog).size(), 28);
            ExpectLaidOutWhole(dialog);
            // This is the variable examplesTypedKeyByKey reads too. In a full run this test comes
            // later and its picture replaces the other one.
            const QByteArray screenshot = qgetenv("KETTLEWISE_TUN_DIALOG_SCREENSHOT");
            if (!screenshot.isEmpty()) {
                QVERIFY(dialog.grab().save(QString::fromLocal8Bit(screenshot)));
            }
            const auto* list = ChildNamed<QScrollArea>(dialog, "KeptDaysScroll");
            // The label's parent is the whole row with its button, which gives the row height to
            // measure the list by.
            const int row = ChildNamed<QLabel>(dialog, "KeptDayLabel0")->parentWidget()->height();
            QVERIFY2(list->height() < 5 * row, qPrintable(QString::number(list->height())));
            // A scroll bar with a maximum above 0 means that the rows do not all fit into the
            // list.
            QVERIFY(list->verticalScrollBar()->maximum() > 0);
            const QRect screen = dialog.screen()->availableGeometry();
            // Tried repeatedly, because the window system may place the window and add its frame
            // only after it is shown. The frame counts as part of what must fit.
            QTRY_VERIFY2(screen.contains(dialog.frameGeometry()),
                         qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                        .arg(dialog.frameGeometry().width())
                                        .arg(dialog.frameGeometry().height())
                                        .arg(screen.width())
                                        .arg(screen.height())));
            for (const char* button : {"KeepButton", "UseTunButton", "CloseButton"}) {
                const auto* shown = ChildNamed<QPushButton>(dialog, button);
                QVERIFY2(
                    dialog.rect().contains(QRect(shown->mapTo(&dialog, QPoint()), shown->size())),
                    button);
            }
            // The last day is reached by keyboard and scrolled into view.
            auto* lastRemove = ChildNamed<QPushButton>(dialog, "RemoveDayButton27");
            lastRemove->setFocus(Qt::TabFocusReason);
            // A button clipped away by the list has an empty visible region, although isVisible
            // would still call it visible.
            QVERIFY(!lastRemove->visibleRegion().isEmpty());
        });
    }

    // The dialog, the window's menu and the About box take the window's font,
    // scaled as the window is (on screens over 700 px high; also run on 1280 x 1024).
    void scaledWithTheWindow() {
        StartWindow();
        // Compares two yes-or-no answers, so it checks both directions: scaled up on a screen
        // higher than 700 pixels and not scaled up on a lower one.
        QCOMPARE(form_->ContentScale() > 1, form_->screen()->geometry().height() > 700);
        // QFontInfo gives the size of the font really used, which can be compared even where a
        // font was set in points.
        const int windowPixels = QFontInfo(form_->font()).pixelSize();
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(QFontInfo(dialog.font()).pixelSize(), windowPixels);
            QCOMPARE(QFontInfo(ChildNamed<QLabel>(dialog, "TunResultLabel")->font()).pixelSize(),
                     windowPixels);
        });
        QCOMPARE(QFontInfo(ChildNamed<QMenu>(*form_, "UnitsPopupMenu")->font()).pixelSize(),
                 windowPixels);
        // Handed to the window by reference, so it has to stay alive until the click on Button1
        // below is over.
        TAboutBox about;
        form_->UseAboutBox(about);
        QCOMPARE(
            WhileModal(
                [&] {
                    QTest::mouseClick(ChildNamed<QPushButton>(*form_, "Button1"), Qt::LeftButton);
                },
                [&](QWidget& box) {
                    // Box and font are rounded to whole pixels after scaling: at a scale of 1.5
                    // the box would be 519 x 272 and its font 20 pixels.
                    QCOMPARE(box.size(), QSize(346, 181) * form_->ContentScale());
                    QCOMPARE(QFontInfo(box.font()).pixelSize(), qRound(13 * form_->ContentScale()));
                }),
            1);
    }

    // Edit boxes in keyboard order, then the result, then the buttons; each
    // control named for a screen reader.
    void keyboardOrderAndAccessibleNames() {
        kettlewise::Profile profile;
        profile.keptDays[0] = "2026-10-03;10;68;;3.13;172.83;152;0.30";
        StartWindow(UnitSystem::Us, profile);
        WithDialog([&](QWidget& dialog) {
            // The walk starts from the grain weight, focused on opening, so that box comes last,
            // when the focus has gone round once. A new control that takes the focus must be added
            // here in its place, or the lists differ.
            const QStringList order = {
                "TunGrainTempEditBox",  "TunTempEditBox",     "StrikeVolumeEditBox",
                "StrikeTempEditBox",    "MashTempEditBox",    "TunResultLabel",
                "RestStartTempEditBox", "RestEndTempEditBox", "RestMinutesEditBox",
                "RoomTempEditBox",      "LossResultLabel",    "UseTunButton",
                "CloseButton",          "RemoveDayButton0",   "TunGrainWeightEditBox"};
            QStringList visited;
            for (qsizetype step = 0; step < order.size(); ++step) {
                PressOnFocused(Qt::Key_Tab);
                visited << QApplication::focusWidget()->objectName();
            }
            // Keep is disabled: no day measured yet.
            QCOMPARE(visited, order);
            const auto nameOf = [](QWidget* widget) {
                // Asks the accessibility interface, as a screen reader would, and so also covers
                // names that Qt takes from a label or a button's text.
                return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
            };
            for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
                // The names of the edit boxes are their captions, which end in a colon. A box
                // without a caption would have no such name and fails here.
                const QString name = nameOf(box);
                QVERIFY2(name.endsWith(QLatin1Char(':')), qPrintable(box->objectName()));
            }
            QCOMPARE(nameOf(ChildNamed<QLineEdit>(dialog, "MashTempEditBox")),
                     QStringLiteral("Mash Temp (F):"));
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                QVERIFY2(!nameOf(button).isEmpty(), qPrintable(button->objectName()));
            }
            // Each Remove button names its day, as several buttons all called Remove could not be
            // told apart by ear.
            QCOMPARE(nameOf(ChildNamed<QPushButton>(dialog, "RemoveDayButton0")),
                     QStringLiteral("Remove 2026-10-03: 0.30 gallons"));
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                QVERIFY2(!nameOf(label).isEmpty(), qPrintable(label->objectName()));
            }
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Measure Tun"));
        });
    }
};

// Supplies main with a QApplication, which the widgets, focus and clipboard need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TunDialogTest)
#include "TunDialogTest.moc"
