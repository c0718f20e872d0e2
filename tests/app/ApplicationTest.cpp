/*
 * Drives the calculator's real windows with synthetic keys, clicks and pointer moves, and checks
 * the error box, the saved profile, the language and units at start, and the hints. One
 * application object lives for the whole program, while init and cleanup give each test function
 * and data row a window of its own in form_. Tests of a box raise it within WhileModal, copy what
 * it shows into a ShownBox, and compare the copy once the box has closed. Tests of a whole run
 * first drop form_, then call RunWithWindow, whose timers work on the window that RunCalculator
 * opens. Such runs keep their settings in a temporary folder, and a fresh ProfileStore on the same
 * path shows what reached the file.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "Application.h"
#include "ChildNamed.h"
#include "DelayedSave.h"
#include "ExampleInWindow.h"
#include "FaultBoundary.h"
#include "Language.h"
#include "MashMain.h"
#include "ModalProbe.h"
#include "Profile.h"
#include "ResultText.h"
#include "Startup.h"

using kettlewise::ErrorBoxCaption;
using kettlewise::Profile;
using kettlewise::ProfileStore;
using kettlewise::RunCalculator;
using kettlewise::RunHandler;

namespace {

// The user's ways to make the calculator fault on a zero grain weight. The first three act on
// Calculate while it has the focus, the last three take the focus out of the grain weight box. A
// new value needs a row, a case in the switch and, if it starts in the grain weight box, a place
// in fromGrainWeight.
enum class Trigger {
    EnterOnCalculate,
    SpaceOnCalculate,
    ClickOnCalculate,
    TabOutOfGrainWeight,
    BacktabOutOfGrainWeight,
    ClickOutOfGrainWeight,
};

// A copy of what a message box showed, compared after the box has closed. The pointers in it are
// therefore only counted or compared, not followed.
struct ShownBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    Qt::WindowModality modality = Qt::NonModal;
    const QWidget* parent = nullptr;
    Qt::WindowFlags flags;
    // The size the font really resolves to, taken through QFontInfo, so that fonts set in points
    // and in pixels can be compared.
    int fontPixels = 0;
};

// Records what the error box shows and dismisses it with its OK button.
std::function<void(QWidget&)> RecordAndDismiss(ShownBox& shown) {
    // Holds `shown` by reference, so the record must outlive the returned function.
    return [&shown](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        // A failing check leaves just this function, with the box still open; WhileModal then
        // closes it, and `shown` keeps its defaults.
        QVERIFY(box != nullptr);
        // Filled by position, so the order here must follow the order of ShownBox's members. It
        // has to happen before the click, which closes the box.
        shown = {box->text(),           box->windowTitle(),
                 box->icon(),           box->buttons(),
                 box->windowModality(), box->parentWidget(),
                 box->windowFlags(),    QFontInfo(box->font()).pixelSize()};
        // Ends the box's own event loop, which lets the call that opened it return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    };
}

// Moves the pointer onto a control as the window system reports a move to the
// window: warping the real pointer races with a window that has just grown.
void PointAt(QWidget& control, QPoint pos) {
    // The move is sent to the window, not to the control, so `pos`, counted from the control's
    // corner, is first mapped to the window's coordinates.
    QWidget& window = *control.window();
    QTest::mouseMove(window.windowHandle(), control.mapTo(&window, pos));
    // Waits until Qt has noted that the pointer entered the control. A failure here returns from
    // this helper only; the calling test goes on to its next line.
    QTRY_VERIFY(control.underMouse());
}

// Counts the files renamed into a folder since it was made: each save of the
// settings file renames one new file over the old.
class RenamesInto {
public:
    // Non-blocking, so that Count can read until the queue is empty and then return, where a
    // blocking read would wait for the next rename.
    explicit RenamesInto(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // True only if both the descriptor and the watch were obtained. IN_MOVED_TO reports names
        // that arrive by a rename, so a file merely created or written in the folder is not
        // counted.
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                                    IN_MOVED_TO) >= 0;
    }
    // Closing the descriptor also ends its watch. Copies are forbidden below because two objects
    // would close the same descriptor.
    ~RenamesInto() { ::close(fd_); }
    RenamesInto(const RenamesInto&) = delete;
    RenamesInto& operator=(const RenamesInto&) = delete;

    // To be checked before Count is relied on: without a watch no event arrives and the count
    // stays 0, which looks just like no save.
    bool Watching() const { return watching_; }

    // Drains the events queued since the last call and adds them to the total, so the result
    // covers the object's whole life and not only the time since the previous call.
    int Count() {
        // Aligned for inotify_event, because the records are read in place through a cast pointer.
        alignas(inotify_event) char events[4096];
        // One read may return several events. The loop ends when read gives -1, as it does on an
        // empty non-blocking queue.
        for (ssize_t size; (size = ::read(fd_, events, sizeof events)) > 0;) {
            // `at` steps from record to record, and each step adds one to count_.
            for (ssize_t at = 0; at < size; ++count_) {
                // A record is a fixed header followed by `len` bytes of padded name. With a header
                // of 16 bytes and a `len` of 16, the next record starts 32 bytes further on.
                at += static_cast<ssize_t>(sizeof(inotify_event) +
                                           reinterpret_cast<inotify_event*>(events + at)->len);
            }
        }
        return count_;
    }

private:
    int fd_;
    bool watching_ = false;
    int count_ = 0;
};

// The cast holds because main creates a TApplication as the program's application object; this
// must not be called before that.
TApplication& Application() {
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

// Runs the program from the application object on, in `units` as the command
// line gives them: calls `inside` on the calculator window once it is active,
// then closes it. A window that never becomes active is closed after 20 s, so
// that a failing run cannot hang.
int RunWithWindow(std::optional<kettlewise::UnitSystem> units, ProfileStore& profileStore,
                  const std::function<void(TForm1&)>& inside, bool& insideRan,
                  std::string_view language = {},
                  std::optional<kettlewise::LanguageWish> systemLanguage = std::nullopt) {
    // Has two uses: it keeps `inside` from running twice, and it tells the caller whether its
    // checks were reached at all. Callers must verify it, since a run whose window never became
    // active would otherwise pass unnoticed.
    insideRan = false;
    // Searched afresh at each use, since the window does not exist yet when the timers start. A
    // window that is already closed is no longer visible and drops out.
    const auto calculatorWindows = [] {
        QList<TForm1*> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TForm1*>(window); form != nullptr && form->isVisible()) {
                windows.append(form);
            }
        }
        return windows;
    };
    QTimer poll;
    poll.setInterval(5);
    // Fires from the event loop that RunCalculator runs, so `inside` works on a live window in the
    // middle of the run.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (TForm1* form : calculatorWindows()) {
            if (!insideRan && form->isActiveWindow()) {
                // Set before the call and not after it, so that no tick can start `inside` a
                // second time, even one that comes while it is still running.
                insideRan = true;
                inside(*form);
                // Reached even when a check in `inside` failed, because a failed check only
                // returns from `inside`. Closing the window is what lets the run end.
                form->close();
            }
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    // Closes the window without calling `inside`, so insideRan stays false and the caller's check
    // reports the failure.
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        for (TForm1* form : calculatorWindows()) {
            form->close();
        }
    });
    // Both timers must be started before RunCalculator, which comes back only when the run is
    // over.
    poll.start();
    deadline.start(20'000);
    // The timers and the functions they call use this function's locals by reference. That holds
    // because the timers are locals too and stop when it returns.
    return RunCalculator(Application(), units, profileStore, language, systemLanguage);
}

}  // namespace

// Lets a Trigger be stored in a QVariant, which is how Qt Test carries a data column. It has to
// stand outside the unnamed namespace, as it specialises a Qt template, and before the first use
// of the column.
Q_DECLARE_METATYPE(Trigger)

class ApplicationTest : public QObject {
    Q_OBJECT

private:
    // The window of the current test. Tests that start a whole run reset it first, and must not
    // use it afterwards.
    std::unique_ptr<TForm1> form_;

private slots:
    // Runs before each test function and each data row. If a check fails here, Qt Test skips that
    // function or row.
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // On a large screen the window grows once active: the pointer reaches its
        // scaled controls once the window system reports the new size.
        QTRY_COMPARE(form_->windowHandle()->geometry().size(), form_->size());
    }

    // Also runs after a failed test, so a language chosen by one test cannot reach the window of
    // the next.
    void cleanup() {
        form_.reset();
        kettlewise::UseLanguage("en");
    }

    void titleIsTheProgramsName() {
        // This executable's file name is another.
        QCOMPARE(Application().Title(), QStringLiteral("Kettlewise"));
    }

    // The rows stand on both sides of the limit: 63 characters pass unchanged, and of 64 the last
    // is dropped.
    void errorBoxCaption_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        const QString sixtyThree(63, QLatin1Char('k'));
        QTest::newRow("short title kept") << "Kettlewise"
                                          << "Kettlewise";
        QTest::newRow("63 characters kept") << sixtyThree << sixtyThree;
        QTest::newRow("64 characters cut") << sixtyThree + "w" << sixtyThree;
        // U+1F37A, a beer mug, is two UTF-16 units but one character.
        const QString mugs = QString(62, QLatin1Char('k')) + QString::fromUtf8("\U0001F37A");
        // The expected caption is 62 letters and one mug: 63 characters, but 64 UTF-16 units.
        // Counting units would cut after the 63rd and leave half a mug; counting characters drops
        // just the second mug.
        QTest::newRow("character outside the basic plane not split")
            << mugs + QString::fromUtf8("\U0001F37A") << mugs;
    }

    void errorBoxCaption() {
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QCOMPARE(ErrorBoxCaption(title), caption);
    }

    // Every row expects the same focus in the end, whichever control had it and however the
    // calculation was set off.
    void errorBoxForZeroGrainWeight_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("focusAfter");
        // Once the box is closed the focus is on the field to fix, its text selected.
        QTest::newRow("Enter on Calculate") << Trigger::EnterOnCalculate << "GrainWeightEditBox";
        QTest::newRow("Space on Calculate") << Trigger::SpaceOnCalculate << "GrainWeightEditBox";
        QTest::newRow("click on Calculate") << Trigger::ClickOnCalculate << "GrainWeightEditBox";
        // Moving the focus there runs no exit handler of the box the focus had gone to.
        QTest::newRow("Tab out of the grain weight")
            << Trigger::TabOutOfGrainWeight << "GrainWeightEditBox";
        QTest::newRow("Shift+Tab out of the grain weight")
            << Trigger::BacktabOutOfGrainWeight << "GrainWeightEditBox";
        // The faulting focus change abandons the press, so Calculate is not clicked.
        QTest::newRow("click on Calculate out of the grain weight")
            << Trigger::ClickOutOfGrainWeight << "GrainWeightEditBox";
    }

    // Takes one trigger from fault to recovery: the box and its frame, the untouched result
    // captions, the focus on the field to fix, and then a good calculation in the same window.
    void errorBoxForZeroGrainWeight() {
        QFETCH(Trigger, trigger);
        QFETCH(QString, focusAfter);
        const bool fromGrainWeight = trigger == Trigger::TabOutOfGrainWeight ||
                                     trigger == Trigger::BacktabOutOfGrainWeight ||
                                     trigger == Trigger::ClickOutOfGrainWeight;
        // The cast gives both branches the type QWidget*, as the conditional operator finds no
        // common type for a QLineEdit* and a QPushButton*.
        QWidget* start =
            fromGrainWeight
                ? static_cast<QWidget*>(ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox"))
                : ChildNamed<QPushButton>(*form_, "CalculateButton");
        // Focus first: leaving the first rest field with these inputs would fault.
        start->setFocus();
        FillInputs(*form_, kettlewise::kWorkedExample);
        // Has to come after FillInputs, which would put the example's own grain weight back.
        ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")->setText(QStringLiteral("0"));
        ShownBox shown;
        const int boxesShown = WhileModal(
            [&] {
                switch (trigger) {
                    case Trigger::EnterOnCalculate:
                        QTest::keyClick(start, Qt::Key_Return);
                        break;
                    case Trigger::SpaceOnCalculate:
                        QTest::keyClick(start, Qt::Key_Space);
                        break;
                    case Trigger::ClickOnCalculate:
                        QTest::mouseClick(start, Qt::LeftButton);
                        break;
                    case Trigger::TabOutOfGrainWeight:
                        QTest::keyClick(start, Qt::Key_Tab);
                        break;
                    // Shift+Tab reaches a Qt program as the key Backtab with the Shift modifier,
                    // not as Tab.
                    case Trigger::BacktabOutOfGrainWeight:
                        QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
                        break;
                    case Trigger::ClickOutOfGrainWeight:
                        // The one case that acts on a control other than `start`: the press on
                        // Calculate pulls the focus out of the grain weight box, and leaving that
                        // box is what faults.
                        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"),
                                          Qt::LeftButton);
                        break;
                }
            },
            RecordAndDismiss(shown));
        // Exactly one, so a fault that was reported twice, or a second fault while the focus moves
        // back, would fail here.
        QCOMPARE(boxesShown, 1);
        // The first line tells the kind of fault, the second names the field and the rule that its
        // value broke.
        QCOMPARE(
            shown.text,
            QStringLiteral("Floating point division by zero.\nGrain Weight must be more than 0."));
        QCOMPARE(shown.caption, QStringLiteral("Kettlewise"));
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.buttons.size(), 1);
        QCOMPARE(shown.modality, Qt::ApplicationModal);
        // Desktops keep a box on the window it belongs to.
        QCOMPARE(shown.parent, form_.get());
        // In the window's font, scaled with it.
        QCOMPARE(shown.fontPixels, QFontInfo(form_->font()).pixelSize());
        // The frame offers a close button, but none to minimise or maximise the box.
        QVERIFY(!shown.flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!shown.flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(shown.flags.testFlag(Qt::WindowCloseButtonHint));
        // The window is new for this row, so captions still at rest show that the faulting
        // calculation wrote neither result.
        QCOMPARE(TextOf(*form_, "StrikeResultsLabel"),
                 QString::fromLatin1(kettlewise::kStrikeCaptionAtRest));
        QCOMPARE(TextOf(*form_, "BoostResultsLabel"),
                 QString::fromLatin1(kettlewise::kBoostCaptionAtRest));
        // Activation comes back from the window system some time after the box closes. It is
        // awaited before the next line, because focusWidget() is null while no window of the
        // program has the focus.
        QTRY_VERIFY(form_->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // The whole text is selected, so the user's next key replaces the 0 and is not added to
        // it.
        QCOMPARE(ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")->selectedText(),
                 QStringLiteral("0"));

        // The program goes on as before.
        ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")->setText(QStringLiteral("10"));
        // The other inputs still hold the worked example, so with 10 as the grain weight the
        // strike sentence must be the example's.
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        QCOMPARE(TextOf(*form_, "StrikeResultsLabel"),
                 QString::fromLatin1(kettlewise::kWorkedExample.strike));
    }

    // A burst of requests saves once, when it is over or when the window
    // loses activation, whichever comes first.
    void delayedSaveWaitsForTheBurstToEnd() {
        // Both savers add to this one number, `soon` by 1 and `late` by 100, so its value tells
        // which of them saved and how often: 101 means once each.
        int saves = 0;
        kettlewise::DelayedSave soon(
            *form_, [&saves] { ++saves; }, std::chrono::milliseconds(20));
        // An hour cannot pass during the test, so a save by `late` can come only from the loss of
        // activation or from Flush.
        kettlewise::DelayedSave late(
            *form_, [&saves] { saves += 100; }, std::chrono::hours(1));
        for (int request = 0; request < 5; ++request) {
            soon.Request();
        }
        late.Request();
        // No event has been processed since the requests, so this shows that Request itself does
        // not save.
        QCOMPARE(saves, 0);
        QTRY_COMPARE(saves, 1);
        // Five times the pause of 20 ms, enough for a second save from the same burst to show.
        QTest::qWait(100);
        QCOMPARE(saves, 1);

        QWidget other;
        other.show();
        // Takes the activation away from form_, the window that both savers were given.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(saves, 101);
        // Nothing is pending any more, so Flush must not save again; if it did, the sum would be
        // 201.
        late.Flush();
        QCOMPARE(saves, 101);
    }

    // Use closes the dialog, then the recalculation faults: the box belongs to
    // the calculator window, active again after it, the field to fix in focus.
    void faultRightAfterUseReturnsToTheWindow() {
        // One kept day whose last number is 0.30, the text expected in the thermal mass box after
        // Use.
        form_->RememberKeptDays({"2026-10-03;10;68;;3.13;172.83;152;0.30", ""});
        // Focus first: leaving a field with these inputs would fault.
        ChildNamed<QPushButton>(*form_, "MeasureTunButton")->setFocus();
        FillInputs(*form_, kettlewise::kWorkedExample);
        // Not a number, so the recalculation that follows Use stops at this field.
        ChildNamed<QLineEdit>(*form_, "BoilTempEditBox")->setText(QStringLiteral("9$3"));
        const int boxes = WhileModal(
            [&] {
                QTest::mouseClick(ChildNamed<QPushButton>(*form_, "MeasureTunButton"),
                                  Qt::LeftButton);
            },
            [](QWidget& dialog) {
                QTest::mouseClick(ChildNamed<QPushButton>(dialog, "UseTunButton"), Qt::LeftButton);
            });
        // The Measure Tun dialog and then the error box. WhileModal hands only the first box to
        // the function above and closes the second itself, so nothing here presses OK.
        QCOMPARE(boxes, 2);
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), QStringLiteral("0.30"));
        QTRY_VERIFY(form_->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), ChildNamed<QLineEdit>(*form_, "BoilTempEditBox"));
    }

    // Two runs share one settings file. The first sets up the metric side, the second must find it
    // there and then changes the US side, and a last load checks that each system kept its own
    // pair of values.
    void unitsChosenAtStartAreRemembered() {
        // The started window must be the last one: closing it ends the run.
        form_.reset();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string path = folder.filePath(QStringLiteral("kettlewise.ini")).toStdString();
        bool insideRan = false;
        int status = 0;
        {
            // Lives only in this block, so the second run can learn of the first one's settings
            // from the file alone.
            ProfileStore profileStore(path);
            status = RunWithWindow(
                kettlewise::UnitSystem::Metric, profileStore,
                [](TForm1& window) {
                    QCOMPARE(TextOf(window, "Label4"), QStringLiteral("Mash Thickness (L / kg):"));
                    QCOMPARE(ChildNamed<QLineEdit>(window, "GrainWeightEditBox")->toolTip(),
                             QStringLiteral("Enter weight of grain in kilograms"));
                    // A new profile in metric units opens with 1.14 and 100; nothing has been
                    // typed yet.
                    QCOMPARE(TextOf(window, "VesselFactorEditBox"), QStringLiteral("1.14"));
                    QCOMPARE(TextOf(window, "BoilTempEditBox"), QStringLiteral("100"));
                    FillInputs(window, kettlewise::kMetricWorkedExample);
                    QTest::mouseClick(ChildNamed<QPushButton>(window, "CalculateButton"),
                                      Qt::LeftButton);
                    QCOMPARE(TextOf(window, "StrikeResultsLabel"),
                             QString::fromLatin1(kettlewise::kMetricWorkedExample.strike));
                    QCOMPARE(TextOf(window, "BoostResultsLabel"),
                             QString::fromLatin1(kettlewise::kMetricWorkedExample.boost));
                    // The example's inputs have just gone into these boxes, so the values to be
                    // remembered are now set explicitly. RunWithWindow closes the window straight
                    // afterwards, so the run must save them at the close at the latest.
                    ChildNamed<QLineEdit>(window, "VesselFactorEditBox")
                        ->setText(QStringLiteral("1.14"));
                    ChildNamed<QLineEdit>(window, "BoilTempEditBox")->setText(QStringLiteral("95"));
                },
                insideRan);
        }
        QVERIFY(insideRan);
        QCOMPARE(status, 0);

        // Started again without units given: metric, with the boiling point it was left with.
        {
            ProfileStore profileStore(path);
            status = RunWithWindow(
                std::nullopt, profileStore,
                [&path](TForm1& window) {
                    QCOMPARE(TextOf(window, "Label4"), QStringLiteral("Mash Thickness (L / kg):"));
                    QCOMPARE(TextOf(window, "BoilTempEditBox"), QStringLiteral("95"));
                    // Switching systems brings up the US pair, 0.30 and 212, while the 95 stays
                    // with the metric pair, as the last check of this test confirms.
                    ChildNamed<QAction>(window, "UsUnitsItem")->trigger();
                    QCOMPARE(TextOf(window, "Label4"),
                             QStringLiteral("Mash Thickness (Qts / Lb):"));
                    QCOMPARE(TextOf(window, "VesselFactorEditBox"), QStringLiteral("0.30"));
                    QCOMPARE(TextOf(window, "BoilTempEditBox"), QStringLiteral("212"));
                    auto* boilTemp = ChildNamed<QLineEdit>(window, "BoilTempEditBox");
                    // With the old text selected the keys replace it; otherwise 203 would be added
                    // to the 212 already there.
                    boilTemp->selectAll();
                    const QString folderPath = QFileInfo(QFile::decodeName(path.c_str())).path();
                    // Made just before the typing, so that earlier saves are not counted.
                    RenamesInto saves(folderPath);
                    QVERIFY(saves.Watching());
                    QTest::keyClicks(boilTemp, QStringLiteral("203"));
                    // Written once the burst of keys is over, not only when the
                    // window closes, and not at each key.
                    const auto boilTempInFile = [&path] {
                        // A new store at each call reads what is in the file now, not what the
                        // running window's store holds in memory.
                        ProfileStore meanwhile(path);
                        return meanwhile.Load().settings[kettlewise::UnitSystemIndex(
                            kettlewise::UnitSystem::Us)][kettlewise::Field::BoilTempEditBox];
                    };
                    // Right after the third key the file still has the old value, so no key was
                    // saved by itself.
                    QCOMPARE(boilTempInFile(), std::string("212"));
                    QTRY_COMPARE(boilTempInFile(), std::string("203"));
                    // Twice the pause, so that a second save set off by the same keys would have
                    // been made and counted.
                    QTest::qWait(2 * kettlewise::DelayedSave::kPause.count());
                    QCOMPARE(saves.Count(), 1);
                    // Looked up with findChild because the label is expected to be missing;
                    // ChildNamed would end the program.
                    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("SettingsNoticeLabel")),
                             nullptr);
                },
                insideRan);
        }
        QVERIFY(insideRan);
        QCOMPARE(status, 0);
        ProfileStore profileStore(path);
        const Profile profile = profileStore.Load();
        QCOMPARE(profile.units, kettlewise::UnitSystem::Us);
        QCOMPARE(profile.settings[kettlewise::UnitSystemIndex(kettlewise::UnitSystem::Us)],
                 (kettlewise::SystemSettings{"0.30", "203"}));
        QCOMPARE(profile.settings[kettlewise::UnitSystemIndex(kettlewise::UnitSystem::Metric)],
                 (kettlewise::SystemSettings{"1.14", "95"}));
    }

    // Days another window keeps while the Measure Tun dialog is open show in
    // it, and its mean and Use count them; a day removed in it leaves the file
    // at once, the other window's day staying.
    void openTunDialogListsAnotherWindowsDays() {
        // A second ProfileStore on the same path plays the other window. It writes to the file
        // while the run's own store is in use, so the dialog has to pick up the change from the
        // file.
        form_.reset();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string path = folder.filePath(QStringLiteral("kettlewise.ini")).toStdString();
        const std::size_t us = kettlewise::UnitSystemIndex(kettlewise::UnitSystem::Us);
        // The last number of each record is the day's thermal mass: 0.30 here and 0.69 below.
        const std::string firstDay = "2026-10-03;10;68;;3.13;172.83;152;0.30";
        const std::string otherDay = "2026-12-25;10;68;;3.5;180;152;0.69";
        ProfileStore otherWindow(path);
        Profile other = otherWindow.Load();
        other.keptDays[us] = firstDay;
        otherWindow.Save(other);
        // An empty text means that the save worked; without the first day in the file the rest of
        // the test would have no ground.
        QCOMPARE(otherWindow.Problem(), std::string());

        ProfileStore profileStore(path);
        bool insideRan = false;
        RunWithWindow(
            kettlewise::UnitSystem::Us, profileStore,
            [&](TForm1& window) {
                const int boxes = WhileModal(
                    [&] {
                        QTest::mouseClick(ChildNamed<QPushButton>(window, "MeasureTunButton"),
                                          Qt::LeftButton);
                    },
                    [&](QWidget& dialog) {
                        QCOMPARE(TextOf(dialog, "KeptDayLabel0"),
                                 QStringLiteral("2026-10-03: 0.30 gallons"));
                        // The kept days of one system are a single string with one day per line.
                        other.keptDays[us] = firstDay + "\n" + otherDay;
                        otherWindow.Save(other);
                        // The label appears only once the dialog has noticed the change, so it is
                        // polled for with findChild; ChildNamed would end the program at the first
                        // miss.
                        QTRY_VERIFY(dialog.findChild<QLabel*>(QStringLiteral("KeptDayLabel1")));
                        QCOMPARE(TextOf(dialog, "KeptDayLabel1"),
                                 QStringLiteral("2026-12-25: 0.69 gallons"));
                        // The mean of 0.30 and 0.69 is 0.495, shown as 0.50.
                        QCOMPARE(TextOf(dialog, "KeptDaysSummaryLabel"),
                                 QStringLiteral(
                                     "Mean of the kept days: 0.50 gallons, from 0.30 to 0.69."));
                        QTest::mouseClick(ChildNamed<QPushButton>(dialog, "RemoveDayButton0"),
                                          Qt::LeftButton);
                        // Read from the file while the dialog is still open: the removal is
                        // already written, and it took away only the first day.
                        QCOMPARE(ProfileStore(path).Load().keptDays[us], otherDay);
                        QTest::mouseClick(ChildNamed<QPushButton>(dialog, "UseTunButton"),
                                          Qt::LeftButton);
                    });
                QCOMPARE(boxes, 1);
                // With the first day removed, only 0.69 is left for Use, not the mean of 0.50
                // shown before.
                QCOMPARE(TextOf(window, "VesselFactorEditBox"), QStringLiteral("0.69"));
            },
            insideRan);
        QVERIFY(insideRan);
        // Checked again after the run, since a save at the close from the days loaded at the start
        // would bring the removed day back.
        QCOMPARE(ProfileStore(path).Load().keptDays[us], otherDay);
    }

    // The system's language, or the one given and then remembered; a fresh
    // profile in a metric country's language opens in metric units.
    void languageChosenAtStart() {
        form_.reset();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string path = folder.filePath(QStringLiteral("kettlewise.ini")).toStdString();
        // Passed to every start as the system's language, so any other language in the window
        // comes from the argument or from the file.
        const kettlewise::LanguageWish german{"de_DE.UTF-8", "de"};
        // Each start in a German system: the language given, and the Calculate
        // caption the window then shows.
        const std::pair<std::string_view, QString> kStarts[] = {
            {{}, QStringLiteral("Rechnen")},
            {"fr", QStringLiteral("Calculer")},
            {{}, QStringLiteral("Calculer")},  // remembered
        };
        // The order of the starts matters, as they share one file: the third gives no language and
        // must find the French that the second one left there.
        for (const auto& [given, calculate] : kStarts) {
            bool insideRan = false;
            // A new store for each start, so that the choice passes from one to the next through
            // the file only.
            ProfileStore profileStore(path);
            RunWithWindow(
                std::nullopt, profileStore,
                [&calculate](TForm1& window) {
                    QCOMPARE(ChildNamed<QPushButton>(window, "CalculateButton")->text(), calculate);
                    // No start gives any units, so the metric thermal mass of 1.14 shows that they
                    // were derived from the system's language and country.
                    QCOMPARE(TextOf(window, "VesselFactorEditBox"), QStringLiteral("1.14"));
                    // Qt's own texts, such as a line edit's menu, from Qt's translations.
                    QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") !=
                            QStringLiteral("&Undo"));
                },
                insideRan, given, german);
            QVERIFY2(insideRan, qPrintable(calculate));
        }
        ProfileStore profileStore(path);
        QCOMPARE(profileStore.Load().language, std::string("fr"));
        // cleanup does this too, but here the next line checks that Qt's own texts go back to
        // English with the program's.
        kettlewise::UseLanguage("en");
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
    }

    void englishOfTheUnitedStatesOpensInUsUnits() {
        form_.reset();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ProfileStore profileStore(folder.filePath(QStringLiteral("kettlewise.ini")).toStdString());
        bool insideRan = false;
        RunWithWindow(
            std::nullopt, profileStore,
            [](TForm1& window) {
                QCOMPARE(TextOf(window, "VesselFactorEditBox"), QStringLiteral("0.30"));
            },
            insideRan, {}, kettlewise::LanguageWish{"es_US.UTF-8", "es"});
        QVERIFY(insideRan);
    }

    // Settings that cannot be saved are told once, in the window, and the run
    // goes on and ends as any other.
    void unsavableSettingsAreToldInTheWindow() {
        form_.reset();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Leaves the owner without write permission, so no file can be created in the folder. The
        // test needs an ordinary user, since root may write regardless of the mode.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        ProfileStore profileStore(folder.filePath(QStringLiteral("kettlewise.ini")).toStdString());
        const QString notice =
            QStringLiteral("Settings cannot be saved: the folder %1 is read-only.")
                .arg(folder.path());
        bool insideRan = false;
        const int status = RunWithWindow(
            kettlewise::UnitSystem::Metric, profileStore,
            [&](TForm1& window) {
                const auto* label = ChildNamed<QLabel>(window, "SettingsNoticeLabel");
                QCOMPARE(label->text(), notice);
                QVERIFY(label->isVisible());
                QVERIFY(window.rect().contains(label->geometry()));
                // Another edit asks for another save. The notice must stay as it is, and no modal
                // box may appear.
                auto* boilTemp = ChildNamed<QLineEdit>(window, "BoilTempEditBox");
                boilTemp->selectAll();
                QTest::keyClicks(boilTemp, QStringLiteral("95"));
                QCOMPARE(label->text(), notice);
                QCOMPARE(QApplication::activeModalWidget(), nullptr);
            },
            insideRan);
        // Restored before the checks below, any of which may return early, so that the temporary
        // folder can be cleared away in every case.
        QVERIFY(QFile::setPermissions(folder.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(insideRan);
        QCOMPARE(status, 0);
        // A failed save must not leave a partly written or temporary file behind.
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // An exception that has nothing to do with a field is shown by its message alone, with a full
    // stop added: "Out of paper" becomes "Out of paper." and no second line follows.
    void otherExceptionsReachTheSameBox() {
        ShownBox shown;
        const int boxesShown =
            WhileModal([] { RunHandler([] { throw std::runtime_error("Out of paper"); }); },
                       RecordAndDismiss(shown));
        QCOMPARE(boxesShown, 1);
        QCOMPARE(shown.text, QStringLiteral("Out of paper."));
    }

    void minimisedErrorBoxComesBackAtOnce() {
        ShownBox shown;
        const int boxesShown =
            WhileModal([] { RunHandler([] { throw std::runtime_error("Out of paper"); }); },
                       [&](QWidget& box) {
                           // If a check in this helper fails, only the helper returns; the next
                           // line still records and dismisses the box.
                           ExpectBackAfterMinimising(box, *form_);
                           RecordAndDismiss(shown)(box);
                       });
        QCOMPARE(boxesShown, 1);
        QCOMPARE(shown.text, QStringLiteral("Out of paper."));
        QTRY_VERIFY(form_->isActiveWindow());
        QVERIFY(!form_->isMinimized());
    }

    // After a good run, a field the run cannot read: the box names the text, and
    // no sentence of the earlier inputs stays.
    void errorBoxForUnreadableText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("boxText");
        // Whether the strike sentence is written before the bad field stops the calculation. It is
        // for the boiling and the second rest temperature, and not for the other fields.
        QTest::addColumn<bool>("strikeWritten");
        QTest::newRow("first rest, Alt chords typed through")
            << "FirstRestEditBox"
            << "152a-C,"
            << "'152a-C,' is not a valid number.\nDesired First Rest Temp must be a number, with a "
               "point for decimals."
            << false;
        QTest::newRow("grain weight, two points") << "GrainWeightEditBox"
                                                  << "15..2"
                                                  << "'15..2' is not a valid number.\nGrain Weight "
                                                     "must be a number, with a point for decimals."
                                                  << false;
        QTest::newRow("mash thickness, three parts")
            << "MashThicknessEditBox"
            << "1.5.2"
            << "'1.5.2' is not a valid number.\nMash Thickness must be a number, with a point for "
               "decimals."
            << false;
        QTest::newRow("grain temp, unit") << "GrainTempEditBox"
                                          << "68c"
                                          << "'68c' is not a valid number.\nGrain Temp must be a "
                                             "number, with a point for decimals."
                                          << false;
        QTest::newRow("thermal mass, decimal comma")
            << "VesselFactorEditBox"
            << "0,30"
            << "'0,30' is not a valid number.\nThermal Mass of Tun must be a number, with a point "
               "for decimals."
            << false;
        // The space is not trimmed, so digits followed by a blank are refused as well.
        QTest::newRow("boil temp, trailing space")
            << "BoilTempEditBox"
            << "68 "
            << "'68 ' is not a valid number.\nBoiling Temp of Water must be a number, with a point "
               "for decimals."
            << true;
        // Well formed, but beyond the largest 80-bit extended number, about 1.19e4932, so it is
        // refused like text that is no number.
        QTest::newRow("second rest, beyond extended")
            << "SecondRestTempEditBox"
            << "1e4940"
            << "'1e4940' is not a valid number.\nDesired Second Rest Temp must be a number, with a "
               "point for decimals."
            << true;
        // Pasted text: what cannot be seen is written visibly, any character shows
        // as itself, and a long text is shortened so that the box stays narrow.
        QTest::newRow("grain weight, pasted NUL")
            << "GrainWeightEditBox" << QStringLiteral("1") + QChar(0) + QLatin1Char('0')
            << "'1\\u00000' is not a valid number.\nGrain Weight must be a number, with a point "
               "for decimals."
            << false;
        QTest::newRow("thermal mass, euro sign")
            << "VesselFactorEditBox" << QStringLiteral("0.3\u20ac")
            << QStringLiteral(
                   "'0.3\u20ac' is not a valid number.\nThermal Mass of Tun must be a "
                   "number, with a point for decimals.")
            << false;
        // Of the 300 characters the box shows the first 20, an ellipsis and the last 19: 40 in all
        // between the quotes.
        QTest::newRow("thermal mass, 300 characters")
            << "VesselFactorEditBox" << QLatin1Char('x') + QString(299, QLatin1Char('3'))
            << QStringLiteral("'x") + QString(19, QLatin1Char('3')) + QChar(0x2026) +
                   QString(19, QLatin1Char('3')) +
                   QStringLiteral(
                       "' is not a valid number.\nThermal Mass of Tun must be a "
                       "number, with a point for decimals.")
            << false;
        // A 0 can be read as a number, so the fault comes later, from the division, and the box
        // has a different first line.
        QTest::newRow("grain weight zero, a fault of the arithmetic")
            << "GrainWeightEditBox"
            << "0"
            << "Floating point division by zero.\nGrain Weight must be more than 0." << false;
    }

    void errorBoxForUnreadableText() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, boxText);
        QFETCH(bool, strikeWritten);
        const QString workedStrike = QString::fromLatin1(kettlewise::kWorkedExample.strike);
        ChildNamed<QPushButton>(*form_, "CalculateButton")->setFocus();
        FillInputs(*form_, kettlewise::kWorkedExample);
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        // Both results are on show before the bad text goes in, so the checks at the end can tell
        // a caption that was cleared from one that was never written.
        QCOMPARE(TextOf(*form_, "StrikeResultsLabel"), workedStrike);
        QCOMPARE(TextOf(*form_, "BoostResultsLabel"),
                 QString::fromLatin1(kettlewise::kWorkedExample.boost));

        // The name comes from the data row as a QString, so the box is found directly; ChildNamed
        // takes a plain C string.
        form_->findChild<QLineEdit*>(field)->setText(text);
        ShownBox shown;
        QCOMPARE(WhileModal(
                     [&] {
                         QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"),
                                           Qt::LeftButton);
                     },
                     RecordAndDismiss(shown)),
                 1);
        QCOMPARE(shown.text, boxText);
        // If the strike was written again, it equals the worked one, because the changed field
        // plays no part in it. If not, the earlier sentence must have given way to the caption at
        // rest.
        QCOMPARE(
            TextOf(*form_, "StrikeResultsLabel"),
            strikeWritten ? workedStrike : QString::fromLatin1(kettlewise::kStrikeCaptionAtRest));
        QCOMPARE(TextOf(*form_, "BoostResultsLabel"),
                 QString::fromLatin1(kettlewise::kBoostCaptionAtRest));
        // The field the box names has the focus once it is closed.
        QTRY_COMPARE(QApplication::focusWidget(), form_->findChild<QLineEdit*>(field));
    }

    void hintAppearsAfterThePointerRests800Ms() {
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0x80));
        QWidget* button = ChildNamed<QPushButton>(*form_, "CalculateButton");
        QElapsedTimer resting;
        // From a point without a tip: the pointer may already stand where the
        // button is now, and a move to there would be none.
        QTest::mouseMove(ChildNamed<QGroupBox>(*form_, "GroupBox4"),
                         ChildNamed<QGroupBox>(*form_, "GroupBox4")->rect().center());
        // Started before the move, so the time measured can be longer than the real rest but not
        // shorter. The limit of 760 checked below is 800 less 5 %.
        resting.start();
        PointAt(*button, QPoint(5, 5));
        QTRY_VERIFY(QToolTip::isVisible());
        // Qt runs the pause on a coarse timer, which may fire up to 5 % early; Qt's own
        // default pause of 700 ms still fails this.
        QVERIFY2(resting.elapsed() >= 760, qPrintable(QString::number(resting.elapsed())));
        // The exact pause is read from the style, as the measured time can only give a lower
        // bound.
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 800);
        QCOMPARE(QToolTip::text(), QStringLiteral("Calculate on current data set"));
        // Pressing the button must take the hint away at once, without waiting for the pointer to
        // leave.
        QTest::mousePress(button, Qt::LeftButton);
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    void nextHintWaitsItsFullPauseToo() {
        // From where no tip shows: a move to where the pointer already is is none.
        PointAt(*ChildNamed<QGroupBox>(*form_, "GroupBox4"),
                ChildNamed<QGroupBox>(*form_, "GroupBox4")->rect().center());
        PointAt(*ChildNamed<QPushButton>(*form_, "CalculateButton"), QPoint(5, 5));
        // Waits until the first hint has been shown, since only then could the second one come
        // without its pause.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Calculate on current data set"));
        // Qt shows the next tip at once for two seconds after one was shown.
        QElapsedTimer resting;
        // The clock starts with the first hint on show and just before the pointer moves on, so a
        // second hint shown at once would give only a few milliseconds.
        resting.start();
        PointAt(*ChildNamed<QPushButton>(*form_, "ResetButton"), QPoint(5, 5));
        // Until the new hint appears, text() does not give the Reset button's words, so this
        // comparison is what waits for it.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Reset all values for another calculation"));
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(resting.elapsed() >= 760, qPrintable(QString::number(resting.elapsed())));
    }
};

// The application is made before the test object and so destroyed after it, as widgets must not
// outlive the QApplication. The exit status is qExec's result: 0 if all tests passed, otherwise
// not 0.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
