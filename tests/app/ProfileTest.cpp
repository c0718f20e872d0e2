/*
 * Exercises the reading and writing of the settings file: where it lives, what a missing, damaged
 * or foreign file yields, and what a save may touch. Qt Test pairs each slot with its `_data` slot
 * and runs it once per row, with init() before and cleanup() after, so the rows share one
 * temporary folder that is emptied between them. Most tests load a profile through a ProfileStore,
 * change it, save it, then compare the raw bytes on disk or what a second store reads back. The
 * XDG test instead passes its rows to a callback through two globals, and one test drives IniText
 * purely in memory.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "IniText.h"
#include "Profile.h"

using kettlewise::IniText;
using kettlewise::Profile;
using kettlewise::ProfileStore;
using kettlewise::SystemSettings;
using kettlewise::UnitSystem;
using kettlewise::UnitSystemIndex;

// Needed to carry the enum in a test data column. The macro has to stand at global scope, which is
// why the one for Hostile comes after the unnamed namespace closes.
Q_DECLARE_METATYPE(UnitSystem)

namespace {

// The thermal mass comes first and the boiling temperature second, as the [us] and [metric]
// sections written in newFileHoldsEveryKey show.
const SystemSettings kUsDefaults{"0.30", "212"};
const SystemSettings kMetricDefaults{"1.14", "100"};
// Ends inside [us] with a newline, so a key newly added to that section lands at the very end.
// Tests can therefore expect kGoodFile plus one line.
const QByteArray kGoodFile = "[General]\nUnits=metric\n\n[us]\nThermalMass=0.5\n";

// The environment ProfilePath reads in profilePathFollowsTheXdgRules; a null
// QByteArray is a variable not set.
QByteArray configHomeVariable;
QByteArray homeVariable;

// Any name but HOME is answered with the config home. Null and empty stay distinct: QByteArray()
// gives a null pointer, an unset variable, while QByteArray("") gives a pointer to an empty
// string. The pointer leads into the global, so it holds only until that global is next assigned.
const char* TestEnvironment(const char* name) {
    const QByteArray& value = std::string_view(name) == "HOME" ? homeVariable : configHomeVariable;
    return value.isNull() ? nullptr : value.constData();
}

// The hostile places of the settings file: what stands at its path, or beside it.
enum class Hostile {
    Fifo,
    LinkToFifo,
    LinkToDevice,
    LinkToNothing,
    Folder,
    ReadOnlyFile,
    ReadOnlyFolder,
    // A FIFO under the settings file's name plus ".lock"; the settings file itself is good.
    LockFileFifo,
    // The lock is taken on the folder that holds the settings file, not on a lock file.
    LockHeldElsewhere,
    FullDisk,
    FileSizeLimit,
};

// Decides whether the rows can use mknod and mount. The effective user counts, since that is the
// one the kernel checks.
bool IsRoot() {
    return ::geteuid() == 0;
}

// A failed open gives a marker text, not an empty array, so a comparison cannot mistake an
// unreadable file for an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Uses lstat, so a link reports itself and not its target. The result holds the type bits as well
// as the permissions; a missing path gives 0, which none of the S_IS... tests accepts.
mode_t ModeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

}  // namespace

Q_DECLARE_METATYPE(Hostile)

// The profile remembered between runs.
class ProfileTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run, deleted with the test object; cleanup() empties it between
    // rows.
    QTemporaryDir folder_;
    // Where a tmpfs is mounted, or empty when there is none; cleanup() unmounts by it.
    QString mounted_;

    QString ProfilePath() const { return folder_.filePath(QStringLiteral("kettlewise.ini")); }

    // A failed check returns from this helper, not from the slot that called it. The failure is
    // still recorded against the running test. The same goes for the other helpers that check.
    void WriteFile(const QString& path, const QByteArray& content) const {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }

    // Reads through a new store, so the result comes from the file and not from anything the store
    // under test remembers.
    Profile ReadBack() const {
        ProfileStore store(ProfilePath().toStdString());
        return store.Load();
    }

    void MakeFifo(const QString& path) const {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }

    // Makes a symbolic link at the settings path. The target need not exist, which the
    // link-to-nothing row relies on.
    void Link(const QString& target) const { QVERIFY(QFile::link(target, ProfilePath())); }

    // A tmpfs of a few kilobytes, filled to the last block but for a good
    // settings file; returns where the settings file is.
    void MountFullDisk(QString& path) {
        // Kept in the member so that cleanup() can unmount it before it deletes the folder's
        // entries.
        mounted_ = folder_.filePath(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(mounted_));
        QCOMPARE(::mount("tmpfs", QFile::encodeName(mounted_).constData(), "tmpfs", 0, "size=16k"),
                 0);
        path = mounted_ + QStringLiteral("/kettlewise.ini");
        // Written before the filler, while there is still room, so that a whole file is at stake
        // when the later save runs out of space.
        WriteFile(path, kGoodFile);
        QFile filler(mounted_ + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(512, 'x');
        // The flush after each block pushes it past QFile's buffer, so the lack of space shows up
        // here and ends the loop. With 4 KiB pages the 16k hold 32 blocks of 512 bytes at most, so
        // it ends quickly.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private slots:
    // Removes the settings file again because cleanup() restores the folder's own mode only after
    // its removal loop: after the read-only folder row, an ordinary user could not delete the file
    // there. Usually nothing is left to remove, so the result is not checked.
    void init() {
        QVERIFY(folder_.isValid());
        QFile::remove(ProfilePath());
    }

    // Runs after each row, failed ones included. The unmount has to come first, since a mount
    // point cannot be removed while it is in use.
    void cleanup() {
        if (!mounted_.isEmpty()) {
            QCOMPARE(::umount(QFile::encodeName(mounted_).constData()), 0);
            mounted_.clear();
        }
        // System brings in FIFOs, devices and links to nothing, and Hidden brings in names with a
        // leading dot. Without them such leftovers would reach the next row.
        for (QString name : QDir(folder_.path())
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                           QDir::Hidden)) {
            const QString path = folder_.filePath(name);
            ::chmod(QFile::encodeName(path).constData(), 0700);
            // QFile::remove does not delete folders, so a folder standing among the entries falls
            // through to the recursive removal.
            if (!QFile::remove(path)) {
                QVERIFY(QDir(path).removeRecursively());
            }
        }
        ::chmod(QFile::encodeName(folder_.path()).constData(), 0700);
    }

    // With no file, Load() gives the defaults and reports no problem: a missing file is the normal
    // first start, not an error.
    void freshProfileIsTheDesignedWindow() {
        ProfileStore store(ProfilePath().toStdString());
        const Profile profile = store.Load();
        QCOMPARE(profile.units, UnitSystem::Us);
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Us)], kUsDefaults);
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Metric)], kMetricDefaults);
        QCOMPARE(store.Problem(), std::string());
        // Nothing changed: nothing written.
        store.Save(profile);
        QVERIFY(!QFile::exists(ProfilePath()));
    }

    void profilePathFollowsTheXdgRules_data() {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("path");
        const QByteArray fromHome = "/home/b/.config/kettlewise/kettlewise.ini";
        QTest::newRow("absolute") << QByteArray("/x/conf") << QByteArray("/home/b")
                                  << QByteArray("/x/conf/kettlewise/kettlewise.ini");
        // A null array means the variable is not set, while the next row's "" means set but empty.
        // Both have to fall back to the .config folder under HOME.
        QTest::newRow("not set") << QByteArray() << QByteArray("/home/b") << fromHome;
        QTest::newRow("empty") << QByteArray("") << QByteArray("/home/b") << fromHome;
        QTest::newRow("relative, ignored")
            << QByteArray("conf") << QByteArray("/home/b") << fromHome;
        QTest::newRow("dot, ignored") << QByteArray("./conf") << QByteArray("/home/b") << fromHome;
        // Not UTF-8, nor what any decoding would give back.
        QTest::newRow("Latin-1 byte kept") << QByteArray("/x/caf\xe9") << QByteArray("/home/b")
                                           << QByteArray("/x/caf\xe9/kettlewise/kettlewise.ini");
        QTest::newRow("home with a Latin-1 byte")
            << QByteArray() << QByteArray("/home/jos\xe9")
            << QByteArray("/home/jos\xe9/.config/kettlewise/kettlewise.ini");
    }

    // The globals are filled before the call because ProfilePath reads them through
    // TestEnvironment. The comparison is made on bytes, so a path that is not valid UTF-8 is
    // checked without any decoding.
    void profilePathFollowsTheXdgRules() {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, path);
        configHomeVariable = configHome;
        homeVariable = home;
        QCOMPARE(QByteArray::fromStdString(kettlewise::ProfilePath(TestEnvironment)), path);
    }

    // The file goes two folders deep, and neither folder exists yet, so Save() has to create them.
    void newFileHoldsEveryKey() {
        ProfileStore store(
            folder_.filePath(QStringLiteral("new/folder/kettlewise.ini")).toStdString());
        Profile changed = store.Load();
        changed.units = UnitSystem::Metric;
        // An empty thermal mass is no tun allowance, which the calculation reads as 0.
        changed.settings = {SystemSettings{"0.4", "203"}, {"", "95"}};
        changed.mashSteps[kettlewise::UnitSystemIndex(UnitSystem::Us)]
                         [kettlewise::MashStepsField::TunCapacityEditBox] = "10";
        changed.mashSteps[kettlewise::UnitSystemIndex(UnitSystem::Metric)]
                         [kettlewise::MashStepsField::ColdWaterTempEditBox] = "12";
        store.Save(changed);
        QCOMPARE(store.Problem(), std::string());
        // Known keys are written even when empty, and the sections stand as General, metric, us,
        // although the settings above were given with the US pair first. The 60 for the US cold
        // water was never set here: it came from Load(), as a default. KeptDays is absent, as no
        // day was kept.
        QCOMPARE(Contents(QString::fromStdString(store.Path())),
                 QByteArray("[General]\nUnits=metric\n\n[metric]\nBoilingTemp=95\nThermalMass=\n"
                            "InfusionTemp=\nColdWaterTemp=12\nTunCapacity=\nAltitude=\n\n"
                            "[us]\nBoilingTemp=203\nThermalMass=0.4\n"
                            "InfusionTemp=\nColdWaterTemp=60\nTunCapacity=10\nAltitude=\n"));
        // A second store must give back the whole profile, mash steps included, not just the
        // values compared above.
        ProfileStore again(store.Path());
        QVERIFY(again.Load() == changed);
    }

    // Each system's days on one line of its own section, written when they
    // change; a line that no longer reads back as a day stays as it is.
    void keptDaysReadBackPerSystem() {
        WriteFile(ProfilePath(), kGoodFile);
        ProfileStore store(ProfilePath().toStdString());
        Profile changed = store.Load();
        // In memory the days are separated by newlines, with the semicolons dividing the fields of
        // one day. A newline would end an ini line, so in the file the days are joined by "|"
        // instead.
        changed.keptDays[UnitSystemIndex(UnitSystem::Us)] =
            "2026-10-03;10;68;;3.13;172.83;152;0.30\n2026-12-25;10;68;;3.5;180;152;0.69";
        store.Save(changed);
        QCOMPARE(store.Problem(), std::string());
        QCOMPARE(Contents(ProfilePath()), kGoodFile +
                                              "KeptDays=2026-10-03;10;68;;3.13;172.83;152;0.30|"
                                              "2026-12-25;10;68;;3.5;180;152;0.69\n");
        QVERIFY(ProfileStore(store.Path()).Load() == changed);

        // The first US day now ends in 0.31 where the saved one had 0.30, and must be returned
        // exactly so. The metric line has spaces around its "=", which must not end up in the day.
        WriteFile(ProfilePath(),
                  "[us]\nKeptDays=2026-10-03;10;68;;3.13;172.83;152;0.31|"
                  "2026-12-25;10;68;;3.5;180;152;0.69\n"
                  "[metric]\nKeptDays = 2026-12-25;5;18;;15;75.99;66;1.14\n");
        const Profile read = ProfileStore(store.Path()).Load();
        QCOMPARE(read.keptDays[UnitSystemIndex(UnitSystem::Us)],
                 std::string("2026-10-03;10;68;;3.13;172.83;152;0.31\n"
                             "2026-12-25;10;68;;3.5;180;152;0.69"));
        QCOMPARE(read.keptDays[UnitSystemIndex(UnitSystem::Metric)],
                 std::string("2026-12-25;5;18;;15;75.99;66;1.14"));
    }

    void unusableValuesFallBackToDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<QString>("usThermalMass");
        QTest::addColumn<QString>("usBoilTemp");
        QTest::addColumn<QString>("metricThermalMass");
        QTest::addColumn<QString>("metricBoilTemp");
        // The length is given because the content starts with a zero byte, at which a plain C
        // string would end, leaving the row with an empty file.
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff\xfe[[[ Units\n=\n[us\nThermalMass\n\x01", 32) << UnitSystem::Us
            << "0.30"
            << "212"
            << "1.14"
            << "100";
        // Each value fails in its own way: an unknown unit name, letters, two decimal points, a
        // decimal comma, and an exponent without digits.
        QTest::newRow("hand-edited nonsense") << QByteArray(
                                                     "[General]\nUnits=imperial\n"
                                                     "[us]\nThermalMass=abc\nBoilingTemp=1.2.3\n"
                                                     "[metric]\nThermalMass=0,3\nBoilingTemp=1e\n")
                                              << UnitSystem::Us << "0.30"
                                              << "212"
                                              << "1.14"
                                              << "100";
        // The @ forms and the comma-separated list are how QSettings writes values that are not
        // simple strings. They must count as unusable, not be unpacked: @ByteArray(metric) leaves
        // the units at US.
        QTest::newRow("values that are not plain texts")
            << QByteArray(
                   "[General]\nUnits=@ByteArray(metric)\n"
                   "[us]\nThermalMass=@ByteArray(0.5)\nBoilingTemp=203, 204\n"
                   "[metric]\nThermalMass=@Invalid()\nBoilingTemp=@Rect(1 2 3 4)\n")
            << UnitSystem::Us << "0.30"
            << "212"
            << "1.14"
            << "100";
        // Sixty nines and 1e39 both exceed the largest 32-bit float, about 3.4e38. The metric mass
        // is a zero with 260 decimals, and the last value is two bytes outside ASCII.
        QTest::newRow("numbers the calculation cannot hold")
            << "[us]\nThermalMass=" + QByteArray(60, '9') + "\nBoilingTemp=1e39\n" +
                   "[metric]\nThermalMass=0." + QByteArray(260, '0') + "\nBoilingTemp=\xb9\xb2\n"
            << UnitSystem::Us << "0.30"
            << "212"
            << "1.14"
            << "100";
        // Unknown keys and sections are passed over, and each value is judged alone. So 203 and
        // 1.3 are taken although the metric boiling temperature beside them falls back to 100.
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
        // The last line has no "=" and gives nothing, so the metric mass stays 1.14, while the
        // complete BoilingTemp line before it still counts.
        QTest::newRow("cut off in the middle of a line")
            << QByteArray("[General]\nUnits=metric\n\n[metric]\nBoilingTemp=95\nThermalMa")
            << UnitSystem::Metric << "0.30"
            << "212"
            << "1.14"
            << "95";
        // The later of two equal keys wins, so 0.5 and not 0.4. The spaces and the carriage
        // returns must not become part of the value.
        QTest::newRow("spaces, a comment, CRLF and a key given twice")
            << QByteArray("; by hand\r\n[us]\r\n  ThermalMass = 0.4 \r\nThermalMass=0.5\r\n")
            << UnitSystem::Us << "0.5"
            << "212"
            << "1.14"
            << "100";
    }

    void unusableValuesFallBackToDefaults() {
        QFETCH(QByteArray, content);
        QFETCH(UnitSystem, units);
        QFETCH(QString, usThermalMass);
        QFETCH(QString, usBoilTemp);
        QFETCH(QString, metricThermalMass);
        QFETCH(QString, metricBoilTemp);
        WriteFile(ProfilePath(), content);
        const Profile profile = ReadBack();
        QCOMPARE(profile.units, units);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Us)],
                 (SystemSettings{usThermalMass.toStdString(), usBoilTemp.toStdString()}));
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Metric)],
                 (SystemSettings{metricThermalMass.toStdString(), metricBoilTemp.toStdString()}));
    }

    void settingAKeyChangesOnlyItsLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The old value need not be valid to be replaced where it stands. The lines around it,
        // control bytes included, come through unchanged.
        QTest::newRow("other keys, comments and garbage stay")
            << QByteArray("# mine\n[us]\nThermalMass=abc\n\x01\x02 junk\nHop=0.3\n")
            << QByteArray("# mine\n[us]\nThermalMass=0.5\n\x01\x02 junk\nHop=0.3\n");
        // The first occurrence takes the new value and the later one is dropped. Its section
        // header stays, even with nothing left under it.
        QTest::newRow("a key given twice is given once")
            << QByteArray("[us]\nThermalMass=0.1\n[metric]\n[us]\nThermalMass=0.2\n")
            << QByteArray("[us]\nThermalMass=0.5\n[metric]\n[us]\n");
        // The new line goes before the blank line that separates the sections, so the spacing of
        // the file is kept.
        QTest::newRow("a new key goes after its section's last")
            << QByteArray("[us]\nBoilingTemp=203\n\n[metric]\nBoilingTemp=95\n")
            << QByteArray("[us]\nBoilingTemp=203\nThermalMass=0.5\n\n[metric]\nBoilingTemp=95\n");
        // The input has no final newline. One is added first, then a blank line, so the header
        // does not run into "Units=us".
        QTest::newRow("a new section goes at the end")
            << QByteArray("[General]\nUnits=us")
            << QByteArray("[General]\nUnits=us\n\n[us]\nThermalMass=0.5\n");
    }

    void settingAKeyChangesOnlyItsLine() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        IniText text(before.toStdString());
        text.Set("us", "ThermalMass", "0.5");
        QCOMPARE(QByteArray::fromStdString(text.Text()), after);
    }

    // Two runs at once: each writes only what it changed, into the file as the
    // other left it, and a key changed back is written back.
    void eachRunWritesOnlyItsChanges() {
        WriteFile(ProfilePath(), "[General]\nVersion=7\n");
        ProfileStore first(ProfilePath().toStdString());
        ProfileStore second(ProfilePath().toStdString());
        Profile firstProfile = first.Load();
        Profile secondProfile = second.Load();

        // Both runs loaded the same file, so the second still holds US units and a mass of 0.30.
        // Its save must write the boiling temperature alone and leave metric and 0.5 in place.
        firstProfile.units = UnitSystem::Metric;
        firstProfile
            .settings[UnitSystemIndex(UnitSystem::Us)][kettlewise::Field::VesselFactorEditBox] =
            "0.5";
        first.Save(firstProfile);
        secondProfile
            .settings[UnitSystemIndex(UnitSystem::Us)][kettlewise::Field::BoilTempEditBox] = "203";
        second.Save(secondProfile);
        // Saved again without a change while this profile still holds a boiling temperature of
        // 212. Comparing against the file instead of this run's own last state would undo the
        // other run's 203.
        first.Save(firstProfile);
        QCOMPARE(first.Problem() + second.Problem(), std::string());
        Profile both = ReadBack();
        QCOMPARE(both.units, UnitSystem::Metric);
        QCOMPARE(both.settings[UnitSystemIndex(UnitSystem::Us)], (SystemSettings{"0.5", "203"}));
        QVERIFY(Contents(ProfilePath()).startsWith("[General]\nVersion=7\n"));

        // 0.30 is the default again, yet it differs from the 0.5 this run last saved, so it must
        // be written. Leaving it out would keep 0.5 in the file.
        firstProfile
            .settings[UnitSystemIndex(UnitSystem::Us)][kettlewise::Field::VesselFactorEditBox] =
            "0.30";
        first.Save(firstProfile);
        QCOMPARE(ReadBack().settings[UnitSystemIndex(UnitSystem::Us)],
                 (SystemSettings{"0.30", "203"}));
    }

    // Two runs keep and remove days at once: each change is merged into the
    // file's days, and a reload lists the other run's.
    void keptDaysOfTwoRunsAreMerged() {
        constexpr std::size_t kUs = UnitSystemIndex(UnitSystem::Us);
        const std::string october = "2026-10-03;10;68;;3.13;172.83;152;0.30";
        const std::string december = "2026-12-25;10;68;;3.5;180;152;0.69";
        const std::string january = "2027-01-02;10;68;;3.13;180;152;0.57";
        Profile start;
        start.keptDays[kUs] = october;
        ProfileStore(ProfilePath().toStdString()).Save(start);
        ProfileStore first(ProfilePath().toStdString());
        ProfileStore second(ProfilePath().toStdString());
        Profile firstProfile = first.Load();
        Profile secondProfile = second.Load();

        firstProfile.keptDays[kUs] = october + "\n" + december;
        first.Save(firstProfile);
        // This run loaded October alone, so its change amounts to minus October, plus January. The
        // file holds October and December by then, and the merge gives December and January.
        secondProfile.keptDays[kUs] = january;  // October removed, January kept
        second.Save(secondProfile);
        QCOMPARE(first.Problem() + second.Problem(), std::string());
        QCOMPARE(ReadBack().keptDays[kUs], december + "\n" + january);

        // This run's list still reads October and December. The reload must drop the day the other
        // run removed and take in the one it added, so that the next change starts from the merged
        // list.
        firstProfile.keptDays = first.ReloadKeptDays(firstProfile.keptDays);
        QCOMPARE(firstProfile.keptDays[kUs], december + "\n" + january);
        firstProfile.keptDays[kUs] = january;  // December removed
        first.Save(firstProfile);
        QCOMPARE(ReadBack().keptDays[kUs], january);
    }

    // A settings file kept elsewhere through a link (a dotfiles folder): the
    // target takes the change and the link stays.
    void linkToAFileIsFollowed() {
        // The target lies in the same folder under another name, so the bytes that change can be
        // told apart from the link, which must still be a link after the save.
        const QString target = folder_.filePath(QStringLiteral("dotfiles.ini"));
        WriteFile(target, kGoodFile);
        QVERIFY(QFile::link(target, ProfilePath()));
        ProfileStore store(ProfilePath().toStdString());
        Profile profile = store.Load();
        QCOMPARE(profile.settings[UnitSystemIndex(UnitSystem::Us)]
                                 [kettlewise::Field::VesselFactorEditBox],
                 std::string("0.5"));
        profile.settings[UnitSystemIndex(UnitSystem::Us)][kettlewise::Field::BoilTempEditBox] =
            "203";
        store.Save(profile);
        QCOMPARE(store.Problem(), std::string());
        QVERIFY(S_ISLNK(ModeOf(ProfilePath())));
        QCOMPARE(Contents(target), kGoodFile + "BoilingTemp=203\n");
    }

    // Whatever stands at the file's path or beside it, loading and saving never
    // block, never write anything but a regular file, never leave a good file
    // shorter, and say why the settings cannot be kept.
    void hostileFiles_data() {
        // In the expected text %1 stands for the settings path, %2 for its folder and %3 for the
        // device. The text is only the start of the message; an empty one means that no problem
        // may be reported and the save must succeed.
        QTest::addColumn<Hostile>("hostile");
        QTest::addColumn<QString>("problem");
        QTest::newRow("FIFO") << Hostile::Fifo << "%1 is a FIFO, not a file";
        QTest::newRow("link to a FIFO")
            << Hostile::LinkToFifo << "%1 is a link to %2/fifo, a FIFO, not a file";
        QTest::newRow("link to a device")
            << Hostile::LinkToDevice << "%1 is a link to %3, a device";
        QTest::newRow("link to nothing")
            << Hostile::LinkToNothing << "%1 is a link to nothing that exists";
        QTest::newRow("folder") << Hostile::Folder << "%1 is a folder, not a file";
        // Not tied to IsRoot(), so the same message is expected under root, whom permission bits
        // alone do not stop from writing.
        QTest::newRow("read-only file") << Hostile::ReadOnlyFile << "%1 is read-only";
        QTest::newRow("read-only folder")
            << Hostile::ReadOnlyFolder << "the folder %2 is read-only";
        QTest::newRow("lock file a FIFO") << Hostile::LockFileFifo << "";
        // Another run that never lets go: the save waits a moment, then goes on.
        QTest::newRow("lock held elsewhere") << Hostile::LockHeldElsewhere << "";
        // Mounting needs root; the file-size limit reaches the same failing write.
        if (IsRoot()) {
            QTest::newRow("full disk") << Hostile::FullDisk << "%1: No space left on device";
        }
        QTest::newRow("file-size limit") << Hostile::FileSizeLimit << "%1: File too large";
    }

    void hostileFiles() {
        QFETCH(Hostile, hostile);
        QFETCH(QString, problem);
        // Not const, because the full-disk case moves the settings file onto its own mount.
        QString path = ProfilePath();
        QString device = QStringLiteral("/dev/null");
        rlimit sizeLimit{};
        // Negative means that no lock is held, and the release after the save is then skipped.
        int heldLock = -1;
        switch (hostile) {
            case Hostile::Fifo:
                MakeFifo(path);
                break;
            case Hostile::LinkToFifo:
                MakeFifo(folder_.filePath(QStringLiteral("fifo")));
                Link(folder_.filePath(QStringLiteral("fifo")));
                break;
            case Hostile::LinkToDevice:
                // As root, a device of this run's own, so that a failure cannot
                // replace the system's /dev/null.
                if (IsRoot()) {
                    device = folder_.filePath(QStringLiteral("null"));
                    // Major 1, minor 3 is the null device on Linux, so the node behaves like
                    // /dev/null but lives in the test's folder.
                    QCOMPARE(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666,
                                     makedev(1, 3)),
                             0);
                }
                Link(device);
                break;
            case Hostile::LinkToNothing:
                Link(folder_.filePath(QStringLiteral("missing")));
                break;
            case Hostile::Folder:
                QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("kettlewise.ini")));
                break;
            case Hostile::ReadOnlyFile:
                WriteFile(path, kGoodFile);
                QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
                break;
            case Hostile::ReadOnlyFolder:
                WriteFile(path, kGoodFile);
                // The file itself stays writable; what the mode forbids is creating or renaming
                // entries in the folder.
                QCOMPARE(::chmod(QFile::encodeName(folder_.path()).constData(), 0555), 0);
                break;
            case Hostile::LockFileFifo:
                WriteFile(path, kGoodFile);
                MakeFifo(path + QStringLiteral(".lock"));
                break;
            case Hostile::LockHeldElsewhere:
                WriteFile(path, kGoodFile);
                // An flock belongs to the open file description, not to the process. This separate
                // open therefore shuts out the store's own attempt just as another run would.
                heldLock = ::open(QFile::encodeName(folder_.path()).constData(), O_RDONLY);
                QCOMPARE(::flock(heldLock, LOCK_EX | LOCK_NB), 0);
                break;
            case Hostile::FullDisk:
                MountFullDisk(path);
                break;
            case Hostile::FileSizeLimit:
                WriteFile(path, kGoodFile);
                // Going past the file-size limit raises SIGXFSZ, which ends the process by
                // default. Once it is ignored, the write fails with EFBIG instead, whose text is
                // the "File too large" the row expects.
                std::signal(SIGXFSZ, SIG_IGN);
                QCOMPARE(::getrlimit(RLIMIT_FSIZE, &sizeLimit), 0);
                break;
        }
        // The state to compare with after the save. Contents are read only from a regular file,
        // since opening a FIFO for reading would wait for a writer.
        const mode_t modeBefore = ModeOf(path);
        const QByteArray contentsBefore = S_ISREG(modeBefore) ? Contents(path) : QByteArray();
        const QString expected = problem.replace(QStringLiteral("%1"), path)
                                     .replace(QStringLiteral("%2"), QFileInfo(path).path())
                                     .replace(QStringLiteral("%3"), device);

        ProfileStore store(path.toStdString());
        Profile profile = store.Load();
        // A real change is needed, as Save() writes nothing for an unchanged profile and the
        // obstacle would never be met.
        profile.settings[UnitSystemIndex(UnitSystem::Metric)][kettlewise::Field::BoilTempEditBox] =
            "95";
        // Lowered only now, after the test has written its own file. Just the soft limit goes to
        // 0; the hard limit keeps its value, because an ordinary process could not raise it again.
        if (hostile == Hostile::FileSizeLimit) {
            const rlimit none{0, sizeLimit.rlim_max};
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &none), 0);
        }
        store.Save(profile);
        if (heldLock >= 0) {
            ::close(heldLock);
        }
        // Restored before the checks that follow, since a failing check returns at once and would
        // leave the limit on for the later rows.
        if (hostile == Hostile::FileSizeLimit) {
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &sizeLimit), 0);
        }
        const QString told = QString::fromStdString(store.Problem());
        QVERIFY2(expected.isEmpty() ? told.isEmpty() : told.startsWith(expected), qPrintable(told));

        // What stood there stands there still, and a good file is whole.
        QCOMPARE(ModeOf(path), modeBefore);
        // ModeOf(path) sees only the link, so the target is checked on its own: a save that
        // followed the link must not have put a regular file in place of the FIFO or device.
        if (hostile == Hostile::LinkToDevice || hostile == Hostile::LinkToFifo) {
            QVERIFY(!S_ISREG(ModeOf(QFileInfo(path).symLinkTarget())));
        }
        if (hostile == Hostile::LockFileFifo || hostile == Hostile::LockHeldElsewhere) {
            QVERIFY(hostile != Hostile::LockFileFifo ||
                    S_ISFIFO(ModeOf(path + QStringLiteral(".lock"))));
            // These two rows expect success, so the change must really have reached the file,
            // beyond no problem being reported.
            QCOMPARE(ReadBack().settings[UnitSystemIndex(UnitSystem::Metric)]
                                        [kettlewise::Field::BoilTempEditBox],
                     std::string("95"));
        } else if (S_ISREG(modeBefore)) {
            // Here the save had to fail: read-only file or folder, full disk, size limit. The old
            // content must be intact byte for byte.
            QCOMPARE(Contents(path), contentsBefore);
        }
        // A save that gives up must not leave a temporary file beside the settings. Hidden is
        // needed because the names looked for begin with a dot.
        const QStringList left = QDir(QFileInfo(path).path())
                                     .entryList(QStringList{QStringLiteral(".*.new")},
                                                QDir::Files | QDir::Hidden | QDir::System);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }
};

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_GUILESS_MAIN(ProfileTest)
#include "ProfileTest.moc"
