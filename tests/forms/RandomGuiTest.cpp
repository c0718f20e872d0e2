// Drives the calculator window with thousands of random steps: keys the
// filter allows and keys it must discard, clicks on every control, focus
// moves, plausible strike inputs, Calculate, Reset, Exit, About box showings
// and the Measure Tun dialog, driven by steps of its own. After every step no
// box is left open, the filtered fields hold only digits, points and commas, and each
// result label shows its resting caption or the sentence that a headless run
// on the inputs of the window's last run gives; after Calculate or filled
// strike inputs without an error box, the sentences of the fields as they are.
// Every error box of the window holds one of the five fault texts and its fix
// line, what a headless run on the inputs gives; in the dialog, the result
// after its readings were typed is a headless measurement's.
//
// The fixed seed runs every time; KETTLEWISE_RANDOM_SEED adds a run with
// another seed and KETTLEWISE_RANDOM_STEPS sets the number of steps.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "About.h"
#include "Application.h"
#include "BoilingPointDialog.h"
#include "CalculatorActions.h"
#include "ChildNamed.h"
#include "FaultCatch.h"
#include "Faults.h"
#include "MashMain.h"
#include "MashStepsDialog.h"
#include "MashStepsFields.h"
#include "ResultText.h"
#include "TunDialog.h"
#include "TunDialogActions.h"

namespace {

constexpr quint32 kFixedSeed = 19970720;
constexpr int kDefaultSteps = 4000;
// Qt Test ends a test function after five minutes. A step takes about a
// millisecond in an optimised build and a few under the sanitizers; a longer
// run gets 20 ms for each step, unless QTEST_FUNCTION_TIMEOUT says otherwise.
constexpr qint64 kQtDefaultTimeoutMs = 300'000;
constexpr qint64 kStepBudgetMs = 20;
constexpr qsizetype kRememberedSteps = 12;

using kettlewise::Field;
using kettlewise::MashStepsField;
using kettlewise::TunField;

const QStringList kMathFaultTexts = {
    QStringLiteral("Invalid floating point operation."),
    QStringLiteral("Floating point division by zero."),
    QStringLiteral("Floating point overflow."),
    QStringLiteral("Floating point underflow."),
};
const QString kUnreadableOpening = QStringLiteral("'");
const QString kUnreadableClosing = QStringLiteral("' is not a valid number.");

bool IsUnreadableText(const QString& text) {
    return text.startsWith(kUnreadableOpening) && text.endsWith(kUnreadableClosing);
}

constexpr Field kInputFields[] = {
    Field::FirstRestEditBox,      Field::GrainWeightEditBox,  Field::MashThicknessEditBox,
    Field::GrainTempEditBox,      Field::VesselFactorEditBox, Field::BoilTempEditBox,
    Field::SecondRestTempEditBox,
};
// The first four are the strike inputs.
constexpr std::ptrdiff_t kStrikeInputCount = 4;
using InputTexts = std::array<std::string, std::size(kInputFields)>;

// The labels and the fault of a run without a window.
struct HeadlessRun {
    QString strike;
    QString boost;
    QString fault;
};

HeadlessRun RunHeadless(const InputTexts& inputs, kettlewise::UnitSystem units) {
    kettlewise::TextSlots headless;
    kettlewise::CalculatorActions actions(headless);
    actions.StartIn(units, kettlewise::DefaultRememberedSettings());
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        headless.WriteField(kInputFields[index], inputs[index]);
    }
    HeadlessRun run;
    try {
        actions.RunCalculation();
    } catch (const kettlewise::Exception& fault) {
        run.fault = QString::fromStdString(kettlewise::ErrorBoxText(fault));
    }
    run.strike = QString::fromLatin1(headless.Text(Field::StrikeResultsLabel));
    run.boost = QString::fromLatin1(headless.Text(Field::BoostResultsLabel));
    return run;
}

// The window, remembering the inputs of its last calculation run. A run follows
// whenever the required-input test, which reads the first rest first, finds
// the four strike inputs present.
class WatchedForm : public TForm1 {
public:
    InputTexts Inputs() {
        InputTexts inputs;
        for (std::size_t index = 0; index < inputs.size(); ++index) {
            inputs[index] = TForm1::ReadField(kInputFields[index]);
        }
        return inputs;
    }

    std::string ReadField(Field field) override {
        if (field == Field::FirstRestEditBox && StrikeInputsPresent()) {
            inputsOfLastRun = Inputs();
        }
        return TForm1::ReadField(field);
    }

    InputTexts inputsOfLastRun;

private:
    bool StrikeInputsPresent() {
        const InputTexts inputs = Inputs();
        return std::none_of(inputs.begin(), inputs.begin() + kStrikeInputCount,
                            [](const std::string& text) { return text.empty(); });
    }
};

// The first rest, grain weight, mash thickness and grain temperature a brewer
// might enter, in either unit system, so that the window calculates often.
constexpr Field kStrikeInputFields[] = {Field::FirstRestEditBox, Field::GrainWeightEditBox,
                                        Field::MashThicknessEditBox, Field::GrainTempEditBox};
const QString kLikelyStrikeInputs[][3] = {
    {QStringLiteral("152"), QStringLiteral("66"), QStringLiteral("149.5")},
    {QStringLiteral("10"), QStringLiteral("4.5"), QStringLiteral("12")},
    {QStringLiteral("1.25"), QStringLiteral("2.6"), QStringLiteral("1.5")},
    {QStringLiteral("68"), QStringLiteral("20"), QStringLiteral("60")},
};
// Readings of one brew day, in the order of kTunReadings; the tun's own
// temperature is optional.
const QString kLikelyTunReadings[][3] = {
    {QStringLiteral("10"), QStringLiteral("4.5"), QStringLiteral("8")},
    {QStringLiteral("68"), QStringLiteral("20"), QStringLiteral("70")},
    {QString(), QStringLiteral("68"), QStringLiteral("90")},
    {QStringLiteral("3.13"), QStringLiteral("11.83"), QStringLiteral("3.5")},
    {QStringLiteral("172.83"), QStringLiteral("78.24"), QStringLiteral("168")},
    {QStringLiteral("152"), QStringLiteral("66"), QStringLiteral("150")},
};
using TunReadingTexts = std::array<std::string, kettlewise::kTunReadingCount>;

template <typename FieldEnum>
QLineEdit* BoxOfField(const QWidget& window, FieldEnum field) {
    return ChildNamed<QLineEdit>(window, std::string(kettlewise::FieldName(field)).c_str());
}

// The result label of the dialog after a recalculation on `readings`, or
// the fault's message.
QString HeadlessTunResult(const TunReadingTexts& readings, kettlewise::UnitSystem units) {
    kettlewise::TextSlotsOf<TunField> headless;
    kettlewise::TunDialogActions actions(headless);
    actions.Open(units, {}, {});
    for (std::size_t index = 0; index < readings.size(); ++index) {
        headless.WriteField(kettlewise::kTunReadings[index], readings[index]);
    }
    try {
        actions.Recalculate();
    } catch (const kettlewise::Exception& fault) {
        return QString::fromStdString(kettlewise::ErrorBoxText(fault));
    }
    return QString::fromStdString(std::string(headless.Text(TunField::TunResultLabel)));
}

// Characters that are not digits, the point or the comma, as a user might type them.
const QString kRejectedCharacters =
    QStringLiteral("-+eE$ aAxz/*#\t") + QChar(0xE9) + QChar(0xB0) + QChar(0xBD);

struct Chord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Keys that type a control character, edit, move the caret or move the focus.
// Not Shift+Insert: like a paste from the context menu it types no character,
// so the key filter does not see it and any text can be pasted that way.
const Chord kSpecialKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier},  {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},       {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Home, Qt::NoModifier},       {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_Return, Qt::NoModifier},     {Qt::Key_Escape, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},      {Qt::Key_Tab, Qt::NoModifier},
    {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},     {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},     {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_F4, Qt::AltModifier},
};

enum class AboutDismissal { OkClick, Enter, Space, CloseBox, EscapeThenOk };

// The offscreen platform says this whenever a label resizes itself.
QtMessageHandler qtestMessageHandler = nullptr;

void DropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support propagateSizeHints()")) {
        qtestMessageHandler(type, context, message);
    }
}

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// What the filter lets into a field: the digits, the point and the comma, which
// enters as itself or, where the locale writes decimals with a comma, as the point.
bool IsAllowedCharacter(QChar character) {
    return (character >= QLatin1Char('0') && character <= QLatin1Char('9')) ||
           character == QLatin1Char('.') || character == QLatin1Char(',');
}

}  // namespace

class RandomGuiTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WatchedForm> form_;
    std::unique_ptr<TAboutBox> aboutBox_;
    QRandomGenerator random_;
    QStringList recentSteps_;
    QStringList problems_;
    int errorBoxes_ = 0;
    int unreadableTextBoxes_ = 0;
    int aboutShowings_ = 0;
    int strikeSentencesSeen_ = 0;
    int boostSentencesSeen_ = 0;
    int firstStrikeSentenceStep_ = -1;
    int step_ = 0;
    // Sentences checked against the fields as they stood.
    int sentencesOfTheFields_ = 0;
    int tunDialogsDriven_ = 0;
    int mashStepsDialogsDriven_ = 0;
    bool openingMashSteps_ = false;
    int tunResultsOfTheReadings_ = 0;
    int tunDaysKept_ = 0;

    int Below(int bound) { return static_cast<int>(random_.bounded(bound)); }

    template <typename T, std::size_t N>
    const T& Pick(const T (&choices)[N]) {
        return choices[Below(static_cast<int>(N))];
    }

    void Remember(const QString& step) {
        recentSteps_.append(step);
        if (recentSteps_.size() > kRememberedSteps) {
            recentSteps_.removeFirst();
        }
    }

    std::vector<QLineEdit*> FilteredFields() const {
        return {ChildNamed<QLineEdit>(*form_, "FirstRestEditBox"),
                ChildNamed<QLineEdit>(*form_, "GrainWeightEditBox"),
                ChildNamed<QLineEdit>(*form_, "MashThicknessEditBox"),
                ChildNamed<QLineEdit>(*form_, "GrainTempEditBox"),
                ChildNamed<QLineEdit>(*form_, "SecondRestTempEditBox")};
    }

    std::vector<QLineEdit*> EditBoxes() const {
        std::vector<QLineEdit*> boxes = FilteredFields();
        boxes.push_back(ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox"));
        boxes.push_back(ChildNamed<QLineEdit>(*form_, "BoilTempEditBox"));
        return boxes;
    }

    // Every control but ExitButton, which gets a step of its own.
    std::vector<QWidget*> ClickTargets() const {
        const std::vector<QLineEdit*> boxes = EditBoxes();
        std::vector<QWidget*> targets(boxes.begin(), boxes.end());
        for (QWidget* control : std::initializer_list<QWidget*>{
                 ChildNamed<QPushButton>(*form_, "CalculateButton"),
                 ChildNamed<QPushButton>(*form_, "ResetButton"),
                 ChildNamed<QPushButton>(*form_, "Button1"),
                 ChildNamed<QPushButton>(*form_, "UnitsButton"),
                 ChildNamed<QPushButton>(*form_, "MeasureTunButton"),
                 ChildNamed<QPushButton>(*form_, "MashStepsButton"),
                 ChildNamed<QGroupBox>(*form_, "GroupBox1"),
                 ChildNamed<QGroupBox>(*form_, "GroupBox2"),
                 ChildNamed<QGroupBox>(*form_, "GroupBox3"),
                 ChildNamed<QGroupBox>(*form_, "GroupBox4"), ChildNamed<QLabel>(*form_, "Label1"),
                 ChildNamed<QLabel>(*form_, "Label4"), ChildNamed<QLabel>(*form_, "Label7"),
                 ChildNamed<QLabel>(*form_, "StrikeResultsLabel"),
                 ChildNamed<QLabel>(*form_, "BoostResultsLabel")}) {
            targets.push_back(control);
        }
        return targets;
    }

    // A dialog is driven from inside its own event loop, once it has shown.
    template <typename Dialog>
    void DriveOnceShown(Dialog& dialog, void (RandomGuiTest::*drive)(Dialog&)) {
        QPointer<Dialog> shown(&dialog);
        QMetaObject::invokeMethod(
            &dialog,
            [this, shown, drive] {
                if (shown) {
                    (this->*drive)(*shown);
                }
            },
            Qt::QueuedConnection);
    }

    // Its own tests drive it; here it only must not stay open.
    void CloseBoilingPointDialog(TBoilingPointDialog& dialog) { dialog.reject(); }

    // Boxes appear inside a step and block it: answer them from within.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                AnswerErrorBox(*box);
            } else if (watched == aboutBox_.get()) {
                AnswerAboutBox();
            } else if (auto* boilingPoint = qobject_cast<TBoilingPointDialog*>(watched)) {
                DriveOnceShown(*boilingPoint, &RandomGuiTest::CloseBoilingPointDialog);
            } else if (auto* tunDialog = qobject_cast<TTunDialog*>(watched)) {
                DriveOnceShown(*tunDialog, &RandomGuiTest::DriveTunDialog);
            } else if (auto* stepsDialog = qobject_cast<TMashStepsDialog*>(watched)) {
                DriveOnceShown(*stepsDialog, &RandomGuiTest::DriveMashStepsDialog);
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void AnswerErrorBox(QMessageBox& box) {
        ++errorBoxes_;
        const QString text = box.text();
        // The fault's message, then what to fix on a line of its own.
        const QString message = text.section(QLatin1Char('\n'), 0, 0);
        unreadableTextBoxes_ += IsUnreadableText(message) ? 1 : 0;
        const QString expected = RunHeadless(form_->Inputs(), form_->Units()).fault;
        // A dialog's faults come from its own fields, checked after they are
        // typed (and the Mash Steps dialog's from the calculator's settings it reads).
        const bool fromDialog = qobject_cast<TTunDialog*>(box.parentWidget()) != nullptr ||
                                qobject_cast<TMashStepsDialog*>(box.parentWidget()) != nullptr ||
                                openingMashSteps_;
        if (!kMathFaultTexts.contains(message) && !IsUnreadableText(message)) {
            problems_.append(QStringLiteral("error box says \"%1\"").arg(text));
        } else if (!fromDialog && text != expected) {
            problems_.append(
                QStringLiteral("error box says \"%1\", a headless run \"%2\"").arg(text, expected));
        }
        QPointer<QMessageBox> shown(&box);
        QMetaObject::invokeMethod(
            &box,
            [shown] {
                if (shown) {
                    shown->button(QMessageBox::Ok)->click();
                }
            },
            Qt::QueuedConnection);
    }

    void AnswerAboutBox() {
        ++aboutShowings_;
        const auto dismissal = static_cast<AboutDismissal>(Below(5));
        QMetaObject::invokeMethod(
            aboutBox_.get(), [this, dismissal] { DismissAboutBox(dismissal); },
            Qt::QueuedConnection);
    }

    void DismissAboutBox(AboutDismissal dismissal) {
        TAboutBox& box = *aboutBox_;
        if (!QTest::qWaitForWindowActive(&box)) {
            problems_.append(QStringLiteral("About box never became active"));
            box.done(TAboutBox::kModalResultCancel);
            return;
        }
        // The window underneath takes no input while the box is up.
        const QString strike = TextOf(*form_, "StrikeResultsLabel");
        ClickAt(*ChildNamed<QPushButton>(*form_, "ResetButton"),
                ChildNamed<QPushButton>(*form_, "ResetButton")->rect().center());
        if (TextOf(*form_, "StrikeResultsLabel") != strike) {
            problems_.append(QStringLiteral("the window took a click under the About box"));
        }
        switch (dismissal) {
            case AboutDismissal::OkClick:
                QTest::mouseClick(ChildNamed<kettlewise::GlyphButton>(box, "OKButton"),
                                  Qt::LeftButton);
                break;
            case AboutDismissal::Enter:
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case AboutDismissal::Space:
                QTest::keyClick(ChildNamed<kettlewise::GlyphButton>(box, "OKButton"),
                                Qt::Key_Space);
                break;
            case AboutDismissal::CloseBox:
                box.close();
                break;
            case AboutDismissal::EscapeThenOk:
                QTest::keyClick(&box, Qt::Key_Escape);
                if (!box.isVisible()) {
                    problems_.append(QStringLiteral("Escape closed the About box"));
                    return;
                }
                QTest::mouseClick(ChildNamed<kettlewise::GlyphButton>(box, "OKButton"),
                                  Qt::LeftButton);
                break;
        }
        if (box.isVisible()) {
            problems_.append(QStringLiteral("the About box stayed open"));
            box.done(TAboutBox::kModalResultCancel);
        }
    }

    // Keys go to the window that has the focus, the way the window system
    // delivers them, so that Tab, shortcuts and the focus decide where they land.
    void TypeCharacter(QChar character) {
        Remember(QStringLiteral("type U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')));
        const bool allowed = IsAllowedCharacter(character);
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr),
                            allowed ? Qt::Key(character.unicode()) : Qt::Key_unknown,
                            QString(character), Qt::NoModifier);
    }

    void PressChord(const Chord& chord) {
        Remember(QStringLiteral("key 0x%1 modifiers 0x%2")
                     .arg(chord.key, 0, 16)
                     .arg(chord.modifiers.toInt(), 0, 16));
        QTest::keyClick(static_cast<QWidget*>(nullptr), chord.key, chord.modifiers);
    }

    // Clicks go to the window at the control's place, as the window system
    // sends them, so that they meet the modality check and the mouse grab.
    void ClickAt(QWidget& control, QPoint where) {
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control.mapTo(form_.get(), where));
    }

    void Click(QWidget& control) {
        Remember(QStringLiteral("click %1").arg(control.objectName()));
        ClickAt(control, QPoint(Below(qMax(1, control.width())), Below(qMax(1, control.height()))));
    }

    // As the program's own code does it: from inside an event, so that a fault
    // in the exit handler reaches the error box.
    void FocusByCode() {
        const std::vector<QLineEdit*> boxes = EditBoxes();
        FocusByCode(*boxes[Below(static_cast<int>(boxes.size()))]);
    }

    void FocusByCode(QLineEdit& target) {
        QPointer<QLineEdit> box = &target;
        Remember(QStringLiteral("focus %1").arg(box->objectName()));
        QMetaObject::invokeMethod(
            form_.get(),
            [box] {
                if (box) {
                    box->setFocus(Qt::OtherFocusReason);
                }
            },
            Qt::QueuedConnection);
    }

    // The clipboard holds text the filtered fields must not accept.
    void FillClipboard() {
        const QString texts[] = {QStringLiteral("-12,5e3"), QStringLiteral("abc"),
                                 QStringLiteral("12.5"), QStringLiteral(" 7 ")};
        const QString& text = Pick(texts);
        Remember(QStringLiteral("clipboard \"%1\"").arg(text));
        QApplication::clipboard()->setText(text);
    }

    void ClickExit() {
        Remember(QStringLiteral("click ExitButton"));
        const int errorBoxesBefore = errorBoxes_;
        ClickAt(*ChildNamed<QPushButton>(*form_, "ExitButton"),
                ChildNamed<QPushButton>(*form_, "ExitButton")->rect().center());
        // A fault in the exit handler of the field left abandons the click.
        if (form_->isVisible() && errorBoxes_ == errorBoxesBefore) {
            qInfo() << "DBG" << QApplication::activeWindow() << QApplication::activeModalWidget()
                    << QApplication::focusWidget()
                    << QApplication::widgetAt(ChildNamed<QPushButton>(*form_, "ExitButton")
                                                  ->mapToGlobal(QPoint(5, 5)));
            problems_.append(QStringLiteral("Exit left the window open"));
        }
    }

    void ShowForm() {
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void TypeDigit() { TypeCharacter(QChar(Below(10) + '0')); }
    void TypePoint() { TypeCharacter(QLatin1Char('.')); }
    void TypeRejected() {
        TypeCharacter(kRejectedCharacters.at(Below(static_cast<int>(kRejectedCharacters.size()))));
    }
    void PressSpecialKey() { PressChord(Pick(kSpecialKeys)); }
    void ClickAnyControl() {
        const std::vector<QWidget*> targets = ClickTargets();
        Click(*targets[Below(static_cast<int>(targets.size()))]);
    }
    void ClickCalculate() {
        const int errorBoxesBefore = errorBoxes_;
        auto* calculate = ChildNamed<QPushButton>(*form_, "CalculateButton");
        // A click on the button's very edge misses its bevel.
        const QSignalSpy clicked(calculate, &QPushButton::clicked);
        Click(*calculate);
        QCoreApplication::processEvents();
        if (!clicked.isEmpty()) {
            ExpectSentencesOfTheFields(errorBoxesBefore);
        }
    }
    void ClickMeasureTun() { Click(*ChildNamed<QPushButton>(*form_, "MeasureTunButton")); }

    // Plausible strike inputs, typed over each box's text, then Tab out of the
    // last: a calculation of what the fields now hold.
    void FillStrikeInputs() {
        const int errorBoxesBefore = errorBoxes_;
        for (std::size_t index = 0; index < std::size(kStrikeInputFields); ++index) {
            FocusByCode(*BoxOfField(*form_, kStrikeInputFields[index]));
            QCoreApplication::processEvents();
            if (!ActiveAgain()) {
                return;
            }
            SelectAllByKeys();
            for (const QChar character : Pick(kLikelyStrikeInputs[index])) {
                TypeCharacter(character);
            }
        }
        PressChord({Qt::Key_Tab, Qt::NoModifier});
        QCoreApplication::processEvents();
        ExpectSentencesOfTheFields(errorBoxesBefore);
    }

    // Unless an error box came, or a strike input is empty (the window then
    // calculates nothing), the labels show what the fields give now.
    void ExpectSentencesOfTheFields(int errorBoxesBefore) {
        const InputTexts inputs = form_->Inputs();
        if (errorBoxes_ != errorBoxesBefore || !form_->isVisible() ||
            std::any_of(inputs.begin(), inputs.begin() + kStrikeInputCount,
                        [](const std::string& text) { return text.empty(); })) {
            return;
        }
        const HeadlessRun expected = RunHeadless(inputs, form_->Units());
        const QString strike = TextOf(*form_, "StrikeResultsLabel");
        const QString boost = TextOf(*form_, "BoostResultsLabel");
        if (strike != expected.strike || boost != expected.boost) {
            problems_.append(
                QStringLiteral(
                    "the labels show \"%1\" and \"%2\", the fields give \"%3\" and \"%4\"")
                    .arg(strike, boost, expected.strike, expected.boost));
        } else if (strike != QString::fromLatin1(kettlewise::kStrikeCaptionAtRest)) {
            ++sentencesOfTheFields_;
        }
    }

    // The Measure Tun dialog, driven by random steps of its own until one
    // closes it or, after a few, Use, Close or Escape does.
    void DriveTunDialog(TTunDialog& dialog) {
        ++tunDialogsDriven_;
        const int steps = 1 + Below(25);
        for (int step = 0; step < steps && dialog.isVisible(); ++step) {
            // Also after an error box: the dialog is active again.
            if (!TunDialogActive(dialog)) {
                problems_.append(QStringLiteral("the Measure Tun dialog is not active"));
                dialog.reject();
                return;
            }
            RandomTunStep(dialog);
            QCoreApplication::processEvents();
            ExpectFilteredReadings(dialog);
        }
        if (dialog.isVisible()) {
            CloseTunDialog(dialog);
        }
        if (dialog.isVisible()) {
            problems_.append(QStringLiteral("the Measure Tun dialog stayed open"));
            dialog.reject();
        }
    }

    // The Mash Steps dialog, typed into at random for a few steps, then closed
    // by Escape or its button; no box ever holds a character the typing rule
    // refuses, and no line asks for an amount below 0.
    void DriveMashStepsDialog(TMashStepsDialog& dialog) {
        ++mashStepsDialogsDriven_;
        const int steps = 1 + Below(25);
        for (int step = 0; step < steps && dialog.isVisible(); ++step) {
            if (!QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }) ||
                QApplication::focusWidget() == nullptr) {
                problems_.append(QStringLiteral("the Mash Steps dialog is not active"));
                dialog.reject();
                return;
            }
            switch (Below(5)) {
                case 0:
                case 1:
                    TypeDigit();
                    break;
                case 2:
                    TypeRejected();
                    break;
                case 3:
                    PressChord({Qt::Key_Tab, Qt::NoModifier});
                    break;
                default:
                    PressSpecialKey();
            }
            QCoreApplication::processEvents();
            ExpectSoundMashSteps(dialog);
        }
        const int errorBoxesBefore = errorBoxes_;
        if (dialog.isVisible() && Below(2) == 0) {
            PressChord({Qt::Key_Escape, Qt::NoModifier});
        }
        if (dialog.isVisible()) {
            Remember(QStringLiteral("click StepsCloseButton"));
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "StepsCloseButton"), Qt::LeftButton);
        }
        // A fault in the exit handler of the box left abandons the close.
        if (dialog.isVisible() && errorBoxes_ == errorBoxesBefore) {
            problems_.append(QStringLiteral("the Mash Steps dialog stayed open"));
        }
        if (dialog.isVisible()) {
            dialog.reject();
        }
    }

    void ExpectSoundMashSteps(const TMashStepsDialog& dialog) {
        // The settings, as the calculator's, take what is typed.
        for (const MashStepsField field :
             kettlewise::kFieldsWithRole<MashStepsField, kettlewise::FieldRole::Input>) {
            const QString text = BoxOfField(dialog, field)->text();
            if (!std::all_of(text.begin(), text.end(), IsAllowedCharacter)) {
                problems_.append(QStringLiteral("%1 holds \"%2\"")
                                     .arg(QLatin1String(kettlewise::FieldName(field)), text));
            }
        }
        for (const QLabel* line : dialog.findChildren<QLabel*>()) {
            if (line->text().contains(QStringLiteral("add -"))) {
                problems_.append(QStringLiteral("a line says \"%1\"").arg(line->text()));
            }
        }
    }

    // Not qWaitForWindowActive: a dialog's window counts as active while its
    // owner is, before the window system activated the dialog itself.
    static bool TunDialogActive(TTunDialog& dialog) {
        return QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; });
    }

    void RandomTunStep(TTunDialog& dialog) {
        switch (Below(10)) {
            case 0:
            case 1:
            case 2:
                return FillTunReadings(dialog);
            case 3:
                return TypeDigit();
            case 4:
                return TypeRejected();
            case 5:
                return PressChord({Qt::Key_Tab, Qt::NoModifier});
            case 6:
                return PressSpecialKey();
            case 7:
            case 8:
                return ClickKeep(dialog);
            default:
                return ClickRemove(dialog);
        }
    }

    // Plausible readings, then Tab out of the last: a recalculation of what
    // the readings now hold.
    void FillTunReadings(TTunDialog& dialog) {
        const int errorBoxesBefore = errorBoxes_;
        TunReadingTexts readings;
        for (std::size_t index = 0; index < readings.size(); ++index) {
            QLineEdit* reading = BoxOfField(dialog, kettlewise::kTunReadings[index]);
            Remember(QStringLiteral("focus %1").arg(reading->objectName()));
            reading->setFocus(Qt::OtherFocusReason);
            if (!dialog.isVisible() || QApplication::focusWidget() != reading) {
                return;
            }
            SelectAllByKeys();
            PressChord({Qt::Key_Delete, Qt::NoModifier});
            for (const QChar character : Pick(kLikelyTunReadings[index])) {
                TypeCharacter(character);
            }
            readings[index] = reading->text().toStdString();
        }
        PressChord({Qt::Key_Tab, Qt::NoModifier});
        QCoreApplication::processEvents();
        if (errorBoxes_ != errorBoxesBefore || !dialog.isVisible()) {
            return;
        }
        const QString expected = HeadlessTunResult(readings, form_->Units());
        const QString shown = TextOf(dialog, "TunResultLabel");
        if (shown != expected) {
            problems_.append(QStringLiteral("the tun result shows \"%1\", the readings give \"%2\"")
                                 .arg(shown, expected));
        } else {
            ++tunResultsOfTheReadings_;
        }
    }

    void ClickKeep(TTunDialog& dialog) {
        auto* keep = ChildNamed<QPushButton>(dialog, "KeepButton");
        if (!keep->isEnabled()) {
            return;
        }
        const std::string before = dialog.KeptDaysText();
        Remember(QStringLiteral("click KeepButton"));
        QTest::mouseClick(keep, Qt::LeftButton);
        tunDaysKept_ += dialog.KeptDaysText() != before ? 1 : 0;
    }

    void ClickRemove(TTunDialog& dialog) {
        if (auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("RemoveDayButton0"))) {
            Remember(QStringLiteral("click RemoveDayButton0"));
            QTest::mouseClick(remove, Qt::LeftButton);
        }
    }

    // Use when it can, or Escape, which closes the dialog from a reading; then Close.
    void CloseTunDialog(TTunDialog& dialog) {
        auto* use = ChildNamed<QPushButton>(dialog, "UseTunButton");
        if (Below(2) == 0 && use->isEnabled()) {
            Remember(QStringLiteral("click UseTunButton"));
            QTest::mouseClick(use, Qt::LeftButton);
        } else if (Below(2) == 0) {
            PressChord({Qt::Key_Escape, Qt::NoModifier});
        }
        if (dialog.isVisible()) {
            Remember(QStringLiteral("click CloseButton"));
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "CloseButton"), Qt::LeftButton);
        }
    }

    void ExpectFilteredReadings(TTunDialog& dialog) {
        for (const TunField field : kettlewise::kTunReadings) {
            const QString text = BoxOfField(dialog, field)->text();
            if (!std::all_of(text.begin(), text.end(), IsAllowedCharacter)) {
                problems_.append(QStringLiteral("a reading holds \"%1\"").arg(text));
            }
        }
    }
    void ClickReset() { Click(*ChildNamed<QPushButton>(*form_, "ResetButton")); }
    void ClickAbout() { Click(*ChildNamed<QPushButton>(*form_, "Button1")); }

    // A plausible entry over the focused box's text, so that calculations run often.
    void TypeNumberAndTab() {
        SelectAllByKeys();
        const int digits = 1 + Below(3);
        for (int digit = 0; digit < digits; ++digit) {
            TypeDigit();
        }
        if (Below(3) == 0) {
            TypePoint();
            TypeDigit();
        }
        PressChord({Qt::Key_Tab, Qt::NoModifier});
    }

    // The settings take any character; mending one now and then lets runs
    // succeed again after a stray character made them fault.
    void RetypeSetting() {
        QLineEdit* setting = Below(2) == 0 ? ChildNamed<QLineEdit>(*form_, "VesselFactorEditBox")
                                           : ChildNamed<QLineEdit>(*form_, "BoilTempEditBox");
        Click(*setting);
        if (!ActiveAgain()) {
            return;
        }
        PressChord({Qt::Key_A, Qt::ControlModifier});
        const QString values[] = {QStringLiteral("0.30"), QStringLiteral("0"),
                                  QStringLiteral("0.5"), QStringLiteral("212"),
                                  QStringLiteral("203")};
        for (const QChar character : Pick(values)) {
            TypeCharacter(character);
        }
    }

    // Selects the second rest's text and deletes it, so that runs without a
    // second rest follow runs with one.
    void EmptySecondRest() {
        FocusByCode(*ChildNamed<QLineEdit>(*form_, "SecondRestTempEditBox"));
        QCoreApplication::processEvents();
        if (ActiveAgain()) {
            SelectAllByKeys();
            PressChord({Qt::Key_Backspace, Qt::NoModifier});
        }
    }

    // Leaving a box may have shown the error box; after it the window is active
    // again, on some platforms later. Keys wait for that; if it never comes, the
    // check after the step reports it.
    bool ActiveAgain() {
        return form_->isActiveWindow() || QTest::qWaitForWindowActive(form_.get());
    }

    // Ctrl+A selects nothing in the filtered boxes.
    void SelectAllByKeys() {
        PressChord({Qt::Key_End, Qt::NoModifier});
        PressChord({Qt::Key_Home, Qt::ShiftModifier});
    }

    void RandomStep() {
        openingMashSteps_ = false;
        struct WeightedStep {
            int weight;
            void (RandomGuiTest::*step)();
        };
        static constexpr WeightedStep kSteps[] = {
            {200, &RandomGuiTest::TypeDigit},        {50, &RandomGuiTest::TypePoint},
            {120, &RandomGuiTest::TypeRejected},     {130, &RandomGuiTest::PressSpecialKey},
            {180, &RandomGuiTest::ClickAnyControl},  {70, &RandomGuiTest::FocusByCode},
            {100, &RandomGuiTest::TypeNumberAndTab}, {60, &RandomGuiTest::ClickCalculate},
            {15, &RandomGuiTest::ClickReset},        {25, &RandomGuiTest::ClickAbout},
            {20, &RandomGuiTest::FillClipboard},     {5, &RandomGuiTest::ClickExit},
            {80, &RandomGuiTest::RetypeSetting},     {20, &RandomGuiTest::EmptySecondRest},
            {40, &RandomGuiTest::FillStrikeInputs},  {8, &RandomGuiTest::ClickMeasureTun},
        };
        int total = 0;
        for (const WeightedStep& weighted : kSteps) {
            total += weighted.weight;
        }
        int roll = Below(total);
        for (const WeightedStep& weighted : kSteps) {
            if (roll < weighted.weight) {
                (this->*weighted.step)();
                return;
            }
            roll -= weighted.weight;
        }
    }

    // Empty when all is well, else what went wrong.
    QString Violation() {
        if (!ActiveAgain()) {
            return QStringLiteral("the window is not active again");
        }
        if (!problems_.isEmpty()) {
            return problems_.join(QStringLiteral("; "));
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            return QStringLiteral("a box is still open: %1").arg(modal->windowTitle());
        }
        // The notes' frame may grow and move the buttons, never out of the window.
        if (const QRect exit = ChildNamed<QPushButton>(*form_, "ExitButton")->geometry();
            !form_->rect().contains(exit)) {
            return QStringLiteral("Exit lies outside the window");
        }
        for (const QLineEdit* box : FilteredFields()) {
            const QString text = box->text();
            if (!std::all_of(text.begin(), text.end(), IsAllowedCharacter)) {
                return QStringLiteral("%1 holds \"%2\"").arg(box->objectName(), text);
            }
        }
        const QString strike = TextOf(*form_, "StrikeResultsLabel");
        const QString boost = TextOf(*form_, "BoostResultsLabel");
        const HeadlessRun expected = RunHeadless(form_->inputsOfLastRun, form_->Units());
        const QString strikeAtRest = QString::fromLatin1(kettlewise::kStrikeCaptionAtRest);
        const QString boostAtRest = QString::fromLatin1(kettlewise::kBoostCaptionAtRest);
        if (strike != strikeAtRest && strike != expected.strike) {
            return QStringLiteral("strike label shows \"%1\", a headless run \"%2\"")
                .arg(strike, expected.strike);
        }
        if (boost != boostAtRest && boost != expected.boost) {
            return QStringLiteral("boost label shows \"%1\", a headless run \"%2\"")
                .arg(boost, expected.boost);
        }
        // A label off its caption shows the headless run's sentence, in either
        // unit system: the units button is among the controls Tab reaches.
        strikeSentencesSeen_ += strike != strikeAtRest ? 1 : 0;
        if (strike != strikeAtRest && firstStrikeSentenceStep_ < 0) {
            firstStrikeSentenceStep_ = step_;
        }
        boostSentencesSeen_ += boost != boostAtRest ? 1 : 0;
        return {};
    }

private slots:
    void initTestCase() { qtestMessageHandler = qInstallMessageHandler(DropOffscreenNoise); }

    void cleanupTestCase() { qInstallMessageHandler(qtestMessageHandler); }

    void init() {
        errorBoxes_ = 0;
        unreadableTextBoxes_ = 0;
        aboutShowings_ = 0;
        strikeSentencesSeen_ = 0;
        boostSentencesSeen_ = 0;
        firstStrikeSentenceStep_ = -1;
        sentencesOfTheFields_ = 0;
        tunDialogsDriven_ = 0;
        mashStepsDialogsDriven_ = 0;
        tunResultsOfTheReadings_ = 0;
        tunDaysKept_ = 0;
        problems_.clear();
        recentSteps_.clear();
        form_ = std::make_unique<WatchedForm>();
        form_->inputsOfLastRun = form_->Inputs();
        aboutBox_ = std::make_unique<TAboutBox>();
        form_->UseAboutBox(*aboutBox_);
        // The button's handler runs right after its release: what faults there
        // comes from opening the dialog.
        openingMashSteps_ = false;
        connect(ChildNamed<QPushButton>(*form_, "MashStepsButton"), &QPushButton::released, this,
                [this] { openingMashSteps_ = true; });
        // Exit closes the window; the test opens it again and goes on.
        QApplication::setQuitOnLastWindowClosed(false);
        qApp->installEventFilter(this);
        ShowForm();
    }

    void cleanup() {
        qApp->removeEventFilter(this);
        aboutBox_.reset();
        form_.reset();
    }

    void randomSession_data() {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("fixed seed") << kFixedSeed;
        if (qEnvironmentVariableIsSet("KETTLEWISE_RANDOM_SEED")) {
            const auto seed = static_cast<quint32>(EnvironmentNumber("KETTLEWISE_RANDOM_SEED", 0));
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        }
    }

    void randomSession() {
        QFETCH(quint32, seed);
        random_.seed(seed);
        const int steps = EnvironmentNumber("KETTLEWISE_RANDOM_STEPS", kDefaultSteps);
        for (step_ = 0; step_ < steps; ++step_) {
            const int step = step_;
            RandomStep();
            if (QTest::currentTestFailed()) {
                return;
            }
            QCoreApplication::processEvents();
            // Exit, clicked or pressed with Enter or Space, closed the window.
            if (!form_->isVisible()) {
                ShowForm();
            }
            const QString violation = Violation();
            QVERIFY2(violation.isEmpty(),
                     qPrintable(QStringLiteral("seed %1, step %2: %3\nlast steps: %4")
                                    .arg(seed)
                                    .arg(step)
                                    .arg(violation, recentSteps_.join(QStringLiteral(", ")))));
        }
        qInfo(
            "seed %u: %d steps, %d error boxes (%d for unreadable text), %d About showings; %d "
            "steps ended with a strike sentence (the first at step %d), %d with a boost "
            "sentence; %d sentences checked against the fields; %d Measure Tun dialogs driven, "
            "%d results checked against the readings, %d days kept; %d Mash Steps dialogs driven",
            seed, steps, errorBoxes_, unreadableTextBoxes_, aboutShowings_, strikeSentencesSeen_,
            firstStrikeSentenceStep_, boostSentencesSeen_, sentencesOfTheFields_, tunDialogsDriven_,
            tunResultsOfTheReadings_, tunDaysKept_, mashStepsDialogsDriven_);
        // A long session that never calculated, faulted or measured would have proved little.
        QVERIFY(steps < 1000 ||
                (strikeSentencesSeen_ > 0 && boostSentencesSeen_ > 0 && sentencesOfTheFields_ > 0 &&
                 unreadableTextBoxes_ > 0 && aboutShowings_ > 0 && tunResultsOfTheReadings_ > 0 &&
                 tunDaysKept_ > 0 && mashStepsDialogsDriven_ > 0));
    }
};

void AllowTimeForTheSteps() {
    if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        return;
    }
    const qint64 steps = EnvironmentNumber("KETTLEWISE_RANDOM_STEPS", kDefaultSteps);
    const qint64 timeout = std::clamp(steps * kStepBudgetMs, kQtDefaultTimeoutMs,
                                      qint64{std::numeric_limits<int>::max()});
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(timeout));
}

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    AllowTimeForTheSteps();
    RandomGuiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RandomGuiTest.moc"
