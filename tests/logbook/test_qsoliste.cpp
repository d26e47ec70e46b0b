// SPDX-License-Identifier: GPL-3.0-or-later
#include "printlogbook.h"
#include "qsoliste.h"
#include "qsozeilenfelder.h"
#include "testsupport.h"
#include "textfile.h"
#include "todates.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;
using corvina::test::writeAll;

// The rows of the QSO list: six texts per logbook line, in file order.
class TestQsoListe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsInFileOrder();
    void textsAsTheFieldReaderGivesThem_data();
    void textsAsTheFieldReaderGivesThem();
    void keptColumnsComeBackUnchanged();
    void missingFileKeepsTheRows();
    void byteOrderMarkAndLineBreaks();
    void countsLines();
    void rowsAsTheLineReaderReadsThem_data();
    void rowsAsTheLineReaderReadsThem();
};

// An empty line between two QSO lines must still become a row, so the rows keep their file order.
// Columns count from 1: here 1 is the call, 4 the mode, 5 the frequency and 6 the DXCC.
void TestQsoListe::rowsInFileOrder() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("logbuch.csv"));
    writeAll(pfad, QByteArrayLiteral("DL1ABC;01.05.2020;12:00;SSB;14,200;DL;59;;;;;;DL9XYZ;Y\r\n"
                                     "\r\n"
                                     "OH2XYZ;02.05.2020;13:00;CW;7.010;OH;599;;;;;;DL9XYZ;Y\r\n"));
    QsoListe liste;
    QCOMPARE(liste.lese(pfad), QsoListe::Status::Gelesen);
    QCOMPARE(liste.size(), 3); // an empty line is a row too
    QCOMPARE(liste.text(0, 1), u"DL1ABC");
    QCOMPARE(liste.text(0, 5), u"14,200");
    QCOMPARE(liste.text(1, 1), u"");
    QCOMPARE(liste.text(2, 6), u"OH");
    QCOMPARE(liste.text(2, 4), u"CW");
    QCOMPARE(liste.text(3, 1), u""); // outside
    // Column 7 holds "59" in the file, yet text() gives an empty string for it.
    QCOMPARE(liste.text(0, 7), u"");
    // The key is built from the first six fields only: a line with the same six and anything after
    // them must match.
    const QsoSchluessel s = liste.schluessel(2);
    QVERIFY(s.passtZu(u"OH2XYZ;02.05.2020;13:00;CW;7.010;OH;anything;else"));
}

// The field reader trims blanks around each field and takes off the quotes. A line with fewer than
// six fields gives empty strings for the missing ones.
void TestQsoListe::textsAsTheFieldReaderGivesThem_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("texte");
    QTest::newRow("blanks trimmed") << u" DL1ABC ; 01.05.2020;12:00 ;SSB;14,2;DL"_qs
                                    << QStringList{u"DL1ABC"_qs, u"01.05.2020"_qs, u"12:00"_qs,
                                                   u"SSB"_qs,    u"14,2"_qs,       u"DL"_qs};
    QTest::newRow("short line") << u"DL1ABC;01.05.2020"_qs
                                << QStringList{u"DL1ABC"_qs, u"01.05.2020"_qs, {}, {}, {}, {}};
    QTest::newRow("quoted fields") << u"\"DL1ABC\";\"01.05.2020\";\"12:00\";\"SSB\";\"14,2\";\"DL\""_qs
                                   << QStringList{u"DL1ABC"_qs, u"01.05.2020"_qs, u"12:00"_qs,
                                                  u"SSB"_qs,    u"14,2"_qs,       u"DL"_qs};
}

// Each of the six texts is checked twice: against the expected list and against the key that
// QsoSchluessel::ausZeile builds from the same line. So the row and the key must read a line
// alike.
void TestQsoListe::textsAsTheFieldReaderGivesThem() {
    QFETCH(QString, line);
    QFETCH(QStringList, texte);
    QsoListe liste;
    liste.anhaengen(line);
    QCOMPARE(liste.size(), 1);
    const QsoSchluessel erwartet = QsoSchluessel::ausZeile(line);
    // Columns count from 1, while both the QStringList and the key's texte count from 0, hence
    // spalte - 1.
    for (int spalte = 1; spalte <= 6; ++spalte) {
        QCOMPARE(liste.text(0, spalte), texte.at(spalte - 1));
        QCOMPARE(liste.text(0, spalte), erwartet.texte[static_cast<std::size_t>(spalte - 1)]);
    }
}

// The rows keep their texts compactly; every kept column must come back as
// the field reader reads it, whatever the characters and lengths before it,
// and the key must find its line again even with a lone surrogate from a
// damaged file in it.
void TestQsoListe::keptColumnsComeBackUnchanged() {
    const QString langeBemerkung = QString(300, u'\u00e4') + u"\U0001F600 Ende"_qs;
    const QString line = u"R\u0416"_qs + QChar(char16_t(0xD800)) +
                         u"1A;01.05.2020;12:00;SSB;14,2;UA;59;J\u00fcrgen;M\u00fcnchen;JO62;A01;"_qs +
                         langeBemerkung + u";DL9XYZ;Y"_qs;
    QsoListe liste;
    QVERIFY(liste.anhaengen(line));
    // A short second row after the long one checks that the first row's length does not shift the
    // columns of the next.
    QVERIFY(liste.anhaengen(u"DL1ABC;02.05.2020;;;;;;Hans;;;;kurz"));
    const QsoZeilenFelder felder(line);
    // A column that haeltSpalte says is not kept must come back as a null QString. Every kept
    // column must equal what QsoZeilenFelder reads from the line.
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        QCOMPARE(liste.text(0, spalte),
                 QsoListe::haeltSpalte(spalte) ? felder[spalte].toString() : QString());
    }
    QVERIFY(liste.schluessel(0).passtZu(line));
    QCOMPARE(liste.text(1, SpalteName), u"Hans");
    QCOMPARE(liste.text(1, SpalteBemerkung), u"kurz");
}

// lese on a path with no file returns KeinLogbuch and leaves the rows added before in place.
void TestQsoListe::missingFileKeepsTheRows() {
    QTemporaryDir dir;
    QsoListe liste;
    liste.anhaengen(u"DL1ABC;01.05.2020;12:00;SSB;14,2;DL");
    QCOMPARE(liste.lese(dir.filePath(QStringLiteral("logbuch.csv"))), QsoListe::Status::KeinLogbuch);
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste.text(0, 1), u"DL1ABC");
    // A folder in the file's place is no logbook either: the rows stay too.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logbuch.csv")));
    QCOMPARE(liste.lese(dir.filePath(QStringLiteral("logbuch.csv"))), QsoListe::Status::KeinLogbuch);
    QCOMPARE(liste.size(), 1);
}

void TestQsoListe::byteOrderMarkAndLineBreaks() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("logbuch.csv"));
    // UTF-8 with a mark, a Cyrillic call, and the three kinds of line break.
    writeAll(pfad, QByteArrayLiteral("\xEF\xBB\xBF"
                                     "R\xD0\x96"
                                     "1A;01.05.2020\rDL1ABC;02.05.2020\nOH2XYZ;03.05.2020\r\n"));
    QsoListe liste;
    QCOMPARE(liste.lese(pfad), QsoListe::Status::Gelesen);
    // "\r", "\n" and "\r\n" each end a line, and the final "\r\n" does not open a fourth row.
    QCOMPARE(liste.size(), 3);
    QCOMPARE(liste.text(0, 1), u"R\u04161A");
    QCOMPARE(liste.text(2, 2), u"03.05.2020");
    // The line counter must count the same three lines that lese made into rows.
    QCOMPARE(ZaehleLogbuchZeilen(pfad), std::optional<qsizetype>(3));
}

// A missing file gives nullopt and an empty file gives 0. "a\r\n\r\nb" gives 3: the empty middle
// line counts, and so does a last line with no break after it.
void TestQsoListe::countsLines() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("logbuch.csv"));
    QCOMPARE(ZaehleLogbuchZeilen(pfad), std::nullopt);
    writeAll(pfad, QByteArray());
    QCOMPARE(ZaehleLogbuchZeilen(pfad), std::optional<qsizetype>(0));
    writeAll(pfad, QByteArrayLiteral("a\r\n\r\nb"));
    QCOMPARE(ZaehleLogbuchZeilen(pfad), std::optional<qsizetype>(3));
}

// The list cuts the file into lines itself, without the line reader: every
// encoding, break and date must still give the rows that the reader's lines
// give, and a date in any shape the day the date reader finds.
void TestQsoListe::rowsAsTheLineReaderReadsThem_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The lines are not valid UTF-8. They hold a date padded with blanks, an impossible date, a
    // date with one-digit day and month, a year-first date and quoted fields. A lone "\r" followed
    // by "\r\n" gives an empty line.
    const QByteArray zeilen =
        QByteArrayLiteral("DL1ABC;01.05.2020;12:00;SSB;14,200;DL;59;J\xFCrgen;;;;\x80\x81\x9D\r\n"
                          "OH2XYZ; 29.02.2020 ;13:00;CW;7.010;OH\r"
                          "\r\n"
                          "G4ABC;31.02.2020;;FT8;3,573\n"
                          "G4ABD;1.5.2020;;FT8;28.074\n"
                          "\"G4ABE\";\"02.05.2020\";;\"SSB\";\"21,2\"\n"
                          "G4ABF;2020-05-03;;CW;1,8\r");
    QTest::newRow("Windows-1252") << zeilen;
    // Adds a last line with day 00 and no break after it.
    QTest::newRow("no break at the end") << zeilen + QByteArrayLiteral("DL2ABC;00.05.2020");
    QTest::newRow("empty") << QByteArray();
    // Only line breaks of mixed kinds. The row count must match the line reader's, however many
    // empty lines it sees.
    QTest::newRow("breaks only") << QByteArrayLiteral("\r\r\n\n\r");
    // The UTF-8 mark comes first, but the text ends in a cut-off multi-byte sequence, so the whole
    // file cannot decode cleanly as UTF-8.
    QTest::newRow("UTF-8 with a foreign byte")
        << QByteArrayLiteral("\xEF\xBB\xBFR\xD0\x96"
                             "1A;01.05.2020;;;;;;J\xFCrgen\xE2\x82\r\nDL1ABC;02.05.2020\n");
    QString utf16 = u"R\u04161A;01.05.2020;;CW;7,01\r\nDL1ABC;02.05.2020\r\n"_qs;
    QByteArray le("\xFF\xFE", 2);
    QByteArray be("\xFE\xFF", 2);
    // Each QChar here is a single UTF-16 unit, so splitting it into its low and high byte gives
    // both byte orders. Each buffer starts with its own byte order mark.
    for (const QChar c : utf16) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-16 LE") << le;
    QTest::newRow("UTF-16 BE") << be;
}

// The whole file read by lese must match, row by row, a QsoListe fed each TextFile line alone.
// That covers the texts, the band and the day.
void TestQsoListe::rowsAsTheLineReaderReadsThem() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("logbuch.csv"));
    writeAll(pfad, bytes);
    const auto gelesen = TextFile::read(pfad);
    QVERIFY(gelesen.has_value());
    QsoListe liste;
    QCOMPARE(liste.lese(pfad), QsoListe::Status::Gelesen);
    // The row count must equal the number of lines TextFile::read gives.
    QCOMPARE(liste.size(), gelesen->lines.size());
    for (qsizetype zeile = 0; zeile < liste.size(); ++zeile) {
        const QString& line = gelesen->lines.at(zeile);
        QsoListe einzeln;
        QVERIFY(einzeln.anhaengen(line));
        for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
            QCOMPARE(liste.text(zeile, spalte), einzeln.text(0, spalte));
        }
        QCOMPARE(liste.band(zeile), einzeln.band(0));
        // The expected day comes from the date reader on the line's raw date field, so an
        // impossible or odd date must give the same value in both.
        QCOMPARE(liste.tag(zeile),
                 ToDates::DateStringToDate(QsoZeilenFelder(line)[SpalteDatum], u"dd.mm.yyyy"));
    }
}

QTEST_GUILESS_MAIN(TestQsoListe)
#include "test_qsoliste.moc"
