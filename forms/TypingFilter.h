#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace kettlewise {

// Enter and Escape as TypedCharacters types them, as the key-press handlers see them.
inline constexpr char kEnterKey = '\r';
inline constexpr char kEscapeKey = '\x1b';

// The characters a key press types, as an edit box receives them: Backspace,
// Enter and Escape type 8, 13 and 27; Ctrl with a letter types that letter's
// control character (Ctrl+C is 3, Ctrl+V 22); Delete, Tab, Alt chords and keys
// without text type nothing. AltGr characters, also when typed as Ctrl+Alt,
// are typed as the key's text.
QString TypedCharacters(const QKeyEvent& event);

// Whether a typed comma enters as the decimal point: where QLocale::system()
// or the language shown writes decimals with a comma (TypedCommaIsDecimal).
bool CommaEntersAsPoint();

// Hands every character typed into an edit box, by key or by an input method,
// to a key-press handler before the box sees it. The handler sets the
// character to what enters in its place, '\0' for nothing. Alt chords insert
// nothing; other keys that type nothing pass untouched. The box's context menu
// shows, beside each edit command, only a shortcut that the handler lets
// through (Shift+Ins for Paste where Ctrl+V types a refused character), or none.
class TypingFilter : public QObject {
public:
    using KeyPressHandler = std::function<void(char& key)>;

    // Owned by the box.
    TypingFilter(QLineEdit& box, KeyPressHandler onKeyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKeyPress(const QKeyEvent& event);
    bool LetsThrough(QKeyCombination chord) const;
    void ShowContextMenu(const QPoint& globalPos);
    QString Passed(const QString& typed) const;

    QLineEdit& box_;
    KeyPressHandler onKeyPress_;
};

}  // namespace kettlewise
