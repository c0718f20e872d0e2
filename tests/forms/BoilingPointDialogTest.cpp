/*
 * Drives the Boiling Point dialog through the calculator window with simulated keys and clicks,
 * and checks both what the dialog shows and what it leaves behind in the window. The tests put a
 * window in form_, open the dialog through WithDialog, whose callback does the typing and checking
 * while it is up, and read the window again afterwards. One test runs once per site of a JSON
 * file; the other restarts the window over one settings run to see what is kept.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "ChildNamed.h"
#include "ExampleInWindow.h"
#include "MashMain.h"
#include "ModalProbe.h"
#include "Profile.h"
#include "StartedWindow.h"
#include "Units.h"

using kettlewise::UnitSystem;

namespace {

// Goes to whichever widget has the focus at that moment, so the tests also depend on Enter having
// moved it.
void PressOnFocused(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The sites the page's tests type too.
QJsonArray Sites() {
    QFile file(QStringLiteral(KETTLEWISE_BOILING_POINT_EXAMPLES));
    if (!file.open(QIODevice::ReadOnly)) {
        // qFatal ends the whole run, so an unreadable file cannot pass for an empty list of sites.
        qFatal("cannot read %s", KETTLEWISE_BOILING_POINT_EXAMPLES);
    }
    return QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("sites")].toArray();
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
    // Qt Test calls this after every test function and every data row, failed ones included, so no
    // window is carried into the next.
    void cleanup() { form_.reset(); }

    void sitesTypedKeyByKey_data() {
        QTest::addColumn<QJsonObject>("site");
        for (const QJsonValue site : Sites()) {
            // The name becomes the row's tag, which a failure report shows.
            QTest::newRow(qPrintable(site[QStringLiteral("name")].toString())) << site.toObject();
        }
    }

    // Typed key by key (a letter refused in the pressure), Enter from box to
    // box, then Use: Boiling Temp of Water takes the rounded value as if
    // typed, and the boost follows.
    void sitesTypedKeyByKey() {
        QFETCH(QJsonObject, site);
        // toString gives an empty string for anything but a JSON string, so numbers such as the
        // altitude must be quoted in the file.
        const auto text = [&site](const char* key) { return site[QLatin1String(key)].toString(); };
        const std::optional<UnitSystem> named =
            kettlewise::UnitSystemNamed(text("units").toStdString());
        // Returns from the test on failure, before the optional is dereferenced.
        QVERIFY(named.has_value());
        const UnitSystem units = *named;
        const QString altitude = text("altitude");
        const QString pressure = text("pressure");
        const QString shown = text("shown");
        const QString boilTemp = text("boilTemp");
        const QString boost = text("boost");
        StartWindow(units);
        FillInputs(*form_, units == UnitSystem::Us ? kettlewise::kWorkedExample
                                                   : kettlewise::kMetricWorkedExample);
        // Calculated once before the dialog opens and not pressed again, so a changed boost at the
        // end comes from Use.
        ChildNamed<QPushButton>(*form_, "CalculateButton")->click();
        // A failed check in here returns from this function only; the test itself goes on after
        // WithDialog.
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
            // Use closes the dialog by itself; no Close or Escape is sent.
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), boilTemp);
        QCOMPARE(TextOf(*form_, "BoostResultsLabel"), boost);
        // The value must also reach what the window remembers for this unit system, not just the
        // box.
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
            // Deletes the last zero: 30000, above the limit of 28409 ft, becomes 3000, which is in
            // range.
            PressOnFocused(Qt::Key_Backspace);
            auto* pressure = ChildNamed<QLineEdit>(dialog, "AirPressureEditBox");
            pressure->setFocus();
            QTest::keyClicks(pressure, QStringLiteral("25.5"));
            PressOnFocused(Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        // Escape leaves the boiling temperature alone, although the altitude typed before it is
        // kept.
        QCOMPARE(TextOf(*form_, "BoilTempEditBox"), QStringLiteral("212"));
        restart(UnitSystem::Us);
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(TextOf(dialog, "AltitudeEditBox"), QStringLiteral("3000"));
            QCOMPARE(TextOf(dialog, "AirPressureEditBox"), QString());
            // Shown on opening without a key press, from the altitude alone.
            QCOMPARE(TextOf(dialog, "BoilingPointResultLabel"),
                     QStringLiteral("At 3000 ft: 206.5 °F."));
            ChildNamed<QPushButton>(dialog, "BoilingCloseButton")->click();
        });
        ChildNamed<QAction>(*form_, "MetricUnitsItem")->trigger();
        WithDialog([&](QWidget& dialog) {
            QCOMPARE(TextOf(dialog, "AltitudeLabel"), QStringLiteral("Altitude (m):"));
            // The 3000 ft is neither carried over as it stands nor converted to about 914 m.
            QCOMPARE(TextOf(dialog, "AltitudeEditBox"), QString());
            // Below sea level, so the minus sign must be accepted and the result lies above 100
            // °C.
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

// Supplies main with the QApplication that widgets need; the moc include follows because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(BoilingPointDialogTest)
#include "BoilingPointDialogTest.moc"
