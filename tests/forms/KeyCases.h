/*
 * Loads a JSON table of keyboard cases and turns the steps of each into Qt Test events.
 * ReadKeyCases filters the cases by view and locale and passes their steps to KeysOf, which types
 * plain text and hands anything in angle brackets to AddChord. A file that cannot be opened, an
 * unknown key or modifier, and a table that leaves no case all end the program.
 */
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QTest>

// The key cases the window and the page both run (tests/support/key-cases.json),
// as Qt Test events. A case the table marks for other views only, or for other
// locales than QLocale::system()'s, is left out.
struct KeyCase {
    QString name;
    QString field;
    QString before;
    QString clipboard;
    QTestEventList keys;
    QString after;
    // Same as clipboard unless the case gives its own, so a case that is silent about it expects
    // no change.
    QString clipboardAfter;
};

struct KeyCases {
    QString locale;
    QList<KeyCase> cases;
    // How many of them hold in this locale only.
    int localeCases = 0;
};

namespace key_cases {

// A table the test cannot read ends the test program, naming what is wrong.
[[noreturn]] inline void Malformed(const QString& what) {
    qFatal("%s: %s", KETTLEWISE_KEY_CASES, qPrintable(what));
}

// Takes a chord without its brackets: Ctrl+Shift+Left gives the key Left with two modifiers. Names
// must match exactly, including case.
inline void AddChord(QTestEventList& keys, const QString& chord) {
    static const QMap<QString, Qt::KeyboardModifier> kModifiers = {
        {QStringLiteral("Ctrl"), Qt::ControlModifier},
        {QStringLiteral("Alt"), Qt::AltModifier},
        {QStringLiteral("Shift"), Qt::ShiftModifier}};
    static const QMap<QString, Qt::Key> kNamedKeys = {
        {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Insert"), Qt::Key_Insert}};
    // The plus sign separates the parts, so it cannot be the key itself: a chord such as Ctrl++
    // ends in Malformed.
    QStringList parts = chord.split(QLatin1Char('+'));
    const QString key = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString& part : parts) {
        if (!kModifiers.contains(part)) {
            Malformed(QStringLiteral("no modifier %1 in <%2>").arg(part, chord));
        }
        modifiers |= kModifiers.value(part);
    }
    if (kNamedKeys.contains(key)) {
        keys.addKeyClick(kNamedKeys.value(key), modifiers);
    } else if (key.size() == 1 && key.at(0).unicode() < 0x80) {
        keys.addKeyClick(key.at(0).toLatin1(), modifiers);
    } else {
        Malformed(QStringLiteral("no key %1 in <%2>").arg(key, chord));
    }
}

inline QTestEventList KeysOf(const QJsonArray& steps) {
    QTestEventList keys;
    for (const QJsonValue& step : steps) {
        const QString text = step.toString();
        // The length check lets <> be typed as ordinary text.
        if (text.size() > 2 && text.startsWith(QLatin1Char('<')) &&
            text.endsWith(QLatin1Char('>'))) {
            AddChord(keys, text.mid(1, text.size() - 2));
        } else {
            keys.addKeyClicks(text);
        }
    }
    return keys;
}

}  // namespace key_cases

// The locale as the table names it: "de-DE", "en-US", "C".
inline QString KeyCaseLocale() {
    return QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

inline KeyCases ReadKeyCases() {
    QFile file(QStringLiteral(KETTLEWISE_KEY_CASES));
    if (!file.open(QIODevice::ReadOnly)) {
        key_cases::Malformed(file.errorString());
    }
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    const QString tableClipboard = table.value(QStringLiteral("clipboard")).toString();
    KeyCases read{KeyCaseLocale(), {}};
    for (const QJsonValue& value : table.value(QStringLiteral("cases")).toArray()) {
        const QJsonObject c = value.toObject();
        const QJsonArray views = c.value(QStringLiteral("views")).toArray();
        const QJsonArray locales = c.value(QStringLiteral("locales")).toArray();
        // A missing list reads as an empty array and means no restriction.
        if ((!views.isEmpty() && !views.contains(QStringLiteral("window"))) ||
            (!locales.isEmpty() && !locales.contains(read.locale))) {
            continue;
        }
        // A case that gets here with a locales list has this locale in it, so a non-empty list is
        // enough to count it.
        read.localeCases += locales.isEmpty() ? 0 : 1;
        // The table's clipboard is used only if the case has no string of its own; an explicit
        // empty string stays empty.
        const QString clipboard = c.value(QStringLiteral("clipboard")).toString(tableClipboard);
        read.cases.append({c.value(QStringLiteral("name")).toString(),
                           c.value(QStringLiteral("field")).toString(),
                           c.value(QStringLiteral("before")).toString(), clipboard,
                           key_cases::KeysOf(c.value(QStringLiteral("keys")).toArray()),
                           c.value(QStringLiteral("after")).toString(),
                           c.value(QStringLiteral("clipboardAfter")).toString(clipboard)});
    }
    // Invalid JSON parses to an empty object and ends here too, so a broken table cannot pass as a
    // run without cases.
    if (read.cases.isEmpty()) {
        key_cases::Malformed(QStringLiteral("no cases for the window"));
    }
    return read;
}
