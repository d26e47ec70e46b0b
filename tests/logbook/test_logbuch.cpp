// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbuch.h"
#include "logbuchstand.h"
#include "printlogbook.h"
#include "qsorecord.h"
#include "qsozeilenfelder.h"
#include "testsupport.h"
#include "tostrings.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// Builds the QSO used as the default input of most tests; every column is set except the DOK, so
// the built line has an empty 11th field between "KP20" and "tnx", and the 14th field "Y" comes
// from the line builder, not from this record.
QsoRecord beispielQso() {
    QsoRecord r;
    r.call = u"OH2STAYHOME"_qs;
    r.datum = u"20.04.2020"_qs;
    r.utc = u"12:34"_qs;
    r.mode = u"CW"_qs;
    r.freq = u"7,010"_qs;
    r.dxcc = u"OH"_qs;
    r.rstr = u"599"_qs;
    r.name = u"Jussi"_qs;
    r.qth = u"Helsinki"_qs;
    r.loc = u"KP20"_qs;
    r.dok = u""_qs;
    r.bemerkung = u"tnx"_qs;
    r.meinCall = u"DL1ABC"_qs;
    return r;
}

// Puts CRLF after every line, the last one included, so a file written from it always ends in a
// break; an empty list gives an empty array.
QByteArray crlf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

} // namespace

// Slots with a matching _data slot run once per row of that table, and QFETCH reads the columns by
// name.
class TestLogbuch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bereinigeFeld_data();
    void bereinigeFeld();
    void qsoZeile();
    void zeileBleibtLesbar_data();
    void zeileBleibtLesbar();
    void gebauteZeileBleibtGleich_data();
    void gebauteZeileBleibtGleich();
    void felderWieFeldleser_data();
    void felderWieFeldleser();
    void findeQsoZeileVonHinten();
    void ersteQsoLegtDateiAn();
    void anhaengenBehaeltKodierung_data();
    void anhaengenBehaeltKodierung();
    void anhaengenZaehltAusStand();
    void gleicheSchluesselAendertSpaetereZeile();
    void gleicheSchluesselLoeschtSpaetereZeile();
    void aenderungBehaeltGespeicherteSpalten();
    void fremdeBytesBleibenBeimNeuschreiben_data();
    void fremdeBytesBleibenBeimNeuschreiben();
    void aenderungOhneLogbuchOderTreffer();
    void letztesQsoLoeschenLaesstLeereDatei();
    void dateinameOhneGrossKlein();
    void schreibfehlerMeldetUndErhaeltDatei();
    void anzahlTexte();
};

// Rows trace the cleaning rules: ';' becomes ',', '"' becomes an apostrophe, each CR or LF becomes
// one blank except that a CRLF pair gives only one, so two CRLF pairs give two blanks, and
// non-Latin letters pass unchanged.
void TestLogbuch::bereinigeFeld_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("plain") << u"Jussi aus Espoo"_qs << u"Jussi aus Espoo"_qs;
    QTest::newRow("semicolons") << u"a;b;;c"_qs << u"a,b,,c"_qs;
    QTest::newRow("crlf one blank") << u"Zeile1\r\nZeile2"_qs << u"Zeile1 Zeile2"_qs;
    QTest::newRow("lf and cr") << u"a\nb\rc"_qs << u"a b c"_qs;
    QTest::newRow("two breaks") << u"a\r\n\r\nb"_qs << u"a  b"_qs;
    QTest::newRow("quotes") << u"\"X\""_qs << u"'X'"_qs;
    QTest::newRow("quote semicolon quote") << u"x\";\"y"_qs << u"x','y"_qs;
    QTest::newRow("umlauts kept") << u"M\u00fcller \u0141\u00f3d\u017a"_qs
                                  << u"M\u00fcller \u0141\u00f3d\u017a"_qs;
    QTest::newRow("empty") << QString() << QString();
    // ESC, tab and NUL each become one blank, while DEL (0x7F) is kept, so only characters below
    // 0x20 are replaced.
    QTest::newRow("control characters") << u"G4\x1b[31mX\tY\u0000Z\u007f"_qs << u"G4 [31mX Y Z\u007f"_qs;
}

void TestLogbuch::bereinigeFeld() {
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    QCOMPARE(BereinigeFeld(text), erwartet);
}

// The expected line has 14 fields: 13 from the record plus the closing "Y".
void TestLogbuch::qsoZeile() {
    QsoRecord r = beispielQso();
    QCOMPARE(BaueQSOZeile(r),
             u"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;Jussi;Helsinki;KP20;;tnx;DL1ABC;Y"_qs);

    // Empty name, QTH, locator, DOK and remark: five empty fields before the own call.
    r.name.clear();
    // DOK was already empty in the sample, so clearing four fields yields the five empty ones.
    r.qth.clear();
    r.loc.clear();
    r.bemerkung.clear();
    QCOMPARE(BaueQSOZeile(r), u"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;;;;;;DL1ABC;Y"_qs);

    // A remark with semicolons and a pasted line break stays one line of 14 fields.
    r.bemerkung = u"a;b\r\nc"_qs;
    const QString zeile = BaueQSOZeile(r);
    // 13 separators mean 14 fields; the remark's own semicolon was turned into a comma, so it adds
    // no separator.
    QCOMPARE(zeile.count(u';'), 13);
    QVERIFY(!zeile.contains(u'\r') && !zeile.contains(u'\n'));
    // Column 12 is the remark: "a;b\r\nc" comes back as "a,b c", with the CRLF pair reduced to one
    // blank.
    QCOMPARE(ToStrings::FindeWertCSV(12, zeile, true), u"a,b c"_qs);
    QCOMPARE(ToStrings::FindeWertCSV(14, zeile, true), u"Y"_qs);
}

void TestLogbuch::zeileBleibtLesbar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qth");
    QTest::addColumn<QString>("bemerkung");
    // Without cleaning, these values would put `";"` or `","` into the line and
    // make the field reader cut every field of it at the wrong place.
    QTest::newRow("name and qth in quotes") << u"\"Bob\""_qs << u"\"Paris\""_qs << u"x"_qs;
    QTest::newRow("quote comma quote") << u"a"_qs << u"b"_qs << u"\"a\",\"b\""_qs;
    QTest::newRow("quote semicolon quote") << u"a"_qs << u"b"_qs << u"\"a\";\"b\""_qs;
}

// Each row is built into a line and read back; the read values must equal the cleaned input, not
// the raw input.
void TestLogbuch::zeileBleibtLesbar() {
    QFETCH(QString, name);
    QFETCH(QString, qth);
    QFETCH(QString, bemerkung);
    QsoRecord r = beispielQso();
    r.name = name;
    r.qth = qth;
    r.bemerkung = bemerkung;
    const QString zeile = BaueQSOZeile(r);
    // Quotes become apostrophes, so neither quote-separator-quote pattern can appear in a built
    // line.
    QVERIFY(!zeile.contains(u"\";\""));
    QVERIFY(!zeile.contains(u"\",\""));
    const QsoRecord gelesen = QsoRecord::ausZeile(zeile);
    QCOMPARE(gelesen.call, r.call);
    QCOMPARE(gelesen.dxcc, r.dxcc);
    QCOMPARE(gelesen.name, BereinigeFeld(name));
    QCOMPARE(gelesen.qth, BereinigeFeld(qth));
    QCOMPARE(gelesen.bemerkung, BereinigeFeld(bemerkung));
    QCOMPARE(gelesen.meinCall, r.meinCall);
    // The record never set qsl, yet it reads back as "Y", because the builder always writes that
    // mark.
    QCOMPARE(gelesen.qsl, u"Y"_qs);
}

// Rows carry DEL, C0 control characters and a C1 character (U+009B) at various places, some in a
// quoted line.
void TestLogbuch::gebauteZeileBleibtGleich_data() {
    QTest::addColumn<QString>("zeile");
    QTest::newRow("DEL at the end of a field")
        << u"DL1ABC\u007f;01.05.2020;12:00;CW;7,0;DL;599;Bob \u007f"_qs;
    QTest::newRow("DEL alone") << u"DL1ABC;;;;;;;\u007f;\u007f\u007f"_qs;
    QTest::newRow("control characters inside") << u"G4\u001b[31mX;01.05.2020;12:00;CW;7,0;G;;a\tb\u0000c"_qs;
    QTest::newRow("quoted with tabs") << u"\"\tK1A\";\"\u0001x\u0002\";\"a\";\"b\""_qs;
    QTest::newRow("C1 control") << u"K1A;;;;;;;\u009b31m"_qs;
}

void TestLogbuch::gebauteZeileBleibtGleich() {
    // A QSO stored and read again is stored the same way: a change that
    // touches nothing must not rewrite the line differently each time.
    QFETCH(QString, zeile);
    // The first build already cleans the raw line; building again from its read-back must give the
    // same text, so cleaning is stable after one pass.
    const QString gebaut = BaueQSOZeile(QsoRecord::ausZeile(zeile));
    QCOMPARE(BaueQSOZeile(QsoRecord::ausZeile(gebaut)), gebaut);
    // This only rules out characters below 0x20; DEL and C1 characters pass the check.
    for (const QChar c : gebaut) {
        QVERIFY(c.unicode() >= 0x20);
    }
}

// Each row compares the fast field splitter with the general CSV field reader, so any line on
// which they differ fails.
void TestLogbuch::felderWieFeldleser_data() {
    QTest::addColumn<QString>("zeile");
    QTest::newRow("plain") << u"DL1ABC;01.05.2020;12:00;SSB;14,200;DL;59;;;;;;DL2XY;Y"_qs;
    QTest::newRow("blanks around") << u"  DL1ABC ; 01.05.2020;\t12:00 ;SSB"_qs;
    QTest::newRow("trailing separator") << u"a;b;"_qs;
    QTest::newRow("imported with 15th field") << u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;E;"_qs;
    QTest::newRow("empty") << QString();
    QTest::newRow("only separators") << u";;;;"_qs;
    QTest::newRow("quoted semicolon") << u"\"a\";\"b\";;\"d\""_qs;
    QTest::newRow("quoted comma") << u"\"a\",\"b\",3,\"d\""_qs;
    QTest::newRow("quote in plain line") << u"DL1ABC;\"x;y\";z\""_qs;
    QTest::newRow("names in quotes") << u"K1A;01.05.2020;12:00;CW;7,0;K;599;\"X\";\"Y\";;;;;Y"_qs;
    // Sixteen characters are looked at a step: separators and quotes at the
    // edges of such steps, a quote only after the columns wanted, and
    // characters whose low byte is that of a separator or a quote.
    QTest::newRow("separators at step edges") << u"aaaaaaaaaaaaaaa;bbbbbbbbbbbbbbb;;ccccccccccccccc;d"_qs;
    QTest::newRow("quote at a step edge") << u"DL1ABC;01.05.20\";12:00;SSB;14"_qs;
    QTest::newRow("quote after the key columns")
        << u"DL1ABC;01.05.2020;12:00;SSB;14,200;DL;59;;;;;;DL2XY;\"Y\""_qs;
    // These characters have a low byte equal to a separator or a quote, e.g. U+223B has low byte
    // 0x3B like ';', so a splitter must compare whole characters, not bytes.
    QTest::newRow("wide characters") << u"D\u223BL1;01.05.2020;\u2022x;SSB\uFF1B;14,200;D\u013B;5\uFF02"_qs;
}

// Columns are 1-based; both readers must agree on every column up to kQsoSpalten.
void TestLogbuch::felderWieFeldleser() {
    QFETCH(QString, zeile);
    const QsoZeilenFelder felder(zeile);
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        QCOMPARE(felder[spalte].toString(), ToStrings::FindeWertCSV(spalte, zeile, true));
    }
    // Index 0 and index 15 read as empty, even for the row whose line has a 15th field.
    QVERIFY(felder[0].isEmpty());
    QVERIFY(felder[15].isEmpty());
    // Reading fewer columns gives the same first ones, also when a quote
    // further on decides the dialect of the whole line.
    for (int bis = 1; bis <= kQsoSchluesselSpalten; ++bis) {
        const QsoZeilenFelder erste(zeile, bis);
        for (int spalte = 1; spalte <= bis; ++spalte) {
            QCOMPARE(erste[spalte].toString(), ToStrings::FindeWertCSV(spalte, zeile, true));
        }
        QVERIFY(erste[bis + 1].isEmpty());
    }
}

void TestLogbuch::findeQsoZeileVonHinten() {
    const QStringList lines{
        u"K1A;01.05.2020;12:00;CW;7,0;K;599;erste;;;;;;Y"_qs,
        u"DL1ABC;01.05.2020;12:00;CW;7,0;DL;;;;;;;;Y"_qs,
        u" K1A ;01.05.2020;12:00;CW;7,0;K;599;zweite;;;;;;Y"_qs,
        u"k1a;01.05.2020;12:00;CW;7,0;K;599;klein;;;;;;Y"_qs,
    };
    const QsoSchluessel k1a = QsoSchluessel::ausZeile(lines.at(0));
    QCOMPARE(FindeQSOZeile(lines, k1a), qsizetype(2)); // trimmed fields match; letter case counts
    QCOMPARE(FindeQSOZeile(lines, QsoSchluessel::ausZeile(lines.at(1))), qsizetype(1));
    QCOMPARE(FindeQSOZeile(lines, std::nullopt), qsizetype(-1));
    QsoSchluessel anders = k1a;
    // Changing one key text (the sixth, the DXCC column) removes every match.
    anders.texte[5] = u"DL"_qs;
    QCOMPARE(FindeQSOZeile(lines, anders), qsizetype(-1));
    QCOMPARE(FindeQSOZeile({}, k1a), qsizetype(-1));
}

// With no logbook in the directory, the first save creates logbuch.csv holding exactly one
// CRLF-ended line and no byte order mark.
void TestLogbuch::ersteQsoLegtDateiAn() {
    QTemporaryDir dir;
    Logbuch logbuch(dir.path());
    QVERIFY(!logbuch.existiert());
    const LogbuchErgebnis e = logbuch.SpeichereQSO(beispielQso());
    QVERIFY(e.gespeichert());
    QCOMPARE(e.anzahlZeilen, qsizetype(1));
    QCOMPARE(
        test::readAll(dir.filePath(u"logbuch.csv"_qs)),
        QByteArray("OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;Jussi;Helsinki;KP20;;tnx;DL1ABC;Y\r\n"));
    QCOMPARE(QsoAnzahlText(e.anzahlZeilen), u"1 QSO"_qs);
    QCOMPARE(LogbuchUeberschrift(e.anzahlZeilen), u"QSO-Liste  (1 QSO)"_qs);
}

// Each row gives the file before the append and the exact bytes expected after appending a QSO
// with call "K1A" and name "Müller".
void TestLogbuch::anhaengenBehaeltKodierung_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    const QByteArray alt = "DL1ABC;01.05.2020;12:00;SSB;14,2;DL;59;M";
    // With the UTF-8 byte order mark, the new "ü" is written as the two bytes C3 BC.
    QTest::newRow("utf8 mark kept") << QByteArray("\xEF\xBB\xBF" + alt + "\xC3\xBC;;;;;;Y\r\n")
                                    << QByteArray("\xEF\xBB\xBF" + alt +
                                                  "\xC3\xBC;;;;;;Y\r\nK1A;;;;;;;M\xC3\xBCller;;;;;;Y\r\n");
    // Without the mark and with a byte FC in the old line, the new line is also written with "ü"
    // as the single byte FC.
    QTest::newRow("1252 stays 1252") << QByteArray(alt + "\xFC;;;;;;Y\r\n")
                                     << QByteArray(alt + "\xFC;;;;;;Y\r\nK1A;;;;;;;M\xFCller;;;;;;Y\r\n");
    // The lines there stay byte for byte; only the new one is written.
    QTest::newRow("lf only line kept") << QByteArray(alt + "\xFC;;;;;;Y\n")
                                       << QByteArray(alt + "\xFC;;;;;;Y\nK1A;;;;;;;M\xFCller;;;;;;Y\r\n");
    // A last line without its break (another editor) stays a line of its own.
    QTest::newRow("last line ended") << QByteArray(alt + "\xFC;;;;;;Y")
                                     << QByteArray(alt + "\xFC;;;;;;Y\r\nK1A;;;;;;;M\xFCller;;;;;;Y\r\n");
    // NUL bytes after the last break are what a cut of power during an append leaves.
    QTest::newRow("torn tail cut off") << QByteArray(alt + "\xFC;;;;;;Y\r\n" + QByteArray(5, '\0'))
                                       << QByteArray(alt + "\xFC;;;;;;Y\r\nK1A;;;;;;;M\xFCller;;;;;;Y\r\n");
    // Writes the UTF-16 little-endian byte order mark FF FE, then each UTF-16 unit low byte first,
    // e.g. 'K' (0x004B) gives 4B 00.
    const auto utf16 = [](const QString& text) {
        QByteArray bytes("\xFF\xFE", 2);
        for (const QChar c : text) {
            bytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
        }
        return bytes;
    };
    QTest::newRow("utf16 stays utf16")
        << utf16(u"K2B;;;;;;;M\u00fcller;;;;;;Y\r\n"_qs)
        << utf16(u"K2B;;;;;;;M\u00fcller;;;;;;Y\r\nK1A;;;;;;;M\u00fcller;;;;;;Y\r\n"_qs);
    QTest::newRow("utf16 last line ended")
        << utf16(u"K2B;;;;;;;M\u00fcller;;;;;;Y"_qs)
        << utf16(u"K2B;;;;;;;M\u00fcller;;;;;;Y\r\nK1A;;;;;;;M\u00fcller;;;;;;Y\r\n"_qs);
}

// Only call and name are set, so the new line is "K1A", six empty fields, the name, five empty
// fields and "Y"; the count of 2 includes the old line.
void TestLogbuch::anhaengenBehaeltKodierung() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs), vorher);
    QsoRecord r;
    r.call = u"K1A"_qs;
    r.name = u"M\u00fcller"_qs;
    const LogbuchErgebnis e = Logbuch(dir.path()).SpeichereQSO(r);
    QVERIFY(e.gespeichert());
    QCOMPARE(e.anzahlZeilen, qsizetype(2));
    QCOMPARE(test::readAll(dir.filePath(u"logbuch.csv"_qs)), nachher);
}

// The file holds one line, but the saved state claims 41; an append that trusts the state reports
// 42, which shows no line was counted.
void TestLogbuch::anhaengenZaehltAusStand() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(datei, crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;;;Y"}));
    // A kept state of this very logbook gives the count without a read.
    LogbuchStand stand;
    // The state is tied to this exact file through its stamp, so any later change to the file
    // makes the state stale.
    stand.logbuch = fileStamp(datei).value();
    stand.anzahlZeilen = 41;
    QVERIFY(stand.schreibe(dir.path()));
    const LogbuchErgebnis mitStand = Logbuch(dir.path()).SpeichereQSO(beispielQso());
    QCOMPARE(mitStand.anzahlZeilen, qsizetype(42));
    // anhang describes the append: the stamp before, the stamp after, and the line that was added.
    QVERIFY(mitStand.anhang);
    QCOMPARE(mitStand.anhang->vorher, stand.logbuch);
    QCOMPARE(mitStand.anhang->nachher, fileStamp(datei).value());
    QCOMPARE(mitStand.anhang->zeile, BaueQSOZeile(beispielQso()));
    // Now it describes a logbook that is no more: the lines are counted.
    const LogbuchErgebnis ohneStand = Logbuch(dir.path()).SpeichereQSO(beispielQso());
    // One original line plus two appends gives 3, counted from the file.
    QCOMPARE(ohneStand.anzahlZeilen, qsizetype(3));
    // A character the code page lacks: the whole file is rewritten in UTF-8, no append.
    QsoRecord polnisch = beispielQso();
    polnisch.name = u"\u0141ukasz"_qs;
    // "Ł" is not in the code page of the ASCII-only file, so the save rewrites the file with a
    // UTF-8 byte order mark and reports no anhang.
    const LogbuchErgebnis umgeschrieben = Logbuch(dir.path()).SpeichereQSO(polnisch);
    QVERIFY(umgeschrieben.gespeichert());
    QVERIFY(!umgeschrieben.anhang);
    QCOMPARE(umgeschrieben.anzahlZeilen, qsizetype(4));
    QVERIFY(test::readAll(datei).startsWith("\xEF\xBB\xBF"));
}

void TestLogbuch::gleicheSchluesselAendertSpaetereZeile() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(datei, crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;erste;;Y",
                                "DL1ABC;01.05.2020;12:05;CW;7,0;DL;599;;;;;;;Y",
                                "K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;zweite;;Y"}));
    // Whichever of the two rows is selected, the later line is changed.
    const QsoSchluessel ausgewaehlt = QsoSchluessel::ausZeile(u"K1A;01.05.2020;12:00;CW;7,0;K"_qs);
    QsoRecord eingabe;
    eingabe.call = u"K1A"_qs;
    eingabe.datum = u"01.05.2020"_qs;
    // The time differs from the selected key, yet the change goes through: key columns are written
    // from the input even though only the remark column is chosen.
    eingabe.utc = u"12:01"_qs;
    eingabe.mode = u"CW"_qs;
    eingabe.freq = u"7,0"_qs;
    eingabe.dxcc = u"K"_qs;
    eingabe.bemerkung = u"geändert"_qs;
    const LogbuchErgebnis e =
        Logbuch(dir.path())
            .SpeichereGeaendertesQSO(ausgewaehlt, eingabe, QsoSpaltenwahl().mit(SpalteBemerkung));
    QVERIFY(e.gespeichert());
    QCOMPARE(e.anzahlZeilen, qsizetype(3));
    // The other columns of the changed line, such as RST 599, are kept from the file because they
    // are not chosen, and the remark is written as byte E4 since the file has no UTF-8 mark.
    QCOMPARE(test::readAll(datei), crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;erste;;Y",
                                         "DL1ABC;01.05.2020;12:05;CW;7,0;DL;599;;;;;;;Y",
                                         "K1A;01.05.2020;12:01;CW;7,0;K;599;;;;;ge\xE4ndert;;Y"}));
    // The QSO stays open for change under its new key: a second save changes
    // the same line again, not the other QSO that still has the old key.
    QVERIFY(e.schluessel.has_value());
    eingabe.bemerkung = u"nochmal"_qs;
    QVERIFY(Logbuch(dir.path())
                .SpeichereGeaendertesQSO(e.schluessel, eingabe, QsoSpaltenwahl().mit(SpalteBemerkung))
                .gespeichert());
    QCOMPARE(test::readAll(datei), crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;erste;;Y",
                                         "DL1ABC;01.05.2020;12:05;CW;7,0;DL;599;;;;;;;Y",
                                         "K1A;01.05.2020;12:01;CW;7,0;K;599;;;;;nochmal;;Y"}));
    // A key built from an empty record matches no line, so nothing is written and the status is
    // NichtGefunden.
    const LogbuchErgebnis nichts =
        Logbuch(dir.path()).SpeichereGeaendertesQSO(QsoSchluessel::ausRecord(QsoRecord{}), eingabe, {});
    QCOMPARE(nichts.status, LogbuchErgebnis::Status::NichtGefunden);
}

void TestLogbuch::gleicheSchluesselLoeschtSpaetereZeile() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(datei, crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;erste;;Y",
                                "DL1ABC;01.05.2020;12:05;CW;7,0;DL;599;;;;;;;Y",
                                "K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;zweite;;Y",
                                "OH1X;01.05.2020;12:09;CW;7,0;OH;599;;;;;;;Y"}));
    // The selection carries the remark "erste", yet the later line with "zweite" is deleted, so
    // the remark does not decide which line matches.
    const QsoSchluessel ausgewaehlt =
        QsoSchluessel::ausZeile(u"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;erste"_qs);
    const LogbuchErgebnis e = Logbuch(dir.path()).LoescheQSO(ausgewaehlt);
    QVERIFY(e.gespeichert());
    QCOMPARE(e.anzahlZeilen, qsizetype(3));
    QCOMPARE(test::readAll(datei), crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;erste;;Y",
                                         "DL1ABC;01.05.2020;12:05;CW;7,0;DL;599;;;;;;;Y",
                                         "OH1X;01.05.2020;12:09;CW;7,0;OH;599;;;;;;;Y"}));
}

void TestLogbuch::fremdeBytesBleibenBeimNeuschreiben_data() {
    QTest::addColumn<bool>("loeschen");
    QTest::newRow("change") << false;
    QTest::newRow("delete") << true;
}

// Both rows rewrite the whole file, change or delete, and must copy every other line as it was.
void TestLogbuch::fremdeBytesBleibenBeimNeuschreiben() {
    // A UTF-8 logbook with a line another program appended in Windows-1252
    // ("M\xFCller") and one cut in the middle of a character at the very end.
    QFETCH(bool, loeschen);
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"logbuch.csv"_qs);
    const QByteArray fremd = "DL1ABC;01.05.2020;12:00;SSB;14,2;DL;59;M\xFCller;;;;;;Y\r\n";
    // This line ends with the first two bytes of a three-byte UTF-8 sequence, which a decode and
    // re-encode would alter.
    const QByteArray geschnitten = "G4ABC;01.05.2020;12:10;SSB;14,2;G;59;\xE2\x82\r\n";
    test::writeAll(datei,
                   "\xEF\xBB\xBF" + fremd + "K1A;01.05.2020;12:05;CW;7,0;K;599;;;;;;;Y\r\n" + geschnitten);
    const QsoSchluessel k1a = QsoSchluessel::ausZeile(u"K1A;01.05.2020;12:05;CW;7,0;K"_qs);
    Logbuch logbuch(dir.path());
    QsoRecord eingabe = QsoRecord::ausZeile(u"K1A;01.05.2020;12:05;CW;7,0;K;599;Stra\u00dfe;;;;;;Y"_qs);
    const LogbuchErgebnis e = loeschen
                                  ? logbuch.LoescheQSO(k1a)
                                  : logbuch.SpeichereGeaendertesQSO(k1a, eingabe, QsoSpaltenwahl::alle());
    QVERIFY(e.gespeichert());
    // For a change the rewritten line is UTF-8 because of the file's mark, so "ß" becomes C3 9F;
    // for a delete nothing stands between the two kept lines.
    const QByteArray mitte = loeschen ? QByteArray()
                                      : QByteArray("K1A;01.05.2020;12:05;CW;7,0;K;599;Stra\xC3\x9F"
                                                   "e;;;;;;Y\r\n");
    QCOMPARE(test::readAll(datei), QByteArray("\xEF\xBB\xBF" + fremd + mitte + geschnitten));
}

// The first line has every column filled; the second is an imported one with qsl "N" and an empty
// 15th field.
void TestLogbuch::aenderungBehaeltGespeicherteSpalten() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(datei, crlf({"K1A;01.05.2020;12:00;CW;7,0;K;579;Al;Boston;FN42;;alt;DL1ABC;Y",
                                "OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;N;"}));
    // Fields left over from an earlier QSO in the entry screen.
    QsoRecord eingabe = beispielQso();
    eingabe.call = u"K1A"_qs;
    eingabe.datum = u"01.05.2020"_qs;
    eingabe.utc = u"12:00"_qs;
    eingabe.mode = u"CW"_qs;
    eingabe.freq = u"7,005"_qs;
    eingabe.dxcc = u"K"_qs;
    eingabe.rstr = u"599"_qs;
    eingabe.name = u"Alan"_qs;
    Logbuch logbuch(dir.path());
    // Only the name is chosen, so Helsinki, KP20, tnx and 599 from the input are ignored; the
    // frequency is taken because it is a key column.
    QVERIFY(logbuch
                .SpeichereGeaendertesQSO(QsoSchluessel::ausZeile(u"K1A;01.05.2020;12:00;CW;7,0;K"_qs),
                                         eingabe, QsoSpaltenwahl().mit(SpalteName))
                .gespeichert());
    // An imported QSO keeps its confirmation mark: a change does not confirm it.
    QsoRecord importiert = QsoRecord::ausZeile(u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH"_qs);
    importiert.freq = u"7.012"_qs;
    importiert.rstr = u"599"_qs; // not chosen: stays empty
    // With no column chosen, only key columns change; the result has 14 fields, keeps "N" and
    // drops the empty 15th field.
    QVERIFY(logbuch
                .SpeichereGeaendertesQSO(
                    QsoSchluessel::ausZeile(u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH"_qs), importiert, {})
                .gespeichert());
    QCOMPARE(test::readAll(datei), crlf({"K1A;01.05.2020;12:00;CW;7,005;K;579;Alan;Boston;FN42;;alt;DL1ABC;Y",
                                         "OH2STAYHOME;20.04.2020;12:34;CW;7.012;OH;;;;;;;;N"}));

    // A change that alters nothing leaves the line as it stands, extra field included.
    const QString gespeichert = u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;N;"_qs;
    // When the read-back record matches the stored line, the stored text is returned as it stands,
    // including the 15th field.
    QCOMPARE(BaueGeaenderteZeile(gespeichert, QsoRecord::ausZeile(gespeichert), {}), gespeichert);
    // With every column chosen, the entry fields give all 13.
    QCOMPARE(BaueGeaenderteZeile(gespeichert, beispielQso(), QsoSpaltenwahl::alle()),
             u"OH2STAYHOME;20.04.2020;12:34;CW;7,010;OH;599;Jussi;Helsinki;KP20;;tnx;DL1ABC;N"_qs);
}

// Without a logbook file, change and delete report KeinLogbuch and create no file.
void TestLogbuch::aenderungOhneLogbuchOderTreffer() {
    QTemporaryDir dir;
    Logbuch logbuch(dir.path());
    const QsoSchluessel k = QsoSchluessel::ausRecord(beispielQso());
    QCOMPARE(logbuch.SpeichereGeaendertesQSO(k, beispielQso(), {}).status,
             LogbuchErgebnis::Status::KeinLogbuch);
    QCOMPARE(logbuch.LoescheQSO(k).status, LogbuchErgebnis::Status::KeinLogbuch);
    QVERIFY(!logbuch.existiert());

    const QByteArray inhalt = crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;;;Y"});
    test::writeAll(dir.filePath(u"logbuch.csv"_qs), inhalt);
    // With a file but no matching line, the status is NichtGefunden, and the check below shows the
    // bytes stay the same.
    QCOMPARE(logbuch.SpeichereGeaendertesQSO(k, beispielQso(), {}).status,
             LogbuchErgebnis::Status::NichtGefunden);
    QCOMPARE(logbuch.LoescheQSO(k).status, LogbuchErgebnis::Status::NichtGefunden);
    QCOMPARE(logbuch.LoescheQSO(std::nullopt).status, LogbuchErgebnis::Status::NichtGefunden);
    QCOMPARE(test::readAll(dir.filePath(u"logbuch.csv"_qs)), inhalt);
}

// Deleting the only QSO leaves a zero-byte file, not a missing one, and a count of 0.
void TestLogbuch::letztesQsoLoeschenLaesstLeereDatei() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"logbuch.csv"_qs);
    test::writeAll(datei, crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;;;Y"}));
    const LogbuchErgebnis e =
        Logbuch(dir.path()).LoescheQSO(QsoSchluessel::ausZeile(u"K1A;01.05.2020;12:00;CW;7,0;K"_qs));
    QVERIFY(e.gespeichert());
    QCOMPARE(e.anzahlZeilen, qsizetype(0));
    QVERIFY(QFile::exists(datei));
    QCOMPARE(test::readAll(datei), QByteArray());
    QCOMPARE(LogbuchUeberschrift(e.anzahlZeilen), u"QSO-Liste  (0 QSO)"_qs);
}

// The logbook is found whatever the letter case of its name, and the append goes to that file; the
// entry list proves no second file was created.
void TestLogbuch::dateinameOhneGrossKlein() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"Logbuch.CSV"_qs);
    test::writeAll(datei, crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;;;Y"}));
    Logbuch logbuch(dir.path());
    QVERIFY(logbuch.existiert());
    QVERIFY(logbuch.SpeichereQSO(beispielQso()).gespeichert());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Logbuch.CSV"_qs});
    // Two lines: the one written before plus the appended QSO.
    QCOMPARE(logbuch.leseZeilen().lines.size(), qsizetype(2));
}

void TestLogbuch::schreibfehlerMeldetUndErhaeltDatei() {
    // No data directory at all: nothing can be written, and the caller hears of it.
    QTemporaryDir dir;
    // A non-empty fehler text must come with the failure status.
    const LogbuchErgebnis fehlt = Logbuch(dir.filePath(u"gibtsnicht"_qs)).SpeichereQSO(beispielQso());
    QCOMPARE(fehlt.status, LogbuchErgebnis::Status::SchreibenFehlgeschlagen);
    QVERIFY(!fehlt.fehler.isEmpty());

    // A logbook name taken by a folder is no logbook that could be replaced.
    QVERIFY(QDir(dir.path()).mkdir(u"logbuch.csv"_qs));
    // A folder named like the logbook makes the save fail.
    QCOMPARE(Logbuch(dir.path()).SpeichereQSO(beispielQso()).status,
             LogbuchErgebnis::Status::SchreibenFehlgeschlagen);
    QVERIFY(QDir(dir.path()).rmdir(u"logbuch.csv"_qs));

    const QString datei = dir.filePath(u"logbuch.csv"_qs);
    const QByteArray inhalt = crlf({"K1A;01.05.2020;12:00;CW;7,0;K;599;;;;;;;Y"});
    test::writeAll(datei, inhalt);
    test::runUnprivileged(dir.path(), [&] {
        // A folder that takes no new file: append, change and delete report
        // the failure and leave the old file whole.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        Logbuch logbuch(dir.path());
        // The key comes from the whole file content, trailing CRLF included.
        const QsoSchluessel k = QsoSchluessel::ausZeile(QString::fromLatin1(inhalt));
        const LogbuchErgebnis anhaengen = logbuch.SpeichereQSO(beispielQso());
        const LogbuchErgebnis aendern = logbuch.SpeichereGeaendertesQSO(k, beispielQso(), {});
        const LogbuchErgebnis loeschen = logbuch.LoescheQSO(k);
        // Write access is restored before any check, since a failing QCOMPARE leaves the slot at
        // once and would leave the folder unwritable.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        QCOMPARE(anhaengen.status, LogbuchErgebnis::Status::SchreibenFehlgeschlagen);
        QCOMPARE(aendern.status, LogbuchErgebnis::Status::SchreibenFehlgeschlagen);
        QCOMPARE(loeschen.status, LogbuchErgebnis::Status::SchreibenFehlgeschlagen);
        QCOMPARE(test::readAll(datei), inhalt);

        // A logbook that exists but cannot be read is never replaced by the new QSO alone.
        QVERIFY(QFile::setPermissions(datei, QFileDevice::WriteOwner));
        const LogbuchErgebnis unlesbar = logbuch.SpeichereQSO(beispielQso());
        QVERIFY(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The save stops with LesenFehlgeschlagen instead of writing a file that holds only the
        // new QSO.
        QCOMPARE(unlesbar.status, LogbuchErgebnis::Status::LesenFehlgeschlagen);
        QCOMPARE(test::readAll(datei), inhalt);
    });
}

void TestLogbuch::anzahlTexte() {
    // Counts are written without digit grouping or a plural form: 0 gives "0 QSO", 12345 gives
    // "12345 QSO".
    QCOMPARE(QsoAnzahlText(0), u"0 QSO"_qs);
    QCOMPARE(QsoAnzahlText(12345), u"12345 QSO"_qs);
    // The heading puts two blanks between "QSO-Liste" and the bracketed count.
    QCOMPARE(LogbuchUeberschrift(3), u"QSO-Liste  (3 QSO)"_qs);
}

// Runs the tests without a GUI application; the moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLogbuch)
#include "test_logbuch.moc"
