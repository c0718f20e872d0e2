#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace kettlewise {

// The characters a key press types, as an edit box receives them: Backspace,
// Enter and Escape type 8, 13 and 27; Ctrl with a letter types that letter's
// control character (Ctrl+C is 3, Ctrl+V 22); Delete, Tab, Alt chords and keys
// without text type nothing. AltGr characters, also when typed as Ctrl+Alt,
// are typed as the key's text.
QString TypedCharacters(const QKeyEvent& event);

// Hands every character typed into an edit box, by key or by an input method,
// to a key-press handler before the box sees it. The handler sets the
// character to what enters in its place, '\0' for nothing. Alt chords insert nothing; other keys
// that type nothing pass untouched.
class TypingFilter : public QObject {
public:
    using KeyPressHandler = std::function<void(char& key)>;

    // Owned by the box.
    TypingFilter(QLineEdit& box, KeyPressHandler onKeyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKeyPress(const QKeyEvent& event);
    QString Passed(const QString& typed) const;

    QLineEdit& box_;
    KeyPressHandler onKeyPress_;
};

}  // namespace kettlewise
