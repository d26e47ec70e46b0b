// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefixtablesource.h"
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvina;

namespace {

// The bytes init writes as the installed table; the tests compare copies against exactly these
// bytes, so a copy must keep the content unchanged, line ends included.
const QByteArray kInstalled = "AAA;A\r\nDL1;DL\r\n";

// If the file cannot be opened, QVERIFY records the failure and returns from this helper only, so
// the calling test goes on with the file missing.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file never equals any of the
// non-empty contents the tests expect.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPrefixTableSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void ownTableIsKeptWhateverItsCase_data();
    void ownTableIsKeptWhateverItsCase();
    void installedTableIsCopiedOnceAndSaidOnce();
    void noTableAnywhere();
    void copyThatFailsReadsTheInstalledTable();

private:
    // Held by pointer so that init can replace it before every test function; replacing it drops
    // the previous temporary directory, so each test starts with an empty data folder and a fresh
    // installed table.
    std::unique_ptr<QTemporaryDir> root_;
    QString data_;
    QString installed_;
};

// Qt Test calls this before each test function, giving every test two sibling folders: an empty
// data folder and an installed folder holding kInstalled as p.dat.
void TestPrefixTableSource::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    const QDir root(root_->path());
    QVERIFY(root.mkdir(QStringLiteral("daten")) && root.mkdir(QStringLiteral("share")));
    data_ = root.filePath(QStringLiteral("daten"));
    installed_ = root.filePath(QStringLiteral("share"));
    writeFile(installed_ + QStringLiteral("/p.dat"), kInstalled);
}

// One row per spelling of the user's own table, lower and upper case.
void TestPrefixTableSource::ownTableIsKeptWhateverItsCase_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("p.dat") << QStringLiteral("p.dat");
    QTest::newRow("P.DAT") << QStringLiteral("P.DAT");
}

void TestPrefixTableSource::ownTableIsKeptWhateverItsCase() {
    QFETCH(QString, name);
    const QByteArray own = "DL1;MEINS\r\n";
    writeFile(data_ + u'/' + name, own);

    // A user table of either case is used as it is: no copy, no note, and the entry list shows
    // that no second p.dat was written next to it.
    const PrefixTableSource source = providePrefixTable(data_, installed_);
    QCOMPARE(QFileInfo(source.path).fileName(), name);
    QVERIFY(!source.copied);
    QVERIFY(source.note().isEmpty());
    QCOMPARE(QDir(data_).entryList(QDir::Files), QStringList{name});
    QCOMPARE(readFile(source.path), own);
}

// With an empty data folder the installed table is copied into it under the lower-case name, and
// the note names both places in native separators.
void TestPrefixTableSource::installedTableIsCopiedOnceAndSaidOnce() {
    const PrefixTableSource first = providePrefixTable(data_, installed_);
    QVERIFY(first.copied);
    QCOMPARE(first.path, QDir(data_).filePath(QStringLiteral("p.dat")));
    QCOMPARE(readFile(first.path), kInstalled);
    const QString note = first.note();
    QVERIFY2(note.contains(QDir::toNativeSeparators(installed_)) &&
                 note.contains(QDir::toNativeSeparators(first.path)),
             qPrintable(note));

    // From now on the copy is the user's table: the installed one may change
    // with an update, the user's stays, and nothing more is said.
    writeFile(installed_ + QStringLiteral("/p.dat"), "NEU;X\r\n");
    // The second call finds the copy in the data folder and keeps using it, although the installed
    // table has changed since.
    const PrefixTableSource second = providePrefixTable(data_, installed_);
    QCOMPARE(second.path, first.path);
    QVERIFY(!second.copied);
    QVERIFY(second.note().isEmpty());
    QCOMPARE(readFile(second.path), kInstalled);
}

// Both an installed folder without p.dat and an empty installed path give an empty path and no
// note, and nothing is written to the data folder.
void TestPrefixTableSource::noTableAnywhere() {
    QVERIFY(QFile::remove(installed_ + QStringLiteral("/p.dat")));
    for (const QString& installed : {installed_, QString()}) {
        const PrefixTableSource source = providePrefixTable(data_, installed);
        QVERIFY(source.path.isEmpty());
        QVERIFY(source.note().isEmpty());
        QVERIFY(QDir(data_).entryList(QDir::Files).isEmpty());
    }
}

// The data "folder" is a plain file, so the copy fails and the source falls back to the installed
// table: not copied, a non-empty copyError that the note repeats, and the file keeps its single
// byte.
void TestPrefixTableSource::copyThatFailsReadsTheInstalledTable() {
    // A data directory that cannot take the copy (here: it is a file).
    const QString notAFolder = root_->filePath(QStringLiteral("datei"));
    writeFile(notAFolder, "x");
    const PrefixTableSource source = providePrefixTable(notAFolder, installed_);
    QCOMPARE(source.path, installed_ + QStringLiteral("/p.dat"));
    QVERIFY(!source.copied);
    QVERIFY(!source.copyError.isEmpty());
    QVERIFY2(source.note().contains(source.copyError), qPrintable(source.note()));
    QCOMPARE(readFile(notAFolder), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestPrefixTableSource)
#include "test_prefixtablesource.moc"
