// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifexport.h"
#include "adifimport.h"
#include "adifrecordreader.h"
#include "awardauswertung.h"
#include "dxccprefixtabelle.h"
#include "printadif.h"
#include "qsozeilenfelder.h"
#include "testsupport.h"
#include "textfile.h"
#include "tobaender.h"
#include "todates.h"
#include "tomodi.h"
#include "tostrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// Encodes each line as Latin-1 and ends every line with CRLF, the last one included: {"a","b"}
// gives "a\r\nb\r\n".
QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1() + "\r\n";
    }
    return bytes;
}

} // namespace

// The award file and the general ADIF export.
class TestAdifExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before each test function, so every test starts with two fresh, empty
    // temporary folders.
    void init();

    void recordLineAsInTheExample();
    void recordFields_data();
    void recordFields();
    void stationCallFromOwnCall();
    void adifFileHoldsThePeriodInFileOrder();
    void noQsoInThePeriod_data();
    void noQsoInThePeriod();
    void stayhomeAwardFileIsTheSummaryAsShown();
    void staysafeAwardFileIsACopyOfTheResult();
    void unknownManagerAddressIsPhrasedAsSuch();
    void staysafeRowsWithoutBandAreNamed();
    void staysafeWithoutResultFile();
    void missingTargetFolder_data();
    void missingTargetFolder();
    void failedWriteKeepsTheEarlierFile();
    void earlierFileReplacedWhateverItsCase();
    void exportComesBackWhole();

private:
    // The folder the export reads its input files from, such as logbuch.csv and staysafeaward.adi.
    QString daten(const QString& name) const { return QDir(datenDir_->path()).filePath(name); }
    // The folder the export writes into; expected result paths are built from it.
    QString ziel(const QString& name) const { return QDir(zielDir_->path()).filePath(name); }
    // Both temporary folders plus a manager address for each award; the success messages quote
    // these addresses. Every other field keeps its default, so there is no own call unless a test
    // sets one.
    ExportEingabe eingabe(AwardWahl wahl = AwardWahl::Stayhome) const {
        ExportEingabe e;
        e.datenverzeichnis = datenDir_->path();
        e.zielordner = zielDir_->path();
        e.gewaehlt = wahl;
        e.einstellungen.MailManagerStayhome = u"manager@home.example"_qs;
        e.einstellungen.MailManagerStaysafe = u"manager@safe.example"_qs;
        return e;
    }
    // Files and folders alike, without "." and "..", so a folder left behind counts as well and an
    // empty list proves nothing was written.
    QStringList zielDateien() const {
        return QDir(zielDir_->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // A single band table, shared by every test, that the export uses to find a band from a
    // frequency.
    const ToBaender baender_;
    // Held by pointer so init can replace them per test; replacing one deletes the previous folder
    // and its contents.
    std::unique_ptr<QTemporaryDir> datenDir_;
    std::unique_ptr<QTemporaryDir> zielDir_;
};

void TestAdifExport::init() {
    datenDir_ = std::make_unique<QTemporaryDir>();
    zielDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(datenDir_->isValid() && zielDir_->isValid());
}

// Shows the fixed field order and the record format: two spaces after each field and "<EOR> " at
// the end. The decimal comma of "7,150" becomes "7.150", and the band follows from the frequency.
// The length tag counts characters, 11 for OH2STAYHOME. The station call comes from the line's
// thirteenth column, so the own call passed in is not used.
void TestAdifExport::recordLineAsInTheExample() {
    const QString line = u"OH2STAYHOME;20.04.2020;12:34;SSB;7,150;OH;59;Pekka;;;;;DL1ABC;Y"_qs;
    QCOMPARE(BaueExportZeile(line, ToDates::DMYtoDate(20, 4, 2020), u"DL9XX"_qs, baender_),
             u"<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  <TIME_ON:4>1234  <BAND:3>40m  <FREQ:5>7.150  "
             u"<MODE:3>SSB  <RST_RCVD:2>59  <NAME:5>Pekka  <DXCC:3>224  <QSL_RCVD:1>Y  "
             u"<STATION_CALLSIGN:6>DL1ABC  <EOR> "_qs);
}

// Each row gives a logbook line, the texts the record must contain and the texts it must not. The
// lambda fills in call, date and country; `rest` supplies columns 7 to 14, which the rows show to
// be RST, name, QTH, locator, DOK, comment, station call and QSL mark.
void TestAdifExport::recordFields_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("enthalten");
    QTest::addColumn<QStringList>("fehlt");
    const auto qso = [](QStringView utc, QStringView mode, QStringView freq,
                        QStringView rest = u";;;;;;;;Y") -> QString {
        return u"DL1ABC;20.04.2020;"_qs + utc + u';' + mode + u';' + freq + u";DL" + rest;
    };
    // Modes as ADIF lists them, the program's own name beside where ADIF has none.
    QTest::newRow("USB") << qso(u"12:00", u"USB", u"14.2")
                         << QStringList{u"<MODE:3>SSB "_qs, u"<SUBMODE:3>USB "_qs} << QStringList{u"APP_"_qs};
    // FT4 is filed under MFSK with FT4 as its submode.
    QTest::newRow("FT4") << qso(u"12:00", u"FT4", u"14.080")
                         << QStringList{u"<MODE:4>MFSK "_qs, u"<SUBMODE:3>FT4 "_qs}
                         << QStringList{u"APP_"_qs};
    // J3E has no ADIF submode: the mode is SSB and the program's name goes into APP_CORVINA_MODE.
    QTest::newRow("J3E") << qso(u"12:00", u"J3E", u"3.7")
                         << QStringList{u"<MODE:3>SSB "_qs, u"<APP_CORVINA_MODE:3>J3E "_qs}
                         << QStringList{u"SUBMODE"_qs};
    // "sonstige" maps to no ADIF mode, so MODE is left out entirely and only the program's name
    // remains.
    QTest::newRow("sonstige") << qso(u"12:00", u"sonstige", u"3.7")
                              << QStringList{u"<APP_CORVINA_MODE:8>sonstige "_qs}
                              << QStringList{u"<MODE:"_qs};
    // Values that are not valid for their type are left out, not written wrong.
    QTest::newRow("unreadable time") << qso(u"1x:00", u"CW", u"7.010") << QStringList{u"<FREQ:5>7.010 "_qs}
                                     << QStringList{u"TIME_ON"_qs};
    // Without a readable frequency there is no band either, so both FREQ and BAND disappear.
    QTest::newRow("frequency abc") << qso(u"12:00", u"CW", u"abc") << QStringList{u"<TIME_ON:4>1200 "_qs}
                                   << QStringList{u"FREQ"_qs, u"BAND"_qs};
    QTest::newRow("empty frequency") << qso(u"12:00", u"CW", u"") << QStringList{u"<MODE:2>CW "_qs}
                                     << QStringList{u"FREQ"_qs, u"BAND"_qs};
    // 7.250 is a valid number in no band of the table: FREQ is written, BAND is not.
    QTest::newRow("frequency in no band")
        << qso(u"12:00", u"CW", u"7.250") << QStringList{u"<FREQ:5>7.250 "_qs} << QStringList{u"BAND"_qs};
    // "7.0.1" is not a number, although it holds only digits and points.
    QTest::newRow("two points") << qso(u"12:00", u"CW", u"7.0.1") << QStringList{u"<MODE:2>CW "_qs}
                                << QStringList{u"FREQ"_qs, u"BAND"_qs};
    // An invalid locator is dropped, while a valid six-character one is kept as written.
    QTest::newRow("bad locator") << qso(u"12:00", u"CW", u"7.01", u";;;;XY99;;;;Y"_qs)
                                 << QStringList{u"<MODE:2>CW "_qs} << QStringList{u"GRIDSQUARE"_qs};
    QTest::newRow("locator") << qso(u"12:00", u"CW", u"7.01", u";;;;JO31mk;;;;Y"_qs)
                             << QStringList{u"<GRIDSQUARE:6>JO31mk "_qs} << QStringList{};
    // Marks ADIF does not know: a confirmation is a Y, the mark itself kept.
    QTest::newRow("QSL J") << qso(u"12:00", u"CW", u"7.01", u";;;;;;;;J"_qs)
                           << QStringList{u"<QSL_RCVD:1>Y "_qs, u"<APP_CORVINA_QSL:1>J "_qs} << QStringList{};
    // Here `rest` has seven separators, so every column up to the QSL mark is empty and neither
    // QSL field appears.
    QTest::newRow("QSL empty") << qso(u"12:00", u"CW", u"7.01", u";;;;;;;"_qs) << QStringList{}
                               << QStringList{u"QSL_RCVD"_qs, u"APP_CORVINA_QSL"_qs};
    // Country text that matches no entity gives no DXCC field rather than a wrong one.
    QTest::newRow("DXCC text that names no entity")
        << u"DL1ABC;20.04.2020;12:00;CW;7.01;XYZ;;;;;;;;Y"_qs << QStringList{} << QStringList{u"DXCC"_qs};
    // Text outside ASCII: a transliteration in the plain field, the text in
    // its _INTL twin with the length in UTF-8 bytes.
    QTest::newRow("umlauts") << qso(u"12:00", u"CW", u"7.01", u";;Jörg;Lübeck;;;Grüße;;Y"_qs)
                             << QStringList{u"<NAME:5>Joerg "_qs,      u"<NAME_INTL:5>Jörg "_qs,
                                            u"<QTH:7>Luebeck "_qs,     u"<QTH_INTL:7>Lübeck "_qs,
                                            u"<COMMENT:7>Gruesse "_qs, u"<COMMENT_INTL:7>Grüße "_qs}
                             << QStringList{};
    // Łukasz is 7 bytes because Ł takes two, and Москва is 12 bytes because each of its six
    // letters takes two. The transliterations are 6 characters each.
    QTest::newRow("Polish and Cyrillic") << qso(u"12:00", u"CW", u"7.01", u";;Łukasz;Москва;;;;;Y"_qs)
                                         << QStringList{u"<NAME:6>Lukasz "_qs, u"<NAME_INTL:7>Łukasz "_qs,
                                                        u"<QTH:6>Moskva "_qs, u"<QTH_INTL:12>Москва "_qs}
                                         << QStringList{};
    // Fields without a twin cannot carry such text.
    QTest::newRow("DOK with umlaut") << qso(u"12:00", u"CW", u"7.01", u";;;;;Ö12;;;Y"_qs) << QStringList{}
                                     << QStringList{u"DARC_DOK"_qs};
}

// No own call is passed, so STATION_CALLSIGN can only come from the line itself. Every row also
// checks that CALL and QSO_DATE lead the record and "<EOR> " ends it, whatever fields were
// dropped. On failure QVERIFY2 prints the whole record.
void TestAdifExport::recordFields() {
    QFETCH(QString, line);
    QFETCH(QStringList, enthalten);
    QFETCH(QStringList, fehlt);
    const QString satz = BaueExportZeile(line, ToDates::DMYtoDate(20, 4, 2020), QString(), baender_);
    for (const QString& teil : enthalten) {
        QVERIFY2(satz.contains(teil), qPrintable(satz));
    }
    for (const QString& teil : fehlt) {
        QVERIFY2(!satz.contains(teil), qPrintable(satz));
    }
    QVERIFY(satz.startsWith(u"<CALL:6>DL1ABC  <QSO_DATE:8>20200420  "));
    QVERIFY(satz.endsWith(u"  <EOR> "));
}

// All three QSOs fall inside the period. The two whose station-call column is empty take the own
// call, which is why the message reports 2. The one with DL1ABC keeps it.
void TestAdifExport::stationCallFromOwnCall() {
    test::writeAll(daten(u"logbuch.csv"_qs), crlf({u"G4AA;08.04.2020;00:00;FT8;14.074;G;;;;;;;;Y"_qs,
                                                   u"F5AA;09.04.2020;10:00;CW;7.010;F;;;;;;;DL1ABC;Y"_qs,
                                                   u"I1AA;10.04.2020;10:00;CW;7.010;I;;;;;;;;Y"_qs}));
    ExportEingabe e = eingabe();
    e.meinCall = u"DL9XX"_qs;
    const ExportErgebnis r = ExportAusfuehren(ExportArt::AdifDatei, e);
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);
    const QByteArray datei = test::readAll(r.datei);
    QCOMPARE(datei.count("<STATION_CALLSIGN:5>DL9XX "), 2);
    QCOMPARE(datei.count("<STATION_CALLSIGN:6>DL1ABC "), 1);
    QCOMPARE(r.hinweis.text, u"Die Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt.\r\n"
                             u"2 QSOs ohne Operator-Call wurden mit dem eigenen Call DL9XX als "
                             u"Stationscall exportiert."_qs);
    // Without an own call the field is left out rather than written empty.
    const ExportErgebnis ohne = ExportAusfuehren(ExportArt::AdifDatei, eingabe());
    QCOMPARE(test::readAll(ohne.datei).count("STATION_CALLSIGN"), 1);
    QCOMPARE(ohne.hinweis.text, u"Die Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt."_qs);
}

// The six lines cover three exclusions: a day before the period, a day after it, and an impossible
// date (day 31 of a 30-day month). The first and last days are kept even at 00:00 and 23:59. The
// output follows file order, not date order, because the latest QSO comes first.
void TestAdifExport::adifFileHoldsThePeriodInFileOrder() {
    test::writeAll(daten(u"logbuch.csv"_qs),
                   crlf({u"ZL1AA;08.07.2020;23:59;CW;14.010;ZL;;;;;;;DL1ABC;Y"_qs,
                         u"DL1AA;07.04.2020;10:00;CW;7,010;DL;;;;;;;DL1ABC;Y"_qs,
                         u"G4AA;08.04.2020;00:00;FT8;14.074;G;;;;;;;;Y"_qs,
                         u"F5AA;09.07.2020;10:00;CW;7.010;F;;;;;;;DL1ABC;Y"_qs,
                         u"OH1AA;31.04.2020;10:00;CW;7.010;OH;;;;;;;DL1ABC;Y"_qs,
                         u"OH2STAYHOME;01.05.2020;12:00;SSB;3,650;OH;;;;;;;DL1ABC;Y"_qs}));
    ExportEingabe ein = eingabe();
    // A fixed creation time makes CREATED_TIMESTAMP predictable: date, a space and time give 15
    // characters.
    ein.erstellt = QDateTime(QDate(2026, 12, 15), QTime(22, 5, 9), Qt::UTC);
    const ExportErgebnis e = ExportAusfuehren(ExportArt::AdifDatei, ein);
    QCOMPARE(e.status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(e.anzahlQsos, 3);
    QCOMPARE(e.datei, ziel(u"CORVINA_EXPORT.ADI"_qs));
    // Header lines end in CRLF and contain ADIF_VER, PROGRAMID and PROGRAMVERSION, whose length
    // tag is taken from the version macro. G4AA has no station call and no own call is set, so its
    // record has no STATION_CALLSIGN.
    QCOMPARE(test::readAll(e.datei),
             QByteArray("Corvina ADIF-Export\r\n<ADIF_VER:5>3.1.4 \r\n<PROGRAMID:7>Corvina \r\n"
                        "<PROGRAMVERSION:" +
                        QByteArray::number(qstrlen(CORVINA_VERSION_STRING)) +
                        ">" CORVINA_VERSION_STRING " \r\n<CREATED_TIMESTAMP:15>20261215 220509 \r\n<EOH>\r\n"
                        "<CALL:5>ZL1AA  <QSO_DATE:8>20200708  <TIME_ON:4>2359  <BAND:3>20m  <FREQ:6>14.010  "
                        "<MODE:2>CW  <DXCC:3>170  <QSL_RCVD:1>Y  <STATION_CALLSIGN:6>DL1ABC  <EOR> \r\n"
                        "<CALL:4>G4AA  <QSO_DATE:8>20200408  <TIME_ON:4>0000  <BAND:3>20m  <FREQ:6>14.074  "
                        "<MODE:3>FT8  <DXCC:3>223  <QSL_RCVD:1>Y  <EOR> \r\n"
                        "<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200501  <TIME_ON:4>1200  <BAND:3>80m  "
                        "<FREQ:5>3.650  <MODE:3>SSB  <DXCC:3>224  <QSL_RCVD:1>Y  <STATION_CALLSIGN:6>DL1ABC  "
                        "<EOR> \r\n"));
    // A success message has an empty first field and "Export" as ueberschrift.
    QCOMPARE(e.hinweis, (AdifHinweis{QString(), u"Export"_qs,
                                     u"Die Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt."_qs}));
}

// A null array means no logbook file is written at all, unlike the empty-but-present file in the
// next row. The third row has QSOs only outside the period, plus one with no date.
void TestAdifExport::noQsoInThePeriod_data() {
    QTest::addColumn<QByteArray>("logbuch"); // null: no logbook file
    QTest::newRow("no logbook") << QByteArray();
    QTest::newRow("empty logbook") << QByteArray("");
    QTest::newRow("only QSOs outside")
        << crlf({u"DL1AA;07.04.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs,
                 u"DL1AA;19.07.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs, u"DL1AA;;10:00;CW;7.010;DL;;;;;;;;Y"_qs});
}

// With nothing to export, the status is KeinQso and the target folder stays empty: no empty file
// is created.
void TestAdifExport::noQsoInThePeriod() {
    QFETCH(QByteArray, logbuch);
    if (!logbuch.isNull()) {
        test::writeAll(daten(u"logbuch.csv"_qs), logbuch);
    }
    const ExportErgebnis e = ExportAusfuehren(ExportArt::AdifDatei, eingabe());
    QCOMPARE(e.status, ExportErgebnis::Status::KeinQso);
    QCOMPARE(e.hinweis, (AdifHinweis{QString(), u"Export"_qs, u"Kein QSO im angegebenen Zeitraum."_qs}));
    QVERIFY(zielDateien().isEmpty());
}

// The award file is memostayhome line by line, each line followed by CRLF, so the five entries
// give five CRLFs with empty lines at both ends. It is written in Windows-1252, where the dash is
// byte 0x96 and ä is 0xE4.
void TestAdifExport::stayhomeAwardFileIsTheSummaryAsShown() {
    ExportEingabe e = eingabe(AwardWahl::Stayhome);
    e.memostayhome = {QString(), QString(), u"Stay At Home - Award der SRAL (08.04. - 08.07.2020)"_qs,
                      u"Mein Call: DL1ABC – von Hand ergänzt"_qs, QString()};
    const ExportErgebnis r = ExportAusfuehren(ExportArt::Awarddatei, e);
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(r.datei, ziel(u"CORVINA.TXT"_qs));
    // Windows-1252 holds the dash and the umlaut: no mark.
    QCOMPARE(test::readAll(r.datei),
             QByteArray("\r\n\r\nStay At Home - Award der SRAL (08.04. - 08.07.2020)\r\n"
                        "Mein Call: DL1ABC \x96 von Hand erg\xE4nzt\r\n\r\n"));
    QCOMPARE(r.hinweis,
             (AdifHinweis{QString(), u"Export"_qs,
                          u"Die Datei CORVINA.TXT wurde auf dem Desktop abgelegt und kann jetzt mit "
                          u"einem E-Mail-Programm an manager@home.example verschickt werden."_qs}));

    // Without a logbook the summary is empty, and so is the file.
    e.memostayhome.clear();
    QCOMPARE(ExportAusfuehren(ExportArt::Awarddatei, e).status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(test::readAll(ziel(u"CORVINA.TXT"_qs)), QByteArray());
}

// The Staysafe award file is the result file from the data folder, copied: the leading UTF-8 byte
// order mark is dropped and the bare LF becomes CRLF. The message adds a sentence about the extra
// form.
void TestAdifExport::staysafeAwardFileIsACopyOfTheResult() {
    // Read with the program's rules (the mark is honoured), written without one.
    test::writeAll(
        daten(u"staysafeaward.adi"_qs),
        "\xEF\xBB\xBF<EOH>\r\n<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  <TIME_ON:4>1234  <MODE:2>CW  "
        "<BAND:3>40m  <EOR>\n");
    const ExportErgebnis r = ExportAusfuehren(ExportArt::Awarddatei, eingabe(AwardWahl::Staysafe));
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(r.datei, ziel(u"CORVINA.ADI"_qs));
    QCOMPARE(test::readAll(r.datei), QByteArray("<EOH>\r\n<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  "
                                                "<TIME_ON:4>1234  <MODE:2>CW  <BAND:3>40m  <EOR>\r\n"));
    QCOMPARE(r.hinweis.ueberschrift, u"Export"_qs);
    QCOMPARE(r.hinweis.text, u"Die Datei CORVINA.ADI wurde auf dem Desktop abgelegt und kann jetzt mit einem "
                             u"E-Mail-Programm an manager@safe.example verschickt werden.\r\n"
                             u"Zusätzlich muß noch ein Formular verschickt werden (siehe Ausschreibung)."_qs);
}

// Checked for both awards with the standard settings, using the message alone, without running an
// export.
void TestAdifExport::unknownManagerAddressIsPhrasedAsSuch() {
    // A sentence never carries the mark of an unknown address in its middle.
    for (const AwardWahl wahl : {AwardWahl::Stayhome, AwardWahl::Staysafe}) {
        const QString text = ExportMeldung(ExportArt::Awarddatei, wahl, AwardSettings::standard()).text;
        QVERIFY2(
            text.contains(u"an den Award-Manager verschickt werden. Seine E-Mail-Adresse steht in der "
                          u"Ausschreibung; unter \u201eEigene QSO-Angaben\u201c lässt sie sich hinterlegen."),
            qPrintable(text));
        QVERIFY(!text.contains(u"nicht hinterlegt"));
    }
}

// The second record has no BAND. It is still copied, and it is also listed in ohneBand as call,
// date (DD.MM.YYYY) and time as in the file. The message ends with a warning that counts and names
// these records after a blank line.
void TestAdifExport::staysafeRowsWithoutBandAreNamed() {
    test::writeAll(daten(u"staysafeaward.adi"_qs),
                   "<EOH>\r\n<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  <TIME_ON:4>1234  <MODE:2>CW  "
                   "<BAND:3>40m  <EOR>\r\n"
                   "<CALL:3>K2H  <QSO_DATE:8>20200501  <TIME_ON:4>0707  <MODE:2>CW  <EOR>\r\n");
    const ExportErgebnis r = ExportAusfuehren(ExportArt::Awarddatei, eingabe(AwardWahl::Staysafe));
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(r.ohneBand, QStringList{u"K2H 01.05.2020 0707"_qs});
    QVERIFY(
        r.hinweis.text.endsWith(u"Zusätzlich muß noch ein Formular verschickt werden (siehe Ausschreibung)."
                                u"\r\n\r\nAchtung: Bei 1 QSO(s) liegt die Frequenz in keinem Band; sie "
                                u"stehen ohne Band in der Datei. Bitte vor dem Versand die Frequenz "
                                u"korrigieren:\r\nK2H 01.05.2020 0707"_qs));
}

// A logbook alone is not enough for Staysafe: without staysafeaward.adi the status is
// DateiNichtGefunden and nothing is written.
void TestAdifExport::staysafeWithoutResultFile() {
    test::writeAll(daten(u"logbuch.csv"_qs), crlf({u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;Y"_qs}));
    const ExportErgebnis r = ExportAusfuehren(ExportArt::Awarddatei, eingabe(AwardWahl::Staysafe));
    QCOMPARE(r.status, ExportErgebnis::Status::DateiNichtGefunden);
    QCOMPARE(r.hinweis, (AdifHinweis{u"Export"_qs, u"Datei nicht gefunden"_qs,
                                     u"Für den aktuellen Award liegt noch keine Ergebnisdatei vor."_qs}));
    QVERIFY(zielDateien().isEmpty());
}

// The export kind is stored as an int and cast back in the test. "fehlt" names a subfolder that is
// never created; an empty folder means none is known.
void TestAdifExport::missingTargetFolder_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("ordner");
    QTest::newRow("award file, folder missing") << int(ExportArt::Awarddatei) << u"fehlt"_qs;
    QTest::newRow("ADIF file, folder missing") << int(ExportArt::AdifDatei) << u"fehlt"_qs;
    QTest::newRow("ADIF file, no folder known") << int(ExportArt::AdifDatei) << QString();
}

// The message names the missing folder in native separators and ends by saying no file was
// written.
void TestAdifExport::missingTargetFolder() {
    QFETCH(int, art);
    QFETCH(QString, ordner);
    test::writeAll(daten(u"logbuch.csv"_qs), crlf({u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;Y"_qs}));
    ExportEingabe e = eingabe();
    e.zielordner = ordner.isEmpty() ? QString() : ziel(ordner);
    const ExportErgebnis r = ExportAusfuehren(static_cast<ExportArt>(art), e);
    QCOMPARE(r.status, ExportErgebnis::Status::ZielordnerFehlt);
    QCOMPARE(r.hinweis.ueberschrift, u"Export fehlgeschlagen"_qs);
    QVERIFY(r.hinweis.text.endsWith(u"Es wurde keine Datei geschrieben."));
    if (!ordner.isEmpty()) {
        QVERIFY(r.hinweis.text.contains(QDir::toNativeSeparators(e.zielordner)));
    }
    // With no folder, the check is that the default file name did not appear relative to the
    // working directory; otherwise, that the export did not create the folder.
    QVERIFY(!QFileInfo::exists(e.zielordner.isEmpty() ? u"CORVINA_EXPORT.ADI"_qs : e.zielordner));
}

// A folder holding the export file's name makes the write fail. Status and error text report it,
// and the listing shows only that folder, so no leftover temporary file remains.
void TestAdifExport::failedWriteKeepsTheEarlierFile() {
    test::writeAll(daten(u"logbuch.csv"_qs), crlf({u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;Y"_qs}));
    QVERIFY(QDir(zielDir_->path()).mkdir(u"CORVINA_EXPORT.ADI"_qs));
    const ExportErgebnis r = ExportAusfuehren(ExportArt::AdifDatei, eingabe());
    QCOMPARE(r.status, ExportErgebnis::Status::SchreibenFehlgeschlagen);
    QVERIFY(!r.fehler.isEmpty());
    QVERIFY(r.hinweis.text.contains(u"konnte nicht geschrieben werden"));
    QCOMPARE(zielDateien(), QStringList{u"CORVINA_EXPORT.ADI"_qs});
}

// An existing lower-case corvina.txt is overwritten under its own name; no second, upper-case file
// appears next to it.
void TestAdifExport::earlierFileReplacedWhateverItsCase() {
    test::writeAll(ziel(u"corvina.txt"_qs), "alt\r\n");
    ExportEingabe e = eingabe();
    e.memostayhome = {u"neu"_qs};
    const ExportErgebnis r = ExportAusfuehren(ExportArt::Awarddatei, e);
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(zielDateien(), QStringList{u"corvina.txt"_qs});
    QCOMPARE(test::readAll(ziel(u"corvina.txt"_qs)), QByteArray("neu\r\n"));
}

// Round trip: export, then import into another folder, then compare line by line and award by
// award.
void TestAdifExport::exportComesBackWhole() {
    // Hand-entered and imported QSOs of the period: the program's own mode
    // names, a confirmation mark ADIF has no value for, text outside ASCII,
    // STAYHOME and special stations, and a QSO the import has no reason to take.
    const QStringList lines = {
        u"OH2STAYHOME;20.04.2020;12:34;A1A;7,010;OH;599;Pekka;Helsinki;KP20le;;;DL1ABC;Y"_qs,
        u"DL1ABC;08.04.2020;00:00;J3E;3,650;DL;57;Jörg;Lübeck;JO53;X12;Grüße aus Lübeck;;Y"_qs,
        u"OH2STAYHOME;21.04.2020;08:00;USB;14,250;OH;59;;;;;;DL1ABC;Y"_qs,
        u"A60SH/1;22.04.2020;10:00;FT4;14.080;A6;;;;;;;;J"_qs,
        u"SP5ABC;01.05.2020;18:00;CW;7.020;SP;599;Łukasz;Warszawa;KO02;;;DL1ABC;Y"_qs,
        u"UA3ABC;02.05.2020;19:00;SSB;7.150;RA-EU;59;Сергей;Москва;;;Привет;DL1ABC;Y"_qs,
        u"K1ABC;08.07.2020;10:10;sonstige;28.500;K;;;;;;;;Y"_qs,
        u"G4ABC;03.05.2020;09:05;PSK31;14.070;G;;;;;;;;N"_qs,
        u"DL0STAYHOME;04.05.2020;10:00;FM;145.500;DL;59;;;;;;DL1ABC;Y"_qs,
        u"DL2XYZ;05.05.2020;11:00;CW;7.010;DL;;;;;;;;Y"_qs,
    };
    // Cyrillic needs the UTF-8 form the program gives such a logbook.
    QVERIFY(TextFile::write(daten(u"logbuch.csv"_qs), lines, TextEncoding::Utf8Bom));
    const ExportErgebnis r = ExportAusfuehren(ExportArt::AdifDatei, eingabe());
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);

    QTemporaryDir anderes;
    DxccPrefixTabelle prefixe;
    // The import needs the DXCC prefix table from the shipped data; the test stops here if that
    // file cannot be loaded.
    QCOMPARE(prefixe.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")),
             DxccPrefixTabelle::LoadResult::Loaded);
    AdifImportEingabe importEingabe;
    importEingabe.award.datenverzeichnis = anderes.path();
    importEingabe.datei = r.datei;
    AwardStand stand;
    const ToModi modi;
    const AdifImportErgebnis i = ImportiereAdif(importEingabe, stand, prefixe, baender_, modi);
    QCOMPARE(i.status, AdifImportErgebnis::Status::Importiert);
    // gelesen counts every exported record, but the imported logbook ends up one line shorter than
    // the source.
    QCOMPARE(i.gelesen, lines.size());

    // Every imported QSO is its source line, the frequency the same number.
    const auto importiert = TextFile::read(QDir(anderes.path()).filePath(u"logbuch.csv"_qs));
    QVERIFY(importiert);
    QCOMPARE(importiert->lines.size(), lines.size() - 1);
    // Each imported line is matched to its source by call and date. Columns are then compared from
    // 1 to kQsoSpalten, and frequency only as a number, because "7,010" and "7.010" are different
    // text for the same value.
    for (const QString& zurueck : importiert->lines) {
        const QsoZeilenFelder z(zurueck);
        const auto quelle = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
            const QsoZeilenFelder q(line);
            return q[SpalteCall] == z[SpalteCall] && q[SpalteDatum] == z[SpalteDatum];
        });
        QVERIFY2(quelle != lines.end(), qPrintable(zurueck));
        const QsoZeilenFelder q(*quelle);
        for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
            if (spalte == SpalteFreq) {
                QCOMPARE(ToStrings::Str2Double(z[spalte]), ToStrings::Str2Double(q[spalte]));
            } else {
                QCOMPARE(z[spalte], q[spalte]);
            }
        }
    }

    // And both awards read the same from both logbooks, summaries and files.
    for (const AwardWahl wahl : {AwardWahl::Stayhome, AwardWahl::Staysafe}) {
        AwardEingabe a;
        a.gewaehlt = wahl;
        a.alle = true;
        a.meinCall = u"DL1ABC"_qs;
        a.datenverzeichnis = datenDir_->path();
        const AwardErgebnis vorher = AktualisiereStayhome(a, baender_, modi);
        a.datenverzeichnis = anderes.path();
        const AwardErgebnis nachher = AktualisiereStayhome(a, baender_, modi);
        QCOMPARE(nachher.stayhome, vorher.stayhome);
        QCOMPARE(nachher.staysafeErgebnis, vorher.staysafeErgebnis);
        QCOMPARE(nachher.zusammenfassung->memostayhome, vorher.zusammenfassung->memostayhome);
        QCOMPARE(nachher.dateien.size(), vorher.dateien.size());
        for (qsizetype d = 0; d < vorher.dateien.size(); ++d) {
            QCOMPARE(test::readAll(nachher.dateien[d].pfad), test::readAll(vorher.dateien[d].pfad));
        }
    }
    // `stand` was filled by the import above; the award evaluations here do not touch it.
    QCOMPARE(stand.anzahlStaysafeErgebnisse(), 3);
}

// Runs the tests with a QCoreApplication and no GUI; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(TestAdifExport)
#include "test_adifexport.moc"
