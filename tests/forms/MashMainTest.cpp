/*
 * Drives the calculator window through its real widgets with clicks, key presses and hand-made
 * events, then compares what the labels, edit boxes, focus, geometry, tool tips and accessible
 * names show. Before a test or a data row runs, init() builds and activates a new RecordingForm,
 * and cleanup() destroys it afterwards, so no window state passes from one to the next.
 * RecordingForm notes strike label writes on their way to TForm1, which lets a test tell that a
 * calculation ran, how often, and where the focus was. Faults land in a list through a reporter
 * installed once, instead of opening an error box. The kDesign table supplies the expected layout,
 * captions and tips to several data-driven tests, whose rows come from the slot with the same name
 * plus "_data".
 */
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ChildNamed.h"
#include "DesignTable.h"
#include "ExampleInWindow.h"
#include "FaultBoundary.h"
#include "FaultCatch.h"
#include "KeyCases.h"
#include "Language.h"
#include "MashMain.h"
#include "ResultText.h"
#include "Utf8QString.h"

using kettlewise::Field;
using kettlewise::kMetricWorkedExample;
using kettlewise::kWorkedExample;

namespace {

// These strings are built before main runs, so before QTEST_MAIN creates the application object.
// QString needs no application, but a widget, font or pixmap must not be added here as a global.
const QString kWorkedStrike = QString::fromLatin1(kWorkedExample.strike);
const QString kWorkedBoost = QString::fromLatin1(kWorkedExample.boost);
const QString kStrikeAtRest = QString::fromLatin1(kettlewise::kStrikeCaptionAtRest);
const QString kBoostAtRest = QString::fromLatin1(kettlewise::kBoostCaptionAtRest);

// The window, keeping a record of every strike sentence the calculator actions
// write and of which control had the focus at that moment.
class RecordingForm : public TForm1 {
public:
    // Records first and then hands the write on to TForm1, so the window behaves as it does
    // without the recording. Writes made while TForm1's constructor runs are not recorded, because
    // a virtual call does not reach a derived class until the base is built; a new form therefore
    // starts with an empty record.
    void WriteField(Field field, std::string_view text) override {
        if (field == Field::StrikeResultsLabel) {
            // A string_view carries no terminating zero, so the length is passed along with the
            // pointer. Latin-1 decoding turns each byte into one character, which matches the
            // English sentences compared here but would split a multi-byte UTF-8 character.
            strikeWrites.push_back(QString::fromLatin1(text.data(), qsizetype(text.size())));
            focusAtStrikeWrite = QApplication::focusWidget();
        }
        TForm1::WriteField(field, text);
    }

    // Holds the strike label's texts from oldest to newest, including the resting caption that
    // Reset writes. A calculation followed by Reset thus leaves two entries. An empty list is how
    // tests prove that no calculation took place.
    QStringList strikeWrites;
    // Belongs to the window, not to this record, and is overwritten at each strike write, so it
    // tells only about the latest one. It is null until the first write, or if nothing had the
    // focus then.
    QWidget* focusAtStrikeWrite = nullptr;
};

// The ways a test moves the focus: forward or backward by key, by mouse, or by a call from code.
// leavingAField uses all four, enteringAnEditBox only three of them.
enum class Leave { Tab, Backtab, Click, Code };

// Edit boxes by name and the texts they get.
using FieldChanges = QList<QPair<QString, QString>>;

// Every control of the calculator window in the order of its form description.
struct DesignedControl {
    // Serves as object name, as row name in the test log and as the key for findChild, so it must
    // be unique within the window.
    const char* name;
    const char* kind;
    // The object name of the direct parent. "Form1" stands for the window itself.
    const char* parent;
    // Relative to the parent and in unscaled design pixels. Tests multiply it by the window's
    // content scale through Scaled() before comparing.
    QRect geometry;
    // Decoded as UTF-8, because some captions contain an ellipsis or a degree sign. The other
    // texts of a row are decoded as Latin-1 and have to stay within ASCII to read the same.
    const char* caption;
    // An empty tip is an expectation too: toolTips then checks that hovering over the control
    // shows nothing.
    const char* tip;
};

// The order of the rows is tested: controlsInDescriptionOrder compares it with the order in which
// findChildren walks the window, where a parent is followed by its own children before its next
// sibling. A new control needs its row at the matching place, for instance directly after the last
// control of its group box.
const DesignedControl kDesign[] = {
    {"GroupBox1",
     "QGroupBox",
     "Form1",
     {8, 8, 281, 177},
     "Inputs for Strike Liquor Temp Calculation",
     ""},
    {"Label1", "QLabel", "GroupBox1", {16, 29, 162, 16}, "Desired First Rest Temp:", ""},
    {"Label2", "QLabel", "GroupBox1", {88, 67, 89, 16}, "Grain Weight:", ""},
    {"Label3", "QLabel", "GroupBox1", {96, 144, 83, 16}, "Grain  Temp:", ""},
    {"Label4", "QLabel", "GroupBox1", {8, 106, 172, 16}, "Mash Thickness (Qts / Lb):", ""},
    {"GrainWeightEditBox",
     "QLineEdit",
     "GroupBox1",
     {208, 59, 60, 24},
     "",
     "Enter weight of grain in pounds"},
    {"FirstRestEditBox",
     "QLineEdit",
     "GroupBox1",
     {208, 21, 60, 24},
     "",
     "Enter desired mash temperature"},
    {"MashThicknessEditBox",
     "QLineEdit",
     "GroupBox1",
     {208, 98, 60, 24},
     "",
     "Enter the number of quarts of strike liquor for each pound of grain"},
    {"GrainTempEditBox",
     "QLineEdit",
     "GroupBox1",
     {208, 136, 60, 24},
     "",
     "Enter the temperature of grain (usually room temperature)"},
    {"GroupBox2", "QGroupBox", "Form1", {296, 8, 273, 97}, "System Information", ""},
    {"Label5", "QLabel", "GroupBox2", {16, 32, 141, 16}, "Thermal Mass of Tun:", ""},
    {"Label6", "QLabel", "GroupBox2", {8, 64, 149, 16}, "Boiling Temp of Water:", ""},
    {"VesselFactorEditBox",
     "QLineEdit",
     "GroupBox2",
     {200, 24, 60, 24},
     "0.30",
     "Adust as needed for heat loss to mash tun"},
    {"BoilTempEditBox",
     "QLineEdit",
     "GroupBox2",
     {200, 56, 60, 24},
     "212",
     "Reduce for high altitude"},
    {"BoilingPointButton",
     "QPushButton",
     "GroupBox2",
     {176, 56, 22, 24},
     "\u2026",
     "Work out the boiling point from your altitude or air pressure"},
    {"GroupBox3",
     "QGroupBox",
     "Form1",
     {296, 112, 273, 73},
     "Input for Boost Infusion Calculation",
     ""},
    {"Label7", "QLabel", "GroupBox3", {8, 40, 181, 16}, "Desired Second Rest Temp:", ""},
    {"SecondRestTempEditBox",
     "QLineEdit",
     "GroupBox3",
     {200, 32, 60, 24},
     "",
     "Enter desired mash temperature"},
    {"ExitButton", "QPushButton", "Form1", {496, 280, 70, 33}, "Exit", "Exit the program"},
    {"CalculateButton",
     "QPushButton",
     "Form1",
     {8, 280, 70, 33},
     "Calculate",
     "Calculate on current data set"},
    {"ResetButton",
     "QPushButton",
     "Form1",
     {96, 280, 70, 33},
     "Reset",
     "Reset all values for another calculation"},
    {"GroupBox4", "QGroupBox", "Form1", {8, 192, 561, 81}, "", ""},
    {"StrikeResultsLabel", "QLabel", "GroupBox4", {48, 24, 86, 16}, "Strike Liquor:", ""},
    {"BoostResultsLabel", "QLabel", "GroupBox4", {8, 48, 128, 16}, "Temperature Boost:", ""},
    {"NotesLabel", "QLabel", "GroupBox4", {8, 64, 545, 15}, "", ""},
    {"MashStepsButton",
     "QPushButton",
     "GroupBox4",
     {441, 41, 112, 22},
     "Mash Steps\u2026",
     "Every rest to mash-out, put right from what the thermometer reads"},
    {"Button1", "QPushButton", "Form1", {184, 280, 70, 33}, "About", "Show About Box"},
    {"MeasureTunButton",
     "QPushButton",
     "Form1",
     {264, 280, 110, 33},
     "Measure Tun\u2026",
     "Work out the thermal mass of your tun from a brew day"},
    {"UnitsButton",
     "QPushButton",
     "Form1",
     {384, 280, 104, 33},
     "°F, lb, gal",
     "Switch between US and metric units"},
};

// Shared by controlsAsDesigned and toolTips. Values are matched to columns by position, so caption
// and tip must be added after the columns of AddDesignColumns and streamed last. A test may fetch
// just some of the columns, as toolTips does.
void AddDesignedControlRows() {
    AddDesignColumns();
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    for (const DesignedControl& control : kDesign) {
        QTest::newRow(control.name)
            << QString::fromLatin1(control.name) << QString::fromLatin1(control.kind)
            << QString::fromLatin1(control.parent) << control.geometry
            << QString::fromUtf8(control.caption) << QString::fromLatin1(control.tip);
    }
}

// The text a control shows: an edit box's text, a group box's title, a caption.
QString CaptionOf(const QWidget& control) {
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        return box->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        return group->title();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return button->text();
    }
    // Whatever is not an edit box, group box or button has to be a label here, since the cast
    // result is used without a check. controlsAsDesigned compares the class name before it calls
    // this, so a control of another kind ends that test earlier.
    return qobject_cast<const QLabel*>(&control)->text();
}

// Looks the focus up at the moment of the call, so repeated Tab presses travel from control to
// control, each going to the one that the previous press reached.
void PressOnFocused(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

// Makes Leave usable as the type of a test data column. The macro has to stand at global scope,
// which is why it comes after the unnamed namespace that declares the enum.
Q_DECLARE_METATYPE(Leave)

class MashMainTest : public QObject {
    Q_OBJECT

private:
    // Replaced for each test and data row, and null between cleanup() and the next init().
    // Pointers to its widgets must not be kept from one test to another.
    std::unique_ptr<RecordingForm> form_;
    // What the error box would have shown, one text per fault.
    QStringList faults_;

    // Gives null when no edit box has that name. Callers use the result at once, so a renamed box
    // shows up as a crash rather than as a failed comparison.
    QLineEdit* Box(const QString& name) const { return form_->findChild<QLineEdit*>(name); }

    // Sets the texts without moving the focus and without starting a calculation. Tests such as
    // closingIsNoExit depend on that, since they expect an empty strike record after filling all
    // the inputs.
    void FillWorkedExample() const { FillInputs(*form_, kWorkedExample); }

    // A failing QCOMPARE returns only from this helper: the test is marked as failed, but its
    // remaining lines still run. The failure is reported at a line in here, so look at the label
    // texts in the message to find the calling check.
    void ExpectLabels(const QString& strike, const QString& boost) const {
        QCOMPARE(TextOf(*form_, "StrikeResultsLabel"), strike);
        QCOMPARE(TextOf(*form_, "BoostResultsLabel"), boost);
    }

    // Right-clicks the window at a point of its own, as the window system delivers it.
    QMenu* RightClickAt(QPoint inWindow) const {
        // Goes to the native window and not to a widget, because the context menu request is
        // derived from the press at window level, where the control under the point is also found.
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
        // Null when no popup opened or when the popup is no menu. The popup may also be a menu
        // other than the units menu, such as an edit box's own, so callers that care compare it
        // with the one they expect.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Chooses a menu item with the mouse, as the user would.
    static void Choose(QMenu& menu, QAction& item) {
        // The item's rectangle and a click on it make sense only once the menu is laid out and on
        // the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint centre = menu.actionGeometry(&item).center();
        // Moving first lets the menu see the pointer arrive over the item before the button goes
        // down, as it does with a real mouse.
        QTest::mouseMove(&menu, centre);
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, centre);
        // An open popup would catch the test's next click, so the helper waits until the menu is
        // gone.
        QTRY_VERIFY(!menu.isVisible());
    }

    // A designed length, point or rectangle as the window shows it.
    int Scaled(int length) const { return qRound(length * form_->ContentScale()); }
    // Rounds each coordinate by itself: at a factor of 1.43 the point (48, 24) becomes (69, 34),
    // from 68.64 and 34.32.
    QPoint Scaled(QPoint point) const { return {Scaled(point.x()), Scaled(point.y())}; }

    // In design pixels GroupBox1 ends at x = 289 and the group boxes to its right begin at 296, so
    // x = 292 falls in the gap. If a control ever covers that point, the result is (-1, -1), which
    // the caller has to check before clicking.
    QPoint EmptyPartOfWindow() const {
        // Between the strike group box and the settings group box.
        const QPoint gap = Scaled(QPoint(292, 150));
        return form_->childAt(gap) == nullptr ? gap : QPoint(-1, -1);
    }

private slots:
    // Runs once, before the first test. The reporter captures this object, which lives until the
    // test program ends, and writes into a list in place of opening a modal box that would hold up
    // the test.
    void initTestCase() {
        kettlewise::InstallFaultReporter([this](const std::exception& fault) {
            const std::string text = kettlewise::ErrorBoxText(fault);
            faults_ << QString::fromStdString(text);
        });
    }

    // Runs before each test function and again before each data row, so every row begins with
    // default texts and the focus on the first rest box.
    void init() {
        // The same test object serves all tests, so faults of the previous one would otherwise be
        // counted here.
        faults_.clear();
        form_ = std::make_unique<RecordingForm>();
        form_->show();
        form_->activateWindow();
        // Only the active window has a focus widget, so key presses and focus checks are
        // meaningless until activation has arrived.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // The focus may settle only after activation has been reported, hence the retrying
        // comparison. Tests rely on this starting point: tabOrderWraps counts its steps from the
        // first rest box.
        QTRY_COMPARE(QApplication::focusWidget(),
                     ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"));
    }

    // Also runs after a failed or skipped test, so a window left half-way through a test does not
    // stay on the screen and take the activation from the next one.
    void cleanup() { form_.reset(); }

    // Only the row for the height of the actual screen is checked and the others are skipped, so
    // covering the table takes runs on several screens. The 700 and 768 rows enclose the height at
    // which the window starts to open large.
    void openingGeometry_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QSize>("outerSize");
        QTest::newRow("screen 480 px high keeps the design size") << 480 << QSize(586, 349);
        QTest::newRow("screen 600 px high keeps the design size") << 600 << QSize(586, 349);
        QTest::newRow("screen 700 px high keeps the design size") << 700 << QSize(586, 349);
        QTest::newRow("screen 768 px high gets the large size") << 768 << QSize(840, 500);
        QTest::newRow("screen 1024 px high gets the large size") << 1024 << QSize(840, 500);
    }

    void openingGeometry() {
        QFETCH(int, screenHeight);
        QFETCH(QSize, outerSize);
        if (form_->screen()->geometry().height() != screenHeight) {
            QSKIP(qPrintable(QStringLiteral("runs on a screen of the other height, not %1 px")
                                 .arg(form_->screen()->geometry().height())));
        }
        QCOMPARE(form_->windowTitle(), QStringLiteral("Kettlewise"));
        // The window system may place and size the frame a little after the window is shown, so
        // the comparison is retried. Position and size include the frame.
        QTRY_COMPARE(form_->frameGeometry(), QRect(QPoint(26, 59), outerSize));
        QCOMPARE(QApplication::focusWidget(), ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"));
        // The contents grow with the window, by the one factor that fits both ways.
        const double factor = outerSize.width() == 586 ? 1.0 : 840.0 / 586;
        // The expected factor is 840 / 586, about 1.433, and comes from outer sizes. Those include
        // the window frame, so the factor of the contents can differ slightly, and 0.02 is allowed
        // for that.
        QVERIFY2(qAbs(form_->ContentScale() - factor) < 0.02,
                 qPrintable(QString::number(form_->ContentScale())));
    }

    // With the worked example's sentences and the longest note shown, every
    // control lies inside its parent and the window, and every caption fits its
    // control in the control's font. A screenshot of the window is left beside
    // the test program for a look.
    void nothingCutOff() {
        FillWorkedExample();
        // With this value the run gives the note that the strike liquor would be hotter than water
        // can be heated, the same change that a row of notesBelowTheResults_data makes.
        Box(QStringLiteral("VesselFactorEditBox"))->setText(QStringLiteral("2"));
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        QVERIFY(!TextOf(*form_, "NotesLabel").isEmpty());
        // In the large window the note must fit without changing the outer size. At the design
        // size this test makes no such demand.
        if (form_->ContentScale() != 1) {
            QTRY_COMPARE(form_->frameGeometry().size(), QSize(840, 500));
        }
        for (QWidget* control : form_->findChildren<QWidget*>()) {
            // Popup menus are children of the window as well, but they are windows of their own
            // with their own coordinates, so containment in the parent means nothing for them.
            if (control->isWindow()) {
                continue;
            }
            const QString name = control->objectName();
            const QWidget* parent = control->parentWidget();
            QVERIFY2(parent->rect().contains(control->geometry()), qPrintable(name));
            // A control's geometry is relative to its parent, so it is mapped before being
            // compared with the window. At scale 1 GrainWeightEditBox lies at (208, 59) in
            // GroupBox1, which lies at (8, 8), and so at (216, 67) in the window.
            QVERIFY2(form_->rect().contains(
                         QRect(control->mapTo(form_.get(), QPoint()), control->size())),
                     qPrintable(name));
            // Measured in the control's own font, because the fonts grow with the contents. Child
            // widgets of a kind not tested for below get the containment checks alone.
            const QFontMetrics metrics(control->font());
            if (const auto* label = qobject_cast<QLabel*>(control)) {
                // Measures the text as a single line, also for the notes label, which can wrap.
                // The note produced above therefore has to fit on one line.
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                         qPrintable(name));
                QVERIFY2(metrics.height() <= label->height(), qPrintable(name));
            } else if (const auto* button = qobject_cast<QPushButton*>(control)) {
                // The 8 pixels leave room for the button's border; the 16 pixels in the group box
                // check below do the same for the frame around the title.
                QVERIFY2(metrics.horizontalAdvance(button->text()) < button->width() - 8,
                         qPrintable(name));
                QVERIFY2(metrics.height() < button->height(), qPrintable(name));
            } else if (const auto* group = qobject_cast<QGroupBox*>(control)) {
                QVERIFY2(metrics.horizontalAdvance(group->title()) < group->width() - 16,
                         qPrintable(name));
            } else if (const auto* box = qobject_cast<QLineEdit*>(control)) {
                QVERIFY2(metrics.height() < box->height(), qPrintable(name));
            }
        }
        // The screen size is part of the name, so that runs on different screens do not overwrite
        // each other's picture: a 1024 by 768 screen gives mashmain-1024x768.png.
        const QString shot = QStringLiteral("%1/mashmain-%2x%3.png")
                                 .arg(QCoreApplication::applicationDirPath())
                                 .arg(form_->screen()->geometry().width())
                                 .arg(form_->screen()->geometry().height());
        QVERIFY(form_->grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    }

    // The runs in a given locale (KETTLEWISE_EXPECTED_LOCALE) must be in it,
    // with cases of their own, or they would prove nothing of it.
    void runsInTheExpectedLocale() {
        // An unset variable and an empty one both read as empty, and both mean an ordinary run in
        // which this check does not apply.
        const QString expected = qEnvironmentVariable("KETTLEWISE_EXPECTED_LOCALE");
        if (expected.isEmpty()) {
            QSKIP("runs in the locale variants of this test");
        }
        QCOMPARE(KeyCaseLocale(), expected);
        // Without this, a misspelt or missing locale in the case file would leave only the general
        // cases, and the run would still pass.
        QVERIFY(ReadKeyCases().localeCases > 0);
    }

    // The cases both views run, from tests/support/key-cases.json.
    void keyFilter_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("clipboardAfter");
        const KeyCases cases = ReadKeyCases();
        for (const KeyCase& c : cases.cases) {
            // The locale goes into the row name so that logs from the different locale runs can be
            // told apart.
            QTest::addRow("%s, %s", qPrintable(c.name), qPrintable(cases.locale))
                << c.field << c.before << c.clipboard << c.keys << c.after << c.clipboardAfter;
        }
    }

    // Clipboard and text are set for each row, because clipboard contents outlive the window. The
    // recorded keys are then replayed in order on the box itself, and comparing the clipboard
    // afterwards shows whether a copy or cut went through or was refused.
    void keyFilter() {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, after);
        QFETCH(QString, clipboardAfter);
        QLineEdit* edit = Box(box);
        QApplication::clipboard()->setText(clipboard);
        edit->setText(before);
        edit->setFocus();
        keys.simulate(edit);
        QCOMPARE(edit->text(), after);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    }

    // Input methods deliver text without key events, so a filter that looked at key presses alone
    // would miss it. These rows check a filtered and an unfiltered box by that route.
    void inputMethodCommit_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("after");
        QTest::newRow("filtered keeps the digits") << "GrainTempEditBox"
                                                   << "6\u00e98x"
                                                   << "68";
        QTest::newRow("unfiltered takes it all") << "BoilTempEditBox"
                                                 << "\u00e9"
                                                 << "212\u00e9";
    }

    void inputMethodCommit() {
        QFETCH(QString, box);
        QFETCH(QString, commit);
        QFETCH(QString, after);
        QLineEdit* edit = Box(box);
        edit->setFocus();
        // Puts the caret at the end and drops any selection. If the 212 of the boiling temperature
        // box were still selected, the commit would replace it, and the expected 212é could not
        // appear.
        edit->end(false);
        QInputMethodEvent event;
        event.setCommitString(commit);
        QApplication::sendEvent(edit, &event);
        QCOMPARE(edit->text(), after);
    }

    // Picks the seven edit boxes out of the design table, so a box added there is covered without
    // a change here. The paste length test uses the same rows.
    void dropsAreRefused_data() {
        QTest::addColumn<QString>("box");
        for (const DesignedControl& control : kDesign) {
            if (QLatin1String(control.kind) == QLatin1String("QLineEdit")) {
                QTest::newRow(control.name) << QString::fromLatin1(control.name);
            }
        }
    }

    void dropsAreRefused() {
        QFETCH(QString, box);
        QLineEdit* edit = Box(box);
        QMimeData dragged;
        dragged.setText(QStringLiteral("7a"));
        // The window hands a drag to the control under the pointer that takes drops.
        const QPoint over = edit->mapTo(form_.get(), edit->rect().center());
        // The position is in window coordinates because the event goes to the native window, which
        // finds the control under it. Copy and move are both offered, so a refusal does not come
        // from the lack of a suitable action.
        QDragEnterEvent enter(over, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form_->windowHandle(), &enter);
        // Refused on entry, the drag is never dropped.
        QVERIFY(!enter.isAccepted());
    }

    // One row for each edit box of the design, since the length limit holds for filtered and
    // unfiltered boxes alike.
    void longPastesAreCutToWhatIsRead_data() { dropsAreRefused_data(); }

    void longPastesAreCutToWhatIsRead() {
        QFETCH(QString, box);
        QLineEdit* edit = Box(box);
        // Two boxes start with a text of their own. With 212 left in place, the result would be
        // 212 followed by fewer nines instead of 255 of them.
        edit->clear();
        QApplication::clipboard()->setText(QString(300, u'9'));
        edit->paste();
        QCOMPARE(edit->text(), QString(255, u'9'));
    }

    void contextMenuPasteStillWorks() {
        // Filled before the menu is made, because the standard menu enables Paste only if the
        // clipboard holds text at that time. The x shows that pasting from the menu takes the text
        // unfiltered, even in a box whose keys are filtered.
        QApplication::clipboard()->setText(QStringLiteral("x9"));
        QLineEdit* box = ChildNamed<QLineEdit>(*form_, "FirstRestEditBox");
        box->setFocus();
        // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        const QList<QAction*> actions = menu->actions();
        // Compares only the beginning, because the text of an item may go on with a tab and its
        // shortcut.
        const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
            return action->text().startsWith(QLatin1String("&Paste"));
        });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        QCOMPARE(box->text(), QStringLiteral("x9"));
    }

    // Leaving one of the five inputs of the brew recalculates, whichever way it is left. Leaving
    // the thermal mass or the boiling temperature does not, so the last three rows expect the
    // resting captions and no write at all.
    void leavingAField_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Leave>("how");
        QTest::addColumn<QString>("nextControl");
        QTest::addColumn<bool>("recalculates");
        QTest::newRow("first rest, tab")
            << "FirstRestEditBox" << Leave::Tab << "GrainWeightEditBox" << true;
        QTest::newRow("grain weight, tab")
            << "GrainWeightEditBox" << Leave::Tab << "MashThicknessEditBox" << true;
        QTest::newRow("mash thickness, tab")
            << "MashThicknessEditBox" << Leave::Tab << "GrainTempEditBox" << true;
        QTest::newRow("grain temp, tab")
            << "GrainTempEditBox" << Leave::Tab << "VesselFactorEditBox" << true;
        QTest::newRow("second rest, tab")
            << "SecondRestTempEditBox" << Leave::Tab << "ExitButton" << true;
        QTest::newRow("grain temp, shift+tab")
            << "GrainTempEditBox" << Leave::Backtab << "MashThicknessEditBox" << true;
        QTest::newRow("grain temp, click")
            << "GrainTempEditBox" << Leave::Click << "BoilTempEditBox" << true;
        QTest::newRow("grain temp, code")
            << "GrainTempEditBox" << Leave::Code << "BoilTempEditBox" << true;
        QTest::newRow("vessel factor, tab")
            << "VesselFactorEditBox" << Leave::Tab << "BoilTempEditBox" << false;
        QTest::newRow("boil temp, tab")
            << "BoilTempEditBox" << Leave::Tab << "SecondRestTempEditBox" << false;
        QTest::newRow("boil temp, click")
            << "BoilTempEditBox" << Leave::Click << "GrainTempEditBox" << false;
    }

    void leavingAField() {
        QFETCH(QString, box);
        QFETCH(Leave, how);
        QFETCH(QString, nextControl);
        QFETCH(bool, recalculates);
        // Focus first: moving it from the first rest field would recalculate.
        Box(box)->setFocus();
        // At the focus change just above, the inputs were still empty, and such a move writes
        // nothing to the strike label. The record is therefore still empty when the field under
        // test is left.
        FillWorkedExample();
        QWidget* next = form_->findChild<QWidget*>(nextControl);
        switch (how) {
            case Leave::Tab:
                PressOnFocused(Qt::Key_Tab);
                break;
            case Leave::Backtab:
                PressOnFocused(Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Leave::Click:
                QTest::mouseClick(next, Qt::LeftButton);
                break;
            case Leave::Code:
                next->setFocus();
                break;
        }
        QCOMPARE(QApplication::focusWidget(), next);
        if (recalculates) {
            ExpectLabels(kWorkedStrike, kWorkedBoost);
            // The recalculation must run after the new control has received the focus, not while
            // the old one is giving it up. The recorder took the focus at the time of the write,
            // which is what makes that order visible.
            QCOMPARE(form_->focusAtStrikeWrite, next);
        } else {
            ExpectLabels(kStrikeAtRest, kBoostAtRest);
            QVERIFY(form_->strikeWrites.isEmpty());
        }
    }

    // When another window becomes active, the box loses the keyboard although the user has not
    // left it. All inputs are filled, so if that counted as leaving, a strike sentence would be
    // recorded. The focus must also come back to the same box.
    void losingActivationIsNoExit() {
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")->setFocus();
        FillWorkedExample();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTRY_COMPARE(QApplication::focusWidget(),
                     ChildNamed<QLineEdit>(*form_, "GrainTempEditBox"));
        QVERIFY(form_->strikeWrites.isEmpty());
    }

    void restoringReturnsTheFocusWithoutExitOrActivation() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("the offscreen platform neither minimises nor deactivates a window");
        }
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")->setFocus();
        FillWorkedExample();
        const QRect before = form_->frameGeometry();
        form_->showMinimized();
        QTRY_VERIFY(form_->windowHandle()->windowState() == Qt::WindowMinimized);
        // Waits for the deactivation, so that the activation further down is a real one and not
        // the state the window had all along.
        QTRY_VERIFY(!form_->isActiveWindow());
        form_->showNormal();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // A second activation step would focus the first rest field, leaving the
        // grain temperature and so recalculating.
        QTRY_COMPARE(QApplication::focusWidget(),
                     ChildNamed<QLineEdit>(*form_, "GrainTempEditBox"));
        QVERIFY(form_->strikeWrites.isEmpty());
        QTRY_COMPARE(form_->frameGeometry(), before);
    }

    // Closing takes the focus from the box too. With all inputs filled, a calculation set off by
    // it would show up in the record.
    void closingIsNoExit() {
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")->setFocus();
        FillWorkedExample();
        QVERIFY(form_->close());
        QVERIFY(form_->strikeWrites.isEmpty());
    }

    // Only the four inputs the strike needs have rows. The second rest may stay empty, which
    // emptySecondRestPutsTheBoostLabelAtRest covers.
    void calculateWithAMissingInputNamesIt_data() {
        QTest::addColumn<QString>("emptyBox");
        QTest::addColumn<QString>("notes");
        QTest::newRow("first rest") << "FirstRestEditBox"
                                    << "Enter Desired First Rest Temp to calculate.";
        QTest::newRow("grain weight") << "GrainWeightEditBox"
                                      << "Enter Grain Weight to calculate.";
        QTest::newRow("mash thickness") << "MashThicknessEditBox"
                                        << "Enter Mash Thickness to calculate.";
        QTest::newRow("grain temp") << "GrainTempEditBox"
                                    << "Enter Grain Temp to calculate.";
    }

    // The changes of tests/support/edit-cases.json, typed after a run.
    void changeAfterARunRestsItsSentences_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("strikeStays");
        QTest::addColumn<bool>("boostStays");
        QTest::addColumn<QString>("notes");
        // The macro has to expand to a string literal, since QStringLiteral accepts nothing else;
        // the build supplies it.
        QFile file(QStringLiteral(KETTLEWISE_EDIT_CASES));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cases = QJsonDocument::fromJson(file.readAll())["cases"].toArray();
        // Broken JSON or a missing "cases" key gives an empty array and no error, and without this
        // check the test would run with no cases from the file.
        QVERIFY(!cases.isEmpty());
        for (const QJsonValue& edit : cases) {
            const QString box = edit["field"].toString();
            // Typed texts must be strings in the JSON file, because toString() gives an empty
            // string for a number.
            const QString typed = edit["typed"].toString();
            QTest::newRow(qPrintable(box + QLatin1Char(' ') + typed))
                << box << typed << edit["strikeStays"].toBool() << edit["boostStays"].toBool()
                << edit["notes"].toString();
        }
    }

    // Runs the worked example, then replaces the text of one box by mouse and keyboard, so that
    // the key filter and the handling of user edits take part. Each row says which of the two
    // sentences still holds after the change and which goes back to its resting caption.
    void changeAfterARunRestsItsSentences() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, strikeStays);
        QFETCH(bool, boostStays);
        QFETCH(QString, notes);
        FillWorkedExample();
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        ExpectLabels(kWorkedStrike, kWorkedBoost);
        QTest::mouseClick(Box(box), Qt::LeftButton);
        Box(box)->selectAll();
        QTest::keyClick(Box(box), Qt::Key_Backspace);
        QTest::keyClicks(Box(box), typed);
        ExpectLabels(strikeStays ? kWorkedStrike : kStrikeAtRest,
                     boostStays ? kWorkedBoost : kBoostAtRest);
        QCOMPARE(TextOf(*form_, "NotesLabel"), notes);
        // While the box was empty after Backspace and then half typed, no fault may have been
        // reported; unfinished input is not an error yet.
        QCOMPARE(faults_, QStringList());
    }

    // The worked example, then Thermal Mass 0.50 and Boiling Temp 203, each
    // typed and left: nothing of 0.30 and 212 stays, and Calculate answers.
    void changedSettingsThenCalculate() {
        FillWorkedExample();
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        // setFocus moves from the Calculate button to the first box, and Tab leaves each box
        // again. Neither box recalculates when left, so the old sentences have to be put to rest
        // by the edit itself.
        for (const auto& [box, typed] :
             {std::pair{"VesselFactorEditBox", "0.50"}, std::pair{"BoilTempEditBox", "203"}}) {
            Box(QString::fromLatin1(box))->setFocus();
            Box(QString::fromLatin1(box))->selectAll();
            QTest::keyClicks(Box(QString::fromLatin1(box)), QString::fromLatin1(typed));
            PressOnFocused(Qt::Key_Tab);
        }
        ExpectLabels(kStrikeAtRest, kBoostAtRest);
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        // The volume depends on grain and thickness alone: 10 pounds at 1.25 quarts each make 12.5
        // quarts, which is 3.125 gallons and is shown as 3.13. The changed settings act on the
        // temperature and on the boost.
        ExpectLabels(
            QStringLiteral("Strike Liquor: Add grain to  3.13 gallons at 178.21 degrees F."),
            QStringLiteral("Temperature Boost:  Add  0.55 gallons of boiling water"));
        QCOMPARE(TextOf(*form_, "NotesLabel"), QString());
    }

    // A comma typed under a language that writes decimals with one enters as
    // the point in every field, whatever the locale (the tests run without one).
    void commaUnderAChosenLanguage() {
        // Restores English from its destructor, because a failing check returns early from the
        // test and the language would otherwise stay German for all the tests after it.
        struct English {
            ~English() { kettlewise::UseLanguage("en"); }
        } backToEnglish;
        QVERIFY(kettlewise::UseLanguage("de"));
        // Built after the language change, since the window from init() was made under the old
        // one. Being declared after the guard, it is also destroyed before English comes back.
        RecordingForm german;
        for (const char* name : {"FirstRestEditBox", "VesselFactorEditBox"}) {
            auto* box = ChildNamed<QLineEdit>(german, name);
            box->clear();
            QTest::keyClicks(box, QStringLiteral("5,5"));
            QCOMPARE(box->text(), QStringLiteral("5.5"));
        }
    }

    // Leaving a field on a press may give the notes more lines; the buttons
    // make room for them only after the release, so the click still lands.
    void aClickThatGrowsTheNotesStillLands() {
        // Follows one click on Reset in detail: the press takes the focus from the grain
        // temperature and so recalculates, which brings up a note, and the release must still hit
        // the button. Reset then clears the inputs, the sentences and the note.
        FillWorkedExample();
        Box(QStringLiteral("GrainTempEditBox"))->setFocus();
        Box(QStringLiteral("FirstRestEditBox"))->setText(QStringLiteral("200"));
        QCOMPARE(TextOf(*form_, "NotesLabel"), QString());
        // Moving the focus from the first rest box to the grain temperature recalculated with
        // complete inputs. That entry is removed so that first() below is the write caused by the
        // click.
        form_->strikeWrites.clear();
        auto* reset = ChildNamed<QPushButton>(*form_, "ResetButton");
        const int buttonsBefore = reset->y();
        // Sent to the window at the button's old place. A click sent to the button itself would
        // reach it even if it had moved between press and release, and the test would prove
        // nothing.
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          reset->mapTo(form_.get(), reset->rect().center()));
        QVERIFY(!form_->strikeWrites.isEmpty());
        // The first write must be a full result sentence, which shows that leaving the box
        // calculated before Reset wrote the resting caption.
        QVERIFY(kettlewise::IsStrikeSentence(kettlewise::ToUtf8(form_->strikeWrites.first())));
        QCOMPARE(TextOf(*form_, "FirstRestEditBox"), QString());
        ExpectLabels(kStrikeAtRest, kBoostAtRest);
        // Once the notes are empty the button returns to its old height. The layout may follow
        // later, so the comparison is retried.
        QTRY_COMPARE(reset->y(), buttonsBefore);
    }

    // In the notes line, not in a box.
    void calculateWithAMissingInputNamesIt() {
        QFETCH(QString, emptyBox);
        QFETCH(QString, notes);
        FillWorkedExample();
        Box(emptyBox)->clear();
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        ExpectLabels(kStrikeAtRest, kBoostAtRest);
        QCOMPARE(TextOf(*form_, "NotesLabel"), notes);
        // A missing input is reported in the notes alone, so no dialog may be waiting for an
        // answer.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The press on Calculate moves the focus away from the grain temperature, which calculates
    // once, and the click itself calculates again. Both runs see the same inputs, so the same
    // sentence is recorded twice.
    void calculateAfterTypingCalculatesTwice() {
        FillWorkedExample();
        // Cleared before the focus moves. Leaving the first rest box with all inputs present would
        // calculate and add a third entry to the record; with one input missing it writes no
        // strike text.
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")->clear();
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")->setFocus();
        QTest::keyClicks(ChildNamed<QLineEdit>(*form_, "GrainTempEditBox"), QStringLiteral("68"));
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        QCOMPARE(form_->strikeWrites, QStringList({kWorkedStrike, kWorkedStrike}));
        ExpectLabels(kWorkedStrike, kWorkedBoost);
    }

    void resetAfterTypingCalculatesThenClears() {
        FillWorkedExample();
        // Differs from the 0.30 the box starts with, so the check near the end can tell a setting
        // that Reset keeps from one it puts back to its default.
        ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox")->setText(QStringLiteral("0.25"));
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")->clear();
        ChildNamed<QLineEdit>(*form_, "GrainTempEditBox")->setFocus();
        QTest::keyClicks(ChildNamed<QLineEdit>(*form_, "GrainTempEditBox"), QStringLiteral("68"));
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "ResetButton"), Qt::LeftButton);
        // One entry for the sentence calculated when the box was left, and one for the resting
        // caption that Reset writes.
        QCOMPARE(form_->strikeWrites.size(), 2);
        QCOMPARE(form_->strikeWrites.back(), kStrikeAtRest);
        ExpectLabels(kStrikeAtRest, kBoostAtRest);
        for (QLineEdit* input : {ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"),
                                 ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox"),
                                 ChildNamed<QLineEdit>(*form_, "MashThicknessEditBox"),
                                 ChildNamed<QLineEdit>(*form_, "GrainTempEditBox"),
                                 ChildNamed<QLineEdit>(*form_, "SecondRestTempEditBox")}) {
            QCOMPARE(input->text(), QString());
        }
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), QStringLiteral("0.25"));
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), QStringLiteral("212"));
        QCOMPARE(QApplication::focusWidget(), ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"));
    }

    // The boost sentence belonged to the old grain weight.
    void emptySecondRestPutsTheBoostLabelAtRest() {
        FillWorkedExample();
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        ExpectLabels(kWorkedStrike, kWorkedBoost);
        ChildNamed<QLineEdit>(*form_, "SecondRestTempEditBox")->clear();
        ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")->setFocus();
        ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")->setText(QStringLiteral("20"));
        // The focus came from the Calculate button, so nothing has recalculated since the second
        // rest was cleared; this Tab does it. Twenty pounds at 1.25 quarts make 25 quarts, or 6.25
        // gallons. With no second rest there is no boost to state, and its old sentence must go.
        PressOnFocused(Qt::Key_Tab);
        ExpectLabels(
            QStringLiteral("Strike Liquor: Add grain to  6.25 gallons at 168.80 degrees F."),
            kBoostAtRest);
    }

    // The label keeps its corner and height and takes the width its text asks for. The last check
    // makes sure that the label has really grown, since an unchanged one would pass the position
    // and height checks.
    void resultSentenceWidensItsLabel() {
        const QRect atRest = ChildNamed<QLabel>(*form_, "StrikeResultsLabel")->geometry();
        FillWorkedExample();
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        const QRect withSentence = ChildNamed<QLabel>(*form_, "StrikeResultsLabel")->geometry();
        QCOMPARE(withSentence.topLeft(), Scaled(QPoint(48, 24)));
        QCOMPARE(withSentence.height(), atRest.height());
        QCOMPARE(withSentence.width(),
                 ChildNamed<QLabel>(*form_, "StrikeResultsLabel")->sizeHint().width());
        QVERIFY(withSentence.width() > 2 * atRest.width());
    }

    void enterAndSpaceClickTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const char* button :
             {"ExitButton", "CalculateButton", "ResetButton", "Button1", "UnitsButton"}) {
            // Qt has separate codes for the main Enter key and the one on the keypad, so both need
            // a row. The key is stored as an int to suit the column type and is cast back in the
            // test.
            QTest::addRow("%s, Enter", button) << button << int(Qt::Key_Return);
            QTest::addRow("%s, keypad Enter", button) << button << int(Qt::Key_Enter);
            QTest::addRow("%s, Space", button) << button << int(Qt::Key_Space);
        }
    }

    void enterAndSpaceClickTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        auto* pushButton = form_->findChild<QPushButton*>(button);
        pushButton->setFocus();
        // Attached before the key is pressed, or the signal would be missed. A count of exactly 1
        // also rules out a key that is handled twice, once by the button and once by the window.
        QSignalSpy clicks(pushButton, &QPushButton::clicked);
        PressOnFocused(Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
    }

    void exitButtonClosesTheWindow() {
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "ExitButton"), Qt::LeftButton);
        QVERIFY(!form_->isVisible());
    }

    // Starts at the first rest box, where init() leaves the focus, and passes the other six edit
    // boxes and the eight buttons before the fifteenth Tab returns to it. The tab order is not the
    // creation order that kDesign lists. The closing Shift+Tab checks the wrap in the other
    // direction.
    void tabOrderWraps() {
        const QStringList order = {"GrainWeightEditBox", "MashThicknessEditBox",
                                   "GrainTempEditBox",   "VesselFactorEditBox",
                                   "BoilTempEditBox",    "SecondRestTempEditBox",
                                   "ExitButton",         "CalculateButton",
                                   "ResetButton",        "Button1",
                                   "MeasureTunButton",   "UnitsButton",
                                   "MashStepsButton",    "BoilingPointButton",
                                   "FirstRestEditBox"};
        QStringList visited;
        for (qsizetype step = 0; step < order.size(); ++step) {
            PressOnFocused(Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
        PressOnFocused(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(),
                 ChildNamed<QPushButton>(*form_, "BoilingPointButton"));
    }

    void enteringAnEditBox_data() {
        QTest::addColumn<Leave>("how");
        QTest::addColumn<QString>("selected");
        QTest::newRow("by keyboard selects all") << Leave::Tab << "212";
        QTest::newRow("by code selects all") << Leave::Code << "212";
        QTest::newRow("by click puts the caret at the click") << Leave::Click << "";
    }

    void enteringAnEditBox() {
        QFETCH(Leave, how);
        QFETCH(QString, selected);
        QLineEdit* boil = ChildNamed<QLineEdit>(*form_, "BoilTempEditBox");
        // The thermal mass box is the one before the boiling temperature in the tab order, so a
        // single Tab arrives there, and leaving it does not recalculate.
        ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox")->setFocus();
        switch (how) {
            case Leave::Tab:
                PressOnFocused(Qt::Key_Tab);
                break;
            case Leave::Code:
                // Uses the window's own way of focusing a field, the one open to the calculator
                // actions, instead of a plain setFocus.
                form_->FocusField(Field::BoilTempEditBox);
                break;
            default:
                // Two pixels from the left edge is in front of the first digit, so the caret must
                // land at position 0 and nothing may be selected.
                QTest::mouseClick(boil, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(2, boil->height() / 2));
                QCOMPARE(boil->cursorPosition(), 0);
                break;
        }
        QCOMPARE(QApplication::focusWidget(), boil);
        QCOMPARE(boil->selectedText(), selected);
    }

    // Characters beyond Latin-1 reach the calculator as themselves, so that a
    // message naming the text shows them.
    void fieldTextsAreUtf8OfAtMost255Characters() {
        // A euro sign takes three bytes in UTF-8, so the 255 characters kept come back as 765
        // bytes. The limit counts characters, not bytes, and must not cut one in half.
        ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox")->setText(QString(300, QChar(0x20AC)));
        std::string euros;
        for (int count = 0; count < 255; ++count) {
            euros += "\xe2\x82\xac";
        }
        QCOMPARE(form_->ReadField(Field::VesselFactorEditBox), euros);
        // The literal is split because a hex escape takes in every hex digit that follows it, and
        // F is one: written together, it would be read as part of the escape.
        const std::string degrees =
            "\xc2\xb0"
            "F";
        form_->WriteField(Field::BoilTempEditBox, degrees);
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), QStringLiteral("\u00b0F"));
        QCOMPARE(form_->ReadField(Field::BoilTempEditBox), degrees);
    }

    // Tests of the calculator actions run on TextSlots: they hold for the window
    // only if both start from the same texts.
    void startsWithTheTextsOfFreshTextSlots() {
        // A plain TForm1 that is never shown, so what is compared are the texts left by
        // construction alone, with no effect from activation or focus.
        TForm1 window;
        kettlewise::TextSlots textSlots;
        for (const Field field : kettlewise::kFieldsOf<Field>) {
            const QString name = QString::fromLatin1(kettlewise::FieldName(field));
            // The name is put in front of both texts so that a failure says which field differs,
            // not just that two short texts do.
            QCOMPARE(name + ": " + QString::fromStdString(window.ReadField(field)),
                     name + ": " + QString::fromStdString(textSlots.ReadField(field)));
        }
    }

    void controlsAsDesigned_data() { AddDesignedControlRows(); }

    // On a large screen every control is where the design puts it, scaled by
    // the window's one factor.
    void controlsAsDesigned() {
        QFETCH(QString, control);
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        QWidget* widget = form_->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        // Demands the exact class name, so a control that is changed to a derived class with its
        // own meta-object needs a new value in the table.
        QCOMPARE(widget->metaObject()->className(), kind);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(CaptionOf(*widget), caption);
        QCOMPARE(widget->toolTip(), tip);
        const QRect scaled(Scaled(geometry.topLeft()),
                           QSize(Scaled(geometry.width()), Scaled(geometry.height())));
        auto* label = qobject_cast<QLabel*>(widget);
        // Of the designed controls, MashStepsButton is the only button inside GroupBox4, so this
        // branch applies to one row.
        if (qobject_cast<QPushButton*>(widget) != nullptr && parent == QLatin1String("GroupBox4")) {
            // The button beside the boost's sentence takes the width its caption
            // needs (nothingCutOff), keeping the slot's right edge, top and height.
            // (Scaled after it was fitted, its edge may round a pixel apart.)
            QVERIFY(qAbs(widget->geometry().right() - scaled.right()) <= 1);
            QCOMPARE(widget->y(), scaled.y());
            QCOMPARE(widget->height(), scaled.height());
            QVERIFY(widget->width() <= scaled.width());
            return;
        }
        QCOMPARE(widget->pos(), scaled.topLeft());
        // Only the notes label wraps. At the start it is empty, so its expected height is a single
        // line.
        if (label != nullptr && label->wordWrap()) {
            // The notes keep the designed width and take the lines their text needs.
            QCOMPARE(widget->width(), scaled.width());
            QCOMPARE(widget->height(), label->fontMetrics().height());
        } else if (label != nullptr) {
            // The design size is the caption's size in the original font; a label
            // fits its caption on one line in whatever font it has.
            QCOMPARE(widget->size(), widget->sizeHint());
        } else {
            QCOMPARE(widget->size(), scaled.size());
        }
    }

    // Keeps only the widgets whose names are in the table, which drops menus and helper widgets. A
    // control that is missing, doubled or out of order still makes the two lists differ.
    void controlsInDescriptionOrder() {
        QStringList designed;
        for (const DesignedControl& control : kDesign) {
            designed << QLatin1String(control.name);
        }
        QStringList created;
        for (const QWidget* widget : form_->findChildren<QWidget*>()) {
            if (designed.contains(widget->objectName())) {
                created << widget->objectName();
            }
        }
        QCOMPARE(created, designed);
    }

    void windowAsDesigned() {
        QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Kettlewise"));
        QCOMPARE(form_->font().pixelSize(), Scaled(13));
        QCOMPARE(form_->font().family(), QApplication::font().family());
        // The mask removes the hint bits and leaves the window type, which must be an ordinary
        // window and not a dialog or tool window.
        QCOMPARE(form_->windowFlags() & Qt::WindowType_Mask, Qt::Window);
        for (const Qt::WindowType hint :
             {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint,
              Qt::WindowCloseButtonHint}) {
            QVERIFY(form_->windowHandle()->flags().testFlag(hint));
        }
        // These are Qt's default limits, so the user can resize the window freely; a fixed size
        // would show up in both values.
        QCOMPARE(form_->minimumSize(), QSize(0, 0));
        QCOMPARE(form_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    void toolTips_data() { AddDesignedControlRows(); }

    void toolTips() {
        QFETCH(QString, control);
        QFETCH(QString, tip);
        QWidget* widget = form_->findChild<QWidget*>(control);
        // A tip left over from the previous row would make the checks below pass or fail for the
        // wrong control.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint inside(widget->width() / 2, widget->height() / 2);
        // Sending the event directly replaces resting the pointer on the control and waiting for
        // the hover delay.
        QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
        QApplication::sendEvent(widget, &hover);
        if (tip.isEmpty()) {
            // A tip would be shown while the event is handled.
            QVERIFY(!QToolTip::isVisible());
            return;
        }
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        const QWidget* shown = nullptr;
        // Qt shows a tip in a top-level widget of its own, which it names qtooltip_label.
        // Searching for that name is how the test gets at the tip's position, which QToolTip does
        // not offer.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible()) {
                shown = window;
            }
        }
        QVERIFY(shown != nullptr);
        // The tip must appear with its upper left corner at the lower left corner of the control,
        // wherever the pointer is inside it.
        QTRY_COMPARE(shown->pos(), widget->mapToGlobal(QPoint(0, widget->height())));
        // An arrow key changes no text, so the tip is what the press puts away.
        QTest::keyClick(widget, Qt::Key_Left);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void hintStaysPastTenSeconds() {
        QWidget* box = ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox");
        const QPoint inside(box->width() / 2, box->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, inside, box->mapToGlobal(inside));
        QApplication::sendEvent(box, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        // Qt's own tips go after 10 s, on a timer that may run up to 5 % late.
        QTest::qWait(11000);
        // A 10 s timer that is 5 % late ends at 10.5 s, so a tip still visible after 11 s does not
        // follow Qt's own timing.
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Enter weight of grain in pounds"));
    }

    void hintGoesWhenThePointerLeaves() {
        QWidget* button = ChildNamed<QPushButton>(*form_, "ResetButton");
        const QPoint inside(button->width() / 2, button->height() / 2);
        // The pointer has to be over the button first; otherwise the later move would not count as
        // leaving it.
        QTest::mouseMove(button, inside);
        QHelpEvent hover(QEvent::ToolTip, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QTest::mouseMove(ChildNamed<QGroupBox>(*form_, "GroupBox4"),
                         ChildNamed<QGroupBox>(*form_, "GroupBox4")->rect().center());
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void screenReadersHearCaptionsAndSentences() {
        const QList<QLabel*> labels = form_->findChildren<QLabel*>();
        for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
            // A label that has the box as its buddy gives that box its accessible name. Each edit
            // box needs one, or a screen reader would announce it without a name.
            const auto caption = std::find_if(labels.begin(), labels.end(), [box](QLabel* label) {
                return label->buddy() == box;
            });
            QVERIFY2(caption != labels.end(), qPrintable(box->objectName()));
            const QString name =
                QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(box->objectName()));
            QCOMPARE(name, (*caption)->text());
        }
        FillWorkedExample();
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        const auto nameOf = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(nameOf(ChildNamed<QLabel>(*form_, "StrikeResultsLabel")), kWorkedStrike);
        QCOMPARE(nameOf(ChildNamed<QLabel>(*form_, "BoostResultsLabel")), kWorkedBoost);
        QCOMPARE(nameOf(ChildNamed<QPushButton>(*form_, "CalculateButton")),
                 QStringLiteral("Calculate"));
    }
    // Points are in design pixels relative to the control and are scaled in the test. Those in the
    // group boxes avoid their children: in GroupBox3 y = 20 is above the box at 32, and in
    // GroupBox4 x = 400 lies to the left of the button at 441.
    void unitsMenuOnlyOnEmptyParts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("opens");
        QTest::newRow("window background") << "Form1" << QPoint(292, 150) << true;
        QTest::newRow("group box frame") << "GroupBox3" << QPoint(20, 20) << true;
        QTest::newRow("result group box") << "GroupBox4" << QPoint(400, 60) << true;
        QTest::newRow("label") << "Label7" << QPoint(5, 5) << false;
        QTest::newRow("button") << "CalculateButton" << QPoint(5, 5) << false;
        QTest::newRow("edit box") << "GrainWeightEditBox" << QPoint(5, 5) << false;
    }

    void unitsMenuOnlyOnEmptyParts() {
        QFETCH(QString, control);
        QFETCH(QPoint, point);
        QFETCH(bool, opens);
        // findChild searches below the window and never returns the window itself, so Form1 is
        // handled apart.
        QWidget* target =
            control == QLatin1String("Form1") ? form_.get() : form_->findChild<QWidget*>(control);
        QVERIFY(target != nullptr);
        const QPoint inWindow = target->mapTo(form_.get(), Scaled(point));
        // Confirms that the point hits what the row claims. childAt gives null where the window's
        // own background shows, which is the expected result for Form1.
        QCOMPARE(form_->childAt(inWindow), target == form_.get() ? nullptr : target);
        QMenu* menu = RightClickAt(inWindow);
        // An edit box opens a menu of its own, so an open popup is not enough: it has to be the
        // units menu in the rows that expect it, and any other in the rest.
        QCOMPARE(menu != nullptr && menu == ChildNamed<QMenu>(*form_, "UnitsPopupMenu"), opens);
        // Closes whichever menu came up, also the edit box's own, so that no popup is left to
        // catch later clicks.
        if (menu != nullptr) {
            menu->close();
        }
        if (opens) {
            const QList<QAction*> items = ChildNamed<QMenu>(*form_, "UnitsPopupMenu")->actions();
            QCOMPARE(items.size(), 5);
            QCOMPARE(items[0]->text(), QStringLiteral("US units (\u00b0F, lb, gal)"));
            QCOMPARE(items[1]->text(), QStringLiteral("Metric units (\u00b0C, kg, L)"));
            QVERIFY(items[2]->isSeparator());
            QCOMPARE(items[3]->text(), QStringLiteral("Measure Tun\u2026"));
            QCOMPARE(items[4]->text(), QStringLiteral("Mash Steps\u2026"));
            QCOMPARE(items[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
            QVERIFY(items[0]->isChecked());
            QVERIFY(!items[1]->isChecked());
        }
    }

    void switchingUnitsRelabelsAndResets() {
        const QPoint empty = EmptyPartOfWindow();
        QVERIFY(empty.x() >= 0);
        // Kept to check that the caption stays aligned with its box: when the unit in its text
        // changes, its right edge must not move and only the left one follows the new width.
        const int captionRight = ChildNamed<QLabel>(*form_, "Label4")->geometry().right();
        FillWorkedExample();
        ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox")->setText(QStringLiteral("0.5"));
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);

        QMenu* menu = RightClickAt(empty);
        QVERIFY(menu != nullptr);
        Choose(*menu, *ChildNamed<QAction>(*form_, "MetricUnitsItem"));
        QCOMPARE(TextOf(*form_, "Label4"), QStringLiteral("Mash Thickness (L / kg):"));
        QCOMPARE(ChildNamed<QLabel>(*form_, "Label4")->geometry().right(), captionRight);
        QCOMPARE(ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")->toolTip(),
                 QStringLiteral("Enter weight of grain in kilograms"));
        QCOMPARE(ChildNamed<QLineEdit>(*form_, "MashThicknessEditBox")->toolTip(),
                 QStringLiteral(
                     "Enter the number of litres of strike liquor for each kilogram of grain"));
        for (QLineEdit* box : {ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"),
                               ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox"),
                               ChildNamed<QLineEdit>(*form_, "MashThicknessEditBox"),
                               ChildNamed<QLineEdit>(*form_, "GrainTempEditBox"),
                               ChildNamed<QLineEdit>(*form_, "SecondRestTempEditBox")}) {
            QCOMPARE(box->text(), QString());
        }
        ExpectLabels(kStrikeAtRest, kBoostAtRest);
        // Switching empties the inputs of the brew but converts the settings: 0.5 becomes 1.14 and
        // 212 becomes 100. The switch back further down must give 0.5 and 212 again, so the
        // conversion may not lose the value the user typed.
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), QStringLiteral("1.14"));
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), QStringLiteral("100"));
        QTRY_COMPARE(QApplication::focusWidget(),
                     ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"));

        // Calculates once in metric units, so the second switch starts from filled inputs and
        // result sentences and has something to clear.
        FillInputs(*form_, kMetricWorkedExample);
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        ExpectLabels(QString::fromLatin1(kMetricWorkedExample.strike),
                     QString::fromLatin1(kMetricWorkedExample.boost));

        menu = RightClickAt(empty);
        QVERIFY(menu != nullptr);
        QVERIFY(ChildNamed<QAction>(*form_, "MetricUnitsItem")->isChecked());
        Choose(*menu, *ChildNamed<QAction>(*form_, "UsUnitsItem"));
        QCOMPARE(TextOf(*form_, "Label4"), QStringLiteral("Mash Thickness (Qts / Lb):"));
        QCOMPARE(ChildNamed<QLabel>(*form_, "Label4")->geometry().right(), captionRight);
        QCOMPARE(ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox")->toolTip(),
                 QStringLiteral("Enter weight of grain in pounds"));
        ExpectLabels(kStrikeAtRest, kBoostAtRest);
        QCOMPARE(TextOf(*form_, "VesselFactorEditBox"), QStringLiteral("0.5"));
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), QStringLiteral("212"));
        QCOMPARE(TextOf(*form_, "FirstRestEditBox"), QString());
    }

    // Choosing the system already in use must do nothing, whereas a real change would empty the
    // inputs and put both sentences to rest.
    void choosingTheCurrentUnitsKeepsEverything() {
        FillWorkedExample();
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        QMenu* menu = RightClickAt(Scaled(QPoint(292, 150)));
        QVERIFY(menu != nullptr);
        Choose(*menu, *ChildNamed<QAction>(*form_, "UsUnitsItem"));
        ExpectLabels(kWorkedStrike, kWorkedBoost);
        QCOMPARE(TextOf(*form_, "FirstRestEditBox"), QStringLiteral("152"));
        QVERIFY(ChildNamed<QAction>(*form_, "UsUnitsItem")->isChecked());
    }

    // "1,5" typed as the worked example's mash thickness, then Tab.
    void typedCommaInAField_data() {
        // The test skips rows for other locales, so a run covers at most one of them. The boxes
        // column lists the fault texts expected in faults_, one for each error box that would have
        // opened.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("strike");
        QTest::addColumn<QStringList>("boxes");
        const QStringList commaFault = {QStringLiteral(
            "'1,5' is not a valid number.\nMash Thickness must be a number, with a point for "
            "decimals.")};
        // Here the comma is taken as the decimal sign: 10 pounds at 1.5 quarts make 15 quarts,
        // which is 3.75 gallons.
        QTest::newRow("de-DE") << "de-DE"
                               << "1.5"
                               << "Strike Liquor: Add grain to  3.75 gallons at 169.36 degrees F."
                               << QStringList();
        QTest::newRow("en-US") << "en-US"
                               << "1,5" << kStrikeAtRest << commaFault;
        QTest::newRow("C") << "C"
                           << "1,5" << kStrikeAtRest << commaFault;
    }

    void typedCommaInAField() {
        QFETCH(QString, locale);
        QFETCH(QString, entered);
        QFETCH(QString, strike);
        QFETCH(QStringList, boxes);
        if (locale != KeyCaseLocale()) {
            QSKIP("runs in the locale variants of this test");
        }
        QLineEdit* thickness = Box(QStringLiteral("MashThicknessEditBox"));
        // Focused before the example is filled in, because leaving the first rest box with
        // complete inputs would already calculate and write a strike sentence.
        thickness->setFocus();
        FillWorkedExample();
        thickness->clear();
        QTest::keyClicks(thickness, QStringLiteral("1,5"));
        PressOnFocused(Qt::Key_Tab);
        qInfo("1,5 typed in %s: the field holds \"%s\", the strike label \"%s\", the box \"%s\"",
              qPrintable(locale), qPrintable(thickness->text()),
              qPrintable(TextOf(*form_, "StrikeResultsLabel")), qPrintable(faults_.join("|")));
        QCOMPARE(thickness->text(), entered);
        QCOMPARE(TextOf(*form_, "StrikeResultsLabel"), strike);
        QCOMPARE(faults_, boxes);
        // After a fault the field to fix has the focus, its text selected.
        QWidget* focusAfter =
            boxes.isEmpty() ? ChildNamed<QWidget>(*form_, "GrainTempEditBox") : thickness;
        // Without a fault, Tab has moved on to the grain temperature. With one, the focus is
        // brought back to the thickness box, which may take until after the key press, so the
        // comparison is retried.
        QTRY_COMPARE(QApplication::focusWidget(), focusAfter);
        if (!boxes.isEmpty()) {
            QCOMPARE(thickness->selectedText(), entered);
        }
    }

    // The notes after a run on the worked example with some inputs changed.
    void notesBelowTheResults_data() {
        QTest::addColumn<FieldChanges>("changes");
        QTest::addColumn<QString>("notes");
        using Changes = FieldChanges;
        QTest::newRow("none") << Changes{} << "";
        QTest::newRow("fifteen quarts per pound")
            << Changes{{"MashThicknessEditBox", "15"}}
            << "Mash Thickness is outside the usual 0.75 to 4 quarts per pound.";
        // Emptying the second rest keeps the boost out of the run, so that just the note on the
        // first rest is expected.
        QTest::newRow("first rest of 15 F")
            << Changes{{"FirstRestEditBox", "15"}, {"SecondRestTempEditBox", ""}}
            << "Desired First Rest Temp is outside the usual 95 to 176 degrees F.";
        QTest::newRow("strike hotter than boiling")
            << Changes{{"VesselFactorEditBox", "2"}}
            << "The strike liquor would be hotter than water can be heated at your boiling "
               "temperature.";
        // The worked example's first rest is 152, so 150 asks a boost of hot water to cool the
        // mash.
        QTest::newRow("second rest below the first")
            << Changes{{"SecondRestTempEditBox", "150"}}
            << "The boost cannot work: the second rest is below the first. Raise Desired Second "
               "Rest Temp or empty it.";
        // Shows the order of the notes, joined by spaces: first the inputs outside their usual
        // range, then the strike, then the boost. A boiling temperature of 150 is below both
        // rests, so neither infusion can work.
        QTest::newRow("several")
            << Changes{{"GrainTempEditBox", "130"}, {"BoilTempEditBox", "150"}}
            << "Grain Temp is outside the usual 32 to 120 degrees F. Boiling Temp of Water is "
               "outside the usual 185 to 213 degrees F. The strike liquor would be hotter than "
               "water can be heated at your boiling temperature. The boost cannot work: the "
               "second rest is above the boiling temperature. Lower Desired Second Rest Temp or "
               "check Boiling Temp of Water.";
        // The value 215 breaks two rules at once, being above the usual 176 and above the boiling
        // temperature of 212, and both notes are expected.
        QTest::newRow("second rest above boiling")
            << Changes{{"SecondRestTempEditBox", "215"}}
            << "Desired Second Rest Temp is outside the usual 95 to 176 degrees F. The boost "
               "cannot work: the second rest is above the boiling temperature. Lower Desired "
               "Second Rest Temp or check Boiling Temp of Water.";
        QTest::newRow("first rest 200, second 158")
            << Changes{{"FirstRestEditBox", "200"}, {"SecondRestTempEditBox", "158"}}
            << "Desired First Rest Temp is outside the usual 95 to 176 degrees F. The strike "
               "liquor would be hotter than water can be heated at your boiling temperature. The "
               "boost cannot work: the second rest is below the first. Raise Desired Second Rest "
               "Temp or empty it.";
    }

    // Checks the text of the notes, their place in the window, how they agree with the two
    // sentences, and then the way a fault, a good run and Reset change them.
    void notesBelowTheResults() {
        QFETCH(FieldChanges, changes);
        QFETCH(QString, notes);
        FillWorkedExample();
        for (const auto& [field, text] : changes) {
            Box(field)->setText(text);
        }
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        QCOMPARE(faults_, QStringList());
        auto* label = ChildNamed<QLabel>(*form_, "NotesLabel");
        qInfo("notes: \"%s\"", qPrintable(label->text()));
        QCOMPARE(label->text(), notes);
        // Read whole by screen readers, whatever the line shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), notes);
        // Below the sentences and inside the group box, on the window.
        const QWidget* group = ChildNamed<QGroupBox>(*form_, "GroupBox4");
        QVERIFY(group->contentsRect().contains(label->geometry()));
        QVERIFY(label->y() >= ChildNamed<QLabel>(*form_, "BoostResultsLabel")->geometry().bottom());
        QVERIFY(label->isVisible());
        // Every note painted whole, above the buttons and inside the window.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(notes));
        QVERIFY(ChildNamed<QPushButton>(*form_, "CalculateButton")->y() >
                group->geometry().bottom());
        QVERIFY(form_->rect().contains(ChildNamed<QPushButton>(*form_, "ExitButton")->geometry()));
        // And the window, grown for them, still on the screen.
        QTRY_VERIFY2(form_->screen()->geometry().contains(form_->frameGeometry()),
                     qPrintable(QStringLiteral("%1 x %2")
                                    .arg(form_->frameGeometry().bottom())
                                    .arg(form_->screen()->geometry().bottom())));
        // The sentences are the run's as ever, with no amount below 0, and a
        // fault or Reset empties the notes.
        QVERIFY(
            kettlewise::IsStrikeSentence(kettlewise::ToUtf8(TextOf(*form_, "StrikeResultsLabel"))));
        const QString boost = TextOf(*form_, "BoostResultsLabel");
        QVERIFY2(boost == kBoostAtRest || !boost.contains(QStringLiteral("Add -")),
                 qPrintable(boost));
        // Whenever the notes say that the boost cannot work, no amount may be stated next to them.
        if (notes.contains(QStringLiteral("The boost cannot work"))) {
            QCOMPARE(boost, kBoostAtRest);
        }
        // A grain weight of 0 is refused with a fault. The focus already rests on the Calculate
        // button, so no box is left on the click and exactly one fault is expected.
        Box(QStringLiteral("GrainWeightEditBox"))->setText(QStringLiteral("0"));
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        QCOMPARE(faults_.size(), 1);
        QCOMPARE(label->text(), QString());
        // Ten pounds is the worked example's own weight, so the run repeats the earlier one and
        // must bring back the same notes.
        Box(QStringLiteral("GrainWeightEditBox"))->setText(QStringLiteral("10"));
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "CalculateButton"), Qt::LeftButton);
        QCOMPARE(label->text(), notes);
        QTest::mouseClick(ChildNamed<QPushButton>(*form_, "ResetButton"), Qt::LeftButton);
        QCOMPARE(label->text(), QString());
    }

    // Reached by Tab after the design's controls, named for screen readers,
    // showing the system and switching as the right-click menu does.
    void unitsButtonByKeyboard() {
        auto* button = ChildNamed<QPushButton>(*form_, "UnitsButton");
        // MeasureTunButton comes directly before the units button in the tab order, so one Tab has
        // to reach it.
        ChildNamed<QPushButton>(*form_, "MeasureTunButton")->setFocus();
        PressOnFocused(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        // Asks anew at each call, because the accessible name follows the unit system and changes
        // during the test.
        const auto nameOf = [button] {
            return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        };
        QCOMPARE(nameOf(), QStringLiteral("US units (°F, lb, gal)"));
        QCOMPARE(button->text(), QStringLiteral("°F, lb, gal"));
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                 QStringLiteral("Switch between US and metric units"));
        FillWorkedExample();
        PressOnFocused(Qt::Key_Space);
        QCOMPARE(form_->Units(), kettlewise::UnitSystem::Metric);
        QCOMPARE(nameOf(), QStringLiteral("Metric units (°C, kg, L)"));
        QCOMPARE(button->text(), QStringLiteral("°C, kg, L"));
        QCOMPARE(TextOf(*form_, "Label4"), QStringLiteral("Mash Thickness (L / kg):"));
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), QStringLiteral("100"));
        QCOMPARE(TextOf(*form_, "FirstRestEditBox"), QString());
        QVERIFY(ChildNamed<QAction>(*form_, "MetricUnitsItem")->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(),
                     ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"));
        // Switching units has moved the focus to the first rest box, so it is put back before
        // Enter is tried.
        button->setFocus();
        PressOnFocused(Qt::Key_Return);
        QCOMPARE(form_->Units(), kettlewise::UnitSystem::Us);
        QCOMPARE(nameOf(), QStringLiteral("US units (°F, lb, gal)"));
        QVERIFY(ChildNamed<QAction>(*form_, "UsUnitsItem")->isChecked());
    }

    // A tip is gone as soon as the key or the pointer's leaving is delivered,
    // with no fading time left.
    void hintGoesAtOnce_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("key") << true;
        QTest::newRow("pointer leaving") << false;
    }

    void hintGoesAtOnce() {
        QFETCH(bool, byKey);
        QWidget* box = ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox");
        const QPoint inside(box->width() / 2, box->height() / 2);
        QTest::mouseMove(box, inside);
        QHelpEvent hover(QEvent::ToolTip, inside, box->mapToGlobal(inside));
        QApplication::sendEvent(box, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        if (byKey) {
            QTest::keyClick(box, Qt::Key_Left);
        } else {
            QWidget* group = ChildNamed<QGroupBox>(*form_, "GroupBox4");
            QTest::mouseMove(group, group->rect().center());
        }
        // A plain check and not a retrying one: it runs no event loop, so a tip that merely starts
        // to fade or waits for a timer still counts as visible and fails here.
        QVERIFY(!QToolTip::isVisible());
    }

    // The filtered fields refuse Ctrl+V, Ctrl+Z, Ctrl+A: their menu offers the
    // commands with the keys that work there, or with none.
    void filteredFieldsMenuShowsWorkingKeys_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("first rest") << "FirstRestEditBox" << true;
        QTest::newRow("second rest") << "SecondRestTempEditBox" << true;
        QTest::newRow("boiling temperature") << "BoilTempEditBox" << false;
    }

    void filteredFieldsMenuShowsWorkingKeys() {
        QFETCH(QString, box);
        QFETCH(bool, filtered);
        QLineEdit* edit = Box(box);
        edit->setFocus();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &event);
        QMenu* menu = nullptr;
        // The assignment inside the condition is repeated with each try, so menu ends up pointing
        // at the popup as soon as it is open.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QStringList shortcuts;
        for (const QAction* item : menu->actions()) {
            if (!item->isSeparator()) {
                // An item's text is its label, a tab and the shortcut, so the part after the first
                // tab is the key shown. An item without a shortcut gives an empty string.
                shortcuts << item->text().section(QLatin1Char('\t'), 1);
            }
        }
        menu->close();
        // The platform's first choice for Paste, written the way menus show it. The unfiltered box
        // must offer this very key.
        const QString native = [](QKeySequence::StandardKey key) {
            return QKeySequence(key).toString(QKeySequence::NativeText);
        }(QKeySequence::Paste);
        QStringList pasteKeys;
        for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Paste)) {
            pasteKeys << binding.toString(QKeySequence::NativeText);
        }
        // A platform may bind several keys to Paste, so any of them is accepted here; a filtered
        // box can show one other than the usual Ctrl+V.
        const auto pasteShown =
            std::find_if(shortcuts.begin(), shortcuts.end(),
                         [&](const QString& key) { return pasteKeys.contains(key); });
        QVERIFY2(pasteShown != shortcuts.end(), qPrintable(shortcuts.join(",")));
        if (filtered) {
            for (const char* refused :
                 {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A"}) {
                QVERIFY2(!shortcuts.contains(QLatin1String(refused)), refused);
            }
            // The key shown for Paste pastes into the box.
            QApplication::clipboard()->setText(QStringLiteral("42"));
            edit->clear();
            // Turns the displayed text back into a key sequence and presses it, so the menu cannot
            // name a key that the filter then refuses.
            QTest::keySequence(edit, QKeySequence(*pasteShown, QKeySequence::NativeText));
            QCOMPARE(edit->text(), QStringLiteral("42"));
        } else {
            QCOMPARE(*pasteShown, native);
        }
    }
};

// Supplies main(), which creates the QApplication and runs the private slots. The moc output is
// included below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(MashMainTest)
#include "MashMainTest.moc"
