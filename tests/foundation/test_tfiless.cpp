// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"
#include "tfiless.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

// Each test gets a fresh temporary folder from init, so tests share no files.
class TestTFileSS : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void listKeepsEncodingAndSavesOnlyWhenAsked();
    void textReadLineByLine();
    void textWriteIsAtomicAndLosesNothing();
    void textAppend();
    void recordFileAndStream();
    void renameCloseAsAndDelete();
    void fileDate();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestTFileSS::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestTFileSS::listKeepsEncodingAndSavesOnlyWhenAsked() {
    // The bytes start with the UTF-8 byte order mark and use CRLF line ends. Closing with changes
    // must write them back the same way.
    const QByteArray original = "\xEF\xBB\xBF"
                                "DL1ABC;Jürgen\r\nOH2STAYHOME;Äki\r\n";
    test::writeAll(path(u"liste.txt"_qs), original);
    {
        // A list-type file holds all its lines in memory. GetLn() without an index reads the next
        // line and moves the cursor; GetLn(0) reads by index and leaves the cursor alone.
        TFileSS list(path(u"liste.txt"_qs), enumFileTyp::eFileListe);
        QVERIFY(list.open());
        QVERIFY(!list.Ende());
        QCOMPARE(list.GetLn(), u"DL1ABC;Jürgen"_qs);
        QCOMPARE(list.GetLn(), u"OH2STAYHOME;Äki"_qs);
        QVERIFY(list.Ende());
        QCOMPARE(list.GetLn(0), u"DL1ABC;Jürgen"_qs);
        QVERIFY(list.SetLn(u"DL2XYZ;Zoë"_qs, 0));
        // Index 5 is past the two lines, so SetLn fails.
        QVERIFY(!list.SetLn(u"x"_qs, 5));
        // close(false) drops the change made above, leaving the file byte for byte as it was.
        QVERIFY(list.close(false));
    }
    QCOMPARE(test::readAll(path(u"liste.txt"_qs)), original);

    TFileSS list(path(u"liste.txt"_qs), enumFileTyp::eFileListe);
    // SetLn works without open and sees the existing lines. SetLn without an index then appends a
    // third line.
    QVERIFY(list.SetLn(u"DL2XYZ;Zoë"_qs, 0));
    QVERIFY(list.SetLn(u"9A1A"_qs));
    QVERIFY(list.close(true));
    QCOMPARE(test::readAll(path(u"liste.txt"_qs)),
             QByteArray("\xEF\xBB\xBF"
                        "DL2XYZ;Zo\xC3\xAB\r\nOH2STAYHOME;\xC3\x84ki\r\n9A1A\r\n"));

    // A missing file starts as an empty list.
    TFileSS fresh(path(u"neu.txt"_qs), enumFileTyp::eFileListe);
    QVERIFY(fresh.open());
    QVERIFY(fresh.Ende());
    QVERIFY(fresh.close(false));
    QVERIFY(!QFile::exists(path(u"neu.txt"_qs)));
}

void TestTFileSS::textReadLineByLine() {
    // Windows-1252 without a mark, one line really UTF-8, mixed line breaks.
    test::writeAll(path(u"text.txt"_qs), "M\xFCller\r\nZo\xC3\xAB\nletzte");
    // Lines are split on both CRLF and LF, and the last line needs no line break.
    TFileSS text(path(u"text.txt"_qs), enumFileTyp::eFileText);
    QString line;
    QVERIFY(text.GetLn(line));
    QCOMPARE(line, u"Müller"_qs);
    // With the third argument true, the line holding UTF-8 bytes comes back as Zoë instead of
    // being read in the 8-bit code page.
    QVERIFY(text.GetLn(line, -1, true));
    QCOMPARE(line, u"Zoë"_qs);
    QVERIFY(!text.Ende());
    QVERIFY(text.GetLn(line, -1, true));
    QCOMPARE(line, u"letzte"_qs);
    QVERIFY(text.Ende());
    QVERIFY(!text.GetLn(line));
    // A text file opened for reading refuses writes.
    QVERIFY(!text.SetLn(u"read only"_qs));
    // reset rewinds to the first line.
    QVERIFY(text.reset());
    QCOMPARE(text.GetLn(), u"Müller"_qs);

    TFileSS missing(path(u"fehlt.txt"_qs), enumFileTyp::eFileText);
    QVERIFY(!missing.open());
    QVERIFY(missing.Ende());
}

void TestTFileSS::textWriteIsAtomicAndLosesNothing() {
    test::writeAll(path(u"out.txt"_qs), "old content\r\n");
    {
        TFileSS text(path(u"out.txt"_qs), enumFileTyp::eFileText, true, false);
        QVERIFY(text.open());
        QVERIFY(text.SetLn(u"eins"_qs));
        // The true flag leaves the line open, so "zw" and "ei" join into "zwei".
        QVERIFY(text.SetLn(u"zw"_qs, -1, true));
        QVERIFY(text.SetLn(u"ei"_qs));
        // Nothing reaches the file before it is closed.
        QCOMPARE(test::readAll(path(u"out.txt"_qs)), QByteArray("old content\r\n"));
        QVERIFY(text.close());
    }
    QCOMPARE(test::readAll(path(u"out.txt"_qs)), QByteArray("eins\r\nzwei\r\n"));

    // A text the 8-bit code page cannot hold turns the file into UTF-8 with a mark.
    {
        TFileSS text(path(u"out.txt"_qs), enumFileTyp::eFileText, true, false);
        // Leaving the scope without close still writes the file. Because Ł is not in the 8-bit
        // code page, the whole file becomes UTF-8 with a byte order mark.
        QVERIFY(text.SetLn(u"SP5ABC;Łukasz"_qs));
    }
    QCOMPARE(test::readAll(path(u"out.txt"_qs)), QByteArray("\xEF\xBB\xBF"
                                                            "SP5ABC;\xC5\x81ukasz\r\n"));
}

void TestTFileSS::textAppend() {
    test::writeAll(path(u"log.txt"_qs), "a\r\nb");
    TFileSS text(path(u"log.txt"_qs), enumFileTyp::eFileText);
    // "b" had no line break, so one is added before the appended line.
    QVERIFY(text.open_append());
    QVERIFY(text.SetLn(u"c"_qs));
    QVERIFY(text.close());
    QCOMPARE(test::readAll(path(u"log.txt"_qs)), QByteArray("a\r\nb\r\nc\r\n"));

    TFileSS created(path(u"neu.txt"_qs), enumFileTyp::eFileText);
    QVERIFY(created.open_append());
    QVERIFY(created.SetLn(u"erste"_qs));
    QVERIFY(created.close());
    QCOMPARE(test::readAll(path(u"neu.txt"_qs)), QByteArray("erste\r\n"));

    TFileSS list(path(u"log.txt"_qs), enumFileTyp::eFileListe);
    // A list-type file cannot be opened for appending.
    QVERIFY(!list.open_append());
}

void TestTFileSS::recordFileAndStream() {
    {
        // The last argument sets a record size of 4 bytes. Writes are held until close, so the
        // file does not exist yet.
        TFileSS records(path(u"rec.bin"_qs), enumFileTyp::eFileFile, true, false, 4);
        QVERIFY(records.SetBuf("AAAABBBBCC", 10));
        QVERIFY(!QFile::exists(path(u"rec.bin"_qs)));
        QVERIFY(records.close());
    }
    QCOMPARE(test::readAll(path(u"rec.bin"_qs)), QByteArray("AAAABBBBCC"));

    TFileSS records(path(u"rec.bin"_qs), enumFileTyp::eFileFile, false, true, 4);
    // Opened read-only, so SetBuf fails.
    QVERIFY(!records.SetBuf("x", 1));
    // For this record file, seek counts records: 1 means byte 4, where "BBBB" starts.
    QVERIFY(records.seek(1));
    char buf[8] = {};
    qint64 nread = 0;
    QVERIFY(records.GetBuf(buf, 4, nread));
    QCOMPARE(QByteArray(buf, static_cast<int>(nread)), QByteArray("BBBB"));
    QVERIFY(!records.Ende());
    // Only 2 bytes remain, so the read returns a short record with nread 2, and the file is then
    // at its end.
    QVERIFY(records.GetBuf(buf, 4, nread));
    QCOMPARE(nread, 2);
    QVERIFY(records.Ende());
    QVERIFY(!records.GetBuf(buf, 4, nread));
    QCOMPARE(records.size(), 10);
    QVERIFY(records.close());

    // A stream reports its end only when the last byte has been read.
    TFileSS stream(path(u"rec.bin"_qs), enumFileTyp::eFileStream, false, true);
    // For a stream, seek counts bytes: 9 is the last one, 'C'.
    QVERIFY(stream.seek(9));
    QVERIFY(!stream.Ende());
    QVERIFY(stream.GetBuf(buf, 1));
    QCOMPARE(buf[0], 'C');
    QVERIFY(stream.Ende());

    // Opened for writing in place: the rest of the file stays.
    {
        // With both flags false, the file is opened for writing without truncating it, and the
        // destructor writes the change.
        TFileSS patch(path(u"rec.bin"_qs), enumFileTyp::eFileStream, false, false);
        QVERIFY(patch.seek(2));
        QVERIFY(patch.SetBuf("zz", 2));
    }
    QCOMPARE(test::readAll(path(u"rec.bin"_qs)), QByteArray("AAzzBBBBCC"));
}

void TestTFileSS::renameCloseAsAndDelete() {
    test::writeAll(path(u"a.txt"_qs), "a\r\n");
    test::writeAll(path(u"b.txt"_qs), "b\r\n");
    TFileSS file(path(u"a.txt"_qs), enumFileTyp::eFileFile);
    QVERIFY(file.Exists());
    // Renaming to its own name succeeds and changes nothing. Renaming onto b.txt replaces it, and
    // the object then names b.txt.
    QVERIFY(file.renameTo(path(u"a.txt"_qs)));
    QVERIFY(file.renameTo(path(u"b.txt"_qs)));
    QCOMPARE(file.GetFileName(), path(u"b.txt"_qs));
    QCOMPARE(test::readAll(path(u"b.txt"_qs)), QByteArray("a\r\n"));
    QVERIFY(!QFile::exists(path(u"a.txt"_qs)));

    TFileSS list(path(u"b.txt"_qs), enumFileTyp::eFileListe);
    QVERIFY(list.open());
    QVERIFY(list.SetLn(u"neu"_qs));
    // closeAs writes the changed list to c.txt and leaves b.txt unchanged.
    QVERIFY(list.closeAs(path(u"c.txt"_qs)));
    QCOMPARE(test::readAll(path(u"c.txt"_qs)), QByteArray("a\r\nneu\r\n"));
    QCOMPARE(test::readAll(path(u"b.txt"_qs)), QByteArray("a\r\n"));

    // Deleting a file being created leaves neither it nor an old one behind.
    TFileSS created(path(u"c.txt"_qs), enumFileTyp::eFileStream, true, false);
    QVERIFY(created.SetBuf("xyz", 3));
    // c.txt already existed from closeAs; after Delete neither the new content nor that file
    // remains.
    QVERIFY(created.Delete());
    QVERIFY(!QFile::exists(path(u"c.txt"_qs)));
    QVERIFY(!created.Exists());
    QCOMPARE(created.size(), 0);
}

void TestTFileSS::fileDate() {
    test::writeAll(path(u"d.txt"_qs), "x");
    TFileSS file(path(u"d.txt"_qs), enumFileTyp::eFileFile);
    const QDateTime when(QDate(2020, 4, 8), QTime(12, 34, 56));
    QVERIFY(file.setFileDateDT(when));
    QCOMPARE(file.getFileDateDT(), when);
    const quint32 packed = file.getFileDate();
    // getFileDate packs in the MS-DOS format. The date sits in the high 16 bits as (year-1980)<<9
    // | month<<5 | day, and the time in the low 16 bits as hour<<11 | minute<<5 | seconds/2, so 56
    // s is stored as 28.
    QCOMPARE(packed >> 16, quint32(((2020 - 1980) << 9) | (4 << 5) | 8));
    QCOMPARE(packed & 0xFFFFu, quint32((12 << 11) | (34 << 5) | 28));
    // One less in the packed value gives 27, that is 54 seconds, because the format stores seconds
    // in steps of two.
    QVERIFY(file.setFileDate(packed - 1));
    QCOMPARE(file.getFileDateDT(), QDateTime(QDate(2020, 4, 8), QTime(12, 34, 54)));
    // A missing file gives 0.
    QCOMPARE(TFileSS(path(u"fehlt"_qs), enumFileTyp::eFileFile).getFileDate(), 0u);
}

QTEST_GUILESS_MAIN(TestTFileSS)
#include "test_tfiless.moc"
