// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifexport.h"
#include "adifimport.h"
#include "awardauswertung.h"
#include "dxccprefixtabelle.h"
#include "testsupport.h"
#include "textfile.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

using namespace corvina;

namespace {

// A checker of ADI files as a strict reader of ADIF 3.1 sees them, written
// from the ADIF documents and independent of the program's writers: field
// lengths count bytes, and each field's value must fit its data type or
// enumeration.

const QStringList kModi = {
    u"AM"_qs,           u"ARDOP"_qs,  u"ATV"_qs,     u"CHIP"_qs,   u"CLO"_qs,   u"CONTESTI"_qs, u"CW"_qs,
    u"DIGITALVOICE"_qs, u"DOMINO"_qs, u"DYNAMIC"_qs, u"FAX"_qs,    u"FM"_qs,    u"FSK441"_qs,   u"FT8"_qs,
    u"HELL"_qs,         u"ISCAT"_qs,  u"JT4"_qs,     u"JT6M"_qs,   u"JT9"_qs,   u"JT44"_qs,     u"JT65"_qs,
    u"MFSK"_qs,         u"MSK144"_qs, u"MT63"_qs,    u"OLIVIA"_qs, u"OPERA"_qs, u"PAC"_qs,      u"PAX"_qs,
    u"PKT"_qs,          u"PSK"_qs,    u"PSK2K"_qs,   u"Q15"_qs,    u"QRA64"_qs, u"ROS"_qs,      u"RTTY"_qs,
    u"RTTYM"_qs,        u"SSB"_qs,    u"SSTV"_qs,    u"T10"_qs,    u"THOR"_qs,  u"THRB"_qs,     u"TOR"_qs,
    u"V4"_qs,           u"VOI"_qs,    u"WINMOR"_qs,  u"WSPR"_qs,
};

// Submode -> its mode (the part of the list that logs of this kind use).
const std::map<QString, QString> kSubmodi = {
    {u"USB"_qs, u"SSB"_qs},
    {u"LSB"_qs, u"SSB"_qs},
    {u"PCW"_qs, u"CW"_qs},
    {u"ASCI"_qs, u"RTTY"_qs},
    {u"FT4"_qs, u"MFSK"_qs},
    {u"FST4"_qs, u"MFSK"_qs},
    {u"JS8"_qs, u"MFSK"_qs},
    {u"Q65"_qs, u"MFSK"_qs},
    {u"MFSK16"_qs, u"MFSK"_qs},
    {u"PSK31"_qs, u"PSK"_qs},
    {u"PSK63"_qs, u"PSK"_qs},
    {u"PSK125"_qs, u"PSK"_qs},
    {u"QPSK31"_qs, u"PSK"_qs},
    {u"FSK31"_qs, u"PSK"_qs},
    {u"GTOR"_qs, u"TOR"_qs},
    {u"AMTORFEC"_qs, u"TOR"_qs},
    {u"C4FM"_qs, u"DIGITALVOICE"_qs},
    {u"DMR"_qs, u"DIGITALVOICE"_qs},
    {u"DSTAR"_qs, u"DIGITALVOICE"_qs},
    {u"JT65A"_qs, u"JT65"_qs},
    {u"JT65B"_qs, u"JT65"_qs},
    {u"JT9A"_qs, u"JT9"_qs},
};

const QStringList kBaender = {
    u"2190m"_qs, u"630m"_qs, u"560m"_qs,   u"160m"_qs, u"80m"_qs,  u"60m"_qs,   u"40m"_qs,  u"30m"_qs,
    u"20m"_qs,   u"17m"_qs,  u"15m"_qs,    u"12m"_qs,  u"10m"_qs,  u"8m"_qs,    u"6m"_qs,   u"5m"_qs,
    u"4m"_qs,    u"2m"_qs,   u"1.25m"_qs,  u"70cm"_qs, u"33cm"_qs, u"23cm"_qs,  u"13cm"_qs, u"9cm"_qs,
    u"6cm"_qs,   u"3cm"_qs,  u"1.25cm"_qs, u"6mm"_qs,  u"4mm"_qs,  u"2.5mm"_qs, u"2mm"_qs,  u"1mm"_qs,
};

// Anchors the pattern so it must match the whole text: against the time pattern "1234" passes but
// "12345" fails. The expression is compiled anew on each call.
bool passt(const QString& text, const char* muster) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(muster)))
        .match(text)
        .hasMatch();
}

// Takes exactly eight digits that form a real calendar date no earlier than 19300101. "20200230"
// fails the QDate check. Comparing as strings orders correctly because both sides are eight
// digits.
bool datum(const QString& v) {
    return passt(v, "[0-9]{8}") && QDate::fromString(v, u"yyyyMMdd"_qs).isValid() && v >= u"19300101"_qs;
}
// Takes HHMM or HHMMSS with hours 00 to 23. "2460" fails because a minute may not begin with 6.
bool zeit(const QString& v) {
    return passt(v, "([01][0-9]|2[0-3])[0-5][0-9]([0-5][0-9])?");
}
// Takes an optional minus, then either digits with an optional fraction or a dot followed by
// digits. "14.200" and "1." pass, while "." and "abc" fail.
bool zahl(const QString& v) {
    return passt(v, "-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)");
}
// Takes only printable characters from 32 to 126, so tab, CR and LF are refused. An empty string
// passes.
bool ascii(const QString& v) {
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
}

using Pruefung = std::function<bool(const QString&)>;

// The data type of each field the program writes; a field not listed is a
// plain String unless it ends in _INTL or begins with APP_.
const std::map<QString, Pruefung> kFelder = {
    {u"QSO_DATE"_qs, datum},
    {u"TIME_ON"_qs, zeit},
    {u"FREQ"_qs, [](const QString& v) { return zahl(v) && v.toDouble() > 0; }},
    {u"BAND"_qs, [](const QString& v) { return kBaender.contains(v, Qt::CaseInsensitive); }},
    {u"MODE"_qs, [](const QString& v) { return kModi.contains(v, Qt::CaseInsensitive); }},
    {u"SUBMODE"_qs, [](const QString& v) { return kSubmodi.count(v.toUpper()) == 1; }},
    {u"QSL_RCVD"_qs, [](const QString& v) { return passt(v.toUpper(), "[YNRI]"); }},
    {u"DXCC"_qs, [](const QString& v) { return passt(v, "[0-9]+") && v.toInt() <= 522; }},
    {u"GRIDSQUARE"_qs,
     [](const QString& v) { return passt(v.toUpper(), "[A-R]{2}([0-9]{2}([A-X]{2}([0-9]{2})?)?)?"); }},
    {u"CALL"_qs, [](const QString& v) { return !v.isEmpty() && ascii(v); }},
    {u"ADIF_VER"_qs, [](const QString& v) { return passt(v, "3\\.1\\.[0-9]"); }},
    {u"CREATED_TIMESTAMP"_qs,
     [](const QString& v) { return v.size() == 15 && datum(v.left(8)) && v[8] == u' ' && zeit(v.mid(9)); }},
};

// The faults of an ADI file, one text each; empty when a strict reader takes it whole.
QStringList pruefe(const QByteArray& bytes) {
    // Collects faults as it goes instead of stopping at the first one, so a single run can report
    // every broken field.
    QStringList fehler;
    qsizetype p = 0;
    // A file that does not open with '<' has a header, and the scan starts after its <EOH>. The
    // five added bytes are the tag's length. The search runs on an uppercased copy, so "<eoh>" is
    // found too.
    if (!bytes.startsWith('<')) {
        p = bytes.toUpper().indexOf("<EOH>");
        if (p < 0) {
            return {u"header without <EOH>"_qs};
        }
        p += 5;
    }
    std::map<QString, QString> satz;
    int nummer = 1;
    // Captures nummer by reference, so each text names the record being read at the time of the
    // fault.
    const auto fehlt = [&](const QString& text) { fehler.append(u"record %1: "_qs.arg(nummer) + text); };
    // Each pass jumps to the next '<', so any text between fields, such as the spaces and line
    // breaks, is skipped.
    while ((p = bytes.indexOf('<', p)) >= 0) {
        const qsizetype zu = bytes.indexOf('>', p);
        if (zu < 0) {
            fehlt(u"tag without >"_qs);
            break;
        }
        // Splits the tag into name, length and an optional type. split always yields at least one
        // part, so at(0) is always safe.
        const QList<QByteArray> teile = bytes.mid(p + 1, zu - p - 1).split(':');
        const QString name = QString::fromLatin1(teile.at(0)).toUpper();
        p = zu + 1;
        // At each end of record, the fields gathered since the last <EOR> are checked as a whole.
        // A mode may come from MODE or APP_CORVINA_MODE.
        if (name == u"EOR") {
            if (satz.count(u"CALL"_qs) == 0 || satz.count(u"QSO_DATE"_qs) == 0) {
                fehlt(u"no CALL or QSO_DATE"_qs);
            }
            if (satz.count(u"MODE"_qs) == 0 && satz.count(u"APP_CORVINA_MODE"_qs) == 0) {
                fehlt(u"no MODE"_qs);
            }
            // The submode must belong to its mode, compared without case: SUBMODE PSK31 needs MODE
            // PSK. FT4 under SSB fails because FT4 belongs to MFSK.
            if (satz.count(u"SUBMODE"_qs) == 1 &&
                kSubmodi.at(satz[u"SUBMODE"_qs].toUpper()) != satz[u"MODE"_qs].toUpper()) {
                fehlt(u"SUBMODE not of its MODE"_qs);
            }
            // Clearing satz here keeps one record's fields from counting toward the next.
            satz.clear();
            ++nummer;
            continue;
        }
        // Skips an <EOH> tag, so a file that opens directly with "<EOH>" is read as records from
        // there on.
        if (name == u"EOH") {
            continue;
        }
        bool ok = false;
        // A missing, non-numeric or negative length, or one that runs past the end of the file,
        // gives -1 or fails ok. The scan then goes on from the tag's '>', treating the value as
        // text between tags.
        const qsizetype laenge = teile.size() >= 2 ? teile.at(1).toLongLong(&ok) : -1;
        if (!ok || laenge < 0 || p + laenge > bytes.size()) {
            fehlt(name + u": bad length"_qs);
            continue;
        }
        const QByteArray roh = bytes.mid(p, laenge);
        p += laenge;
        // The byte after the value must not continue it: the count was of bytes.
        if (p < bytes.size() && bytes.at(p) != ' ' && bytes.at(p) != '\r' && bytes.at(p) != '\n' &&
            bytes.at(p) != '<') {
            // <NAME_INTL:4>Jörg takes J, the two bytes of ö and r. The next byte g continues the
            // value, so a length counted in characters instead of bytes is caught here.
            fehlt(name + u": length does not end the value"_qs);
        }
        // Invalid UTF-8 decodes to replacement characters, so encoding the result again differs
        // from the raw bytes. That difference is what the _INTL check tests.
        const QString wert = QString::fromUtf8(roh);
        if (name.endsWith(u"_INTL")) {
            if (wert.toUtf8() != roh) {
                fehlt(name + u": no UTF-8"_qs);
            }
        } else if (!ascii(wert) && !name.startsWith(u"APP_")) {
            fehlt(name + u": not ASCII: "_qs + wert);
        } else if (const auto it = kFelder.find(name); it != kFelder.end() && !it->second(wert)) {
            fehlt(name + u": invalid value "_qs + wert);
        }
        // The value is stored even when faulty, so the end-of-record checks still see the field. A
        // repeated name keeps its last value.
        satz[name] = wert;
    }
    // Fields read after the last <EOR> belong to no finished record.
    if (!satz.empty()) {
        fehler.append(u"fields after the last <EOR>"_qs);
    }
    return fehler;
}

} // namespace

// Holds the two test groups: one pins the checker against hand-made files, the other runs the
// checker over the program's own exports.
class TestAdifValidator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validatorRefusesWhatReadersRefuse_data();
    void validatorRefusesWhatReadersRefuse();
    void exportsOfTheFixturesAreValid();
};

// Every row opens with "<EOH>\r\n", so the file starts with '<' and no header text is searched.
// gut is a record start that satisfies CALL, QSO_DATE, MODE and SUBMODE.
void TestAdifValidator::validatorRefusesWhatReadersRefuse_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<bool>("gueltig");
    const QByteArray kopf = "<EOH>\r\n";
    const QByteArray gut = "<CALL:5>DL1AA <QSO_DATE:8>20200420 <TIME_ON:4>1234 <MODE:3>SSB <SUBMODE:3>USB ";
    QTest::newRow("valid") << kopf + gut + "<BAND:3>20m <FREQ:6>14.200 <EOR>\r\n" << true;
    // USB is listed only as a submode, so as a MODE it fails the enumeration.
    QTest::newRow("USB as MODE") << kopf + "<CALL:5>DL1AA <QSO_DATE:8>20200420 <MODE:3>USB <EOR>" << false;
    QTest::newRow("FT4 under SSB")
        << kopf + "<CALL:5>DL1AA <QSO_DATE:8>20200420 <MODE:3>SSB <SUBMODE:3>FT4 <EOR>" << false;
    QTest::newRow("band ???") << kopf + gut + "<BAND:3>??? <EOR>" << false;
    QTest::newRow("time 2460") << kopf + "<CALL:5>DL1AA <QSO_DATE:8>20200420 <TIME_ON:4>2460 <MODE:2>CW <EOR>"
                               << false;
    QTest::newRow("frequency abc") << kopf + gut + "<FREQ:3>abc <EOR>" << false;
    // Ö takes two bytes, so a length of 4 ends the value inside "Jörg".
    QTest::newRow("characters counted, not bytes") << kopf + gut + "<NAME_INTL:4>J\xC3\xB6rg <EOR>" << false;
    QTest::newRow("UTF-8 in a plain field") << kopf + gut + "<NAME:5>J\xC3\xB6rg <EOR>" << false;
    QTest::newRow("no mode") << kopf + "<CALL:5>DL1AA <QSO_DATE:8>20200420 <EOR>" << false;
}

// A row counts as valid exactly when the checker reports no fault at all.
void TestAdifValidator::validatorRefusesWhatReadersRefuse() {
    QFETCH(QByteArray, datei);
    QFETCH(bool, gueltig);
    QCOMPARE(pruefe(datei).isEmpty(), gueltig);
}

// Fills one data folder from a semicolon log and the ADI fixtures, builds the award files, then
// runs both exports through the checker.
void TestAdifValidator::exportsOfTheFixturesAreValid() {
    // Every QSO of the real logs that the import takes, and hand-entered QSOs
    // with the program's own mode names, marks and text outside ASCII.
    QTemporaryDir daten;
    QTemporaryDir desktop;
    // The prefix table must load, because the import below needs it.
    DxccPrefixTabelle prefixe;
    QCOMPARE(prefixe.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")),
             DxccPrefixTabelle::LoadResult::Loaded);
    const ToBaender baender;
    const ToModi modi;
    // The rows mix hand-entered modes such as 2xSSB and sonstige, a time "1x:10", a frequency
    // "abc" and Cyrillic and German text. The file is written as UTF-8 with a byte order mark.
    QVERIFY(TextFile::write(QDir(daten.path()).filePath(u"logbuch.csv"_qs),
                            {u"OH2STAYHOME;20.04.2020;12:34;A1A;7,010;OH;599;Pekka;;KP20le;;;DL1ABC;Y"_qs,
                             u"DL1ABC;08.04.2020;00:00;J3E;3,650;DL;57;Jörg;Lübeck;JO53;X12;Grüße;;Y"_qs,
                             u"A60SH/1;22.04.2020;10:00;FT4;14.080;A6;;;;;;;;J"_qs,
                             u"UA3ABC;02.05.2020;19:00;2xSSB;7.150;RA-EU;59;Сергей;Москва;;;;DL1ABC;Y"_qs,
                             u"K2H;01.05.2020;07:07;CW;7.250;K;;;;;;;;Y"_qs,
                             u"K1ABC;08.07.2020;1x:10;sonstige;abc;K;;;;;;;;L"_qs,
                             u"G4ABC;03.05.2020;09:05;PSK31;14.070;G;;;;;;;;N"_qs},
                            TextEncoding::Utf8Bom));
    const QDir fixtures(test::testDataPath(u"adif"_qs));
    // All fixtures go into the same data folder. Each import's result stand is discarded, so only
    // what the import leaves in the folder matters.
    for (const QString& name : fixtures.entryList({u"*.adi"_qs, u"*.adif"_qs}, QDir::Files)) {
        AdifImportEingabe eingabe;
        eingabe.award.datenverzeichnis = daten.path();
        eingabe.datei = fixtures.filePath(name);
        AwardStand stand;
        ImportiereAdif(eingabe, stand, prefixe, baender, modi);
    }
    AwardEingabe award;
    award.datenverzeichnis = daten.path();
    award.gewaehlt = AwardWahl::Staysafe;
    // The award files must all be written before the exports read them.
    QVERIFY(AktualisiereStayhome(award, baender, modi).alleDateienGeschrieben());

    ExportEingabe e;
    e.datenverzeichnis = daten.path();
    e.zielordner = desktop.path();
    e.gewaehlt = AwardWahl::Staysafe;
    e.meinCall = u"DL9XX"_qs;
    // Both export kinds share the same input, so each one sees the same QSOs.
    for (const ExportArt art : {ExportArt::AdifDatei, ExportArt::Awarddatei}) {
        const ExportErgebnis r = ExportAusfuehren(art, e);
        QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);
        const QByteArray bytes = test::readAll(r.datei);
        // Requiring at least three records keeps an almost empty export from passing trivially.
        QVERIFY(bytes.count("<EOR>") >= 3);
        const QStringList fehler = pruefe(bytes);
        // On failure, every fault text appears in the message, one per line.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }
}

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestAdifValidator)
#include "test_adifvalidator.moc"
