// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicfile.h"
#include "regularfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvina;

// The one way the program replaces a file.
class TestAtomicFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void failedSyncKeepsOldFile_data();
    void failedSyncKeepsOldFile();
    void modeAndOwnerKept_data();
    void modeAndOwnerKept();
    void newFileFollowsUmask();
    void linkToRegularFileIsWrittenThrough();
    void nonRegularTargetsAreRefused_data();
    void nonRegularTargetsAreRefused();
    void backupLinkIsReplacedNotFollowed();
    void staleTemporaryFilesRemoved();
    void readingRefusesNonRegularFiles();
    void copyReplacesWithWholeCopy_data();
    void copyReplacesWithWholeCopy();
    void copyOfUnreadableSourceKeepsTarget();

private:
    // Joins a name onto the folder that init() made for the current test.
    QString pfad(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    // Every name in the folder.
    QStringList eintraege() const {
        // Hidden and system entries are included so that a leftover temporary file or dot file
        // also shows up in a comparison; the . and .. entries are left out.
        return QDir(dir_->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // Replaced in init() before each test function, which destroys the previous folder together
    // with everything left in it.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestAtomicFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Each row fails either the file's own sync (folder false) or the folder's sync after the rename
// (folder true); replaced says which content must be on disk afterwards, and reason is text the
// error message must contain.
void TestAtomicFile::failedSyncKeepsOldFile_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("errnum");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("reason");
    QTest::newRow("data sync, I/O error") << false << EIO << false << u"Ein-/Ausgabefehler"_qs;
    QTest::newRow("data sync, disk full") << false << ENOSPC << false << u"kein Platz auf dem Datenträger"_qs;
    // After the rename the new file is in place, but the user must know it
    // may not survive a power cut.
    QTest::newRow("folder sync, I/O error") << true << EIO << true << u"nicht sicher auf den Datenträger"_qs;
    // EINVAL from the folder sync counts as success: the empty reason makes ok expected true, and
    // contains() with an empty string always holds.
    QTest::newRow("folder sync unsupported") << true << EINVAL << true << QString();
}

void TestAtomicFile::failedSyncKeepsOldFile() {
    QFETCH(bool, folder);
    QFETCH(int, errnum);
    QFETCH(bool, replaced);
    QFETCH(QString, reason);
    test::writeAll(pfad(u"logbuch.csv"_qs), "alt\r\n");
    AtomicFile::Options options;
    int calls = 0;
    // The fake sync fails only the call whose kind matches the row, so in a data-sync row the
    // folder sync is never reached.
    options.sync = [&](int, bool isFolder) {
        ++calls;
        return isFolder == folder ? errnum : 0;
    };
    QString error;
    const bool ok = AtomicFile::write(pfad(u"logbuch.csv"_qs), "neu\r\n", &error, options);
    // One call when the data sync fails, because the write gives up before renaming; two when the
    // data sync succeeds and the folder sync follows it.
    QCOMPARE(calls, folder ? 2 : 1);
    QCOMPARE(ok, reason.isEmpty());
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(test::readAll(pfad(u"logbuch.csv"_qs)),
             replaced ? QByteArray("neu\r\n") : QByteArray("alt\r\n"));
    // Only the target remains, so the temporary file is gone whether or not the rename happened.
    QCOMPARE(eintraege(), QStringList{u"logbuch.csv"_qs});
}

void TestAtomicFile::modeAndOwnerKept_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::newRow("read-only 444") << 0444 << false;
    QTest::newRow("private 600") << 0600 << false;
    QTest::newRow("group 640") << 0640 << false;
    // Needs root to hand the file to another uid; the test skips itself otherwise.
    QTest::newRow("a user's file rewritten by root") << 0640 << true;
}

void TestAtomicFile::modeAndOwnerKept() {
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    const QByteArray name = QFile::encodeName(pfad(u"logbuch.csv"_qs));
    test::writeAll(pfad(u"logbuch.csv"_qs), "alt\r\n");
    constexpr uid_t kUser = 65534;
    if (otherOwner) {
        if (::geteuid() != 0) {
            QSKIP("only root can give a file to another user");
        }
        // The owner is changed first, then the mode, and the stat below records both as the state
        // the write must keep.
        QCOMPARE(::chown(name.constData(), kUser, kUser), 0);
    }
    QCOMPARE(::chmod(name.constData(), static_cast<mode_t>(mode)), 0);
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);

    QString error;
    QVERIFY2(AtomicFile::write(pfad(u"logbuch.csv"_qs), "neu\r\n", &error), qPrintable(error));
    struct stat after {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    // Masking with 07777 compares the permission and special bits only, not the file-type bits of
    // st_mode.
    QCOMPARE(after.st_mode & 07777, static_cast<mode_t>(mode));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QVERIFY(after.st_ino != before.st_ino); // replaced, not written in place
}

void TestAtomicFile::newFileFollowsUmask() {
    // The expected result, read and write for the user and read for the group, is what remains
    // once umask 027 removes group write and every bit for others.
    const mode_t old = ::umask(027);
    const bool ok = AtomicFile::write(pfad(u"neu.txt"_qs), "x");
    ::umask(old);
    QVERIFY(ok);
    // The 0x0777 mask keeps Qt's user, group and other flags and drops the owner flags, which Qt
    // reports separately.
    QCOMPARE(QFileInfo(pfad(u"neu.txt"_qs)).permissions() & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
}

void TestAtomicFile::linkToRegularFileIsWrittenThrough() {
    QTemporaryDir elsewhere;
    const QString ziel = QDir(elsewhere.path()).filePath(u"echt.csv"_qs);
    test::writeAll(ziel, "alt");
    // Makes logbuch.csv a symbolic link to the file in the other folder.
    QVERIFY(QFile::link(ziel, pfad(u"logbuch.csv"_qs)));
    QVERIFY(AtomicFile::write(pfad(u"logbuch.csv"_qs), "neu"));
    // The link must survive, the real file must get the new content, and no temporary file may be
    // left beside the real one.
    QVERIFY(QFileInfo(pfad(u"logbuch.csv"_qs)).isSymLink());
    QCOMPARE(test::readAll(ziel), QByteArray("neu"));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{u"echt.csv"_qs});
}

void TestAtomicFile::nonRegularTargetsAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << u"fifo"_qs;
    QTest::newRow("folder") << u"folder"_qs;
    QTest::newRow("link to fifo") << u"link-fifo"_qs;
    QTest::newRow("link to device") << u"link-device"_qs;
    QTest::newRow("dangling link") << u"dangling"_qs;
}

// Each row puts something at the target that is not a regular file, either directly or behind a
// symbolic link.
void TestAtomicFile::nonRegularTargetsAreRefused() {
    QFETCH(QString, kind);
    const QString ziel = pfad(u"logbuch.csv"_qs);
    const QByteArray fifo = QFile::encodeName(pfad(u"pipe"_qs));
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(ziel).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(ziel));
    } else if (kind == u"link-fifo") {
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY(QFile::link(pfad(u"pipe"_qs), ziel));
    } else if (kind == u"link-device") {
        QVERIFY(QFile::link(u"/dev/null"_qs, ziel));
    } else {
        QVERIFY(QFile::link(pfad(u"fehlt"_qs), ziel));
    }
    // Snapshot of the folder, so any entry the refused write created or removed, a temporary file
    // included, makes the comparison fail.
    const QStringList vorher = eintraege();
    QString error;
    QVERIFY(!AtomicFile::write(ziel, "neu", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(eintraege(), vorher);
    QVERIFY(!QFileInfo(ziel).isFile());
    // For the dangling link, the refused write must not have created the missing file the link
    // points to.
    QVERIFY(!QFileInfo::exists(pfad(u"fehlt"_qs)));
}

void TestAtomicFile::backupLinkIsReplacedNotFollowed() {
    QTemporaryDir elsewhere;
    const QString fremd = QDir(elsewhere.path()).filePath(u"fremd.txt"_qs);
    test::writeAll(fremd, "gehört jemand anderem");
    QVERIFY(QFile::link(fremd, pfad(u"logbuch.csv.bak"_qs)));
    AtomicFile::Options options;
    // With replaceLink the write swaps out the link itself instead of writing through it as in
    // linkToRegularFileIsWrittenThrough.
    options.replaceLink = true;
    QVERIFY(AtomicFile::write(pfad(u"logbuch.csv.bak"_qs), "sicherung", nullptr, options));
    QVERIFY(!QFileInfo(pfad(u"logbuch.csv.bak"_qs)).isSymLink());
    QCOMPARE(test::readAll(pfad(u"logbuch.csv.bak"_qs)), QByteArray("sicherung"));
    QCOMPARE(test::readAll(fremd), QByteArray("gehört jemand anderem"));
}

void TestAtomicFile::staleTemporaryFilesRemoved() {
    // By these cases a removable name is the target name, then .corvina-, exactly six letters or
    // digits, then .tmp at the very end.
    const QStringList ours{u"stayhomeaward.txt.corvina-Ab3xYz.tmp"_qs, u"logbuch.csv.corvina-000000.tmp"_qs};
    // Near misses are the user's: a backup named by hand, other programs' files.
    const QStringList theirs{u"logbuch.csv.backup"_qs, u"logbuch.csv.corvina-12345.tmp"_qs,
                             u"x.corvina-abcdef.tmp.txt"_qs, u"logbuch.csv.corvina-ab_def.tmp"_qs,
                             u"stayhomeaward.txt.AbCdEf"_qs};
    for (const QString& name : ours + theirs) {
        test::writeAll(pfad(name), "x");
    }
    // The return value counts only the removed files, here both of ours.
    QCOMPARE(AtomicFile::removeStaleTemporaryFiles(dir_->path()), static_cast<int>(ours.size()));
    QStringList expected = theirs;
    expected.sort();
    QStringList left = QDir(dir_->path()).entryList(QDir::Files, QDir::Name);
    // The lock file is left out of the comparison, since the call may leave it in the folder.
    left.removeAll(u"corvina.lock"_qs);
    QCOMPARE(left, expected);
}

void TestAtomicFile::readingRefusesNonRegularFiles() {
    // A FIFO and a link to a character device are the two non-regular kinds checked here.
    QCOMPARE(::mkfifo(QFile::encodeName(pfad(u"p.dat"_qs)).constData(), 0600), 0);
    QVERIFY(QFile::link(u"/dev/zero"_qs, pfad(u"zero.dat"_qs)));
    for (const QString& name : {u"p.dat"_qs, u"zero.dat"_qs}) {
        QFile file;
        QString error;
        // Returns at once: a FIFO without a writer would block an ordinary open.
        QVERIFY(!openRegularFile(file, pfad(name), &error));
        QCOMPARE(error, notRegularReason());
        QVERIFY(!file.isOpen());
    }
    QFile file;
    QString error;
    QVERIFY(!openRegularFile(file, pfad(u"fehlt"_qs), &error));
    // A missing file gets its own message rather than notRegularReason().
    QCOMPARE(error, u"nicht gefunden"_qs);
}

void TestAtomicFile::copyReplacesWithWholeCopy_data() {
    QTest::addColumn<QString>("quellordner");
    QTest::addColumn<int>("groesse");
    // Empty source: the copy must still replace the longer old backup, leaving it empty.
    QTest::newRow("empty") << QString() << 0;
    // More than one block of the copy through the program's memory, and not
    // a whole number of them.
    QTest::newRow("several blocks") << QString() << 700001;
    // The system will not copy between two file systems of different kinds:
    // the bytes then go through the program.
    if (QFileInfo(u"/dev/shm"_qs).isWritable()) {
        QTest::newRow("from another file system") << u"/dev/shm"_qs << 700001;
    }
}

void TestAtomicFile::copyReplacesWithWholeCopy() {
    QFETCH(QString, quellordner);
    QFETCH(int, groesse);
    // Without a folder from the row, the source goes under the system's temporary path, in a
    // QTemporaryDir separate from the target's folder.
    QTemporaryDir anderswo(quellordner.isEmpty() ? QDir::tempPath() + u"/quelle-XXXXXX"_qs
                                                 : quellordner + u"/corvina-test-XXXXXX"_qs);
    QVERIFY(anderswo.isValid());
    const QString quelle = QDir(anderswo.path()).filePath(u"logbuch.csv"_qs);
    QByteArray bytes(groesse, Qt::Uninitialized);
    // Unsigned: the pattern wraps around for large sizes instead of overflowing.
    for (int i = 0; i < groesse; ++i) {
        // Gives varied bytes: for i = 1, 7919 >> 3 is 989, whose low byte 221 is stored.
        bytes[i] = static_cast<char>((quint32(i) * 7919U) >> 3);
    }
    test::writeAll(quelle, bytes);
    const QString ziel = pfad(u"logbuch.csv.bak"_qs);
    // The old content is longer than the new content in the empty row, so a copy that failed to
    // truncate would leave a tail behind.
    test::writeAll(ziel, "die vorige Sicherung, länger als mancher neue Inhalt");
    // The copy must keep this 0640 mode of the target, which the permissions check below spells
    // out as owner, user and group flags.
    QVERIFY(::chmod(QFile::encodeName(ziel).constData(), 0640) == 0);
    QString error;
    QVERIFY2(AtomicFile::copy(quelle, ziel, &error), qPrintable(error));
    QCOMPARE(test::readAll(ziel), bytes);
    QCOMPARE(test::readAll(quelle), bytes);
    QCOMPARE(QFileInfo(ziel).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    // No temporary file may remain after the copy.
    QCOMPARE(eintraege(), QStringList{u"logbuch.csv.bak"_qs});
}

void TestAtomicFile::copyOfUnreadableSourceKeepsTarget() {
    const QString ziel = pfad(u"logbuch.csv.bak"_qs);
    test::writeAll(ziel, "sicherung");
    QCOMPARE(::mkfifo(QFile::encodeName(pfad(u"fifo"_qs)).constData(), 0600), 0);
    // A missing file, a FIFO and a folder as source: each copy must fail and leave the backup's
    // content as it was.
    for (const QString& quelle : {pfad(u"fehlt"_qs), pfad(u"fifo"_qs), dir_->path()}) {
        QString error;
        QVERIFY(!AtomicFile::copy(quelle, ziel, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(test::readAll(ziel), QByteArray("sicherung"));
    }
    // The failed copies added nothing; the FIFO is the one this test made.
    QCOMPARE(eintraege(), (QStringList{u"fifo"_qs, u"logbuch.csv.bak"_qs}));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
