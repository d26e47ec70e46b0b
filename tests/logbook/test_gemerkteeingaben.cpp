// SPDX-License-Identifier: GPL-3.0-or-later
#include "gemerkteeingaben.h"
#include "printlogbook.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvina;
namespace Dateien = corvina::GemerkteEingabenDateien;

class TestGemerkteEingaben : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lesen_data();
    void lesen();
    void slastSchreibtSechsZeilen();
    void eigdatenSchreibtZweiZeilen();
    void schreibfehler();
};

// Each row gives slast.txt content, EIGDATEN.TXT content and the eight expected fields; empty
// content means that file is not written.
void TestGemerkteEingaben::lesen_data() {
    QTest::addColumn<QByteArray>("slast");
    QTest::addColumn<QByteArray>("eigdaten");  // empty: no file
    QTest::addColumn<QStringList>("erwartet"); // the eight values in order

    // With neither file, all eight values are empty and no error is reported.
    QTest::newRow("none") << QByteArray() << QByteArray() << QStringList(8);
    // Six lines fill the first six fields; call and locator stay empty.
    QTest::newRow("six lines") << QByteArray("14,200\r\nSSB\r\nDL\r\n59\r\n01.05.2020\r\n12:00\r\n")
                               << QByteArray()
                               << QStringList{u"14,200"_qs,     u"SSB"_qs,   u"DL"_qs, u"59"_qs,
                                              u"01.05.2020"_qs, u"12:00"_qs, {},       {}};
    // Without an own data file, lines seven and eight of slast.txt give call and locator.
    QTest::newRow("eight lines, no own data file")
        << QByteArray("7,0\r\nCW\r\nOH\r\n599\r\n20.04.2020\r\n12:34\r\nDL1ABC\r\nJO31\r\n") << QByteArray()
        << QStringList{u"7,0"_qs,        u"CW"_qs,    u"OH"_qs,     u"599"_qs,
                       u"20.04.2020"_qs, u"12:34"_qs, u"DL1ABC"_qs, u"JO31"_qs};
    // The own data file's first line replaces the call; it has no second line, so the locator from
    // slast.txt stays.
    QTest::newRow("own data file wins")
        << QByteArray("7,0\r\nCW\r\nOH\r\n599\r\n20.04.2020\r\n12:34\r\nDL1ABC\r\nJO31\r\n")
        << QByteArray("DK9ZZ\r\n") << QStringList{u"7,0"_qs,        u"CW"_qs,    u"OH"_qs,    u"599"_qs,
                                                  u"20.04.2020"_qs, u"12:34"_qs, u"DK9ZZ"_qs, u"JO31"_qs};
    // A UTF-8 mark is skipped and a lone LF ends a line; fields without a line stay empty.
    QTest::newRow("fewer lines, lf only, utf8 mark")
        << QByteArray("\xEF\xBB\xBF"
                      "3,5\nCW\n")
        << QByteArray("\xEF\xBB\xBF"
                      "SP9\xC5\x81X\r\nKO00\r\n")
        << QStringList{u"3,5"_qs, u"CW"_qs, {}, {}, {}, {}, u"SP9\u0141X"_qs, u"KO00"_qs};
}

void TestGemerkteEingaben::lesen() {
    QFETCH(QByteArray, slast);
    QFETCH(QByteArray, eigdaten);
    QFETCH(QStringList, erwartet);
    QTemporaryDir dir;
    if (!slast.isEmpty()) {
        test::writeAll(dir.filePath(u"slast.txt"_qs), slast);
    }
    if (!eigdaten.isEmpty()) {
        // The name is upper case here while schreibeEigdaten writes lower case; lese finds the
        // file either way.
        test::writeAll(dir.filePath(u"EIGDATEN.TXT"_qs), eigdaten);
    }
    QStringList fehler;
    // fehler collects read problems; none are expected for any row.
    const GemerkteEingaben w = Dateien::lese(dir.path(), &fehler);
    QVERIFY(fehler.isEmpty());
    QCOMPARE((QStringList{w.slastFreq, w.slastMode, w.slastdxcc, w.slastRSTr, w.slastdatum, w.slastutc,
                          w.slastMeinCall, w.slastMeinLoc}),
             erwartet);
}

void TestGemerkteEingaben::slastSchreibtSechsZeilen() {
    QTemporaryDir dir;
    GemerkteEingaben w;
    w.slastFreq = u"14,074"_qs;
    w.slastMode = u"FT8"_qs;
    w.slastdxcc = u"OH"_qs;
    w.slastRSTr = u"-01"_qs;
    w.slastdatum = u"20.04.2020"_qs;
    w.slastutc = u"12:34"_qs;
    w.slastMeinCall = u"DL1ABC"_qs;
    w.slastMeinLoc = u"JO31"_qs;
    // Only the first six fields go to slast.txt, each ending in CRLF; call and locator are left
    // out.
    QVERIFY(Dateien::schreibeSlast(dir.path(), w));
    QCOMPARE(test::readAll(dir.filePath(u"slast.txt"_qs)),
             QByteArray("14,074\r\nFT8\r\nOH\r\n-01\r\n20.04.2020\r\n12:34\r\n"));

    // Empty values keep their lines; a pasted line break cannot shift the others.
    GemerkteEingaben leer;
    leer.slastMode = u"C\r\nW"_qs;
    QVERIFY(Dateien::schreibeSlast(dir.path(), leer));
    // The CRLF pair inside the mode became a single blank, and each empty field still has its own
    // line.
    QCOMPARE(test::readAll(dir.filePath(u"slast.txt"_qs)), QByteArray("\r\nC W\r\n\r\n\r\n\r\n\r\n"));

    // Always written anew without a mark, even over a file that had one.
    test::writeAll(dir.filePath(u"slast.txt"_qs), QByteArray("\xEF\xBB\xBF"
                                                             "x\r\n"));
    QVERIFY(Dateien::schreibeSlast(dir.path(), w));
    QCOMPARE(test::readAll(dir.filePath(u"slast.txt"_qs)),
             QByteArray("14,074\r\nFT8\r\nOH\r\n-01\r\n20.04.2020\r\n12:34\r\n"));
}

void TestGemerkteEingaben::eigdatenSchreibtZweiZeilen() {
    QTemporaryDir dir;
    GemerkteEingaben w;
    w.slastMeinLoc = u"JO31"_qs;
    // Call, then locator, one per line; an empty call keeps its empty first line.
    QVERIFY(Dateien::schreibeEigdaten(dir.path(), w));
    QCOMPARE(test::readAll(dir.filePath(u"eigdaten.txt"_qs)), QByteArray("\r\nJO31\r\n"));
    w.slastMeinCall = u"DL1\u00c4BC"_qs;
    QVERIFY(Dateien::schreibeEigdaten(dir.path(), w));
    // The call is written in the 8-bit code page without a mark, and lese reads it back unchanged.
    QCOMPARE(test::readAll(dir.filePath(u"eigdaten.txt"_qs)), QByteArray("DL1\xC4"
                                                                         "BC\r\nJO31\r\n"));
    QCOMPARE(Dateien::lese(dir.path()).slastMeinCall, u"DL1\u00c4BC"_qs);
}

void TestGemerkteEingaben::schreibfehler() {
    QTemporaryDir dir;
    // The folder does not exist: the result converts to false and carries an error text;
    // schreibeEigdaten fails the same way.
    const GemerkteEingabenSchreiben e = Dateien::schreibeSlast(dir.filePath(u"fehlt"_qs), GemerkteEingaben{});
    QVERIFY(!e);
    QVERIFY(!e.fehler.isEmpty());
    QVERIFY(!Dateien::schreibeEigdaten(dir.filePath(u"fehlt"_qs), GemerkteEingaben{}));
}

QTEST_GUILESS_MAIN(TestGemerkteEingaben)
#include "test_gemerkteeingaben.moc"
