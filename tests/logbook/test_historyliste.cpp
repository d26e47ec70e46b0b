// SPDX-License-Identifier: GPL-3.0-or-later
#include "historyliste.h"
#include "printfoundation.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

class TestHistoryListe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void addText_data();
    void addText();
    void elevenValuesKeepTheTenMostRecent();
    void modeExampleMovesStoredSpellingAndWritesIt();
    void missingFileIsNoListAndWritesNothing();
    void missingFileLeavesCurrentValues();
    void saveWithoutFileNameWritesNothing();
    void newFileIsWindows1252WithCrLf();
    void readsEveryLineBreakAndKeepsEmptyLines();
    void utf8MarkIsKept();
    void textOutsideCodePageTurnsFileIntoUtf8AndStays();
    void fileNameMatchesWithoutLetterCase();
    void failedWriteReportsAndKeepsList();
    void saveZeroEmptiesFile();

    void commaText_data();
    void commaText();
    void commaTextRoundTrip();

private:
    // Builds a path inside the current test's temporary folder.
    QString pfad(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    // Recreated in init, so each test starts with an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestHistoryListe::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Each row gives the list before, the added text, the expected return value and the list after.
void TestHistoryListe::addText_data() {
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("geaendert");
    QTest::addColumn<QStringList>("nachher");

    const QStringList drei{u"SSB"_qs, u"Cw"_qs, u"FT8"_qs};
    QTest::newRow("new value goes first")
        << drei << u"RTTY"_qs << true << QStringList{u"RTTY"_qs, u"SSB"_qs, u"Cw"_qs, u"FT8"_qs};
    // A match ignoring case moves the stored spelling "Cw" to the front instead of adding "CW".
    QTest::newRow("other case moves stored spelling")
        << drei << u"CW"_qs << true << QStringList{u"Cw"_qs, u"SSB"_qs, u"FT8"_qs};
    QTest::newRow("last moves to front")
        << drei << u"ft8"_qs << true << QStringList{u"FT8"_qs, u"SSB"_qs, u"Cw"_qs};
    // Matching the first value returns true even though the order does not change.
    QTest::newRow("first stays") << drei << u"ssb"_qs << true << drei;
    // Case is ignored for non-ASCII letters too.
    QTest::newRow("umlaut ignores case")
        << QStringList{u"D\u00d6K"_qs} << u"d\u00f6k"_qs << true << QStringList{u"D\u00d6K"_qs};
    // Empty text returns false and leaves the list as it was.
    QTest::newRow("empty text changes nothing") << drei << QString() << false << drei;
    // CR and LF are removed before adding, so text that is only a break is empty and returns
    // false.
    QTest::newRow("line breaks removed")
        << drei << u"14.074\r\n"_qs << true << QStringList{u"14.074"_qs, u"SSB"_qs, u"Cw"_qs, u"FT8"_qs};
    QTest::newRow("only a break is empty") << drei << u"\n"_qs << false << drei;
    // A blank is not trimmed and counts as a value.
    QTest::newRow("blank is a value")
        << drei << u" "_qs << true << QStringList{u" "_qs, u"SSB"_qs, u"Cw"_qs, u"FT8"_qs};
}

void TestHistoryListe::addText() {
    QFETCH(QStringList, vorher);
    QFETCH(QString, text);
    QFETCH(bool, geaendert);
    QFETCH(QStringList, nachher);
    HistoryListe liste;
    // setWerte replaces the list without reading a file.
    liste.setWerte(vorher);
    QCOMPARE(liste.AddText(text), geaendert);
    QCOMPARE(liste.werte(), nachher);
}

void TestHistoryListe::elevenValuesKeepTheTenMostRecent() {
    HistoryListe liste;
    // The file does not exist yet; LoadFile still records its name so SaveFile can create it.
    liste.LoadFile(pfad(u"QFreq.txt"_qs));
    for (int i = 1; i <= 11; ++i) {
        liste.AddText(QString::number(i));
    }
    // The list is not cut while values are added, only when it is saved.
    QCOMPARE(liste.size(), 11);
    // Saving with kMaxWerte drops the oldest value "1", and the list in memory is cut the same
    // way.
    QVERIFY(liste.SaveFile(HistoryListe::kMaxWerte));
    const QStringList erwartet{u"11"_qs, u"10"_qs, u"9"_qs, u"8"_qs, u"7"_qs,
                               u"6"_qs,  u"5"_qs,  u"4"_qs, u"3"_qs, u"2"_qs};
    QCOMPARE(liste.werte(), erwartet);
    QCOMPARE(test::readAll(pfad(u"QFreq.txt"_qs)),
             QByteArray("11\r\n10\r\n9\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n"));

    // Reading the saved file gives the same ten values in the same order.
    HistoryListe wieder;
    QVERIFY(wieder.LoadFile(pfad(u"QFreq.txt"_qs)));
    QCOMPARE(wieder.werte(), erwartet);
}

void TestHistoryListe::modeExampleMovesStoredSpellingAndWritesIt() {
    // "CW" matches the stored "Cw", which moves to the front and is written in its stored
    // spelling.
    test::writeAll(pfad(u"QMode.txt"_qs), "SSB\r\nCw\r\nFT8\r\n");
    HistoryListe liste;
    QVERIFY(liste.LoadFile(pfad(u"QMode.txt"_qs)));
    liste.AddText(u"CW"_qs);
    QVERIFY(liste.SaveFile(10));
    QCOMPARE(test::readAll(pfad(u"QMode.txt"_qs)), QByteArray("Cw\r\nSSB\r\nFT8\r\n"));
}

void TestHistoryListe::missingFileIsNoListAndWritesNothing() {
    HistoryListe liste;
    // A missing file still loads with true and keeps its name, but hatListe is false and the list
    // empty.
    QVERIFY(liste.LoadFile(pfad(u"QDOK.txt"_qs)));
    QVERIFY(!liste.hatListe());
    QVERIFY(liste.isEmpty());
    QCOMPARE(liste.Filename(), pfad(u"QDOK.txt"_qs));
    // Closing the program without a new value must not leave an empty file behind.
    QVERIFY(liste.SaveFile(10));
    QVERIFY(!QFile::exists(pfad(u"QDOK.txt"_qs)));
}

void TestHistoryListe::missingFileLeavesCurrentValues() {
    HistoryListe liste;
    liste.setWerte({u"A"_qs, u"B"_qs});
    // A missing file does not clear values set before; as values are present, saving creates the
    // file with them.
    QVERIFY(liste.LoadFile(pfad(u"fehlt.txt"_qs)));
    QCOMPARE(liste.werte(), (QStringList{u"A"_qs, u"B"_qs}));
    QVERIFY(liste.SaveFile(10));
    QCOMPARE(test::readAll(pfad(u"fehlt.txt"_qs)), QByteArray("A\r\nB\r\n"));
}

void TestHistoryListe::saveWithoutFileNameWritesNothing() {
    // Without LoadFile there is no file name, so SaveFile succeeds and writes nothing.
    HistoryListe liste;
    liste.AddText(u"DL"_qs);
    QVERIFY(liste.SaveFile(10));
    QVERIFY(liste.Filename().isEmpty());
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
}

void TestHistoryListe::newFileIsWindows1252WithCrLf() {
    // A new file is written in Windows-1252 with CRLF, newest value first.
    HistoryListe liste;
    liste.LoadFile(pfad(u"meincall.txt"_qs));
    liste.AddText(u"M\u00fcller"_qs);
    liste.AddText(u"DL1ABC"_qs);
    QVERIFY(liste.SaveFile(10));
    QCOMPARE(test::readAll(pfad(u"meincall.txt"_qs)), QByteArray("DL1ABC\r\nM\xfcller\r\n"));
    QCOMPARE(liste.encoding(), TextEncoding::Windows1252);
}

void TestHistoryListe::readsEveryLineBreakAndKeepsEmptyLines() {
    // LF, CRLF and a lone CR all end a line; the break right after "59\n" leaves an empty line,
    // and the last line needs no break.
    test::writeAll(pfad(u"QRSTr.txt"_qs), "59\n\r\n57\r599");
    HistoryListe liste;
    QVERIFY(liste.LoadFile(pfad(u"QRSTr.txt"_qs)));
    QVERIFY(liste.hatListe());
    QCOMPARE(liste.werte(), (QStringList{u"59"_qs, QString(), u"57"_qs, u"599"_qs}));
    QVERIFY(liste.SaveFile(10));
    // Saving writes every line break back as CRLF and keeps the empty line.
    QCOMPARE(test::readAll(pfad(u"QRSTr.txt"_qs)), QByteArray("59\r\n\r\n57\r\n599\r\n"));
}

void TestHistoryListe::utf8MarkIsKept() {
    // A UTF-8 mark sets the encoding to Utf8Bom, and the file is saved with the mark again.
    test::writeAll(pfad(u"QLoc.txt"_qs), QByteArray("\xEF\xBB\xBFJO31\r\nJN58\r\n"));
    HistoryListe liste;
    QVERIFY(liste.LoadFile(pfad(u"QLoc.txt"_qs)));
    QCOMPARE(liste.encoding(), TextEncoding::Utf8Bom);
    liste.AddText(u"KO85"_qs);
    QVERIFY(liste.SaveFile(10));
    QCOMPARE(test::readAll(pfad(u"QLoc.txt"_qs)), QByteArray("\xEF\xBB\xBFKO85\r\nJO31\r\nJN58\r\n"));
}

void TestHistoryListe::textOutsideCodePageTurnsFileIntoUtf8AndStays() {
    test::writeAll(pfad(u"meincall.txt"_qs), "DL1ABC\r\n");
    HistoryListe liste;
    QVERIFY(liste.LoadFile(pfad(u"meincall.txt"_qs)));
    liste.AddText(u"\u0141\u00f3d\u017a"_qs); // a Polish name: no Windows-1252 bytes for it
    QVERIFY(liste.SaveFile(10));
    // A value without Windows-1252 bytes switches the encoding to UTF-8 with a mark for the whole
    // file.
    QCOMPARE(liste.encoding(), TextEncoding::Utf8Bom);
    QCOMPARE(test::readAll(pfad(u"meincall.txt"_qs)),
             QByteArray("\xEF\xBB\xBF") + u"\u0141\u00f3d\u017a\r\nDL1ABC\r\n"_qs.toUtf8());
    // The value is not lost when the list is saved again without it at the front.
    liste.AddText(u"DL1ABC"_qs);
    QVERIFY(liste.SaveFile(10));
    // The second save keeps the mark although the new first value fits Windows-1252.
    QVERIFY(test::readAll(pfad(u"meincall.txt"_qs)).startsWith("\xEF\xBB\xBF"));

    HistoryListe wieder;
    QVERIFY(wieder.LoadFile(pfad(u"meincall.txt"_qs)));
    QCOMPARE(wieder.werte(), (QStringList{u"DL1ABC"_qs, u"\u0141\u00f3d\u017a"_qs}));
}

void TestHistoryListe::fileNameMatchesWithoutLetterCase() {
    // The entry screen reloads the locator history as "Qloc.txt" while start-up
    // reads "QLoc.txt": both must be the one file.
    test::writeAll(pfad(u"QLoc.txt"_qs), "JO31\r\n");
    HistoryListe liste;
    // LoadFile finds the file whatever the letter case of the name; Filename gives the real name,
    // and saving writes to it without making a second file.
    QVERIFY(liste.LoadFile(pfad(u"Qloc.txt"_qs)));
    QCOMPARE(liste.werte(), QStringList{u"JO31"_qs});
    QCOMPARE(liste.Filename(), pfad(u"QLoc.txt"_qs));
    liste.AddText(u"JN58"_qs);
    QVERIFY(liste.SaveFile(10));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{u"QLoc.txt"_qs});
    QCOMPARE(test::readAll(pfad(u"QLoc.txt"_qs)), QByteArray("JN58\r\nJO31\r\n"));

    // findeDateiOhneGross returns the existing file's real name, or the given path when no file
    // matches.
    QCOMPARE(HistoryListe::findeDateiOhneGross(pfad(u"qloc.TXT"_qs)), pfad(u"QLoc.txt"_qs));
    QCOMPARE(HistoryListe::findeDateiOhneGross(pfad(u"QDOK.txt"_qs)), pfad(u"QDOK.txt"_qs));
}

void TestHistoryListe::failedWriteReportsAndKeepsList() {
    HistoryListe liste;
    // The folder does not exist, so SaveFile returns false, fills the error text and keeps the
    // values.
    liste.LoadFile(pfad(u"gibtsnicht/QDOK.txt"_qs));
    liste.AddText(u"B36"_qs);
    QString fehler;
    QVERIFY(!liste.SaveFile(10, &fehler));
    QVERIFY(!fehler.isEmpty());
    QCOMPARE(liste.werte(), QStringList{u"B36"_qs});
}

void TestHistoryListe::saveZeroEmptiesFile() {
    test::writeAll(pfad(u"QDOK.txt"_qs), "B36\r\nA01\r\n");
    HistoryListe liste;
    QVERIFY(liste.LoadFile(pfad(u"QDOK.txt"_qs)));
    // SaveFile(0) empties the list and leaves an empty file rather than removing it.
    QVERIFY(liste.SaveFile(0));
    QVERIFY(liste.isEmpty());
    QCOMPARE(test::readAll(pfad(u"QDOK.txt"_qs)), QByteArray());
}

// Each row gives a comma text and the values it splits into.
void TestHistoryListe::commaText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("werte");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("plain") << u"SSB,CW,FT8"_qs << QStringList{u"SSB"_qs, u"CW"_qs, u"FT8"_qs};
    // Unquoted blanks separate values like commas: "a b, c" gives three values.
    QTest::newRow("blanks separate") << u"a b, c"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    // Quotes keep blanks and commas inside one value.
    QTest::newRow("quoted blank and comma") << u"\"a b\",\"c,d\""_qs << QStringList{u"a b"_qs, u"c,d"_qs};
    // A doubled quote inside quotes stands for one quote.
    QTest::newRow("doubled quote") << u"\"say \"\"hi\"\"\""_qs << QStringList{u"say \"hi\""_qs};
    // Nothing between commas, or after a trailing comma, is an empty value.
    QTest::newRow("empty between commas") << u"a,,b"_qs << QStringList{u"a"_qs, QString(), u"b"_qs};
    QTest::newRow("trailing comma") << u"a,"_qs << QStringList{u"a"_qs, QString()};
    // An unclosed quote takes the rest of the text as the value.
    QTest::newRow("unclosed quote") << u"\"abc"_qs << QStringList{u"abc"_qs};
}

void TestHistoryListe::commaText() {
    QFETCH(QString, text);
    QFETCH(QStringList, werte);
    QCOMPARE(commaTextToList(text), werte);
}

void TestHistoryListe::commaTextRoundTrip() {
    const QStringList werte{u"SSB"_qs, u"a b"_qs, QString(), u"x,y"_qs, u"\"q\""_qs, u"D\u00d6K"_qs};
    // Values with a blank, comma or quote, and empty ones, are quoted with inner quotes doubled;
    // others stay plain, and splitting gives the same list back.
    const QString text = listToCommaText(werte);
    QCOMPARE(text, u"SSB,\"a b\",\"\",\"x,y\",\"\"\"q\"\"\",D\u00d6K"_qs);
    QCOMPARE(commaTextToList(text), werte);
}

QTEST_GUILESS_MAIN(TestHistoryListe)
#include "test_historyliste.moc"
