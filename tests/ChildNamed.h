#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The control of a window (or any child object) named `name`, of class T, as
// tests reach every control: by its object name, as the form description gives it.
// A missing control ends the test program with its name, since no check could
// go on without it.
template <typename T>
T* ChildNamed(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("%s has no %s named %s", qPrintable(root.objectName()),
               T::staticMetaObject.className(), name);
    }
    return found;
}

// The text of an edit box or the caption of a label, found by name.
inline QString TextOf(const QObject& root, const char* name) {
    QWidget* control = ChildNamed<QWidget>(root, name);
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    return ChildNamed<QLabel>(root, name)->text();
}
