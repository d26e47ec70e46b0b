// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardauswertung.h"
#include "awardregeln.h"
#include "dxcclabels.h"
#include "printawards.h"
#include "qsozeilenfelder.h"
#include "testsupport.h"
#include "textorder.h"
#include "tobaender.h"
#include "todates.h"
#include "tomodi.h"
#include "tostrings.h"
#include "unprivileged.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// Joins byte lines into one array with "\r\n" after each, the last one included, so files written
// from it end like the logbooks and result files these tests compare against; an empty list gives
// an empty array.
QByteArray crlf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// Turns byte literals into strings through Latin-1, one character per byte, so the ASCII logbook
// lines of the data rows arrive unchanged.
QStringList alsZeilen(const QList<QByteArray>& lines) {
    QStringList out;
    for (const QByteArray& line : lines) {
        out.append(QString::fromLatin1(line));
    }
    return out;
}

QStringList stayhomeRows(const QStringList& summary) {
    // The rows between "Stayhome-Calls:" and "Ausschreibungstext:", without empty lines and headings.
    QStringList rows;
    // True only while the walk is between "Stayhome-Calls:" and "Ausschreibungstext:", so the
    // title, own call and tender text never get into the rows.
    bool drin = false;
    for (const QString& line : summary) {
        if (line == u"Stayhome-Calls:") {
            drin = true;
        } else if (line == u"Ausschreibungstext:") {
            drin = false;
        } else if (drin && !line.isEmpty() && line != u"Stayhome-DXCCs:" && line != u"ohne gültiges DXCC:") {
            rows.append(line);
        }
    }
    return rows;
}

// The rows of the Stay @ Safe summary text.
QStringList staysafeRows(const QStringList& summary) {
    QStringList rows;
    // Rows begin two lines after the heading, past its blank line, and end at the first empty
    // line; with no counted QSO that line is already empty, so the list is empty, as
    // staysafeOhneTreffer expects.
    const qsizetype start = summary.indexOf(u"Ergebnis-Liste:"_qs);
    for (qsizetype i = start + 2; i < summary.size() && !summary.at(i).isEmpty(); ++i) {
        rows.append(summary.at(i));
    }
    return rows;
}

// ---- The evaluations as they read when done literally: sort every line,
// then walk the sorted lines. The real ones get the same result without
// sorting; these check that they do.

QStringList stayhomeWoertlich(QStringList lines, const QString& meinCall, const AwardSettings& links) {
    // The literal evaluation sorts first, so within each group the line listed is the first one in
    // sorted order; the real evaluation must pick the same line without sorting.
    sortTextStable(lines);
    // The two sets hold the distinct DXCC texts and calls; the two listings hold "text;line"
    // entries, so rows come out ordered by the text and then by the whole line.
    SortedTextList dxccSet;
    SortedTextList callSet;
    SortedTextList dxccListing;
    SortedTextList callListing;
    // Maps each listing entry back to the line it came from, since rows are built from that line's
    // columns.
    QHash<QString, QString> zeileZu;
    for (const QString& line : lines) {
        // Columns are counted from 1: 1 call, 2 date, 3 time, 4 mode, 5 frequency, 6 DXCC text, 14
        // confirmation flag.
        const QString d = ToStrings::FindeWertCSV(6, line, true);
        // Every DXCC text gets a listing entry, an empty or unknown one too; entities and the rest
        // are split only when rows are written.
        if (dxccSet.add(d)) {
            const QString eintrag = d + u';' + line;
            if (dxccListing.add(eintrag)) {
                zeileZu.insert(eintrag, line);
            }
        }
        const QString c = ToStrings::FindeWertCSV(1, line, true);
        // QString::contains is case-sensitive here, so "oh2stayhome" never reaches the call
        // listing.
        if (c.contains(u"STAYHOME") && callSet.add(c)) {
            const QString eintrag = c + u';' + line;
            if (callListing.add(eintrag)) {
                zeileZu.insert(eintrag, line);
            }
        }
    }
    // f reads a 1-based column; p pads or cuts a text to n characters, which fixes the column
    // widths of every row.
    auto f = [](const QString& line, int spalte) { return ToStrings::FindeWertCSV(spalte, line, true); };
    auto p = [](const QString& text, int n) { return ToStrings::PadCut(text, n, true); };
    QStringList out{{},
                    {},
                    u"Stay At Home - Award der SRAL (08.04. - 08.07.2020)"_qs,
                    u"Mein Call: "_qs + meinCall,
                    {},
                    {},
                    {},
                    {},
                    u"Stayhome-Calls:"_qs,
                    {}};
    // Call rows: number in 4 places, call in 14, date in 10, time as written, mode in 10; e.g. "
    // 1 OH2STAYHOME    20.04.2020 12:34 CW        ".
    int i = 0;
    for (const QString& e : callListing.items()) {
        const QString& l = zeileZu.value(e);
        // The time is neither padded nor cut, so "12:34:56" widens the row, as
        // stayhomeZeilenbreiten shows.
        out.append(ToStrings::Str(++i, 4) + u' ' + p(f(l, 1), 14) + u' ' + p(f(l, 2), 10) + u' ' + f(l, 3) +
                   u' ' + p(f(l, 4), 10));
    }
    out << QString() << QString() << u"Stayhome-DXCCs:"_qs << QString();
    // Entities first; the texts that name none under their own heading.
    QStringList ungueltig;
    i = 0;
    // i numbers the entity rows and j the others, each from 1, so both sections start at "   1".
    int j = 0;
    for (const QString& e : dxccListing.items()) {
        const QString& l = zeileZu.value(e);
        // DXCC rows put the DXCC text in 6 places and the call in 15, one more than in the call
        // rows.
        const QString row = p(f(l, 6), 6) + u' ' + p(f(l, 1), 15) + u' ' + p(f(l, 2), 10) + u' ' + f(l, 3) +
                            u' ' + p(f(l, 4), 10);
        // DxccLabels::istEntity alone decides the section, so an empty text, "DL1" or "OH-" land
        // under "ohne gültiges DXCC:".
        if (DxccLabels::istEntity(f(l, 6))) {
            out.append(ToStrings::Str(++i, 4) + u' ' + row);
        } else {
            ungueltig.append(ToStrings::Str(++j, 4) + u' ' + row);
        }
    }
    // That heading and its rows appear only when some listed line named no entity.
    if (!ungueltig.isEmpty()) {
        out << QString() << QString() << u"ohne gültiges DXCC:"_qs << QString() << ungueltig;
    }
    // The tender text ends the summary, with the two links and the manager address taken from the
    // given settings.
    out << QString() << QString() << QString() << u"Ausschreibungstext:"_qs
        << u"Mit diesem Diplom werden Kontakte zu 100 oder mehr verschiedenen"_qs
        << u"Ländern (DXCC) in diesem Zeitraum gewürdigt, zu denen mindestens"_qs
        << u"fünf (5)  *STAYHOME-Stationen gehören sollten."_qs
        << u"Link zur Originalausschreibung: "_qs + links.LinkAusschreibungStayhome
        << u"Deutsch: "_qs + links.LinkAusschreibungStayhomeDeutsch
        << u"eMail-Adresse vom Manager: "_qs + links.MailManagerStayhome;
    return out;
}

// Rows and ADIF records: for each row, the first line in sorted order that
// made it (special station, period, confirmation, mode key, band).
std::pair<QStringList, QStringList> staysafeWoertlich(QStringList lines, const ToBaender& baender,
                                                      const ToModi& modi) {
    auto f = [](const QString& line, int spalte) { return ToStrings::FindeWertCSV(spalte, line, true); };
    // A line's row is "call key band-code", or empty when StaysafeSchluesselWennGezaehlt gives a
    // null key, i.e. the QSO does not count; e.g.
    // "OH2STAYHOME;20.04.2020;12:00;CW;7,010;OH;;;;;;;;Y" gives "OH2STAYHOME a c".
    auto rowVon = [&](const QString& line) -> QString {
        const QChar key = AwardRegeln::StaysafeSchluesselWennGezaehlt(
            f(line, 1), ToDates::DateStringToDate(f(line, 2), u"dd.mm.yyyy"), f(line, 14), f(line, 4), modi);
        if (key.isNull()) {
            return {};
        }
        // A frequency with no band gives a blank code, so such a row ends in two blanks, as in
        // "K2H a  ".
        return f(line, 1) + u' ' + key + u' ' + baender.Freq2Code(ToStrings::Str2Double(f(line, 5)));
    };
    // Rows are built from the unsorted lines: the SortedTextList keeps each row once and in order,
    // whatever order the lines came in.
    SortedTextList rows;
    for (const QString& line : lines) {
        const QString row = rowVon(line);
        if (!row.isEmpty()) {
            rows.add(row);
        }
    }
    // Sorted only after the rows, so the search below meets lines in sorted order and finds for
    // each row its first line.
    sortTextStable(lines);
    // The ADIF list starts with the header end, so with no counted QSO it holds just "<EOH>", as
    // the file in staysafeOhneTreffer shows.
    QStringList adif{u"<EOH>"_qs};
    for (const QString& row : rows.items()) {
        // The first line whose own row equals this row is the QSO that counted; an unconfirmed or
        // out-of-period line sorting earlier gives an empty row and is passed over.
        for (const QString& line : lines) {
            if (rowVon(line) == row) {
                const QString band = ToBaender::Code2BandName(row.back(), true);
                adif.append(ToStrings::StrADIF(u"CALL", f(line, 1)) + u' ' +
                            ToStrings::StrADIF(u"QSO_DATE", ToDates::DMY2YMD(f(line, 2))) + u' ' +
                            ToStrings::StrADIF(u"TIME_ON", ToDates::H_M2HM(f(line, 3))) + u' ' +
                            // The manager's tools know USB only as a submode of SSB.
                            (f(line, 4) == u"USB" ? u"<MODE:3>SSB  <SUBMODE:3>USB "_qs
                                                  : ToStrings::StrADIF(u"MODE", f(line, 4))) +
                            u' ' + (band == u"???" ? QString() : ToStrings::StrADIF(u"BAND", band) + u' ') +
                            u"<EOR>"_qs);
                // One record per row: later lines of the same row are not written.
                break;
            }
        }
    }
    return {rows.items(), adif};
}

} // namespace

// Checks the Stay @ Home and Stay @ Safe evaluations, both fed line by line and run through
// AktualisiereStayhome on logbooks in temporary folders with their result files.
class TestAwardAuswertung : public QObject {
    Q_OBJECT

private:
    // Band and mode tables shared by every evaluation the slots run.
    ToBaender baender;
    ToModi modi;

    // Runs the whole evaluation with defaults for all other input; the folder goes in as given,
    // without a trailing slash.
    AwardErgebnis auswerten(const QString& dir, AwardWahl wahl, bool alle = false,
                            const QString& meinCall = u"DL1ABC"_qs) const {
        AwardEingabe eingabe;
        eingabe.datenverzeichnis = dir;
        eingabe.gewaehlt = wahl;
        eingabe.alle = alle;
        eingabe.meinCall = meinCall;
        return AktualisiereStayhome(eingabe, baender, modi);
    }

private Q_SLOTS:
    void stayhomeZaehlt_data();
    void stayhomeZaehlt();
    void stayhomeListeNachSortierterZeile();
    void stayhomeZeilenbreiten();
    void stayhomeZusammenfassungUndDatei();
    void stayhomeLeeresLogbuch();
    void ohneLogbuchNichts();
    void nurGewaehlterAwardSchreibt();
    void ohneFortschrittGleicheZusammenfassung();
    void staysafeZeilen_data();
    void staysafeZeilen();
    void staysafeStation_data();
    void staysafeStation();
    void staysafeZusammenfassungUndAdif();
    void staysafeAndereCallsVerdeckenNichts();
    void staysafeZeigtGezaehltesQso();
    void staysafeOhneTreffer();
    void wieWoertlichAusgewertet();
    void schreibfehlerWirdGemeldet();
    void gleicheErgebnisdateiBleibtStehen();
    void standBehaeltLetzteWerte();
    void einstellungen();
};

// Each row gives logbook lines and the expected number of entities and STAYHOME calls.
void TestAwardAuswertung::stayhomeZaehlt_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("dxcc");
    QTest::addColumn<int>("calls");
    QTest::newRow("DL DL OH") << alsZeilen({"DL1A;01.05.2020;10:00;CW;7,0;DL",
                                            "DL2B;01.05.2020;10:01;CW;7,0;DL",
                                            "OH1C;01.05.2020;10:02;CW;7,0;OH"})
                              << 2 << 0;
    // DXCC texts differing only in letter case make one entity.
    QTest::newRow("dl and DL are one") << alsZeilen({"DL1A;;;;;dl", "DL2B;;;;;DL"}) << 1 << 0;
    // Only texts of the label table are entities; deleted ones are too.
    QTest::newRow("empty and unknown DXCC texts count for nothing")
        << alsZeilen({"X1;;;;;", "X2", "X3;;;;;DL", "X4;;;;;DL1", "X5;;;;;369", "X6;;;;;DL "}) << 1 << 0;
    QTest::newRow("deleted entity and marked labels")
        << alsZeilen({"X1;;;;;VQ9A", "X2;;;;;ra-as", "X3;;;;;PJ2-"}) << 3 << 0;
    // "oh2stayhome" lacks upper-case STAYHOME; of the other three, "Oh2STAYHOME" and "OH2STAYHOME"
    // make one call, so the count is 2.
    QTest::newRow("stayhome case-sensitive") << alsZeilen({"oh2stayhome;;;;;OH", "OH2STAYHOME;;;;;OH",
                                                           "OH2STAYHOME/P;;;;;OH", "Oh2STAYHOME;;;;;OH"})
                                             << 1 << 2;
    // An empty logbook and one empty line both give zero of each.
    QTest::newRow("empty logbook") << QStringList() << 0 << 0;
    QTest::newRow("one empty line") << QStringList{QString()} << 0 << 0;
}

// The label carries the goals 100 DXCC and 5 calls after the counts; e.g. 2 entities and 0 calls
// give "2/100 DXCC, 0/5 Calls".
void TestAwardAuswertung::stayhomeZaehlt() {
    QFETCH(QStringList, lines);
    QFETCH(int, dxcc);
    QFETCH(int, calls);
    StayhomeAuswertung a;
    for (const QString& line : lines) {
        a.zeile(line);
    }
    QCOMPARE(a.zahlen().anzdxcc_h, dxcc);
    QCOMPARE(a.zahlen().anzcall_h, calls);
    QCOMPARE(a.zusammenfassungsLabel(),
             u"Award-Zusammenfassung: %1/100 DXCC, %2/5 Calls"_qs.arg(dxcc).arg(calls));
}

void TestAwardAuswertung::stayhomeListeNachSortierterZeile() {
    StayhomeAuswertung a;
    const QStringList lines = alsZeilen({
        "OH2B;05.05.2020;10:00;SSB;14,2;OH",
        "DL2XX;05.05.2020;10:00;CW;7,0;DL",    // first in the file, but sorts after DL1ABC
        "DL1ABC;06.05.2020;11:00;SSB;14,2;dl", // first by call: listed, with its spelling of the DXCC
        "dl1abc;06.05.2020;11:00;SSB;14,2;DL", // equal to the line before ignoring case: the earlier wins
        "OH2STAYHOME;20.04.2020;12:00;SSB;14,2;OH",
        "OH2STAYHOME;19.04.2020;12:00;CW;7,0;OH", // later in the file, first by the date as written
        "OH2STAYHOME/P;21.04.2020;12:00;CW;7,0;OH",
        "OH9STAYHOME;;;;;",
    });
    for (const QString& line : lines) {
        a.zeile(line);
    }
    // The listings are sorted by their entries "text;line": "OH2STAYHOME/P;"
    // comes before "OH2STAYHOME;", and the empty DXCC text first of all.
    QCOMPARE(stayhomeRows(a.zusammenfassung(u"DL1ABC"_qs, AwardSettings::standard())),
             QStringList({
                 u"   1 OH2STAYHOME/P  21.04.2020 12:00 CW        "_qs,
                 u"   2 OH2STAYHOME    19.04.2020 12:00 CW        "_qs,
                 u"   3 OH9STAYHOME                          "_qs,
                 u"   1 dl     DL1ABC          06.05.2020 11:00 SSB       "_qs,
                 u"   2 OH     OH2B            05.05.2020 10:00 SSB       "_qs,
                 u"   1        OH9STAYHOME                           "_qs, // no entity: listed apart
             }));
}

void TestAwardAuswertung::stayhomeZeilenbreiten() {
    StayhomeAuswertung a;
    // The time "12:34:56" keeps all eight characters in both rows, since the time column is never
    // cut.
    a.zeile(u"ZZ9STAYHOMEPORTABLE1;20.04.2020;12:34:56;OLIVIA-8-250;14,2;LONGDXCC"_qs);
    const QStringList rows = stayhomeRows(a.zusammenfassung({}, AwardSettings::standard()));
    QCOMPARE(rows,
             QStringList({
                 u"   1 ZZ9STAYHOMEPOR 20.04.2020 12:34:56 OLIVIA-8-2"_qs, // call cut to 14, mode to 10
                 u"   1 LONGDX ZZ9STAYHOMEPORT 20.04.2020 12:34:56 OLIVIA-8-2"_qs, // DXCC 6, call 15
             }));
}

// Runs the full evaluation on a three-line logbook and checks the summary, the counts and the
// bytes of stayhomeaward.txt.
void TestAwardAuswertung::stayhomeZusammenfassungUndDatei() {
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs),
                   crlf({"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;;;;;;DL1ABC;Y",
                         "DL7XYZ;21.04.2020;08:15;SSB;3,700;DL;59;Hans;;;;;DL1ABC;Y",
                         "K1A;22.04.2020;19:00;FT8;14,074;;-01;;;;;;DL1ABC;Y"}));
    const AwardErgebnis e = auswerten(dir.path(), AwardWahl::Stayhome);
    QCOMPARE(e.status, AwardErgebnis::Status::Ausgewertet);
    // K1A has no DXCC text: listed apart, not counted.
    QCOMPARE(e.stayhome, (StayhomeZahlen{2, 1}));
    QVERIFY(!e.staysafeErgebnis.has_value());
    QVERIFY(e.zusammenfassung.has_value());
    QCOMPARE(e.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 2/100 DXCC, 1/5 Calls"_qs);
    // The export label names the text file for Stay @ Home; Stay @ Safe names the ADI file
    // instead.
    QCOMPARE(e.zusammenfassung->lTextdateiExport, u"Text-Datei versenden"_qs);
    const AwardSettings s = AwardSettings::standard();
    const QStringList erwartet{
        QString(),
        QString(),
        u"Stay At Home - Award der SRAL (08.04. - 08.07.2020)"_qs,
        u"Mein Call: DL1ABC"_qs,
        QString(),
        QString(),
        QString(),
        QString(),
        u"Stayhome-Calls:"_qs,
        QString(),
        u"   1 OH2STAYHOME    20.04.2020 12:34 CW        "_qs,
        QString(),
        QString(),
        u"Stayhome-DXCCs:"_qs,
        QString(),
        u"   1 DL     DL7XYZ          21.04.2020 08:15 SSB       "_qs,
        u"   2 OH     OH2STAYHOME     20.04.2020 12:34 CW        "_qs,
        QString(),
        QString(),
        u"ohne g\u00fcltiges DXCC:"_qs,
        QString(),
        u"   1        K1A             22.04.2020 19:00 FT8       "_qs,
        QString(),
        QString(),
        QString(),
        u"Ausschreibungstext:"_qs,
        u"Mit diesem Diplom werden Kontakte zu 100 oder mehr verschiedenen"_qs,
        u"L\u00e4ndern (DXCC) in diesem Zeitraum gew\u00fcrdigt, zu denen mindestens"_qs,
        u"f\u00fcnf (5)  *STAYHOME-Stationen geh\u00f6ren sollten."_qs,
        u"Link zur Originalausschreibung: "_qs + s.LinkAusschreibungStayhome,
        u"Deutsch: "_qs + s.LinkAusschreibungStayhomeDeutsch,
        u"eMail-Adresse vom Manager: "_qs + s.MailManagerStayhome,
    };
    QCOMPARE(e.zusammenfassung->memostayhome, erwartet);
    QCOMPARE(e.dateien.size(), qsizetype(1));
    QVERIFY(e.alleDateienGeschrieben());
    // The file holds each summary line in Latin-1 with CRLF, the two leading empty lines included;
    // for ä, ü and ö Latin-1 and Windows-1252 give the same bytes.
    QByteArray bytes;
    for (const QString& line : erwartet) {
        bytes += line.toLatin1() + "\r\n";
    }
    QCOMPARE(test::readAll(dir.filePath(u"stayhomeaward.txt"_qs)), bytes);
    QVERIFY(bytes.contains("L\xE4ndern")); // Windows-1252, no mark
    // Only the chosen award's result file is written.
    QVERIFY(!QFile::exists(dir.filePath(u"staysafeaward.txt"_qs)));
}

// An empty logbook and an empty own call still give a summary and a written file.
void TestAwardAuswertung::stayhomeLeeresLogbuch() {
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs), QByteArray());
    const AwardErgebnis e = auswerten(dir.path(), AwardWahl::Stayhome, false, QString());
    QCOMPARE(e.stayhome, (StayhomeZahlen{0, 0}));
    const QStringList& z = e.zusammenfassung->memostayhome;
    QCOMPARE(z.at(3), u"Mein Call: "_qs);
    // The calls heading is followed by its blank line and then directly by the blanks and the DXCC
    // heading: no rows in either section.
    QCOMPARE(z.mid(8, 6), (QStringList{u"Stayhome-Calls:"_qs, {}, {}, {}, u"Stayhome-DXCCs:"_qs, {}}));
    QVERIFY(QFile::exists(dir.filePath(u"stayhomeaward.txt"_qs)));
}

void TestAwardAuswertung::ohneLogbuchNichts() {
    QTemporaryDir dir;
    for (const AwardWahl wahl : {AwardWahl::Stayhome, AwardWahl::Staysafe}) {
        // Even with both awards asked for, a folder without logbook gives status KeinLogbuch and
        // no counts, rows, summary or files.
        const AwardErgebnis e = auswerten(dir.path(), wahl, true);
        QCOMPARE(e.status, AwardErgebnis::Status::KeinLogbuch);
        QVERIFY(!e.stayhome && !e.staysafeErgebnis && !e.zusammenfassung && e.dateien.isEmpty());
    }
    // No file at all is created in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestAwardAuswertung::nurGewaehlterAwardSchreibt() {
    QTemporaryDir dir;
    // The logbook is named "Logbuch.csv" here, and the evaluation still reads it, as the Stay @
    // Safe row below shows.
    test::writeAll(dir.filePath(u"Logbuch.csv"_qs),
                   crlf({"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;;;;;;;Y"}));
    test::writeAll(dir.filePath(u"stayhomeaward.txt"_qs), "alt\r\n");

    // Choosing Stay @ Safe leaves the old stayhomeaward.txt byte for byte as it was.
    AwardErgebnis e = auswerten(dir.path(), AwardWahl::Staysafe);
    QVERIFY(!e.stayhome.has_value());
    QCOMPARE(e.staysafeErgebnis, QStringList{u"OH2STAYHOME a c"_qs});
    QCOMPARE(e.zusammenfassung->lTextdateiExport, u"ADI-Datei versenden"_qs);
    QCOMPARE(test::readAll(dir.filePath(u"stayhomeaward.txt"_qs)), QByteArray("alt\r\n"));
    QVERIFY(QFile::exists(dir.filePath(u"staysafeaward.txt"_qs)));

    // `alle`: both evaluations run, the files are still those of the choice.
    QFile::remove(dir.filePath(u"staysafeaward.txt"_qs));
    QFile::remove(dir.filePath(u"staysafeaward.adi"_qs));
    // With alle both results are filled, yet only the one file of the chosen award is written and
    // listed.
    e = auswerten(dir.path(), AwardWahl::Stayhome, true);
    QCOMPARE(e.stayhome, (StayhomeZahlen{1, 1}));
    QCOMPARE(e.staysafeErgebnis, QStringList{u"OH2STAYHOME a c"_qs});
    QCOMPARE(e.dateien.size(), qsizetype(1));
    QVERIFY(!QFile::exists(dir.filePath(u"staysafeaward.txt"_qs)));
    QVERIFY(test::readAll(dir.filePath(u"stayhomeaward.txt"_qs)).contains("OH2STAYHOME"));
}

// Each row gives lines and the expected rows "call key band-code"; from the data, key a is CW, b
// SSB and # the digital modes, and band codes c, e and i go with 7, 14 and 28 MHz.
void TestAwardAuswertung::staysafeZeilen_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    // Two CW QSOs on 7,010 and 7.020 share band and key, so they make one row; the comma and the
    // point both read as a decimal mark.
    QTest::newRow("two bands, two classes")
        << alsZeilen({"OH2STAYHOME;20.04.2020;12:00;CW;7,010;OH;;;;;;;;Y",
                      "OH2STAYHOME;21.04.2020;12:00;CW;7.020;OH;;;;;;;;Y",
                      "OH2STAYHOME;22.04.2020;12:00;SSB;14,200;OH;;;;;;;;Y"})
        << QStringList{u"OH2STAYHOME a c"_qs, u"OH2STAYHOME b e"_qs};
    // FT8, RTTY and lower-case "ft8" share the key #, and 14,074 and 14,080 the band e, so three
    // lines give one row.
    QTest::newRow("FT8 and RTTY one row")
        << alsZeilen({"OH2STAYHOME;20.04.2020;12:00;FT8;14,074;OH;;;;;;;;Y",
                      "OH2STAYHOME;20.04.2020;12:05;RTTY;14,080;OH;;;;;;;;Y",
                      "OH2STAYHOME;20.04.2020;12:05;ft8;14,080;OH;;;;;;;;Y"})
        << QStringList{u"OH2STAYHOME # e"_qs};
    // "A1A" counts as CW; " USB " with blanks and "2xSSB" as SSB; 3,700 gives band b.
    QTest::newRow("mode names of a and b") << alsZeilen({"K2H;20.04.2020;12:00;A1A;7,010;;;;;;;;;Y",
                                                         "K2H;20.04.2020;12:00; USB ;7,150;;;;;;;;;Y",
                                                         "K2H;20.04.2020;12:00;2xSSB;3,700;;;;;;;;;Y"})
                                           << QStringList{u"K2H a c"_qs, u"K2H b b"_qs, u"K2H b c"_qs};
    // AM, FM, PSK31 and an empty mode give no row.
    QTest::newRow("other modes do not count")
        << alsZeilen({"K2H;20.04.2020;12:00;AM;7,010;;;;;;;;;Y", "K2H;20.04.2020;12:00;FM;145,5;;;;;;;;;Y",
                      "K2H;20.04.2020;12:00;PSK31;14,070;;;;;;;;;Y",
                      "K2H;20.04.2020;12:00;;14,070;;;;;;;;;Y"})
        << QStringList();
    // Only 19.04. and 19.07.2020 count: the days just outside, a date without leading zeros and an
    // empty date give no row.
    QTest::newRow("period edges")
        << alsZeilen({"K2H;18.04.2020;12:00;CW;7,0;;;;;;;;;Y", "K2H;19.04.2020;12:00;CW;14,0;;;;;;;;;Y",
                      "K2H;19.07.2020;12:00;CW;21,0;;;;;;;;;Y", "K2H;20.07.2020;12:00;CW;28,0;;;;;;;;;Y",
                      "K2H;1.5.2020;12:00;CW;3,5;;;;;;;;;Y", "K2H;;12:00;CW;3,5;;;;;;;;;Y"})
        << QStringList{u"K2H a e"_qs, u"K2H a g"_qs};
    // Here E, J and L count as confirmed (Y in the other rows); N, an empty flag, lower-case y,
    // YES and a line without the column do not.
    QTest::newRow("confirmation marks")
        << alsZeilen({"K2H;20.04.2020;12:00;CW;1,81;;;;;;;;;E", "K2H;20.04.2020;12:00;CW;3,5;;;;;;;;;J",
                      "K2H;20.04.2020;12:00;CW;7,0;;;;;;;;;L", "K2H;20.04.2020;12:00;CW;14,0;;;;;;;;;N;",
                      "K2H;20.04.2020;12:00;CW;21,0;;;;;;;;;", "K2H;20.04.2020;12:00;CW;28,0;;;;;;;;;y",
                      "K2H;20.04.2020;12:00;CW;50,0;;;;;;;;;YES", "K2H;20.04.2020;12:00;CW;70,0"})
        << QStringList{u"K2H a a"_qs, u"K2H a b"_qs, u"K2H a c"_qs};
    // 100 MHz, an empty frequency and "7,0 MHz" all give the blank band code, so the three lines
    // make one row.
    QTest::newRow("no band") << alsZeilen({"K2H;20.04.2020;12:00;CW;100;;;;;;;;;Y",
                                           "K2H;20.04.2020;12:00;CW;;;;;;;;;;Y",
                                           "K2H;20.04.2020;12:00;CW;7,0 MHz;;;;;;;;;Y"})
                             << QStringList{u"K2H a  "_qs};
    // A suffix or lower case makes a different, unlisted call; blanks around " A60SH/10 " are
    // dropped, and the row shows the call without them.
    QTest::newRow("suffix and case are other stations")
        << alsZeilen({"OH2STAYHOME/P;20.04.2020;12:00;CW;7,0;;;;;;;;;Y",
                      "oh2stayhome;20.04.2020;12:00;CW;7,0;;;;;;;;;Y",
                      " A60SH/10 ;20.04.2020;12:00;CW;7,0;;;;;;;;;Y"})
        << QStringList{u"A60SH/10 a c"_qs};
}

// Besides the rows: the label says "QSO" for exactly one row and "QSOs" otherwise, the summary has
// one row per result row, and the ADIF list one record per row after "<EOH>".
void TestAwardAuswertung::staysafeZeilen() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    StaysafeAuswertung a(baender, modi);
    for (const QString& line : lines) {
        a.zeile(line);
    }
    QCOMPARE(a.ergebnis(), rows);
    QCOMPARE(a.zusammenfassungsLabel(),
             u"Award-Zusammenfassung: %1 %2"_qs.arg(rows.size()).arg(rows.size() == 1 ? u"QSO" : u"QSOs"));
    QCOMPARE(staysafeRows(a.zusammenfassung({}, AwardSettings::standard())).size(), rows.size());
    QCOMPARE(a.adif().size(), rows.size() + 1);
}

// Only exact list entries are stations: a suffix, lower case, a trailing blank or an empty call is
// not.
void TestAwardAuswertung::staysafeStation_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("station");
    QTest::newRow("first") << u"3G2HOME"_qs << true;
    QTest::newRow("last") << u"ZW8THANKS"_qs << true;
    QTest::newRow("slash ten") << u"A60SH/10"_qs << true;
    QTest::newRow("slash one") << u"A60SH/1"_qs << true;
    QTest::newRow("A60SH alone") << u"A60SH"_qs << false;
    QTest::newRow("suffix") << u"OH2STAYHOME/P"_qs << false;
    QTest::newRow("lower case") << u"oh2stayhome"_qs << false;
    QTest::newRow("blank") << u"OH2STAYHOME "_qs << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("between entries") << u"OH2STAYHOMF"_qs << false;
}

void TestAwardAuswertung::staysafeStation() {
    QFETCH(QString, call);
    QFETCH(bool, station);
    QCOMPARE(AwardRegeln::IstStaysafeStation(call), station);
    // The station list holds 153 calls.
    QCOMPARE(AwardRegeln::staysafeStationen().size(), qsizetype(153));
}

// Full Stay @ Safe evaluation: summary text, text file and ADI file from a five-line logbook.
void TestAwardAuswertung::staysafeZusammenfassungUndAdif() {
    QTemporaryDir dir;
    test::writeAll(
        dir.filePath(u"logbuch.csv"_qs),
        crlf({"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;;;;;;DL1ABC;Y",
              "OH2STAYHOME;22.04.2020;09:00;SSB;14.200;OH;;;;;;;;E;",
              "A60SH/10;01.05.2020;07:07;FT8;28,074;A6;;;;;;;;L;", "K2H;01.05.2020;07:07;CW;100,0;;;;;;;;;Y",
              "DL1XYZ;01.05.2020;07:07;CW;7,0;DL;;;;;;;;Y"}));
    const AwardErgebnis e = auswerten(dir.path(), AwardWahl::Staysafe, false, u"DL1ABC"_qs);
    // DL1XYZ is no station and gives no row; K2H on 100 MHz keeps its row with a blank band code;
    // the E-flagged line with a trailing column counts.
    QCOMPARE(e.staysafeErgebnis,
             (QStringList{u"A60SH/10 # i"_qs, u"K2H a  "_qs, u"OH2STAYHOME a c"_qs, u"OH2STAYHOME b e"_qs}));
    QCOMPARE(e.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 4 QSOs"_qs);
    const AwardSettings s = AwardSettings::standard();
    const QStringList text{
        QString(),
        QString(),
        u"Stay@Safe - Award (19.04. - 19.07.2020) (European DX Contest Club)"_qs,
        u"Eigenes Call: DL1ABC"_qs,
        QString(),
        QString(),
        QString(),
        u"Ergebnis-Liste:"_qs,
        QString(),
        u"   1 A60SH/10        01.05.2020 07:07 FT8   10m       "_qs,
        u"   2 K2H             01.05.2020 07:07 CW    ???       "_qs,
        u"   3 OH2STAYHOME     20.04.2020 12:34 CW    40m       "_qs,
        u"   4 OH2STAYHOME     22.04.2020 09:00 SSB   20m       "_qs,
        QString(),
        u">>> DIE ADI-DATEI F\u00dcR DEN VERSAND LIEGT IM DATENORDNER DER APP <<<"_qs,
        QString(),
        QString(),
        u"Ausschreibungstexte:"_qs,
        u"Englisch (Original): "_qs + s.LinkAusschreibungStaysafe,
        u"Deutsch: "_qs + s.LinkAusschreibungStaysafeDeutsch,
        QString(),
        QString(),
    };
    QCOMPARE(e.zusammenfassung->memostayhome, text);
    QByteArray textBytes;
    for (const QString& line : text) {
        textBytes += line.toLatin1() + "\r\n";
    }
    QCOMPARE(test::readAll(dir.filePath(u"staysafeaward.txt"_qs)), textBytes);
    QCOMPARE(
        test::readAll(dir.filePath(u"staysafeaward.adi"_qs)),
        crlf({"<EOH>",
              "<CALL:8>A60SH/10  <QSO_DATE:8>20200501  <TIME_ON:4>0707  <MODE:3>FT8  <BAND:3>10m  <EOR>",
              "<CALL:3>K2H  <QSO_DATE:8>20200501  <TIME_ON:4>0707  <MODE:2>CW  <EOR>",
              "<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  <TIME_ON:4>1234  <MODE:2>CW  <BAND:3>40m  <EOR>",
              "<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200422  <TIME_ON:4>0900  <MODE:3>SSB  <BAND:3>20m  "
              "<EOR>"}));
    // Two files, text first and ADI second.
    QCOMPARE(e.dateien.size(), qsizetype(2));
    QVERIFY(e.alleDateienGeschrieben());
    QVERIFY(!QFile::exists(dir.filePath(u"stayhomeaward.txt"_qs)));
}

void TestAwardAuswertung::staysafeAndereCallsVerdeckenNichts() {
    // "OH2STAYHOME/P;..." sorts before "OH2STAYHOME;..." (and "A60SH/10" before
    // "A60SH/1;"): the rows of the special stations must still find their QSOs
    // and reach the file that is sent in.
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs),
                   crlf({"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;;;;;;;;Y",
                         "OH2STAYHOME/P;20.04.2020;12:30;CW;7,010;OH;;;;;;;;Y",
                         "OH2STAYHOME-1;20.04.2020;12:30;CW;7,010;OH;;;;;;;;Y",
                         "A60SH/1;21.04.2020;10:00;SSB;14,2;A6;;;;;;;;Y",
                         "A60SH/10;21.04.2020;10:01;SSB;14,2;A6;;;;;;;;Y",
                         "A60SH/1 ;21.04.2020;10:02;CW;14,0;A6;;;;;;;;Y"}));
    const AwardErgebnis e = auswerten(dir.path(), AwardWahl::Staysafe);
    // "A60SH/1 " with a trailing blank counts as A60SH/1 on CW; OH2STAYHOME/P and OH2STAYHOME-1
    // give no row.
    QCOMPARE(e.staysafeErgebnis,
             (QStringList{u"A60SH/1 a e"_qs, u"A60SH/1 b e"_qs, u"A60SH/10 b e"_qs, u"OH2STAYHOME a c"_qs}));
    const QStringList rows = staysafeRows(e.zusammenfassung->memostayhome);
    QCOMPARE(rows.size(), qsizetype(4));
    // The fourth row shows the 12:34 QSO of OH2STAYHOME itself, not the /P line at 12:30 that
    // sorts before it.
    QVERIFY(rows.at(3).startsWith(u"   4 OH2STAYHOME     20.04.2020 12:34 CW"));
    const QByteArray adi = test::readAll(dir.filePath(u"staysafeaward.adi"_qs));
    QCOMPARE(adi.count("<EOR>"), qsizetype(4));
    QVERIFY(adi.contains("<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  <TIME_ON:4>1234"));
}

void TestAwardAuswertung::staysafeZeigtGezaehltesQso() {
    // The first line by the sorted order is unconfirmed (and one is outside
    // the period); the row and the ADIF record show the QSO that counted.
    StaysafeAuswertung a(baender, modi);
    for (const char* line : {"OH2STAYHOME;25.04.2020;10:00;CW;7,010;OH;;;;;;;;Y",
                             "OH2STAYHOME;01.04.2020;10:00;CW;7,010;OH;;;;;;;;Y",
                             "OH2STAYHOME;20.04.2020;10:00;CW;7,010;OH;;;;;;;;N;",
                             "OH2STAYHOME;22.04.2020;10:00;CW;7,010;OH;;;;;;;;Y"}) {
        a.zeile(QString::fromLatin1(line));
    }
    // 01.04. is outside the period and 20.04. unconfirmed, so the record is the 22.04. QSO, which
    // sorts before the 25.04. one.
    QCOMPARE(
        a.adif(),
        (QStringList{u"<EOH>"_qs, u"<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200422  <TIME_ON:4>1000  <MODE:2>CW  "
                                  u"<BAND:3>40m  <EOR>"_qs}));
}

// A logbook with no station gives "0 QSOs", no rows and an ADI file that holds only the header.
void TestAwardAuswertung::staysafeOhneTreffer() {
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs), crlf({"DL1XYZ;01.05.2020;07:07;CW;7,0;DL;;;;;;;;Y"}));
    const AwardErgebnis e = auswerten(dir.path(), AwardWahl::Staysafe);
    QCOMPARE(e.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 0 QSOs"_qs);
    QVERIFY(staysafeRows(e.zusammenfassung->memostayhome).isEmpty());
    QCOMPARE(test::readAll(dir.filePath(u"staysafeaward.adi"_qs)), QByteArray("<EOH>\r\n"));
}

void TestAwardAuswertung::ohneFortschrittGleicheZusammenfassung() {
    // A caller that shows only the summary gets the same summary, counts and
    // files, without the progress lists.
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs),
                   crlf({"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;;;;;;DL1ABC;Y",
                         "DL7XYZ;21.04.2020;08:15;SSB;3,700;DL;59;Hans;;;;;DL1ABC;Y",
                         "OH2STAYHOME;22.04.2020;19:00;FT8;14,074;OH;-01;;;;;;DL1ABC;Y"}));
    for (const AwardWahl wahl : {AwardWahl::Stayhome, AwardWahl::Staysafe}) {
        AwardEingabe eingabe;
        // dateien.first() is the text file for either award, so the text files of both runs are
        // compared byte for byte.
        eingabe.datenverzeichnis = dir.path();
        eingabe.gewaehlt = wahl;
        const AwardErgebnis voll = AktualisiereStayhome(eingabe, baender, modi);
        QVERIFY(voll.stayhomeFortschritt.has_value() || voll.staysafeFortschritt.has_value());
        const QByteArray dateiVoll = test::readAll(voll.dateien.first().pfad);

        // Only the progress lists are dropped; everything compared below must be as in the full
        // run.
        eingabe.mitFortschritt = false;
        const AwardErgebnis knapp = AktualisiereStayhome(eingabe, baender, modi);
        QVERIFY(!knapp.stayhomeFortschritt.has_value());
        QVERIFY(!knapp.staysafeFortschritt.has_value());
        QCOMPARE(knapp.zusammenfassung->memostayhome, voll.zusammenfassung->memostayhome);
        QCOMPARE(knapp.zusammenfassung->lZFStayhome, voll.zusammenfassung->lZFStayhome);
        QCOMPARE(knapp.stayhome, voll.stayhome);
        QCOMPARE(knapp.staysafeErgebnis, voll.staysafeErgebnis);
        QCOMPARE(knapp.dateien.size(), voll.dateien.size());
        QVERIFY(knapp.alleDateienGeschrieben());
        QCOMPARE(test::readAll(knapp.dateien.first().pfad), dateiVoll);
    }
}

void TestAwardAuswertung::wieWoertlichAusgewertet() {
    // Random logbooks with calls and DXCC texts in several spellings, equal
    // lines, special stations with suffixes, and every kind of QSO: the
    // evaluation without sorting gives exactly what sorting and walking gives.
    const QStringList calls{u"OH2STAYHOME"_qs, u"oh2stayhome"_qs, u"OH2STAYHOME/P"_qs, u"A60SH/1"_qs,
                            u"A60SH/10"_qs,    u"K2H"_qs,         u"DL1ABC"_qs,        u"dl1abc"_qs,
                            u"OH2STAYHOM"_qs,  u"XSTAYHOMEX"_qs,  u"xSTAYHOMEx"_qs,    QString()};
    // DXCC texts with entities, an empty one, "DL1" and "OH-" feed both sections of the Stay @
    // Home summary.
    const QStringList dxccs{u"DL"_qs, u"dl"_qs, u"OH"_qs, u""_qs, u"A6"_qs, u"DL1"_qs, u"OH-"_qs, u"K"_qs};
    const QStringList modes{u"CW"_qs, u"SSB"_qs, u"FT8"_qs, u"RTTY"_qs, u"AM"_qs, u"USB"_qs, u"ft8"_qs};
    const QStringList freqs{u"7,010"_qs, u"14.200"_qs, u"3,5"_qs, u"100"_qs, u""_qs, u"28,074"_qs};
    const QStringList dates{u"18.04.2020"_qs, u"19.04.2020"_qs, u"01.05.2020"_qs,
                            u"19.07.2020"_qs, u"20.07.2020"_qs, u"1.5.2020"_qs};
    const QStringList qsls{u"Y"_qs, u"N"_qs, u"E"_qs, u""_qs, u"L"_qs};
    // Four seeds, 600 lines each; about one line in ten repeats an earlier line exactly, so equal
    // lines compete for first place.
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
        QRandomGenerator rng(seed);
        auto pick = [&](const QStringList& l) { return l.at(rng.bounded(static_cast<int>(l.size()))); };
        QStringList lines;
        for (int i = 0; i < 600; ++i) {
            if (!lines.isEmpty() && rng.bounded(10) == 0) {
                lines.append(lines.at(rng.bounded(static_cast<int>(lines.size()))));
                continue;
            }
            // Eight semicolons after the DXCC text leave columns 7 to 13 empty and put the
            // confirmation flag in column 14.
            lines.append(pick(calls) + u';' + pick(dates) + u';' +
                         u"%1:%2"_qs.arg(rng.bounded(24), 2, 10, QChar(u'0'))
                             .arg(rng.bounded(60), 2, 10, QChar(u'0')) +
                         u';' + pick(modes) + u';' + pick(freqs) + u';' + pick(dxccs) + u";;;;;;;;" +
                         pick(qsls));
        }
        StayhomeAuswertung home;
        StaysafeAuswertung safe(baender, modi);
        for (const QString& line : lines) {
            home.zeile(line);
            safe.zeile(line);
        }
        const AwardSettings s = AwardSettings::standard();
        // The whole summary text must match, rows, numbering and sections included.
        QCOMPARE(home.zusammenfassung(u"DL1ABC"_qs, s), stayhomeWoertlich(lines, u"DL1ABC"_qs, s));
        const auto [rows, adif] = staysafeWoertlich(lines, baender, modi);
        QCOMPARE(safe.ergebnis(), rows);
        QCOMPARE(safe.adif(), adif);

        // Some lines fed as added, at random: the counts before them are
        // those of the other lines alone, whichever came first in a group.
        StayhomeAuswertung gemischtHome;
        StaysafeAuswertung gemischtSafe(baender, modi);
        StayhomeAuswertung altHome;
        StaysafeAuswertung altSafe(baender, modi);
        for (const QString& line : lines) {
            const bool neu = rng.bounded(3) == 0;
            // The fields are parsed once and given to both evaluations; neu marks the line as
            // added since the kept state.
            const QsoZeilenFelder felder(line);
            gemischtHome.zeile(line, felder, neu);
            gemischtSafe.zeile(line, felder, neu);
            if (!neu) {
                altHome.zeile(line);
                altSafe.zeile(line);
            }
        }
        // The totals must not depend on which lines are marked added, and the counts before must
        // equal those of the unmarked lines alone.
        QCOMPARE(gemischtHome.zahlen(), home.zahlen());
        QCOMPARE(gemischtHome.zahlenVorher(), altHome.zahlen());
        QCOMPARE(gemischtSafe.ergebnis(), rows);
        QCOMPARE(gemischtSafe.anzahlVorher(), altSafe.ergebnis().size());
    }
}

// One result file that cannot be written is reported for that file only; the evaluation itself
// still succeeds.
void TestAwardAuswertung::schreibfehlerWirdGemeldet() {
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs),
                   crlf({"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;;;;;;;;Y"}));
    // A result file name taken by a folder cannot be replaced.
    QVERIFY(QDir(dir.path()).mkdir(u"staysafeaward.adi"_qs));
    AwardErgebnis e = auswerten(dir.path(), AwardWahl::Staysafe);
    QCOMPARE(e.status, AwardErgebnis::Status::Ausgewertet);
    QVERIFY(!e.alleDateienGeschrieben());
    QCOMPARE(e.dateien.size(), qsizetype(2));
    // The text file is written although the ADI file fails; each file carries its own flag and
    // error text.
    QVERIFY(e.dateien.at(0).geschrieben);
    QCOMPARE(e.dateien.at(1).name, u"staysafeaward.adi"_qs);
    QVERIFY(!e.dateien.at(1).geschrieben);
    QVERIFY(!e.dateien.at(1).fehler.isEmpty());

    test::writeAll(dir.filePath(u"stayhomeaward.txt"_qs), "alt\r\n");
    // Each evaluation is followed at once by restoring the permissions, before any check, so a
    // failing QVERIFY leaves the folder writable and removable.
    test::runUnprivileged(dir.path(), [&] {
        // A folder that takes no new file: the old result file stays whole.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        AwardErgebnis ohneSchreibrecht = auswerten(dir.path(), AwardWahl::Stayhome);
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        QVERIFY(!ohneSchreibrecht.alleDateienGeschrieben());
        // The counts are returned although the result file could not be replaced.
        QCOMPARE(ohneSchreibrecht.stayhome, (StayhomeZahlen{1, 1}));
        QCOMPARE(test::readAll(dir.filePath(u"stayhomeaward.txt"_qs)), QByteArray("alt\r\n"));

        // A logbook that cannot be read changes nothing.
        QVERIFY(QFile::setPermissions(dir.filePath(u"logbuch.csv"_qs), QFileDevice::WriteOwner));
        const AwardErgebnis unlesbar = auswerten(dir.path(), AwardWahl::Stayhome);
        QVERIFY(QFile::setPermissions(dir.filePath(u"logbuch.csv"_qs),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(unlesbar.status, AwardErgebnis::Status::LesenFehlgeschlagen);
        QVERIFY(!unlesbar.stayhome && unlesbar.dateien.isEmpty());
    });
}

// A result file that already holds the new content is not written again, which its modification
// time shows.
void TestAwardAuswertung::gleicheErgebnisdateiBleibtStehen() {
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs),
                   crlf({"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;;;;;;;;Y"}));
    QVERIFY(auswerten(dir.path(), AwardWahl::Staysafe).alleDateienGeschrieben());
    const QDateTime alt = QDateTime::currentDateTimeUtc().addDays(-3);
    for (const QString& name : {u"staysafeaward.txt"_qs, u"staysafeaward.adi"_qs}) {
        QFile datei(dir.filePath(name));
        // Opened read-write so that setFileTime can move the modification time three days back.
        QVERIFY(datei.open(QIODevice::ReadWrite));
        QVERIFY(datei.setFileTime(alt, QFileDevice::FileModificationTime));
    }
    // The same result again: the files already hold it and are not rewritten.
    QVERIFY(auswerten(dir.path(), AwardWahl::Staysafe).alleDateienGeschrieben());
    QCOMPARE(QFileInfo(dir.filePath(u"staysafeaward.adi"_qs)).lastModified().toSecsSinceEpoch(),
             alt.toSecsSinceEpoch());
    // Another own call changes the text file only.
    QVERIFY(auswerten(dir.path(), AwardWahl::Staysafe, false, u"DK9ZZ"_qs).alleDateienGeschrieben());
    QVERIFY(QFileInfo(dir.filePath(u"staysafeaward.txt"_qs)).lastModified() > alt.addDays(1));
    QCOMPARE(QFileInfo(dir.filePath(u"staysafeaward.adi"_qs)).lastModified().toSecsSinceEpoch(),
             alt.toSecsSinceEpoch());
    QVERIFY(test::readAll(dir.filePath(u"staysafeaward.txt"_qs)).contains("Eigenes Call: DK9ZZ\r\n"));
}

// A new AwardStand has no Stay @ Safe results and no Stay @ Home value; taking a result without
// Stay @ Home counts keeps the 37 and 2 taken before.
void TestAwardAuswertung::standBehaeltLetzteWerte() {
    AwardStand stand;
    QCOMPARE(stand.anzahlStaysafeErgebnisse(), qsizetype(0));
    QVERIFY(!stand.tsstayhomeergebnis_S().has_value());
    AwardErgebnis e;
    e.status = AwardErgebnis::Status::Ausgewertet;
    e.stayhome = StayhomeZahlen{37, 2};
    stand.uebernimm(e);
    e.stayhome.reset();
    e.staysafeErgebnis = QStringList{u"K2H a c"_qs};
    stand.uebernimm(e);
    QCOMPARE(stand.anzdxcc_h(), 37);
    QCOMPARE(stand.anzcall_h(), 2);
    QCOMPARE(stand.anzahlStaysafeErgebnisse(), qsizetype(1));
}

// Every default link and address is set; with nothing stored, lese gives the defaults; hinterlegt
// is false for the default manager address and true for the default Stay @ Home link.
void TestAwardAuswertung::einstellungen() {
    const AwardSettings standard = AwardSettings::standard();
    for (const QString* wert :
         {&standard.LinkAusschreibungStayhome, &standard.LinkAusschreibungStayhomeDeutsch,
          &standard.MailManagerStayhome, &standard.LinkAusschreibungStaysafe,
          &standard.LinkAusschreibungStaysafeDeutsch, &standard.MailManagerStaysafe}) {
        QVERIFY(!wert->isEmpty());
    }
    QCOMPARE(AwardSettings::lese(), standard);
    QVERIFY(!AwardSettings::hinterlegt(standard.MailManagerStayhome));
    QVERIFY(AwardSettings::hinterlegt(standard.LinkAusschreibungStayhome));

    // Set in the program, the addresses are read back; emptied, or left at
    // the mark of an unknown one, they take their defaults again.
    AwardSettings eigene = standard;
    // Blanks around a stored address are dropped when it is read back, as the expected value
    // shows.
    eigene.MailManagerStayhome = u" manager@home.example "_qs;
    eigene.LinkAusschreibungStaysafeDeutsch = u"https://example.org/de"_qs;
    QVERIFY(AwardSettings::schreibe(eigene));
    AwardSettings erwartet = eigene;
    erwartet.MailManagerStayhome = u"manager@home.example"_qs;
    QCOMPARE(AwardSettings::lese(), erwartet);
    eigene.MailManagerStayhome.clear();
    eigene.LinkAusschreibungStaysafeDeutsch = standard.LinkAusschreibungStaysafeDeutsch;
    QVERIFY(AwardSettings::schreibe(eigene));
    QCOMPARE(AwardSettings::lese(), standard);
}

// Runs every private slot without a GUI application; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAwardAuswertung)
#include "test_awardauswertung.moc"
