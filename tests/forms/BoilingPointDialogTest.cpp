#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "ChildNamed.h"
#include "ExampleInWindow.h"
#include "MashMain.h"
#include "ModalProbe.h"
#include "Profile.h"
#include "StartedWindow.h"

using kettlewise::UnitSystem;

namespace {

void PressOnFocused(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

}  // namespace

// The Boiling Point dialog in the calculator window.
class BoilingPointDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form_;

    void StartWindow(UnitSystem units, const kettlewise::Profile& profile = {}) {
        form_ = StartedWindow(units, profile);
    }

    // Opens the dialog with its button and runs `inside` while it is shown.
    void WithDialog(const std::function<void(QWidget& dialog)>& inside) {
        WithFocusedDialog(
            [this] {
                QTest::mouseClick(ChildNamed<QPushButton>(*form_, "BoilingPointButton"),
                                  Qt::LeftButton);
            },
            inside);
    }

private slots:
    void cleanup() { form_.reset(); }

    void sitesTypedKeyByKey_data() {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<QString>("altitude");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("boilTemp");
        QTest::addColumn<QString>("boost");
        QTest::newRow("Denver, metres") << UnitSystem::Metric << "1609"
                                        << ""
                                        << "At 1609 m: 94.6 °C."
                                        << "94.6"
                                        << "Temperature Boost:  Add  2.00 litres of boiling water";
        QTest::newRow("Denver, feet") << UnitSystem::Us << "5279"
                                      << ""
                                      << "At 5279 ft: 202.4 °F."
                                      << "202.4"
                                      << "Temperature Boost:  Add  0.53 gallons of boiling water";
        QTest::newRow("1,000 ft") << UnitSystem::Us << "1000"
                                  << ""
                                  << "At 1000 ft: 210.2 °F."
                                  << "210.2"
                                  << "Temperature Boost:  Add  0.45 gallons of boiling water";
        QTest::newRow("the barometer wins") << UnitSystem::Metric << "1609"
                                            << "845.5"
                                            << "At 845.5 hPa: 95.0 °C."
                                            << "95.0"
                                            << "Temperature Boost:  Add  1.97 litres of boiling "
                                               "water";
    }

    // Typed key by key (a letter refused in the pressure), Enter from box to
    // box, then Use: Boiling Temp of Water takes the rounded value as if
    // typed, and the boost follows.
    void sitesTypedKeyByKey() {
        QFETCH(UnitSystem, units);
        QFETCH(QString, altitude);
        QFETCH(QString, pressure);
        QFETCH(QString, shown);
        QFETCH(QString, boilTemp);
        QFETCH(QString, boost);
        StartWindow(units);
        FillInputs(*form_, units == UnitSystem::Us ? kettlewise::kWorkedExample
                                                   : kettlewise::kMetricWorkedExample);
        ChildNamed<QPushButton>(*form_, "CalculateButton")->click();
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(QApplication::focusWidget(), ChildNamed<QLineEdit>(dialog, "AltitudeEditBox"));
            QCOMPARE(TextOf(dialog, "BoilingPointResultLabel"), QStringLiteral("Boiling point:"));
            QVERIFY(!ChildNamed<QPushButton>(dialog, "UseBoilingPointButton")->isEnabled());
            QTest::keyClicks(QApplication::focusWidget(), altitude);
            PressOnFocused(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(),
                     ChildNamed<QLineEdit>(dialog, "AirPressureEditBox"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x") + pressure);
            QCOMPARE(TextOf(dialog, "AirPressureEditBox"), pressure);
            PressOnFocused(Qt::Key_Return);
            QCOMPARE(TextOf(dialog, "BoilingPointResultLabel"), shown);
            QTest::mouseClick(ChildNamed<QPushButton>(dialog, "UseBoilingPointButton"),
                              Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), boilTemp);
        QCOMPARE(TextOf(*form_, "BoostResultsLabel"), boost);
        QCOMPARE(form_->Remembered()[kettlewise::UnitSystemIndex(units)]
                                    [kettlewise::Field::BoilTempEditBox],
                 boilTemp.toStdString());
    }

    // The altitude of each system lasts across a restart, the pressure not;
    // what cannot be worked out names its field and leaves Use disabled.
    void altitudeKeptPerSystem() {
        WindowOnSettingsFile run;
        QVERIFY(run.IsUsable());
        const auto restart = [&](UnitSystem units) { run.Restart(form_, units); };
        restart(UnitSystem::Us);
        WithDialog([&](QWidget& dialog) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30000"));
            QCOMPARE(TextOf(dialog, "BoilingPointResultLabel"),
                     QStringLiteral("Check the altitude: the boiling point can be worked out from "
                                    "-1829 to 28409 ft."));
            QVERIFY(!ChildNamed<QPushButton>(dialog, "UseBoilingPointButton")->isEnabled());
            PressOnFocused(Qt::Key_Backspace);
            auto* pressure = ChildNamed<QLineEdit>(dialog, "AirPressureEditBox");
            pressure->setFocus();
            QTest::keyClicks(pressure, QStringLiteral("25.5"));
            PressOnFocused(Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), QStringLiteral("212"));
        restart(UnitSystem::Us);
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(TextOf(dialog, "AltitudeEditBox"), QStringLiteral("3000"));
            QCOMPARE(TextOf(dialog, "AirPressureEditBox"), QString());
            QCOMPARE(TextOf(dialog, "BoilingPointResultLabel"),
                     QStringLiteral("At 3000 ft: 206.5 °F."));
            ChildNamed<QPushButton>(dialog, "BoilingCloseButton")->click();
        });
        ChildNamed<QAction>(*form_, "MetricUnitsItem")->trigger();
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(TextOf(dialog, "AltitudeLabel"), QStringLiteral("Altitude (m):"));
            QCOMPARE(TextOf(dialog, "AltitudeEditBox"), QString());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-430"));
            QCOMPARE(TextOf(dialog, "BoilingPointResultLabel"),
                     QStringLiteral("At -430 m: 101.4 °C."));
            PressOnFocused(Qt::Key_Escape);
        });
        restart(UnitSystem::Metric);
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(TextOf(dialog, "AltitudeEditBox"), QStringLiteral("-430"));
            PressOnFocused(Qt::Key_Escape);
        });
    }
};

QTEST_MAIN(BoilingPointDialogTest)
#include "BoilingPointDialogTest.moc"
