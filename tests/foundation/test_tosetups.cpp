// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"
#include "tosetups.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// The one key that every row writes and that cleanup removes in both scopes.
const QString dataDirKey = QStringLiteral("1/Datenverzeichnis");

// Sets or removes the data directory setting in one scope; a null text removes it.
void putSetting(QSettings::Scope scope, const QString& value) {
    QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("Velmora"), QStringLiteral("Corvina"));
    if (value.isNull()) {
        settings.remove(dataDirKey);
    } else {
        settings.setValue(dataDirKey, value);
    }
    // Syncing and then checking the status makes a failed write fail the test here, rather than
    // show up later as a wrong directory.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

} // namespace

class TestToSetups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void dataDirectory_data();
    void dataDirectory();
    void workingDirectoryIsTakenOnce();
    void recordsAndSwitches();
    void dataFilesIgnoreLetterCase();

private:
    // Both temporary folders live as long as the test object, so the redirected setting files stay
    // in place across all test functions and rows.
    QTemporaryDir userDir_;
    QTemporaryDir systemDir_;
};

// initTestCase runs before any test function, so every later QSettings access in the NativeFormat
// for both scopes goes to these temporary folders rather than to the machine's own settings.
void TestToSetups::initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userDir_.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemDir_.path());
}

// cleanup runs after every test function and every data row, removing the key in both scopes so
// that no row sees a value left by an earlier one.
void TestToSetups::cleanup() {
    putSetting(QSettings::UserScope, QString());
    putSetting(QSettings::SystemScope, QString());
}

// A null text means the key is absent, while an empty text writes the key with an empty value, and
// both fall back to the start folder. A per-user value beats a system one. A relative value is
// joined to the start folder. The folder gets a trailing separator in its own style, so a
// backslash path gets a backslash.
void TestToSetups::dataDirectory_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    const QString none;
    QTest::newRow("no setting") << none << none << u"/home/op/start/"_qs;
    QTest::newRow("empty settings") << u""_qs << u""_qs << u"/home/op/start/"_qs;
    QTest::newRow("folder gets a separator") << u"/srv/funk"_qs << none << u"/srv/funk/"_qs;
    QTest::newRow("separator kept") << u"/srv/funk/"_qs << none << u"/srv/funk/"_qs;
    QTest::newRow("Windows folder") << u"D:\\Funk\\Log"_qs << none << u"D:\\Funk\\Log\\"_qs;
    QTest::newRow("Windows folder with separator") << u"D:\\Funk\\"_qs << none << u"D:\\Funk\\"_qs;
    QTest::newRow("system-wide") << none << u"/srv/alle"_qs << u"/srv/alle/"_qs;
    QTest::newRow("empty per-user falls back") << u""_qs << u"/srv/alle"_qs << u"/srv/alle/"_qs;
    QTest::newRow("per-user wins") << u"/home/op/log"_qs << u"/srv/alle"_qs << u"/home/op/log/"_qs;
    QTest::newRow("relative to the start folder") << u"daten"_qs << none << u"/home/op/start/daten/"_qs;
}

void TestToSetups::dataDirectory() {
    QFETCH(QString, user);
    QFETCH(QString, system);
    QFETCH(QString, expected);
    putSetting(QSettings::UserScope, user);
    putSetting(QSettings::SystemScope, system);
    // The start folder is passed without a trailing slash, yet every expected value ends in one,
    // for example "/home/op/start" becomes "/home/op/start/".
    QCOMPARE(ToSetups(u"/home/op/start"_qs).GetDirs().DirDaten, expected);
}

// With no argument, ToSetups must capture the current directory when it is constructed; changing
// the directory afterwards must not move its data folder.
void TestToSetups::workingDirectoryIsTakenOnce() {
    QTemporaryDir start;
    QTemporaryDir later;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    const ToSetups setups;
    QVERIFY(QDir::setCurrent(later.path()));
    const QString dataDir = setups.GetDirs().DirDaten;
    // The current directory is restored before comparing, because a failing QCOMPARE returns at
    // once and would otherwise leave the process inside a temporary folder that is about to be
    // deleted.
    QVERIFY(QDir::setCurrent(before));
    // canonicalPath resolves links, so two spellings of the same temporary folder compare equal.
    QCOMPARE(QDir(dataDir).canonicalPath(), QDir(start.path()).canonicalPath());
    QVERIFY(dataDir.endsWith(u'/'));
}

// Checks the default switches of each record, and that the temp folder stays empty when nothing
// sets it.
void TestToSetups::recordsAndSwitches() {
    ToSetups setups(u"/x"_qs);
    const ToSetupApp app = setups.GetApp();
    QVERIFY(!app.ListBoxVollBtn);
    QVERIFY(!app.EingabenOhneUppercase);
    QVERIFY(!app.Bluetooth);
    QVERIFY(setups.GetExtern().Web.https);
    QVERIFY(setups.GetExtern().Programme.NutzeApp);
    QCOMPARE(setups.GlobScale, 1.0);
    QVERIFY(setups.GetDirs().DirTemp.isEmpty());

    // setApp replaces the whole record: the changed copy starts from defaults, so only Bluetooth
    // differs afterwards.
    ToSetupApp changed;
    changed.Bluetooth = true;
    setups.setApp(changed);
    QVERIFY(setups.GetApp().Bluetooth);
    QVERIFY(!setups.GetApp().ListBoxVollBtn);
}

// DatenDatei finds an existing file whatever the letter case of the request and returns its name
// as spelled on disk. A file that does not exist comes back as the requested name joined to the
// data folder.
void TestToSetups::dataFilesIgnoreLetterCase() {
    QTemporaryDir data;
    putSetting(QSettings::UserScope, data.path());
    test::writeAll(data.filePath(u"QLoc.txt"_qs), "JO31\r\n");
    const ToSetups setups(u"/x"_qs);
    QCOMPARE(setups.DatenDatei(u"Qloc.txt"_qs), data.path() + u"/QLoc.txt");
    QCOMPARE(setups.DatenDatei(u"logbuch.csv"_qs), data.path() + u"/logbuch.csv");
}

QTEST_GUILESS_MAIN(TestToSetups)
#include "test_tosetups.moc"
