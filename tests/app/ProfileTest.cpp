#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "Profile.h"

using kettlewise::Profile;
using kettlewise::ReadProfile;
using kettlewise::SystemSettings;
using kettlewise::UnitSystem;
using kettlewise::UnitSystemIndex;
using kettlewise::WriteProfile;

Q_DECLARE_METATYPE(UnitSystem)

namespace {

const SystemSettings kUsDefaults{"0.30", "212"};
const SystemSettings kMetricDefaults{"1.14", "100"};

}  // namespace

// The profile remembered between runs.
class ProfileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString ProfilePath() const { return folder_.filePath(QStringLiteral("kettlewise.ini")); }

    void WriteFile(const QByteArray& content) const {
        QFile file(ProfilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }

    Profile ReadBack() const {
        const QSettings file(ProfilePath(), QSettings::IniFormat);
        return ReadProfile(file);
    }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        QFile::remove(ProfilePath());
    }

    void freshProfileIsTheDesignedWindow() {
        const Profile profile = ReadBack();
        QCOMPARE(profile.units, UnitSystem::Us);
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Us)], kUsDefaults);
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Metric)], kMetricDefaults);
    }

    void writtenProfileReadsBack() {
        // An empty thermal mass is no tun allowance, which the calculation reads as 0.
        const Profile written{
            UnitSystem::Metric, {SystemSettings{"0.4", "203"}, {"", "95"}}, "en"};
        {
            QSettings file(ProfilePath(), QSettings::IniFormat);
            WriteProfile(file, written);
        }
        QVERIFY(ReadBack() == written);
        QFile file(ProfilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("Units=metric\n"), text.constData());
        QVERIFY2(text.contains("Language=en\n"), text.constData());
        QVERIFY2(text.contains("[us]\nBoilingTemp=203\nThermalMass=0.4\n"), text.constData());
    }

    void unusableValuesFallBackToDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<QString>("usThermalMass");
        QTest::addColumn<QString>("usBoilTemp");
        QTest::addColumn<QString>("metricThermalMass");
        QTest::addColumn<QString>("metricBoilTemp");
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff\xfe[[[ Units\n=\n[us\nThermalMass\n\x01", 32) << UnitSystem::Us
            << "0.30"
            << "212"
            << "1.14"
            << "100";
        QTest::newRow("hand-edited nonsense") << QByteArray(
                                                     "[General]\nUnits=imperial\n"
                                                     "[us]\nThermalMass=abc\nBoilingTemp=1.2.3\n"
                                                     "[metric]\nThermalMass=0,3\nBoilingTemp=1e\n")
                                              << UnitSystem::Us << "0.30"
                                              << "212"
                                              << "1.14"
                                              << "100";
        QTest::newRow("values that are not plain texts")
            << QByteArray(
                   "[General]\nUnits=@ByteArray(metric)\n"
                   "[us]\nThermalMass=@ByteArray(0.5)\nBoilingTemp=203, 204\n"
                   "[metric]\nThermalMass=@Invalid()\nBoilingTemp=@Rect(1 2 3 4)\n")
            << UnitSystem::Us << "0.30"
            << "212"
            << "1.14"
            << "100";
        QTest::newRow("numbers the calculation cannot hold")
            << "[us]\nThermalMass=" + QByteArray(60, '9') + "\nBoilingTemp=1e39\n" +
                   "[metric]\nThermalMass=0." + QByteArray(260, '0') + "\nBoilingTemp=\xb9\xb2\n"
            << UnitSystem::Us << "0.30"
            << "212"
            << "1.14"
            << "100";
        QTest::newRow("a newer version's file")
            << QByteArray(
                   "[General]\nVersion=7\nUnits=metric\nTheme=dark\n"
                   "[us]\nBoilingTemp=203\nHopUtilisation=0.3\n"
                   "[metric]\nThermalMass=1.3\nBoilingTemp=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4Kg)"
                   "\n"
                   "[imperial]\nThermalMass=0.25\n")
            << UnitSystem::Metric << "0.30"
            << "203"
            << "1.3"
            << "100";
    }

    void unusableValuesFallBackToDefaults() {
        QFETCH(QByteArray, content);
        QFETCH(UnitSystem, units);
        QFETCH(QString, usThermalMass);
        QFETCH(QString, usBoilTemp);
        QFETCH(QString, metricThermalMass);
        QFETCH(QString, metricBoilTemp);
        WriteFile(content);
        const Profile profile = ReadBack();
        QCOMPARE(profile.units, units);
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Us)],
                 (SystemSettings{usThermalMass.toStdString(), usBoilTemp.toStdString()}));
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Metric)],
                 (SystemSettings{metricThermalMass.toStdString(), metricBoilTemp.toStdString()}));
    }

    void writingReplacesGarbageAndKeepsOtherKeys() {
        WriteFile("[General]\nVersion=7\n[us]\nThermalMass=abc\nHopUtilisation=0.3\n");
        {
            QSettings file(ProfilePath(), QSettings::IniFormat);
            WriteProfile(file, Profile{});
        }
        const QSettings file(ProfilePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("us/ThermalMass")).toString(), QStringLiteral("0.30"));
        QCOMPARE(file.value(QStringLiteral("Version")).toString(), QStringLiteral("7"));
        QCOMPARE(file.value(QStringLiteral("us/HopUtilisation")).toString(), QStringLiteral("0.3"));
    }

    void unreadableFileGivesDefaultsAndIsLeftAlone() {
        // A folder where the file should be: it can be neither read nor written.
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("kettlewise.ini")));
        QSettings file(ProfilePath(), QSettings::IniFormat);
        QVERIFY(ReadProfile(file) == Profile{});
        WriteProfile(file, Profile{UnitSystem::Metric, {}, {}});
        QCOMPARE(file.status(), QSettings::AccessError);
        QVERIFY(QFileInfo(ProfilePath()).isDir());
        QVERIFY(QDir(folder_.path()).rmdir(QStringLiteral("kettlewise.ini")));
    }
};

QTEST_GUILESS_MAIN(ProfileTest)
#include "ProfileTest.moc"
