#pragma once

#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

// The columns a table of a window's designed controls starts with: the control's
// name, its class, its parent's name and its designed geometry.
inline void AddDesignColumns() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
}

// Finds the control of the current row in `window` and checks its class, parent
// and position; `found` stays null if it is missing.
inline void FindPlacedAsDesigned(QWidget& window, QWidget*& found) {
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    found = window.findChild<QWidget*>(control);
    QVERIFY(found != nullptr);
    QCOMPARE(found->metaObject()->className(), kind);
    QCOMPARE(found->parentWidget()->objectName(), parent);
    QCOMPARE(found->pos(), geometry.topLeft());
}
