#include "TypingFilter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <bit>
#include <limits>

#include "CalculatorActions.h"
#include "Language.h"
#include "Utf8.h"

namespace kettlewise {

namespace {

constexpr char kBackspace = '\b';

// What Ctrl with a key types; Qt's keys below 128 are their ASCII characters.
QString ChordCharacters(int key) {
    const char typed =
        key < 0x80 ? CalculatorActions::ChordCharacter(static_cast<char>(key)) : '\0';
    return typed == '\0' ? QString() : QString(QChar::fromLatin1(typed));
}

// Alt or Alt+Shift with a key is a command rather than a character.
bool IsAltChord(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier);
}

// The edit commands of a line edit's context menu, which Qt labels with their
// first shortcut.
constexpr QKeySequence::StandardKey kEditCommands[] = {
    QKeySequence::Undo, QKeySequence::Redo,  QKeySequence::Cut,
    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
};

// F13 and beyond: Undo, Copy or Paste keys that few keyboards have.
bool IsExtraFunctionKey(Qt::Key key) {
    return key >= Qt::Key_F13 && key <= Qt::Key_F35;
}

}  // namespace

bool CommaEntersAsPoint() {
    return TypedCommaIsDecimal(QLocale::system().decimalPoint() == QLatin1String(","));
}

QString TypedCharacters(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Backspace:
            return QString(QChar::fromLatin1(kBackspace));
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QString(QChar::fromLatin1(kEnterKey));
        case Qt::Key_Escape:
            return QString(QChar::fromLatin1(kEscapeKey));
        case Qt::Key_Delete:  // X11 gives it the text "\x7f", but it types nothing
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        default:
            break;
    }
    if (IsAltChord(event)) {
        return {};
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
        return ChordCharacters(key);
    }
    // Ctrl+Alt is how some keyboards type AltGr characters.
    return event.text();
}

TypingFilter::TypingFilter(QLineEdit& box, KeyPressHandler onKeyPress)
    : QObject(&box), box_(box), onKeyPress_(std::move(onKeyPress)) {
    box.installEventFilter(this);
}

bool TypingFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return FilterKeyPress(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::ContextMenu) {
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto& input = *static_cast<QInputMethodEvent*>(event);
        const QString passed = Passed(input.commitString());
        if (passed != input.commitString()) {
            input.setCommitString(passed, input.replacementStart(), input.replacementLength());
        }
    }
    return false;
}

bool TypingFilter::FilterKeyPress(const QKeyEvent& event) {
    const QString typed = TypedCharacters(event);
    if (typed.isEmpty()) {
        // An Alt chord types no character, yet the box would insert the key's text.
        return IsAltChord(event) && !event.text().isEmpty();
    }
    const QString passed = Passed(typed);
    if (passed == typed) {
        return false;
    }
    // Qt cannot take characters out of a key event, so what is left is typed here.
    if (!passed.isEmpty()) {
        box_.insert(passed);
    }
    return true;
}

bool TypingFilter::LetsThrough(QKeyCombination chord) const {
    const QKeyEvent press(QEvent::KeyPress, chord.key(), chord.keyboardModifiers());
    const QString typed = TypedCharacters(press);
    return Passed(typed) == typed;
}

void TypingFilter::ShowContextMenu(const QPoint& globalPos) {
    QMenu* menu = box_.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // In the font of the box's window, scaled with it.
    menu->setAttribute(Qt::WA_WindowPropagation);
    for (QAction* item : menu->actions()) {
        const QString label = item->text().section(QLatin1Char('\t'), 0, 0);
        const QString shortcut = item->text().section(QLatin1Char('\t'), 1);
        for (const QKeySequence::StandardKey command : kEditCommands) {
            if (shortcut.isEmpty() ||
                shortcut != QKeySequence(command).toString(QKeySequence::NativeText)) {
                continue;
            }
            QString working;
            int fewestModifiers = std::numeric_limits<int>::max();
            for (const QKeySequence& binding : QKeySequence::keyBindings(command)) {
                // The plainest key that gets through, on every keyboard.
                const int modifiers =
                    binding.count() == 1 ? binding[0].keyboardModifiers().toInt() : fewestModifiers;
                const int count = std::popcount(static_cast<unsigned>(modifiers));
                if (binding.count() == 1 && !IsExtraFunctionKey(binding[0].key()) &&
                    count < fewestModifiers && LetsThrough(binding[0])) {
                    working = binding.toString(QKeySequence::NativeText);
                    fewestModifiers = count;
                }
            }
            item->setText(working.isEmpty() ? label : label + QLatin1Char('\t') + working);
        }
    }
    menu->popup(globalPos);
}

QString TypingFilter::Passed(const QString& typed) const {
    QString passed;
    for (const QChar character : typed) {
        const char byte = Latin1Byte(character.unicode());
        char key = byte;
        onKeyPress_(key);
        // A character the handler lets through as it is enters as typed,
        // beyond Latin-1 too (where the handler saw a '?').
        if (key == byte) {
            passed += character;
        } else if (key != '\0') {
            passed += QChar::fromLatin1(key);
        }
    }
    return passed;
}

}  // namespace kettlewise
