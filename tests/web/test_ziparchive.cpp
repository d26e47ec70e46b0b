// SPDX-License-Identifier: GPL-3.0-or-later
#include "safepath.h"
#include "testsupport.h"
#include "ziparchive.h"
#include "zipbuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

using namespace corvina;

// An archive or an address must never make us write outside the folder we
// were given: every name is checked before anything is written.
class TestZipArchive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs each slot below as a test; a slot ending in _data fills the rows for the slot of
    // the same name without that suffix, and that slot then runs once per row.
    void entryTargetPath_data();
    void entryTargetPath();
    void bareFileName_data();
    void bareFileName();
    void unpacksGoodEntriesAndRefusesHostileOnes();
    void brokenArchiveFails();
    void corruptEntryLeavesOldFile();
    void archiveBeyondLimitsIsRefusedWhole_data();
    void archiveBeyondLimitsIsRefusedWhole();
    void linksInTheFolderAreFollowedBeforeWriting();
    void failedEntryKeepsItsReason();
};

// Each row pairs an entry name as stored in an archive with the path it must resolve to under the
// target, or an empty string where it must be refused; note that 'sub/../file.txt' is refused even
// though it would end up inside the target, so a '..' part refuses the name rather than being
// resolved away.
void TestZipArchive::entryTargetPath_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected"); // relative to the target; empty = refused

    QTest::newRow("plain") << "file.txt"
                           << "file.txt";
    QTest::newRow("sub folder") << "sub/dir/file.txt"
                                << "sub/dir/file.txt";
    // Single-dot parts are dropped, so './sub/./file.txt' resolves to 'sub/file.txt'.
    QTest::newRow("dot parts") << "./sub/./file.txt"
                               << "sub/file.txt";
    // A backslash counts as a folder separator, so the backslash forms of parent, absolute and UNC
    // names further down are refused like their slash forms.
    QTest::newRow("backslash folder") << "sub\\file.txt"
                                      << "sub/file.txt";
    QTest::newRow("umlaut") << "Prüfung.adi"
                            << "Prüfung.adi";
    QTest::newRow("dots inside name") << "a..b.txt"
                                      << "a..b.txt";
    QTest::newRow("parent") << "../evil.txt"
                            << "";
    QTest::newRow("parent deeper") << "sub/../../evil.txt"
                                   << "";
    QTest::newRow("parent that stays inside") << "sub/../file.txt"
                                              << "";
    QTest::newRow("backslash parent") << "..\\evil.txt"
                                      << "";
    QTest::newRow("mixed parent") << "sub\\..\\..\\evil.txt"
                                  << "";
    QTest::newRow("absolute") << "/etc/evil.txt"
                              << "";
    QTest::newRow("backslash absolute") << "\\evil.txt"
                                        << "";
    QTest::newRow("unc") << "\\\\server\\share\\evil.txt"
                         << "";
    // Names with a drive letter, with or without a slash after it, and a colon-separated stream
    // suffix are all refused.
    QTest::newRow("drive") << "C:/Windows/evil.txt"
                           << "";
    QTest::newRow("drive relative") << "C:evil.txt"
                                    << "";
    QTest::newRow("stream") << "file.txt:hidden"
                            << "";
    // A '..' or '...' part followed by blanks is refused as well as a plain '..'.
    QTest::newRow("windows dots") << "... /evil.txt"
                                  << "";
    QTest::newRow("dot dot blank") << ".. /evil.txt"
                                   << "";
    // QStringLiteral keeps the newline as a real character in the name; a control character
    // refuses the whole name.
    QTest::newRow("control character") << QStringLiteral("a\nb.txt") << "";
    // A name that resolves to nothing, or only to the target folder itself, is refused because
    // there is no file to write.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("folder itself") << "./"
                                   << "";
}

// Resolves each row against a fresh temporary folder: a refused entry must yield no value, an
// accepted one must equal the absolute path of the expected relative name under that folder.
void TestZipArchive::entryTargetPath() {
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> path = SafePath::entryTargetPath(dir.path(), entry);
    if (expected.isEmpty()) {
        // If a path came back where none was expected, that path is printed as the failure
        // message.
        QVERIFY2(!path, qPrintable(path.value_or(QString())));
    } else {
        QVERIFY(path);
        QCOMPARE(*path, QDir(dir.path()).absoluteFilePath(expected));
    }
}

// Unlike entryTargetPath, bareFileName does not refuse a name: it keeps only the last part after
// any slash, backslash or drive prefix and drops control characters, so an empty result comes only
// from a name with no usable last part.
void TestZipArchive::bareFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "p.dat"
                           << "p.dat";
    QTest::newRow("url path") << "files/2020/p.dat"
                              << "p.dat";
    QTest::newRow("parent") << "../../.bashrc"
                            << ".bashrc";
    QTest::newRow("windows parent") << "..\\..\\autoexec.bat"
                                    << "autoexec.bat";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "passwd";
    QTest::newRow("drive") << "C:\\Windows\\win.ini"
                           << "win.ini";
    QTest::newRow("drive relative") << "C:win.ini"
                                    << "win.ini";
    // Tab and carriage return are removed, not replaced, so 'lo\tg\r.txt' becomes 'log.txt'.
    QTest::newRow("control characters") << QStringLiteral("lo\tg\r.txt") << "log.txt";
    // A lone '..', a trailing slash and a name of only dots and blanks leave nothing usable, so
    // the result is empty.
    QTest::newRow("only parent") << ".."
                                 << "";
    QTest::newRow("trailing slash") << "files/"
                                    << "";
    QTest::newRow("dots and blanks") << ". . ."
                                     << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestZipArchive::bareFileName() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(SafePath::bareFileName(name), expected);
}

// Good and hostile entries are mixed in one archive: the good ones must still be written, the
// hostile ones listed in refused in archive order, and the result as a whole is not ok.
void TestZipArchive::unpacksGoodEntriesAndRefusesHostileOnes() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString target = root.filePath(QStringLiteral("ziel"));
    QVERIFY(QDir().mkpath(target));
    // An absolute path inside the temporary root, so a write through it would land beside the
    // archive, where the checks below can see it.
    const QString absoluteEntry = root.filePath(QStringLiteral("abs.txt"));
    const QString archive = root.filePath(QStringLiteral("a.zip"));
    // 'sub/' is a folder entry with no data; only the three files good.txt, sub/inner.txt and
    // Grüße.txt are expected in written.
    test::writeAll(archive, test::buildZip({
                                {QStringLiteral("good.txt"), "gut"},
                                {QStringLiteral("../evil.txt"), "boese"},
                                {QStringLiteral("sub/"), {}},
                                {QStringLiteral("sub/inner.txt"), "innen"},
                                {absoluteEntry, "absolut"},
                                {QStringLiteral("..\\win.txt"), "fenster"},
                                {QStringLiteral("Grüße.txt"), "73"},
                            }));

    const ZipArchive::UnpackResult result = ZipArchive::unpack(archive, target);
    // One refused entry is enough to make ok false, although the good entries are written anyway.
    QVERIFY(!result.ok);
    QCOMPARE(result.refused,
             QStringList({QStringLiteral("../evil.txt"), absoluteEntry, QStringLiteral("..\\win.txt")}));
    // The error text must name the refused entries, at least the first one.
    QVERIFY(result.error.contains(QStringLiteral("../evil.txt")));
    QCOMPARE(test::readAll(target + QStringLiteral("/good.txt")), QByteArray("gut"));
    QCOMPARE(test::readAll(target + QStringLiteral("/sub/inner.txt")), QByteArray("innen"));
    QCOMPARE(test::readAll(target + QStringLiteral("/Grüße.txt")), QByteArray("73"));
    QCOMPARE(result.written.size(), 3);
    // Each refused name is checked at the place it points to outside the target, and none of them
    // may exist there.
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("evil.txt"))));
    QVERIFY(!QFile::exists(absoluteEntry));
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("win.txt"))));
    // Nothing but the archive and the target folder in the root.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("a.zip"), QStringLiteral("ziel")}));

    // A clean archive unpacks as a whole.
    const QString clean = root.filePath(QStringLiteral("clean.zip"));
    test::writeAll(clean, test::buildZip({{QStringLiteral("good.txt"), "neu"}}));
    // The target already holds good.txt from the first unpack; a clean archive overwrites it and
    // reports ok.
    const ZipArchive::UnpackResult cleanResult = ZipArchive::unpack(clean, target);
    QVERIFY2(cleanResult.ok, qPrintable(cleanResult.error));
    QCOMPARE(test::readAll(target + QStringLiteral("/good.txt")), QByteArray("neu"));
}

// Bytes that are no ZIP at all, here an HTML error page, must fail with a non-empty message and
// write nothing.
void TestZipArchive::brokenArchiveFails() {
    QTemporaryDir root;
    const QString archive = root.filePath(QStringLiteral("kaputt.zip"));
    test::writeAll(archive, "<html>404 Not Found</html>");
    const ZipArchive::UnpackResult result = ZipArchive::unpack(archive, root.path());
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(result.written.isEmpty());

    // A target folder that does not exist also makes unpack fail.
    const ZipArchive::UnpackResult missingTarget =
        ZipArchive::unpack(archive, root.filePath(QStringLiteral("fehlt")));
    QVERIFY(!missingTarget.ok);
}

// A damaged entry must leave an existing file of the same name untouched and leave no other file
// behind in the folder.
void TestZipArchive::corruptEntryLeavesOldFile() {
    QTemporaryDir root;
    QByteArray bytes = test::buildZip({{QStringLiteral("data.txt"), QByteArray(4000, 'x')}});
    // Stored compressed: flip a byte in the middle of the compressed data so
    // that either inflating or the checksum fails.
    const qsizetype dataStart = 30 + qsizetype(QByteArray("data.txt").size());
    // XOR with 0x55 flips four of the eight bits, so the byte always differs from the original.
    bytes[dataStart + 3] = char(bytes[dataStart + 3] ^ 0x55);
    const QString archive = root.filePath(QStringLiteral("a.zip"));
    test::writeAll(archive, bytes);
    const QString target = root.filePath(QStringLiteral("data.txt"));
    test::writeAll(target, "alt");

    const ZipArchive::UnpackResult result = ZipArchive::unpack(archive, root.path());
    QVERIFY(!result.ok);
    QCOMPARE(test::readAll(target), QByteArray("alt"));
    // Only the archive and the old file may remain, so no partial or temporary file is left over.
    QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("a.zip"), QStringLiteral("data.txt")}));
}

// Each row sets both limits and names a fragment the error must contain; a row that tests one
// limit keeps the other at the UnpackLimits default.
void TestZipArchive::archiveBeyondLimitsIsRefusedWhole_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<qint64>("maxTotalBytes");
    QTest::addColumn<QString>("reason");

    const ZipArchive::UnpackLimits standard;
    QList<QPair<QString, QByteArray>> many;
    for (int i = 0; i < 5; ++i) {
        many.append({QStringLiteral("f%1.txt").arg(i), "x"});
    }
    // Five one-byte entries against a limit of four entries.
    QTest::newRow("too many entries") << test::buildZip(many) << 4 << standard.maxTotalBytes
                                      << QStringLiteral("5 Einträge, höchstens 4 erlaubt");
    // Two entries of 600 KiB, 1,228,800 bytes together, against a limit of 1,048,576 bytes, which
    // the message shows as 1.0 MB; in the next row the 8 MiB entry trips without either limit
    // being set lower, and the good ok.txt beside it is refused with it.
    QTest::newRow("too much together")
        << test::buildZip({{QStringLiteral("a.txt"), QByteArray(600 * 1024, 'a')},
                           {QStringLiteral("b.txt"), QByteArray(600 * 1024, 'b')}})
        << standard.maxEntries << qint64(1024 * 1024) << QStringLiteral("höchstens 1.0 MB erlaubt");
    // 8 MB of zeros pack into a few kilobytes.
    QTest::newRow("an entry that grows a thousandfold")
        << test::buildZip(
               {{QStringLiteral("ok.txt"), "gut"}, {QStringLiteral("null.bin"), QByteArray(8 << 20, '\0')}})
        << standard.maxEntries << standard.maxTotalBytes << QStringLiteral("\"null.bin\" wüchse auf das");
    // A small archive whose directory claims 4 GB.
    QByteArray forged = test::buildZip({{QStringLiteral("gross.bin"), QByteArray(1000, 'x')}});
    // 0xF0000000 is 4,026,531,840 bytes, written into both the local and the central headers, so
    // the total limit trips on the claimed size although the real data is 1000 bytes.
    test::claimUnpackedSize(forged, 0xF0000000U);
    // Both limits are left at their defaults here; the message shows the default total as 512.0
    // MB.
    QTest::newRow("a forged size of gigabytes") << forged << standard.maxEntries << standard.maxTotalBytes
                                                << QStringLiteral("höchstens 512.0 MB erlaubt");
}

// Whatever limit trips, the archive is refused whole: nothing is listed as written, the target
// stays empty and the error names the reason.
void TestZipArchive::archiveBeyondLimitsIsRefusedWhole() {
    QFETCH(QByteArray, archive);
    QFETCH(int, maxEntries);
    QFETCH(qint64, maxTotalBytes);
    QFETCH(QString, reason);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("bombe.zip"));
    test::writeAll(path, archive);
    const QString target = root.filePath(QStringLiteral("ziel"));
    QVERIFY(QDir().mkpath(target));
    ZipArchive::UnpackLimits limits;
    limits.maxEntries = maxEntries;
    limits.maxTotalBytes = maxTotalBytes;

    const ZipArchive::UnpackResult result = ZipArchive::unpack(path, target, limits);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY(result.written.isEmpty());
    // Hidden entries are counted too, so no leftover dot-file can pass the emptiness check.
    QVERIFY(QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestZipArchive::linksInTheFolderAreFollowedBeforeWriting() {
    // Links that already stand in the target folder (left by an earlier
    // archive or made by the user): writing through one must not leave it.
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("ziel"));
    const QString outside = root.filePath(QStringLiteral("draussen"));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/innen")));
    QVERIFY(QDir().mkpath(outside));
    test::writeAll(outside + QStringLiteral("/wichtig.txt"), "meins");
    // raus links to the outside folder, datei.txt to an existing outside file, insleere.txt to an
    // outside file that does not exist yet, and nebenan to a folder inside the target.
    QVERIFY(QFile::link(outside, target + QStringLiteral("/raus")));
    QVERIFY(QFile::link(outside + QStringLiteral("/wichtig.txt"), target + QStringLiteral("/datei.txt")));
    QVERIFY(QFile::link(outside + QStringLiteral("/neu.txt"), target + QStringLiteral("/insleere.txt")));
    QVERIFY(QFile::link(target + QStringLiteral("/innen"), target + QStringLiteral("/nebenan")));
    const QString archive = root.filePath(QStringLiteral("a.zip"));
    test::writeAll(archive, test::buildZip({
                                {QStringLiteral("raus/wichtig.txt"), "fremd"},
                                {QStringLiteral("raus/tief/neu.txt"), "fremd"},
                                {QStringLiteral("datei.txt"), "fremd"},
                                {QStringLiteral("insleere.txt"), "fremd"},
                                {QStringLiteral("nebenan/gut.txt"), "gut"},
                            }));

    const ZipArchive::UnpackResult result = ZipArchive::unpack(archive, target);
    QVERIFY(!result.ok);
    // Every entry whose path passes through a link to outside is refused, including one through a
    // dangling link and one that would create new folders below the linked folder; nebenan/gut.txt
    // is not among them.
    QCOMPARE(result.refused,
             QStringList({QStringLiteral("raus/wichtig.txt"), QStringLiteral("raus/tief/neu.txt"),
                          QStringLiteral("datei.txt"), QStringLiteral("insleere.txt")}));
    QCOMPARE(test::readAll(outside + QStringLiteral("/wichtig.txt")), QByteArray("meins"));
    // The outside folder must still hold only its own file, so neither neu.txt nor a tief folder
    // was created there.
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("wichtig.txt")});
    // A link that stays inside the folder is fine.
    QCOMPARE(test::readAll(target + QStringLiteral("/innen/gut.txt")), QByteArray("gut"));
}

void TestZipArchive::failedEntryKeepsItsReason() {
    // The disk fills while an entry is written (here: the file size limit of
    // the unpacking process): the message names the system's reason.
    QTemporaryDir root;
    const QString archive = root.filePath(QStringLiteral("a.zip"));
    test::writeAll(archive, test::buildZip({{QStringLiteral("gross.txt"), QByteArray(512 * 1024, 'q')}}));
    const QString reasonFile = root.filePath(QStringLiteral("grund.txt"));
    const QString target = root.filePath(QStringLiteral("ziel"));
    QVERIFY(QDir().mkpath(target));

    // The file size limit is set only in a forked child so the test process keeps writing
    // normally; the child reports through reasonFile and its exit code.
    const pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the size limit fails with EFBIG instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit of 64 KiB, well below the 512 KiB entry, so its write fails partway
        // through.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const ZipArchive::UnpackResult result = ZipArchive::unpack(archive, target);
        QFile out(reasonFile);
        // The save counts only if at least one byte of the error text was written, which an empty
        // error would not give.
        bool saved = out.open(QIODevice::WriteOnly) && out.write(result.error.toUtf8()) > 0;
        saved = out.flush() && saved; // _exit runs no destructor
        // Exit code 0 means the text was saved and unpack reported failure; every other outcome
        // exits with 1.
        _exit(saved && !result.ok ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    const QString reason = QString::fromUtf8(test::readAll(reasonFile));
    // The message must contain the system text for EFBIG as strerror gives it in the local
    // encoding, and must not read as a cancel.
    QVERIFY2(reason.contains(QString::fromLocal8Bit(strerror(EFBIG))), qPrintable(reason));
    QVERIFY2(!reason.contains(QStringLiteral("canceled")), qPrintable(reason));
    // The partly written entry must not remain in the target.
    QVERIFY(QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestZipArchive)
#include "test_ziparchive.moc"
