#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include "WorkedExample.h"

// Puts an example's inputs into the calculator window's edit boxes, found by
// their field names. A box that already holds its text is left alone, as a user
// would leave it, so that its cursor and selection stay.
inline void FillInputs(QWidget& window, const kettlewise::BrewingExample& example) {
    for (const auto& [field, text] : example.inputs) {
        auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(kettlewise::FieldName(field)));
        QVERIFY(box != nullptr);
        const QString typed = QString::fromLatin1(text);
        if (box->text() != typed) {
            box->setText(typed);
        }
    }
}
