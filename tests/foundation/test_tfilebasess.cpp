// SPDX-License-Identifier: GPL-3.0-or-later
#include "printfoundation.h"
#include "testsupport.h"
#include "tfilebasess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// One report captured from the reporter that init installs. Reports are kept in arrival order, so
// each test can check how many reports a call produced and the kind, heading and text of each.
struct Message {
    FileMessageKind kind;
    QString heading;
    QString text;
};

// Builds deterministic test content: byte i holds i*7 mod 251, so i = 40 gives 280 mod 251 = 29.
// The cycle of 251 does not divide the 8192-byte steps seen in the copy test, so a chunk written
// at the wrong offset would not match the source.
QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 % 251);
    }
    return bytes;
}

} // namespace

// QtTest runs each private slot as one test function and calls init before every one of them. Each
// test therefore starts with a new temporary folder and an empty message list.
class TestTFileBaseSS : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void addBackSlash_data();
    void addBackSlash();
    void fileexists();
    void resolveIgnoresLetterCase();
    void opener();
    void copyReplacesAtomically();
    void copyFailuresAreReported();
    void eraseReportsTheTruth();
    void nameParts_data();
    void nameParts();
    void folders();
    void enumeration();
    void deleteBySuffix();
    void dialogHook();

private:
    // Only valid after init has created dir_.
    QString path(const QString& name) const { return dir_->filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const { test::writeAll(path(name), bytes); }

    // Replaced in each init. Resetting the unique_ptr destroys the previous QTemporaryDir, which
    // removes its folder by default.
    std::unique_ptr<QTemporaryDir> dir_;
    // One instance serves all test functions, and init only swaps its reporter. That is why opener
    // builds its own instance, to start without an opener.
    TFileBaseSS files_;
    QList<Message> messages_;
};

void TestTFileBaseSS::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    messages_.clear();
    // The lambda captures this and appends, so messages_.at(0) is always the first report of the
    // current test.
    files_.setMessageReporter([this](FileMessageKind kind, const QString& heading, const QString& text) {
        messages_.append({kind, heading, text});
    });
}

void TestTFileBaseSS::addBackSlash_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");
    // These rows pin that a separator is appended only to a non-empty string whose last character
    // is no separator. A bare drive "C:" and a string ending in a NUL character are left as they
    // are.
    QTest::newRow("empty stays empty") << QString() << QString();
    QTest::newRow("drive") << u"C:"_qs << u"C:"_qs;
    QTest::newRow("Windows, ends in separator") << u"C:\\Daten\\"_qs << u"C:\\Daten\\"_qs;
    QTest::newRow("Windows folder") << u"C:\\Daten"_qs << u"C:\\Daten\\"_qs;
    QTest::newRow("zero character") << QString(u"C:\\Daten" + QChar(u'\0'))
                                    << QString(u"C:\\Daten" + QChar(u'\0'));
    QTest::newRow("absolute folder") << u"/home/op/log"_qs << u"/home/op/log/"_qs;
    QTest::newRow("ends in slash") << u"/home/op/log/"_qs << u"/home/op/log/"_qs;
    QTest::newRow("root") << u"/"_qs << u"/"_qs;
    // The appended character follows the separator already used in the string. It is '/' here, and
    // also in the mixed row below, where the last separator decides.
    QTest::newRow("Qt form on Windows") << u"C:/Daten"_qs << u"C:/Daten/"_qs;
    QTest::newRow("last separator used") << u"C:\\Daten/log"_qs << u"C:\\Daten/log/"_qs;
    // With no separator in the string, QDir::separator() is appended, so this row expects '/' or
    // '\\' depending on the platform.
    QTest::newRow("bare name") << u"Daten"_qs << QString(u"Daten" + QDir::separator());
}

void TestTFileBaseSS::addBackSlash() {
    QFETCH(QString, dir);
    QFETCH(QString, expected);
    QCOMPARE(TFileBaseSS::AddBackSlash(dir), expected);
}

void TestTFileBaseSS::fileexists() {
    write(u"logbuch.csv"_qs, "DL1ABC;08.04.2020\r\n");
    // The folder's name differs only in case from the lower-case probe below. The probe shows that
    // a case-insensitive match still does not count a folder as a file.
    QVERIFY(QDir(dir_->path()).mkdir(u"Ordner"_qs));
    QVERIFY(TFileBaseSS::fileexists(path(u"logbuch.csv"_qs)));
    QVERIFY(!TFileBaseSS::fileexists(path(u"Ordner"_qs)));
    QVERIFY(!TFileBaseSS::fileexists(path(u"ordner"_qs)));
    QVERIFY(!TFileBaseSS::fileexists(path(u"fehlt.csv"_qs)));
    // An empty name and the temporary folder itself must both give false.
    QVERIFY(!TFileBaseSS::fileexists(QString()));
    QVERIFY(!TFileBaseSS::fileexists(dir_->path()));
    // Links are followed: a link to a file counts, a dangling one does not.
    QVERIFY(QFile::link(path(u"logbuch.csv"_qs), path(u"link.csv"_qs)));
    // weg.csv is never written, so this link has no target.
    QVERIFY(QFile::link(path(u"weg.csv"_qs), path(u"dangling.csv"_qs)));
    QVERIFY(TFileBaseSS::fileexists(path(u"link.csv"_qs)));
    QVERIFY(!TFileBaseSS::fileexists(path(u"dangling.csv"_qs)));
    // Names in the data directory are matched without regard to letter case.
    QVERIFY(TFileBaseSS::fileexists(path(u"Logbuch.CSV"_qs)));
}

void TestTFileBaseSS::resolveIgnoresLetterCase() {
    write(u"QLoc.txt"_qs, "JO31\r\n");
    const QString folder = dir_->path();
    // resolveInFolder returns the folder, one '/' and the spelling found on disk. A trailing '/'
    // on the folder is not doubled.
    QCOMPARE(TFileBaseSS::resolveInFolder(folder, u"Qloc.txt"_qs), folder + u"/QLoc.txt");
    QCOMPARE(TFileBaseSS::resolveInFolder(folder + u'/', u"qloc.TXT"_qs), folder + u"/QLoc.txt");
    // resolvePath takes a full path and fixes the case of its last part the same way.
    QCOMPARE(TFileBaseSS::resolvePath(folder + u"/QLOC.TXT"), folder + u"/QLoc.txt");
    // A missing file gives the name as asked for, ready to be created.
    QCOMPARE(TFileBaseSS::resolveInFolder(folder, u"QFreq.txt"_qs), folder + u"/QFreq.txt");
    // The exact spelling wins where the file system holds both.
    write(u"Qloc.txt"_qs, "JO40\r\n");
    // From here on, two files differ only in case, so each exact name must return itself rather
    // than the other.
    QCOMPARE(TFileBaseSS::resolveInFolder(folder, u"Qloc.txt"_qs), folder + u"/Qloc.txt");
    QCOMPARE(TFileBaseSS::resolveInFolder(folder, u"QLoc.txt"_qs), folder + u"/QLoc.txt");
    // Only a bare name is looked up.
    QCOMPARE(TFileBaseSS::resolveInFolder(folder, u"sub/qloc.txt"_qs), folder + u"/sub/qloc.txt");
}

void TestTFileBaseSS::opener() {
    // A separate instance without an opener, so MimeAusfuehren returns false.
    TFileBaseSS files;
    QVERIFY(!files.MimeAusfuehren(u"https://example.org/"_qs));

    QStringList opened;
    bool answer = true;
    // The opener records each target it gets and returns answer, which MimeAusfuehren passes back
    // to the caller.
    files.setOpener([&](const QString& target) {
        opened.append(target);
        return answer;
    });
    QVERIFY(files.MimeAusfuehren(u"mailto:award@example.org"_qs));
    answer = false;
    QVERIFY(!files.MimeAusfuehren(u"https://example.org/"_qs));
    // A blank target returns false without reaching the opener, as the two-entry list below shows.
    QVERIFY(!files.MimeAusfuehren(u"  "_qs));
    QCOMPARE(opened, (QStringList{u"mailto:award@example.org"_qs, u"https://example.org/"_qs}));

    // urlForTarget keeps strings with a URL scheme as URLs. It turns file paths into local-file
    // URLs that round-trip through toLocalFile.
    QCOMPARE(TFileBaseSS::urlForTarget(u"https://example.org/a?b=1"_qs).scheme(), u"https"_qs);
    QCOMPARE(TFileBaseSS::urlForTarget(u"mailto:award@example.org"_qs).scheme(), u"mailto"_qs);
    const QUrl file = TFileBaseSS::urlForTarget(path(u"CORVINA.TXT"_qs));
    QVERIFY(file.isLocalFile());
    QCOMPARE(file.toLocalFile(), path(u"CORVINA.TXT"_qs));
    // A drive letter is no scheme.
    QVERIFY(TFileBaseSS::urlForTarget(u"C:\\Daten\\x.txt"_qs).isLocalFile());
}

void TestTFileBaseSS::copyReplacesAtomically() {
    const QByteArray content = pattern(20000);
    write(u"quelle.bin"_qs, content);
    write(u"ziel.bin"_qs, "old");

    QList<qint64> positions;
    int inits = 0;
    // The callback sees the label and the full size on each call. The init call is counted apart;
    // every other call records the current position.
    PFortschrittKopie progress = [&](enumKopieFortschritt mode, qint64 akt, qint64 ges, const QString& text,
                                     qint64, qint64, const QString&, bool&) {
        QCOMPARE(text, u"quelle"_qs);
        QCOMPARE(ges, content.size());
        if (mode == enumKopieFortschritt::eKopieFInit) {
            ++inits;
        } else {
            positions.append(akt);
        }
    };
    QVERIFY(files_.Kopiere(path(u"quelle.bin"_qs), path(u"ziel.bin"_qs), u"quelle"_qs, progress));
    QCOMPARE(test::readAll(path(u"ziel.bin"_qs)), content);
    QCOMPARE(inits, 1);
    // Positions advance in 8192-byte steps: 8192, then 16384, then the remaining 3616 bytes end at
    // 20000.
    QCOMPARE(positions, (QList<qint64>{8192, 16384, 20000}));
    QVERIFY(messages_.isEmpty());

    // Stopped half-way: the destination keeps what it had.
    write(u"ziel.bin"_qs, "old");
    // Sets abort on the first progress call, which comes after the first chunk. Kopiere then
    // returns false, and ziel.bin must still hold its old three bytes.
    PFortschrittKopie stop = [](enumKopieFortschritt mode, qint64, qint64, const QString&, qint64, qint64,
                                const QString&,
                                bool& abort) { abort = mode == enumKopieFortschritt::eKopieFProgress; };
    QVERIFY(!files_.Kopiere(path(u"quelle.bin"_qs), path(u"ziel.bin"_qs), u"quelle"_qs, stop));
    QCOMPARE(test::readAll(path(u"ziel.bin"_qs)), QByteArray("old"));

    // The plain copy and the label-and-bar copy.
    QVERIFY(TFileBaseSS::CopyFile(path(u"quelle.bin"_qs), path(u"kopie.bin"_qs)));
    QCOMPARE(test::readAll(path(u"kopie.bin"_qs)), content);
    qint64 lastShown = 0;
    // kopiere reports label, position and total, and the last position must equal the file size.
    QVERIFY(files_.kopiere(path(u"quelle.bin"_qs), path(u"zwei.bin"_qs), u"quelle"_qs,
                           [&](const QString&, qint64 position, qint64) { lastShown = position; }));
    QCOMPARE(lastShown, content.size());
    QCOMPARE(TFileBaseSS::SizeDat(path(u"zwei.bin"_qs)), content.size());
    // SizeDat gives 0 for a missing file.
    QCOMPARE(TFileBaseSS::SizeDat(path(u"fehlt.bin"_qs)), 0);
}

void TestTFileBaseSS::copyFailuresAreReported() {
    const QString missing = path(u"fehlt.bin"_qs);
    // An empty label and no progress callback are accepted.
    QVERIFY(!files_.Kopiere(missing, path(u"ziel.bin"_qs), QString(), {}));
    // A missing source yields two error reports, both naming the source, and creates no
    // destination file.
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_.at(0).kind, FileMessageKind::Fehler);
    QCOMPARE(messages_.at(0).text, u"Fehler beim Öffnen von\r" + missing);
    QCOMPARE(messages_.at(1).text, u"Fehler beim Öffnen von\r" + missing);
    QVERIFY(!QFile::exists(path(u"ziel.bin"_qs)));

    messages_.clear();
    write(u"quelle.bin"_qs, "abc");
    const QString unreachable = path(u"kein/ordner/ziel.bin"_qs);
    // Here the source exists but the destination folder does not. The first report names the
    // destination after a bare "\r"; the second names the source after "\r\n".
    QVERIFY(!files_.kopiere(path(u"quelle.bin"_qs), unreachable, QString(), {}));
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_.at(0).text, u"Fehler beim Öffnen von\r" + unreachable);
    QCOMPARE(messages_.at(1).text, u"Fehler beim Öffnen von\r\n" + path(u"quelle.bin"_qs));
}

void TestTFileBaseSS::eraseReportsTheTruth() {
    write(u"weg.txt"_qs, "x");
    // A successful delete reports a Hinweis whose heading carries the outcome and whose text is
    // the path.
    QVERIFY(files_.EraseDat(path(u"weg.txt"_qs)));
    QVERIFY(!QFile::exists(path(u"weg.txt"_qs)));
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_.at(0).kind, FileMessageKind::Hinweis);
    QCOMPARE(messages_.at(0).heading, u"tdelete true "_qs);
    QCOMPARE(messages_.at(0).text, path(u"weg.txt"_qs));

    // A folder cannot be deleted this way; it is still there.
    QVERIFY(QDir(dir_->path()).mkdir(u"bleibt"_qs));
    // A folder is not removed, and the heading then reads false.
    QVERIFY(!files_.EraseDat(path(u"bleibt"_qs)));
    QCOMPARE(messages_.at(1).heading, u"tdelete false "_qs);

    write(u"a.txt"_qs, "move me");
    QVERIFY(files_.MoveFileXP(path(u"a.txt"_qs), path(u"b.txt"_qs)));
    QVERIFY(!QFile::exists(path(u"a.txt"_qs)));
    QCOMPARE(test::readAll(path(u"b.txt"_qs)), QByteArray("move me"));

    write(u"c.txt"_qs, "renamed");
    // RenameDat replaces the existing b.txt. Repeating it with c.txt gone returns false.
    QVERIFY(TFileBaseSS::RenameDat(path(u"c.txt"_qs), path(u"b.txt"_qs)));
    QCOMPARE(test::readAll(path(u"b.txt"_qs)), QByteArray("renamed"));
    QVERIFY(!TFileBaseSS::RenameDat(path(u"c.txt"_qs), path(u"d.txt"_qs)));
}

void TestTFileBaseSS::nameParts_data() {
    // The columns hold the expected result of each splitter, in the order nameParts calls them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("fileDir");
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("pathWithoutDrive");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("bareName");
    QTest::addColumn<QString>("asDat");

    QTest::newRow("Windows path") << u"C:\\Daten\\log.csv"_qs << u"log.csv"_qs << u"C:\\Daten"_qs
                                  << u"C:\\Daten\\"_qs << u"\\Daten\\"_qs << u".csv"_qs << u"log"_qs
                                  << u"C:\\Daten\\log.dat"_qs;
    // In a drive root the folder keeps its backslash, since "C:" alone would name the drive's
    // current folder.
    QTest::newRow("file in drive root") << u"C:\\log.csv"_qs << u"log.csv"_qs << u"C:\\"_qs << u"C:\\"_qs
                                        << u"\\"_qs << u".csv"_qs << u"log"_qs << u"C:\\log.dat"_qs;
    // With no separator after the drive, nothing is left of the path once the drive is stripped.
    QTest::newRow("drive without folder") << u"C:log.csv"_qs << u"log.csv"_qs << u"C:"_qs << u"C:"_qs
                                          << QString() << u".csv"_qs << u"log"_qs << u"C:log.dat"_qs;
    // Only the last component is searched for a point. So x.y gives no extension, and
    // changeextension appends ".dat".
    QTest::newRow("point in a folder name")
        << u"C:\\x.y\\log"_qs << u"log"_qs << u"C:\\x.y"_qs << u"C:\\x.y\\"_qs << u"\\x.y\\"_qs << QString()
        << u"log"_qs << u"C:\\x.y\\log.dat"_qs;
    QTest::newRow("Linux path") << u"/home/op/CORVINA.ADI"_qs << u"CORVINA.ADI"_qs << u"/home/op"_qs
                                << u"/home/op/"_qs << u"/home/op/"_qs << u".ADI"_qs << u"CORVINA"_qs
                                << u"/home/op/CORVINA.dat"_qs;
    QTest::newRow("file in root") << u"/p.dat"_qs << u"p.dat"_qs << u"/"_qs << u"/"_qs << u"/"_qs
                                  << u".dat"_qs << u"p"_qs << u"/p.dat"_qs;
    // A bare name has no folder parts at all, and changeextension still appends ".dat".
    QTest::newRow("bare name") << u"logbuch"_qs << u"logbuch"_qs << QString() << QString() << QString()
                               << QString() << u"logbuch"_qs << u"logbuch.dat"_qs;
}

void TestTFileBaseSS::nameParts() {
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QFETCH(QString, fileDir);
    QFETCH(QString, filePath);
    QFETCH(QString, pathWithoutDrive);
    QFETCH(QString, extension);
    QFETCH(QString, bareName);
    QFETCH(QString, asDat);
    QCOMPARE(TFileBaseSS::ExtractFileName(name), fileName);
    QCOMPARE(TFileBaseSS::ExtractFileDir(name), fileDir);
    QCOMPARE(TFileBaseSS::ExtractFilePath(name), filePath);
    QCOMPARE(TFileBaseSS::ExtractFilePathOhneLW(name), pathWithoutDrive);
    QCOMPARE(TFileBaseSS::JustExtension(name), extension);
    QCOMPARE(TFileBaseSS::GetNurDateiname(name), bareName);
    QCOMPARE(TFileBaseSS::changeextension(name, u".dat"_qs), asDat);
}

void TestTFileBaseSS::folders() {
    const QString deep = path(u"a/b/c/"_qs);
    // ForceDirectories creates every missing level and accepts a trailing '/'.
    QVERIFY(files_.ForceDirectories(deep));
    QVERIFY(TFileBaseSS::directoryexists(path(u"a/b/c"_qs)));
    QVERIFY(!TFileBaseSS::directoryexists(path(u"a/b/c/d"_qs)));
    QVERIFY(files_.MkDir(path(u"a/b/c/d"_qs)));
    // MkDir on a folder that already exists still returns true.
    QVERIFY(files_.MkDir(path(u"a/b/c/d"_qs)));
    QVERIFY(TFileBaseSS::CreateDir(path(u"a/e"_qs)));
    QVERIFY(TFileBaseSS::RemoveDir(path(u"a/e"_qs)));
    // a/b still holds c, so RemoveDir refuses.
    QVERIFY(!TFileBaseSS::RemoveDir(path(u"a/b"_qs)));
    QVERIFY(messages_.isEmpty());

    write(u"blocker"_qs, "x");
    // A file named blocker stands where a folder is needed. Each call fails and makes its own
    // report, with its own wording.
    QVERIFY(!files_.ForceDirectories(path(u"blocker/sub"_qs)));
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_.at(0).text,
             u"Verzeichnis konnte nicht erstellt werden.\r\n" + path(u"blocker/sub"_qs));
    QVERIFY(!files_.MkDir(path(u"blocker/sub"_qs)));
    QCOMPARE(messages_.at(1).text, u"Fehler beim Erstellen des Ordners\r" + path(u"blocker/sub"_qs));

    write(u"a/eins.txt"_qs, "12345");
    write(u"a/b/zwei.txt"_qs, "123");
    // OrdnerGroesse counts files in subfolders too: 5 bytes in a plus 3 bytes in a/b gives 8.
    QCOMPARE(TFileBaseSS::OrdnerGroesse(path(u"a"_qs)), 8);
    QVERIFY(TFileBaseSS::CopyDirXP(path(u"a"_qs), path(u"kopie"_qs)));
    QCOMPARE(test::readAll(path(u"kopie/eins.txt"_qs)), QByteArray("12345"));
    // CopyDirXP copies only the top-level files; the subfolder b is not copied.
    QVERIFY(!QFile::exists(path(u"kopie/b"_qs)));

    const QString before = TFileBaseSS::GetDir();
    // Passing true creates the missing folder before changing into it.
    QVERIFY(files_.ChDir(path(u"neu"_qs), true));
    QCOMPARE(QDir(TFileBaseSS::GetDir()).canonicalPath(), QDir(path(u"neu"_qs)).canonicalPath());
    // The current directory is process-wide, so it is restored before the later checks and tests.
    QVERIFY(QDir::setCurrent(before));
    QVERIFY(!files_.ChDir(path(u"fehlt"_qs), false));
    // a still holds files and subfolders; DelDirXP returns false and leaves it in place.
    QVERIFY(!TFileBaseSS::DelDirXP(path(u"a"_qs)));
    QVERIFY(TFileBaseSS::directoryexists(path(u"a"_qs)));

    // Drive-letter and UNC paths count as rooted; a relative path does not.
    QVERIFY(TFileBaseSS::IstRootDir(u"C:\\Daten"_qs));
    QVERIFY(TFileBaseSS::IstRootDir(u"\\\\server\\share"_qs));
    QVERIFY(!TFileBaseSS::IstRootDir(u"Daten\\log"_qs));
}

void TestTFileBaseSS::enumeration() {
    write(u"b.txt"_qs, "1");
    write(u"A.TXT"_qs, "22");
    write(u"c.adi"_qs, "333");
    write(u"ohne"_qs, "4444");

    QStringList found;
    TSearchRec rec;
    // FindFirst and FindNext return 0 for each match. The pattern matches regardless of case, so
    // "*.txt" finds A.TXT.
    for (int rc = TFileBaseSS::FindFirst(path(u"*.txt"_qs), rec); rc == 0; rc = TFileBaseSS::FindNext(rec)) {
        found.append(rec.Name);
    }
    TFileBaseSS::FindClose(rec);
    QCOMPARE(found, (QStringList{u"A.TXT"_qs, u"b.txt"_qs}));

    // "*.*" takes names without a point too.
    QCOMPARE(TFileBaseSS::FindFirst(path(u"*.*"_qs), rec), 0);
    // Starts at 1 to count the match that FindFirst already returned.
    int count = 1;
    while (TFileBaseSS::FindNext(rec) == 0) {
        ++count;
    }
    // All four files match, including "ohne", which has no point.
    QCOMPARE(count, 4);
    QCOMPARE(TFileBaseSS::FindFirst(path(u"*.xyz"_qs), rec), TFileBaseSS::NoMoreFiles);

    // The suffix list is split at ';' and matched regardless of case: two .txt files plus one .adi
    // file give 3.
    QCOMPARE(TFileBaseSS::AnzDateienImOrdner(dir_->path(), u".TXT;.ADI"_qs), 3);
    QCOMPARE(TFileBaseSS::AnzDateienImOrdner(dir_->path(), u".ADI"_qs), 1);
    // Index 2 gives b.txt, and index 3, past the two .TXT files, gives an empty string.
    QCOMPARE(TFileBaseSS::DateiImOrdner(dir_->path(), 2, u".TXT"_qs), u"b.txt"_qs);
    QCOMPARE(TFileBaseSS::DateiImOrdner(dir_->path(), 3, u".TXT"_qs), QString());
}

void TestTFileBaseSS::deleteBySuffix() {
    write(u"x.tmp"_qs, "1");
    write(u"y.TMP"_qs, "2");
    write(u"keep.txt"_qs, "3");
    write(u"stand.sav"_qs, "saved");
    write(u"stand.dat"_qs, "old");
    QStringList shown;
    // Returns the number of files deleted for the suffix, matched regardless of case, and calls
    // the callback with each name.
    QCOMPARE(TFileBaseSS::LoescheDateien(dir_->path(), u".TMP"_qs,
                                         [&](const QString& name, qint64, qint64) { shown.append(name); }),
             2);
    QCOMPARE(shown, (QStringList{u"x.tmp"_qs, u"y.TMP"_qs}));
    QVERIFY(QFile::exists(path(u"keep.txt"_qs)));
    // stand.sav is not left behind; its content is moved onto stand.dat, as the next check shows.
    QVERIFY(!QFile::exists(path(u"stand.sav"_qs)));
    // The saved state replaces the existing file, whatever the case of its name.
    QCOMPARE(test::readAll(path(u"stand.dat"_qs)), QByteArray("saved"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{u"keep.txt"_qs, u"stand.dat"_qs}));
}

void TestTFileBaseSS::dialogHook() {
    QString name = u"alt.adi"_qs;
    // Without a dialog hook the call returns false and leaves name unchanged.
    QVERIFY(!files_.OpenSaveFileDialog(false, u"Import"_qs, dir_->path(), u"adi"_qs, u"ADIF|*.adi"_qs, name));
    QCOMPARE(name, u"alt.adi"_qs);

    // The hook checks that the filter string arrives unchanged, and answers with a path that
    // depends on the save flag.
    files_.setFileDialog([](bool save, const TDateiDialog& settings, QString& chosen) {
        if (settings.Filter != u"ADIF-Dateien|*.adi; *.adif") {
            return false;
        }
        chosen = save ? u"/tmp/neu.adi"_qs : u"/tmp/gewaehlt.adi"_qs;
        return true;
    });
    TDateiDialog dialog{u"Import"_qs, QString(), u"adi"_qs, u"ADIF-Dateien|*.adi; *.adif"_qs, QString()};
    // OpenFileOrOpenDialog asks the hook with save set to false, and SaveFileOrSaveDialog with
    // save set to true. Each writes the chosen path to FileName.
    QVERIFY(files_.OpenFileOrOpenDialog(dialog));
    QCOMPARE(dialog.FileName, u"/tmp/gewaehlt.adi"_qs);
    QVERIFY(files_.SaveFileOrSaveDialog(dialog));
    QCOMPARE(dialog.FileName, u"/tmp/neu.adi"_qs);

    QString folder = dir_->path();
    // Without a hook, SelectDirectory returns false and empties the folder argument.
    QVERIFY(!TFileBaseSS::SelectDirectory(u"x"_qs, folder));
    QCOMPARE(folder, QString());
}

// Generates main with a QCoreApplication, so these tests run without a GUI.
QTEST_GUILESS_MAIN(TestTFileBaseSS)
#include "test_tfilebasess.moc"
