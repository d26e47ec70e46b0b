// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifimport.h"
#include "adifimport_p.h"
#include "awardauswertung.h"
#include "awarddefinitionleser.h"
#include "dxccprefixtabelle.h"
#include "importbericht.h"
#include "logbuch.h"
#include "printadif.h"
#include "qsorecord.h"
#include "testsupport.h"
#include "textfile.h"
#include "tobaender.h"
#include "todates.h"
#include "tomodi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

using namespace corvina;

namespace {

// Joins the lines with CRLF and ends the last one with CRLF too, so an empty list still gives a
// lone "\r\n". The text is converted to Latin-1, so the result is 8-bit bytes without a byte-order
// mark; the tests use it both for ADIF files and for logbooks.
QByteArray crlf(const QStringList& lines) {
    return lines.join(u"\r\n").toLatin1() + "\r\n";
}

// A record line of a foreign ADIF file with the fields given ("CALL", "DL1ABC", ...).
QString satz(std::initializer_list<std::pair<const char*, const char*>> felder) {
    // Each field is written as <NAME:n>value followed by a space, where n is the QString size of
    // the value: its count of UTF-16 units, not its encoded bytes. {"CALL","DL1ABC"} gives
    // "<CALL:6>DL1ABC <EOR>". Fields keep the order of the list, and an empty list gives just
    // "<EOR>".
    QString line;
    for (const auto& [name, wert] : felder) {
        const QString w = QString::fromUtf8(wert);
        line += u'<' + QString::fromLatin1(name) + u':' + QString::number(w.size()) + u'>' + w + u' ';
    }
    return line + u"<EOR>";
}

// The header opens with free text instead of a tag and is closed by <EOH>, so records count only
// after it; crlf() puts each record after this string as a further line.
const QString kHeader = u"Export of a logging program\r\n<ADIF_VER:5>3.1.0 <PROGRAMID:4>TEST\r\n<EOH>"_qs;

} // namespace

// The ADIF import: which QSOs it takes, what it writes, what it reports.
class TestAdifImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void selection_data();
    void selection();
    void confirmationAndModes_data();
    void confirmationAndModes();
    void ft4AsMfskCountsForStaysafe();
    void textThatNamesNoEntityBringsNothing();
    void prefixKeptByTheCallsStart();
    void noteAfterImport();
    void cancelledWithoutLogbook();
    void sameFileTwiceAddsNothing();
    void nextSaveAfterImportAppendsOnly();
    void logbookRewrittenSortedInItsEncoding();
    void backupKeepsOneGeneration();
    void encodings_data();
    void encodings();
    void rejectedFilesLeaveLogbookUntouched_data();
    void rejectedFilesLeaveLogbookUntouched();
    void failedBackupLeavesLogbookUntouched();
    void failedWriteIsReported();
    void hostileValuesNeitherControlNorSwitchEncoding_data();
    void hostileValuesNeitherControlNorSwitchEncoding();
    void backupLinkIsNotWrittenThrough();
    void realFiles_data();
    void realFiles();
    void realFilesAddUp();
    void reportAndNoteByReason();
    void reportLinesOfEveryCallAndDate();
    void reportNumbersOfEveryLength();
    void everyFourDigitTimeAsTheTimeReader();
    void datesAndTimesOfOtherCharacters();
    void lineDatesAndTimesAsTheFormatter();
    void userAwardsInNoteAndReport();
    void cancelLeavesLogbookUntouched();

private:
    // Every file of a test lives in the per-test temporary directory, which importiere() also
    // hands over as the data directory, so logbook, backup, report and import file all meet in one
    // place.
    QString pfad(const QString& name) const { return dir_->filePath(name); }
    QString logbuchPfad() const { return pfad(u"logbuch.csv"_qs); }
    // Goes through crlf(), so a logbook written here is 8-bit with CRLF line ends and no
    // byte-order mark.
    void schreibeLogbuch(const QStringList& lines) { test::writeAll(logbuchPfad(), crlf(lines)); }
    // Reads through TextFile, so the lines come back decoded whatever encoding the import left. A
    // missing or unreadable logbook gives an empty list here rather than failing at this point.
    QStringList logbuch() const {
        const auto gelesen = TextFile::read(logbuchPfad());
        return gelesen ? gelesen->lines : QStringList();
    }
    // importiere runs the import on a named file, or with std::nullopt as if no file had been
    // chosen. importiereText first writes the given bytes to import.adi and then imports that
    // file.
    AdifImportErgebnis importiere(const std::optional<QString>& datei);
    AdifImportErgebnis importiereText(const QByteArray& bytes);

    // Loaded once in initTestCase and shared by all tests; the members after it are reset or
    // replaced for each test in init().
    DxccPrefixTabelle prefixe_;
    ToBaender baender_;
    ToModi modi_;
    // Passed by reference to ImportiereAdif, which updates it; noteAfterImport reads the award
    // counts back from here after the import.
    AwardStand stand_;
    // User award definitions handed to each import; only userAwardsInNoteAndReport fills it,
    // init() empties it again.
    QList<AwardDefinition> eigene_;
    // Progress callback handed to each import with records read, bytes read and file size; when it
    // returns false the import stops reading. It stays empty unless a test sets it.
    std::function<bool(qint64, qint64, qint64)> fortschritt_;
    // Recreated in init(); replacing the unique_ptr destroys the previous QTemporaryDir, which by
    // default removes its directory with all files in it.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestAdifImport::initTestCase() {
    // The shipped prefix table must load completely; every test that maps a call or a DXCC number
    // to a prefix text depends on it.
    QCOMPARE(prefixe_.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")),
             DxccPrefixTabelle::LoadResult::Loaded);
}

void TestAdifImport::init() {
    // A fresh directory per test means no logbook, backup or report survives from another test;
    // tests that need a logbook write it themselves before importing.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Award state and user awards start empty for each test, and the progress callback is cleared
    // so that a cancelling callback from one test cannot reach the next.
    stand_ = AwardStand();
    eigene_.clear();
    fortschritt_ = {};
}

AdifImportErgebnis TestAdifImport::importiere(const std::optional<QString>& datei) {
    AdifImportEingabe eingabe;
    // The data directory is given with a trailing slash; backupKeepsOneGeneration passes one
    // without it and the logbook still appears inside that directory.
    eingabe.award.datenverzeichnis = dir_->path() + u'/';
    // Stay @ Home is the chosen award for every import here, yet the tests also check Stay @ Safe
    // counts and lines from the same import.
    eingabe.award.gewaehlt = AwardWahl::Stayhome;
    eingabe.datei = datei;
    eingabe.fortschritt = fortschritt_;
    eingabe.eigeneAwards = eigene_;
    return ImportiereAdif(eingabe, stand_, prefixe_, baender_, modi_);
}

AdifImportErgebnis TestAdifImport::importiereText(const QByteArray& bytes) {
    // Each call overwrites import.adi, so a test that imports twice reads the new bytes the second
    // time; backupKeepsOneGeneration later reuses whatever was written last.
    const QString datei = pfad(u"import.adi"_qs);
    test::writeAll(datei, bytes);
    return importiere(datei);
}

void TestAdifImport::selection_data() {
    // Three columns: the logbook lines before the import (an empty list means no logbook file at
    // all), the ADIF record lines that follow kHeader, and the lines the import must add.
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<QStringList>("adif");
    QTest::addColumn<QStringList>("hinzu");

    const QString dl = satz({{"CALL", "DL1ABC"},
                             {"QSO_DATE", "20200420"},
                             {"TIME_ON", "1234"},
                             {"FREQ", "7.150"},
                             {"MODE", "SSB"},
                             {"DXCC", "230"}});
    // Expected line for dl: the date reordered to dd.mm.yyyy, TIME_ON 1234 as 12:34, mode and
    // frequency as given, DXCC 230 written as the prefix text DL, then nine empty fields. Every
    // line added in these rows has fifteen fields.
    const QString dlZeile = u"DL1ABC;20.04.2020;12:34;SSB;7.150;DL;;;;;;;;;"_qs;

    QTest::newRow("new DXCC by its number") << QStringList{} << QStringList{dl} << QStringList{dlZeile};
    // The known line holds DXCC "dl" in lower case on another band and mode; since nothing is
    // added, the DXCC match ignores case and band and mode do not make the record new.
    QTest::newRow("DXCC already in the logbook, other band and mode")
        << QStringList{u"DK9XY;01.05.2020;10:00;CW;14.010;dl;;;;;;;;Y"_qs} << QStringList{dl}
        << QStringList{};
    // The second record shares DXCC 230 with the first; only the first is added, so the state
    // grows as each record is taken and later records of the same file are judged against it.
    QTest::newRow("second QSO of one DXCC in the file")
        << QStringList{}
        << QStringList{dl, satz({{"CALL", "DK2AB"}, {"QSO_DATE", "20200421"}, {"DXCC", "230"}})}
        << QStringList{dlZeile};
    // Without a DXCC number the prefix table names the entity. Call and mode are upper-cased, and
    // a missing FREQ leaves its field empty.
    QTest::newRow("DXCC from the prefix table when there is no number")
        << QStringList{}
        << QStringList{satz(
               {{"CALL", "f5abc"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "0900"}, {"MODE", "cw"}})}
        << QStringList{u"F5ABC;01.05.2020;09:00;CW;;F;;;;;;;;;"_qs};
    // 999 names no entity, so the prefix of G4ABC decides; a record without TIME_ON is written
    // with 00:00.
    QTest::newRow("a number that is no entity falls back to the prefix")
        << QStringList{} << QStringList{satz({{"CALL", "G4ABC"}, {"QSO_DATE", "20200501"}, {"DXCC", "999"}})}
        << QStringList{u"G4ABC;01.05.2020;00:00;;;G;;;;;;;;;"_qs};
    // Neither a number nor a prefix gives an entity here, so the record brings nothing for Stay @
    // Home.
    QTest::newRow("no DXCC at all: not taken for Stay @ Home")
        << QStringList{} << QStringList{satz({{"CALL", "Q1XYZ"}, {"QSO_DATE", "20200501"}})} << QStringList{};
    // Without a date the record cannot fall into the period of either award.
    QTest::newRow("no date: taken by neither award")
        << QStringList{} << QStringList{satz({{"CALL", "DL1ABC"}, {"DXCC", "230"}})} << QStringList{};
    // OH is already known from the logbook, yet the first OH2STAYHOME is added as a new call. The
    // second record of the same call adds nothing, while OH2STAYHOME/P is a different call text
    // and is added.
    QTest::newRow("new STAYHOME station of a known DXCC")
        << QStringList{u"OH1AA;01.05.2020;10:00;CW;7.010;OH;;;;;;;;Y"_qs}
        << QStringList{satz({{"CALL", "OH2STAYHOME"},
                             {"QSO_DATE", "20200502"},
                             {"TIME_ON", "1000"},
                             {"MODE", "FM"}}),
                       satz({{"CALL", "OH2STAYHOME"}, {"QSO_DATE", "20200503"}, {"TIME_ON", "1000"}}),
                       satz({{"CALL", "OH2STAYHOME/P"}, {"QSO_DATE", "20200504"}, {"TIME_ON", "1000"}})}
        << QStringList{u"OH2STAYHOME;02.05.2020;10:00;FM;;OH;;;;;;;;;"_qs,
                       u"OH2STAYHOME/P;04.05.2020;10:00;;;OH;;;;;;;;;"_qs};
    QTest::newRow("STAYHOME call already in the logbook")
        << QStringList{u"OH2STAYHOME;01.05.2020;10:00;CW;7.010;OH;;;;;;;;Y"_qs}
        << QStringList{satz({{"CALL", "OH2STAYHOME"}, {"QSO_DATE", "20200502"}})} << QStringList{};
    // The added lines place the Stay @ Home period at 08.04.2020 to 08.07.2020 with both ends
    // included; 07.04 and 09.07 are dropped.
    QTest::newRow("first and last day of Stay @ Home count, the days around do not")
        << QStringList{}
        << QStringList{satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20200407"}}),
                       satz({{"CALL", "G4AAA"}, {"QSO_DATE", "20200408"}}),
                       satz({{"CALL", "DL1AAA"}, {"QSO_DATE", "20200708"}}),
                       satz({{"CALL", "OH1AAA"}, {"QSO_DATE", "20200709"}})}
        << QStringList{u"G4AAA;08.04.2020;00:00;;;G;;;;;;;;;"_qs,
                       u"DL1AAA;08.07.2020;00:00;;;DL;;;;;;;;;"_qs};
    // Line breaks inside a record do not end it, only <EOR> does, so the DXCC on the second line
    // still gives DL.
    QTest::newRow("record over several lines with its DXCC away from the end")
        << QStringList{}
        << QStringList{u"<CALL:6>XX9ABC"_qs, u"<DXCC:3>230 <QSO_DATE:8>20200420"_qs, u"<TIME_ON:4>1234"_qs,
                       u"<EOR>"_qs}
        << QStringList{u"XX9ABC;20.04.2020;12:34;;;DL;;;;;;;;;"_qs};
    // Tags are matched without regard to case, and several <eor> on one line give several records.
    QTest::newRow("several records on one line, lower-case tags")
        << QStringList{}
        << QStringList{u"<call:5>f5abc <qso_date:8>20200501 <eor> <call:5>g4abc <qso_date:8>20200502 <eor>"_qs}
        << QStringList{u"F5ABC;01.05.2020;00:00;;;F;;;;;;;;;"_qs, u"G4ABC;02.05.2020;00:00;;;G;;;;;;;;;"_qs};
    // Seconds are cut, not rounded: 213315 becomes 21:33.
    QTest::newRow("time with seconds is read by its minute")
        << QStringList{}
        << QStringList{satz({{"CALL", "DL1ABC"}, {"QSO_DATE", "20200624"}, {"TIME_ON", "213315"}})}
        << QStringList{u"DL1ABC;24.06.2020;21:33;;;DL;;;;;;;;;"_qs};
    // Only G4AAA and F5AAA are added: once G is known, the later G4 records add nothing whatever
    // their times, and F5AAA still shows 2359 as 23:59 after the earlier times were read. Sorting
    // puts F5AAA first.
    QTest::newRow("times known by their digits, once seen and again")
        << QStringList{}
        << QStringList{satz({{"CALL", "G4AAA"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "0005"}}),
                       satz({{"CALL", "G4AAB"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "000559"}}),
                       satz({{"CALL", "G4AAC"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "00a5"}}),
                       satz({{"CALL", "G4AAD"}, {"QSO_DATE", "2020050a"}, {"TIME_ON", "0005"}}),
                       satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "2359"}})}
        << QStringList{u"F5AAA;01.05.2020;23:59;;;F;;;;;;;;;"_qs, u"G4AAA;01.05.2020;00:05;;;G;;;;;;;;;"_qs};
    // The digits are checked all at once: the characters right below "0"
    // and above "9" make a date or time unreadable.
    QTest::newRow("characters next to the digits in dates and times")
        << QStringList{}
        << QStringList{satz({{"CALL", "G4AAA"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "0/05"}}),
                       satz({{"CALL", "G4AAB"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "00:5"}}),
                       satz({{"CALL", "G4AAE"}, {"QSO_DATE", "2020/501"}, {"TIME_ON", "0005"}}),
                       satz({{"CALL", "G4AAF"}, {"QSO_DATE", "2020050:"}, {"TIME_ON", "0005"}}),
                       satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "000559"}})}
        << QStringList{u"F5AAA;01.05.2020;00:05;;;F;;;;;;;;;"_qs};
    // A ";" inside the call becomes "," and a '"' inside the frequency becomes "'", so neither
    // reaches the line as a field separator or quote.
    QTest::newRow("a separator inside a value cannot shift the fields")
        << QStringList{}
        << QStringList{satz({{"CALL", "DL1;AB"}, {"QSO_DATE", "20200624"}, {"FREQ", "7\"1"}})}
        << QStringList{u"DL1,AB;24.06.2020;00:00;;7'1;DL;;;;;;;;;"_qs};
}

void TestAdifImport::selection() {
    QFETCH(QStringList, vorher);
    QFETCH(QStringList, adif);
    QFETCH(QStringList, hinzu);
    // Rows without earlier lines start with no logbook file, so they also cover the import
    // creating one.
    if (!vorher.isEmpty()) {
        schreibeLogbuch(vorher);
    }
    // kHeader and the row's records become one CRLF file.
    const AdifImportErgebnis e = importiereText(crlf(QStringList{kHeader} + adif));
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(e.hinzugefuegt, hinzu.size());
    // The logbook is rewritten as a whole, sorted without regard to case, so the expected content
    // is the old lines plus the added ones in that order.
    QStringList erwartet = vorher + hinzu;
    std::sort(erwartet.begin(), erwartet.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(logbuch(), erwartet);
}

void TestAdifImport::confirmationAndModes_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("zeile"); // the line added, empty when none

    // The logbook knows DXCC OH, so nothing is taken for Stay @ Home here.
    const auto r = [](const char* call, const char* datum, const char* mode, const char* qslRcvd,
                      const char* qslRqv) {
        return u"<CALL:%1>%2 <QSO_DATE:8>%3 <TIME_ON:4>1200 <FREQ:5>7.010 <MODE:%4>%5 <QSL_RCVD:%6>%7 "
               u"<QSL_RQV:%8>%9 <DXCC:3>224 <EOR>"_qs.arg(qstrlen(call))
                   .arg(QString::fromLatin1(call))
                   .arg(QString::fromLatin1(datum))
                   .arg(qstrlen(mode))
                   .arg(QString::fromLatin1(mode))
                   .arg(qstrlen(qslRcvd))
                   .arg(QString::fromLatin1(qslRcvd))
                   .arg(qstrlen(qslRqv))
                   .arg(QString::fromLatin1(qslRqv));
    };
    // A line taken for Stay @ Safe carries the confirmation in its fourteenth field and ends with
    // an empty fifteenth.
    QTest::newRow("confirmed CW") << r("OH2STAYHOME", "20200420", "CW", "Y", "")
                                  << u"OH2STAYHOME;20.04.2020;12:00;CW;7.010;OH;;;;;;;;Y;"_qs;
    // Only Y and E count as confirmation; N, R, V and an empty QSL_RCVD keep the record out.
    QTest::newRow("not confirmed") << r("OH2STAYHOME", "20200420", "CW", "N", "") << QString();
    QTest::newRow("requested") << r("OH2STAYHOME", "20200420", "CW", "R", "") << QString();
    QTest::newRow("verified card") << r("OH2STAYHOME", "20200420", "CW", "V", "") << QString();
    QTest::newRow("no mark") << r("OH2STAYHOME", "20200420", "CW", "", "") << QString();
    // A lower-case e is written upper-cased.
    QTest::newRow("mark E") << r("OT6STAYSAFE", "20200420", "SSB", "e", "")
                            << u"OT6STAYSAFE;20.04.2020;12:00;SSB;7.010;OH;;;;;;;;E;"_qs;
    // A QSL_RQV holding L or E counts as confirmation and is written as Y whatever QSL_RCVD says;
    // a request of B does not.
    QTest::newRow("LoTW request turns N into Y") << r("OT6STAYSAFE", "20200420", "SSB", "N", "L")
                                                 << u"OT6STAYSAFE;20.04.2020;12:00;SSB;7.010;OH;;;;;;;;Y;"_qs;
    QTest::newRow("LE turns no mark into Y") << r("OT6STAYSAFE", "20200420", "USB", "", "LE")
                                             << u"OT6STAYSAFE;20.04.2020;12:00;USB;7.010;OH;;;;;;;;Y;"_qs;
    QTest::newRow("request without L or E") << r("OT6STAYSAFE", "20200420", "USB", "N", "B") << QString();
    // FT8 and RTTY count and keep their mode text; AM and PSK31 do not count.
    QTest::newRow("FT8") << r("5W1STAYSAFE", "20200501", "FT8", "Y", "")
                         << u"5W1STAYSAFE;01.05.2020;12:00;FT8;7.010;OH;;;;;;;;Y;"_qs;
    QTest::newRow("RTTY") << r("5W1STAYSAFE", "20200501", "RTTY", "Y", "")
                          << u"5W1STAYSAFE;01.05.2020;12:00;RTTY;7.010;OH;;;;;;;;Y;"_qs;
    QTest::newRow("AM does not count") << r("5W1STAYSAFE", "20200501", "AM", "Y", "") << QString();
    QTest::newRow("PSK31 does not count") << r("5W1STAYSAFE", "20200501", "PSK31", "Y", "") << QString();
    // The portable suffix makes the call no special station, and 10.07.2020 also lies outside Stay
    // @ Home, so nothing is added.
    QTest::newRow("portable is no special station")
        << r("OH2STAYHOME/P", "20200710", "CW", "Y", "") << QString();
    // These four rows place the Stay @ Safe period at 19.04.2020 to 19.07.2020, both days
    // included.
    QTest::newRow("first day of Stay @ Safe") << r("OH2STAYHOME", "20200419", "CW", "Y", "")
                                              << u"OH2STAYHOME;19.04.2020;12:00;CW;7.010;OH;;;;;;;;Y;"_qs;
    QTest::newRow("day before") << r("OH2STAYHOME", "20200418", "CW", "Y", "") << QString();
    QTest::newRow("last day of Stay @ Safe") << r("OH2STAYHOME", "20200719", "CW", "Y", "")
                                             << u"OH2STAYHOME;19.07.2020;12:00;CW;7.010;OH;;;;;;;;Y;"_qs;
    QTest::newRow("day after") << r("OH2STAYHOME", "20200720", "CW", "Y", "") << QString();
}

void TestAdifImport::confirmationAndModes() {
    QFETCH(QString, record);
    QFETCH(QString, zeile);
    // The logbook already holds DXCC OH and the call OH2STAYHOME, but unconfirmed, so Stay @ Home
    // gains nothing and only the Stay @ Safe rules decide each row.
    const QString bekannt = u"OH2STAYHOME;01.05.2020;10:00;CW;7.010;OH;;;;;;;;N"_qs;
    schreibeLogbuch({bekannt});
    const AdifImportErgebnis e = importiereText(crlf({kHeader, record}));
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    // Each row holds exactly one record.
    QCOMPARE(e.gelesen, 1);
    QStringList erwartet{bekannt};
    if (!zeile.isEmpty()) {
        erwartet.append(zeile);
        // Sorting matters only when a line is added; without one the logbook must stay the single
        // known line.
        std::sort(erwartet.begin(), erwartet.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    QCOMPARE(logbuch(), erwartet);
    // Every line taken here counts for Stay @ Safe.
    QCOMPARE(e.staysafeNachher - e.staysafeVorher, zeile.isEmpty() ? 0 : 1);
}

void TestAdifImport::ft4AsMfskCountsForStaysafe() {
    // The form every current digital-mode program writes.
    const QByteArray adif = crlf({kHeader,
                                  satz({{"CALL", "OH2STAYHOME"},
                                        {"QSO_DATE", "20200715"},
                                        {"TIME_ON", "101500"},
                                        {"FREQ", "14.080"},
                                        {"MODE", "MFSK"},
                                        {"SUBMODE", "FT4"},
                                        {"QSL_RCVD", "Y"},
                                        {"DXCC", "224"}}),
                                  // Another MFSK submode stays MFSK and does not count.
                                  satz({{"CALL", "OH3STAYHOME"},
                                        {"QSO_DATE", "20200715"},
                                        {"FREQ", "14.080"},
                                        {"MODE", "MFSK"},
                                        {"SUBMODE", "JS8"},
                                        {"QSL_RCVD", "Y"}})});
    const AdifImportErgebnis e = importiereText(adif);
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    // 15.07.2020 lies outside Stay @ Home: only Stay @ Safe takes it.
    QCOMPARE(logbuch(), QStringList{u"OH2STAYHOME;15.07.2020;10:15;FT4;14.080;OH;;;;;;;;Y;"_qs});
    // The empty logbook gains exactly one Stay @ Safe row, from the FT4 record.
    QCOMPARE(e.staysafeNachher, 1);
    QCOMPARE(e.auswertung.staysafeErgebnis.value_or(QStringList()), QStringList{u"OH2STAYHOME # e"_qs});
    // From then on it counts for Stay @ Home too, which tests no dates.
    QCOMPARE(e.nachher.anzdxcc_h, 1);
    QCOMPARE(e.nachher.anzcall_h, 1);
}

void TestAdifImport::textThatNamesNoEntityBringsNothing() {
    // A prefix table whose text names no entity: such a QSO counts for
    // nothing, so it is not taken for Stay @ Home; a STAYHOME call still is.
    DxccPrefixTabelle eigene;
    // Table lines are given as text through setLines; the selection below uses this table only,
    // not the shipped one.
    eigene.setLines({u"ZZ9XX"_qs, u"OH2OH"_qs});
    // AdifImportAuswahl is fed one AdifRecord at a time and reads no file; its starting logbook
    // here has an empty DXCC field.
    AdifImportAuswahl auswahl({u"K1AA;01.05.2020;10:00;CW;7.010;;;;;;;;;Y"_qs}, eigene, modi_);
    // Each record carries only a call and a date inside Stay @ Home.
    const auto satzMit = [](const char* call) {
        AdifRecord s;
        s.call = QString::fromLatin1(call);
        s.qsoDate = u"20200501"_qs;
        return s;
    };
    auswahl.satz(satzMit("ZZ9ABC"));
    auswahl.satz(satzMit("K1BB")); // no prefix at all
    // Neither ZZ9ABC, whose table text names no entity, nor K1BB, which has no prefix, is added.
    QCOMPARE(auswahl.hinzugefuegt(), 0);
    auswahl.satz(satzMit("ZZ9STAYHOME"));
    auswahl.satz(satzMit("OH2ABC"));
    // ZZ9STAYHOME is added as a special call with the table's text XX, and OH2ABC brings OH as
    // new. The lines come back sorted, the starting line included.
    QCOMPARE(auswahl.logbuch(), (QStringList{u"K1AA;01.05.2020;10:00;CW;7.010;;;;;;;;;Y"_qs,
                                             u"OH2ABC;01.05.2020;00:00;;;OH;;;;;;;;;"_qs,
                                             u"ZZ9STAYHOME;01.05.2020;00:00;;;XX;;;;;;;;;"_qs}));
}

void TestAdifImport::prefixKeptByTheCallsStart() {
    // The selection keeps each prefix by the call's first three characters
    // where the table allows it: a start with "=" entries is looked up call
    // by call, and a text once asked about is new no more, whichever start
    // gave it.
    DxccPrefixTabelle eigene;
    // The "=DL1ABC;F" entry sends that exact call to F, while other DL1 and DL2 calls share DL.
    eigene.setLines({u"=DL1ABC;F"_qs, u"DL1DL"_qs, u"DL2DL"_qs, u"OH2OH"_qs, u"OH3OH"_qs});
    AdifImportAuswahl auswahl({}, eigene, modi_);
    const auto satzMit = [](const char* call) {
        AdifRecord s;
        s.call = QString::fromLatin1(call);
        s.qsoDate = u"20200501"_qs;
        return s;
    };
    // Trace: DL2AAA adds DL; DL2BBB and DL1ZZZ find DL known; DL1ABC, looked up by its whole call,
    // adds F; OH2AAA adds OH; OH3AAA and OH2BBB find OH known.
    for (const char* call : {"DL2AAA", "DL2BBB", "DL1ZZZ", "DL1ABC", "OH2AAA", "OH3AAA", "OH2BBB"}) {
        auswahl.satz(satzMit(call));
    }
    QCOMPARE(auswahl.logbuch(), (QStringList{u"DL1ABC;01.05.2020;00:00;;;F;;;;;;;;;"_qs,
                                             u"DL2AAA;01.05.2020;00:00;;;DL;;;;;;;;;"_qs,
                                             u"OH2AAA;01.05.2020;00:00;;;OH;;;;;;;;;"_qs}));
    // The four records that found a known entity are each counted as nothing new.
    QCOMPARE(auswahl.nichtUebernommen()[static_cast<std::size_t>(ImportGrund::NichtsNeues)], 4);
}

void TestAdifImport::noteAfterImport() {
    // Before the import DL and ON are known, and there is one Stay @ Safe row.
    schreibeLogbuch({u"DL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs,
                     u"OT6STAYSAFE;01.05.2020;11:00;CW;7.010;ON;;;;;;;;Y"_qs});
    const QByteArray adif = crlf({kHeader,
                                  satz({{"CALL", "OH2STAYHOME"},
                                        {"QSO_DATE", "20200501"},
                                        {"MODE", "SSB"},
                                        {"FREQ", "14.200"},
                                        {"QSL_RCVD", "Y"}}),
                                  satz({{"CALL", "G4ABC"}, {"QSO_DATE", "20200502"}, {"MODE", "SSB"}}),
                                  // A known DXCC and no STAYHOME call, but a new band for Stay @ Safe.
                                  satz({{"CALL", "OT6STAYSAFE"},
                                        {"QSO_DATE", "20200503"},
                                        {"MODE", "CW"},
                                        {"FREQ", "14.020"},
                                        {"QSL_RCVD", "Y"}})});
    // Trace of the note: 2 lines plus 3 added give 5 entries; DL and ON plus the new OH and G give
    // 4 DXCC; OH2STAYHOME is the one new call; the old OT6STAYSAFE row and the two confirmed
    // records give 3 Stay @ Safe QSOs, 2 of them new.
    const AdifImportErgebnis e = importiereText(adif);
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(e.gelesen, 3);
    QCOMPARE(e.hinzugefuegt, 3);
    QCOMPARE(e.hinweis.caption, u"Import"_qs);
    QCOMPARE(e.hinweis.ueberschrift, u"Import beendet"_qs);
    QCOMPARE(e.hinweis.text, u"Das Logbuch enthält 5 Einträge.\r\n"
                             u"Award-Zusammenfassung Stay@Home: 4/100 DXCC, 1/5 Calls\r\n"
                             u"  2 neue DXCC, 1 neues Call\r\n"
                             u"Award-Zusammenfassung Stay@Safe: 3 QSOs, davon 2 neu"_qs);
    // The import leaves its results in the AwardStand it was given.
    QCOMPARE(stand_.anzdxcc_h(), 4);
    QCOMPARE(stand_.anzahlStaysafeErgebnisse(), 3);
}

void TestAdifImport::cancelledWithoutLogbook() {
    // std::nullopt stands for no file chosen; the import then counts as successful and changes
    // nothing.
    const AdifImportErgebnis e = importiere(std::nullopt);
    QCOMPARE(e.status, AdifImportErgebnis::Status::Abgebrochen);
    QVERIFY(e.erfolgreich());
    QCOMPARE(e.hinweis.ueberschrift, u"Import abgebrochen"_qs);
    // The note gives the reason and states that the logbook is unchanged, as two lines joined by
    // CRLF.
    QCOMPARE(e.hinweis.text, u"Es wurde keine Datei gewählt.\r\nDas Logbuch wurde nicht verändert."_qs);
    // Nothing is evaluated either: no result file appears.
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
}

void TestAdifImport::sameFileTwiceAddsNothing() {
    const QByteArray adif =
        crlf({kHeader, satz({{"CALL", "DL1ABC"}, {"QSO_DATE", "20200420"}, {"DXCC", "230"}}),
              satz({{"CALL", "OH2STAYHOME"}, {"QSO_DATE", "20200501"}, {"MODE", "CW"}, {"QSL_RCVD", "Y"}}),
              satz({{"CALL", "OH2STAYHOME"}, {"QSO_DATE", "20200502"}, {"MODE", "CW"}, {"QSL_RCVD", "Y"}})});
    const AdifImportErgebnis erst = importiereText(adif);
    QCOMPARE(erst.hinzugefuegt, 3);
    const QByteArray nachErstem = test::readAll(logbuchPfad());
    // The second run reads the same records against the logbook the first run wrote.
    const AdifImportErgebnis zweit = importiereText(adif);
    QCOMPARE(zweit.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(zweit.hinzugefuegt, 0);
    // Not one byte of the logbook changes when nothing is added.
    QCOMPARE(test::readAll(logbuchPfad()), nachErstem);
    QVERIFY(zweit.hinweis.text.contains(u"Stay@Safe: 1 QSO, davon 0 neu\r\n"));
    QVERIFY(zweit.hinweis.text.contains(u"  0 neue DXCC, 0 neue Calls\r\n"));
    // The DXCC is known now, the two Stay @ Safe QSOs are in the logbook.
    QVERIFY2(zweit.hinweis.text.contains(u"Nicht übernommen: 3 Datensätze\r\n"
                                         u"  1 nichts Neues für Stay@Home und keine Sonderstation\r\n"
                                         u"  2 schon im Logbuch\r\n"),
             qPrintable(zweit.hinweis.text));
}

void TestAdifImport::nextSaveAfterImportAppendsOnly() {
    // The import keeps the state of the logbook it wrote: the save that
    // follows goes on from its line alone, for either award, and ends where
    // an evaluation of the whole logbook ends.
    schreibeLogbuch({u"K1A;20.04.2020;12:00;CW;7,0;K;599;;;;;;;Y"_qs});
    const AdifImportErgebnis importiert = importiereText(
        crlf({kHeader, satz({{"CALL", "DL1ABC"}, {"QSO_DATE", "20200420"}, {"DXCC", "230"}}),
              satz({{"CALL", "OH2STAYHOME"}, {"QSO_DATE", "20200501"}, {"MODE", "CW"}, {"QSL_RCVD", "Y"}})}));
    QCOMPARE(importiert.hinzugefuegt, 2);
    // Both passes share one logbook: in the second pass it also holds the QSO saved in the first,
    // so the kept state must follow each save.
    for (const AwardWahl wahl : {AwardWahl::Stayhome, AwardWahl::Staysafe}) {
        QsoRecord r;
        r.call = wahl == AwardWahl::Stayhome ? u"F5XYZ"_qs : u"DL0STAYHOME"_qs;
        r.datum = u"21.04.2020"_qs;
        r.utc = u"10:00"_qs;
        r.freq = u"7,010"_qs;
        r.mode = u"CW"_qs;
        r.dxcc = u"F"_qs;
        // SpeichereQSO returns anhang for a partial evaluation, and ErgaenzeStayhome must get by
        // with that alone, which nurAnhang confirms.
        const LogbuchErgebnis gespeichert = Logbuch(dir_->path()).SpeichereQSO(r);
        QVERIFY(gespeichert.anhang);
        AwardEingabe eingabe;
        eingabe.datenverzeichnis = dir_->path() + u'/';
        eingabe.gewaehlt = wahl;
        const AwardErgebnis teil = ErgaenzeStayhome(eingabe, *gespeichert.anhang, baender_, modi_);
        QVERIFY2(teil.nurAnhang, "the save after the import read the whole logbook");
        // The kept state serves both awards, so both went on.
        eingabe.dateienSchreiben = false;
        eingabe.alle = true;
        // The full evaluation reads the whole logbook without writing files; every part of its
        // result must match the partial one.
        const AwardErgebnis ganz = AktualisiereStayhome(eingabe, baender_, modi_);
        QCOMPARE(teil.zusammenfassung->memostayhome, ganz.zusammenfassung->memostayhome);
        QCOMPARE(teil.zusammenfassung->lZFStayhome, ganz.zusammenfassung->lZFStayhome);
        QCOMPARE(teil.staysafeErgebnis, ganz.staysafeErgebnis);
        QCOMPARE(teil.stayhome, ganz.stayhome);
    }
}

void TestAdifImport::logbookRewrittenSortedInItsEncoding() {
    // UTF-8 with a mark, unsorted, two lines equal but for case.
    const QStringList vorher{u"ZL1ABC;01.05.2020;10:00;CW;7.010;ZL;Пётр;;;;;;;Y"_qs,
                             u"dl1abc;01.05.2020;10:00;cw;7.010;dl;;;;;;;;y"_qs,
                             u"DL1ABC;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs,
                             u"r3stayhome;01.05.2020;10:00;cw;7.010;ra-eu;;;;;;;;y;"_qs};
    // The logbook is written as UTF-8 with its byte-order mark and a Cyrillic name, out of order,
    // with DL1ABC twice in different case.
    test::writeAll(logbuchPfad(), "\xEF\xBB\xBF" + vorher.join(u"\r\n").toUtf8() + "\r\n");
    // A line equal to one already there, ignoring case, is left out.
    const AdifImportErgebnis e = importiereText(crlf({kHeader, satz({{"CALL", "r3stayhome"},
                                                                     {"QSO_DATE", "20200501"},
                                                                     {"TIME_ON", "1000"},
                                                                     {"FREQ", "7.010"},
                                                                     {"MODE", "cw"},
                                                                     {"QSL_RCVD", "y"},
                                                                     {"DXCC", "54"}})}));
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(e.hinzugefuegt, 0);
    const auto gelesen = TextFile::read(logbuchPfad());
    QVERIFY(gelesen);
    QCOMPARE(gelesen->encoding, TextEncoding::Utf8Bom);
    // Although nothing is added, the lines come back sorted without regard to case, so the logbook
    // is rewritten even then; the two DL1ABC lines keep their old order, and the name and the mark
    // survive.
    QCOMPARE(gelesen->lines, (QStringList{vorher[1], vorher[2], vorher[3], vorher[0]}));
}

void TestAdifImport::backupKeepsOneGeneration() {
    // One line in 8-bit form without a mark.
    const QByteArray original = "DL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y\r\n";
    test::writeAll(logbuchPfad(), original);
    // The backup sits beside the logbook with ".bak" appended to its name.
    const QString bak = LogbuchSicherungPfad(dir_->path());
    QCOMPARE(bak, logbuchPfad() + u".bak");

    importiereText(crlf({kHeader, satz({{"CALL", "G4ABC"}, {"QSO_DATE", "20200502"}})}));
    // The first import copies the logbook as it was before writing.
    QCOMPARE(test::readAll(bak), original);
    const QByteArray nachErstem = test::readAll(logbuchPfad());
    QVERIFY(nachErstem != original);

    importiereText(crlf({kHeader, satz({{"CALL", "F5ABC"}, {"QSO_DATE", "20200502"}})}));
    // The second import replaces the backup with the state after the first, so only one generation
    // is kept.
    QCOMPARE(test::readAll(bak), nachErstem);
    QCOMPARE(logbuch().size(), 3);

    // Without a logbook there is nothing to keep.
    QTemporaryDir leer;
    AdifImportEingabe eingabe;
    // A data directory without a logbook, given without a trailing slash; eingabe.datei reuses
    // import.adi from the second import above.
    eingabe.award.datenverzeichnis = leer.path();
    eingabe.datei = pfad(u"import.adi"_qs);
    AwardStand stand;
    QCOMPARE(ImportiereAdif(eingabe, stand, prefixe_, baender_, modi_).status,
             AdifImportErgebnis::Status::Importiert);
    // The logbook is created, but there was nothing to back up.
    QVERIFY(QFile::exists(QDir(leer.path()).filePath(u"logbuch.csv"_qs)));
    QVERIFY(!QFile::exists(QDir(leer.path()).filePath(u"logbuch.csv.bak"_qs)));
}

void TestAdifImport::encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The records end with CRLF, LF and a lone CR in turn, so every encoding also meets mixed line
    // ends.
    const QString text = kHeader + u"\r\n" +
                         satz({{"CALL", "OH2STAYHOME"},
                               {"QSO_DATE", "20200501"},
                               {"NAME", "Jörg Ærø"},
                               {"MODE", "CW"},
                               {"QSL_RCVD", "Y"},
                               {"DXCC", "224"}}) +
                         u"\n" + satz({{"CALL", "G4ABC"}, {"QTH", "Straße"}, {"QSO_DATE", "20200502"}}) +
                         u"\r";
    // The encoders give the text's bytes without a mark; the rows add the UTF-8 and UTF-16 marks
    // themselves, and the 8-bit row has none.
    QStringEncoder utf16le(QStringEncoder::Utf16LE);
    QStringEncoder utf16be(QStringEncoder::Utf16BE);
    QStringEncoder latin1(QStringEncoder::Latin1);
    // The ADIF lengths from satz count characters, so the UTF-8 and UTF-16 bytes of "Jörg Ærø" and
    // "Straße" differ from them; the expected lines still carry both values whole.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
    QTest::newRow("UTF-8 without mark") << text.toUtf8();
    QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE" + QByteArray(utf16le(text)));
    QTest::newRow("UTF-16 BE with mark") << QByteArray("\xFE\xFF" + QByteArray(utf16be(text)));
    QTest::newRow("8-bit") << QByteArray(latin1(text));
}

void TestAdifImport::encodings() {
    QFETCH(QByteArray, bytes);
    const AdifImportErgebnis e = importiereText(bytes);
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    // Both records are read in every encoding.
    QCOMPARE(e.gelesen, 2);
    // Names and places come through in every encoding, as written.
    QCOMPARE(logbuch(), (QStringList{u"G4ABC;02.05.2020;00:00;;;G;;;Straße;;;;;;"_qs,
                                     u"OH2STAYHOME;01.05.2020;00:00;CW;;OH;;Jörg Ærø;;;;;;Y;"_qs}));
}

void TestAdifImport::rejectedFilesLeaveLogbookUntouched_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // none: the file is not created
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    // 200000 bytes from a generator seeded with 42, so every run sees the same data.
    QByteArray binaer(200000, '\0');
    QRandomGenerator zufall(42);
    for (char& b : binaer) {
        b = static_cast<char>(zufall.bounded(256));
    }
    // Even a marker somewhere in the data does not make it text.
    binaer.replace(100000, 5, "<EOR>");
    QTest::newRow("binary data") << u"bild.adi"_qs << binaer << int(AdifImportErgebnis::Status::Binaerdaten)
                                 << u"ist keine ADIF-Datei: sie enthält Binärdaten"_qs;
    // One zero byte in a log is enough, wherever it stands: among the first
    // characters, deep in the file, in its last bytes.
    QByteArray log;
    // Each record line is 43 bytes, so 117 of them give 5031 bytes; the zero goes at 3, 4099 and
    // 5029, the last being the CR of the final line.
    while (log.size() < 5000) {
        log += "<CALL:6>DL1ABC <QSO_DATE:8>20200420 <EOR>\r\n";
    }
    for (const qsizetype stelle : {qsizetype(3), qsizetype(4099), log.size() - 2}) {
        QByteArray mitNull = log;
        mitNull[stelle] = '\0';
        QTest::addRow("a zero byte at %lld", static_cast<long long>(stelle))
            << u"null.adi"_qs << mitNull << int(AdifImportErgebnis::Status::Binaerdaten)
            << u"ist keine ADIF-Datei: sie enthält Binärdaten"_qs;
    }
    // The same in the encodings whose bytes are searched for it, not the text:
    // UTF-8 (a character cut by the end of a block of the read just before
    // it), and UTF-16, whose zero bytes of plain text are no zero character.
    const QByteArray satz = "<CALL:6>DL1ABC <NAME:4>J\xC3\xB6rg <QSO_DATE:8>20200420 <EOR>\r\n";
    // 57-byte records follow the three-byte mark until at least 65000 bytes, which stops at 65040.
    QByteArray utf8 = "\xEF\xBB\xBF";
    while (utf8.size() < 65000) {
        utf8 += satz;
    }
    // The first block after the mark ends inside the next "ö", and the zero
    // follows it.
    const qsizetype schnitt = 3 + 65536 - 1;
    // Trace: 65538 − 65040 − 24 gives 474 spaces, 24 being the offset of the 0xC3 byte in satz;
    // the next record's 0xC3 then lands at 65538, the last of the first 65536 bytes after the
    // mark.
    utf8 += QByteArray(schnitt - utf8.size() - satz.indexOf('\xC3'), ' ');
    while (utf8.size() < 70000) {
        utf8 += satz;
    }
    // The zero at schnitt + 2 takes the place of the "r" right after the cut "ö".
    for (const qsizetype stelle : {qsizetype(3), schnitt + 2, utf8.size() - 2}) {
        QByteArray mitNull = utf8;
        mitNull[stelle] = '\0';
        QTest::addRow("a zero byte in UTF-8 at %lld", static_cast<long long>(stelle))
            << u"null.adi"_qs << mitNull << int(AdifImportErgebnis::Status::Binaerdaten)
            << u"ist keine ADIF-Datei: sie enthält Binärdaten"_qs;
    }
    // In UTF-16 the zero is a whole character at index 4099; the bytes are the QString's own
    // 16-bit units after a little-endian mark.
    QString utf16 = QString::fromUtf8(log);
    utf16[4099] = QChar(0);
    QByteArray utf16Bytes = "\xFF\xFE";
    utf16Bytes.append(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    QTest::newRow("a zero character in UTF-16")
        << u"null.adi"_qs << utf16Bytes << int(AdifImportErgebnis::Status::Binaerdaten)
        << u"ist keine ADIF-Datei: sie enthält Binärdaten"_qs;
    // A file with ADIF fields but no <EOR> is refused in the same way as an empty file.
    QTest::newRow("text without a record end")
        << u"notiz.adi"_qs << QByteArray("<CALL:6>DL1ABC <QSO_DATE:8>20200420 <DXCC:3>230\r\n")
        << int(AdifImportErgebnis::Status::KeineAdifDatei) << u"ist keine ADIF-Datei"_qs;
    QTest::newRow("empty file") << u"leer.adi"_qs << QByteArray("")
                                << int(AdifImportErgebnis::Status::KeineAdifDatei)
                                << u"ist keine ADIF-Datei"_qs;
    // A null QByteArray means the file is not created at all, while QByteArray("") creates an
    // empty one.
    QTest::newRow("missing file") << u"fehlt.adi"_qs << QByteArray()
                                  << int(AdifImportErgebnis::Status::DateiFehlt)
                                  << u"wurde nicht gefunden"_qs;
    // The test itself creates a directory under this name.
    QTest::newRow("a folder") << u"ordner.adi"_qs << QByteArray()
                              << int(AdifImportErgebnis::Status::DateiUnlesbar)
                              << u"konnte nicht gelesen werden"_qs;
}

void TestAdifImport::rejectedFilesLeaveLogbookUntouched() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, text);
    // Unsorted, so any rewrite would show.
    const QByteArray original =
        "ZL1AA;01.05.2020;10:00;CW;7.010;ZL;;;;;;;;Y\r\nDL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y\r\n";
    test::writeAll(logbuchPfad(), original);
    const QString datei = pfad(name);
    // The folder row needs a directory at the path; a null bytes value leaves the path missing.
    if (name == u"ordner.adi") {
        QVERIFY(QDir(dir_->path()).mkdir(name));
    } else if (!bytes.isNull()) {
        test::writeAll(datei, bytes);
    }
    const AdifImportErgebnis e = importiere(datei);
    QCOMPARE(int(e.status), status);
    // Every refused file counts as a failure, unlike a cancel.
    QVERIFY(!e.erfolgreich());
    QCOMPARE(test::readAll(logbuchPfad()), original);
    // Refusal comes before the backup, so no .bak exists.
    QVERIFY(!QFile::exists(logbuchPfad() + u".bak"));
    QCOMPARE(e.hinweis.caption, u"Import"_qs);
    QCOMPARE(e.hinweis.ueberschrift, u"Import fehlgeschlagen"_qs);
    QVERIFY2(e.hinweis.text.contains(text), qPrintable(e.hinweis.text));
    // The note names the file with the platform's native separators.
    QVERIFY(e.hinweis.text.contains(QDir::toNativeSeparators(datei)));
    QVERIFY(e.hinweis.text.endsWith(u"Das Logbuch wurde nicht verändert."));
}

void TestAdifImport::failedBackupLeavesLogbookUntouched() {
    const QByteArray original = "ZL1AA;01.05.2020;10:00;CW;7.010;ZL;;;;;;;;Y\r\n";
    test::writeAll(logbuchPfad(), original);
    // A directory under the backup's name stops the copy, and the import then writes nothing.
    QVERIFY(QDir(dir_->path()).mkdir(u"logbuch.csv.bak"_qs));
    const AdifImportErgebnis e =
        importiereText(crlf({kHeader, satz({{"CALL", "G4ABC"}, {"QSO_DATE", "20200502"}})}));
    QCOMPARE(e.status, AdifImportErgebnis::Status::SicherungFehlgeschlagen);
    QCOMPARE(e.hinzugefuegt, 0);
    QCOMPARE(test::readAll(logbuchPfad()), original);
    // The note names the backup copy as the cause.
    QVERIFY(e.hinweis.text.contains(u"Sicherungskopie"));
}

void TestAdifImport::failedWriteIsReported() {
    // A folder where the logbook should be: there is no logbook, and none can be written.
    QVERIFY(QDir(dir_->path()).mkdir(u"logbuch.csv"_qs));
    const AdifImportErgebnis e =
        importiereText(crlf({kHeader, satz({{"CALL", "G4ABC"}, {"QSO_DATE", "20200502"}})}));
    QCOMPARE(e.status, AdifImportErgebnis::Status::SchreibenFehlgeschlagen);
    // A failed write also fills fehler, besides the note.
    QVERIFY(!e.fehler.isEmpty());
    QCOMPARE(e.hinweis.ueberschrift, u"Import fehlgeschlagen"_qs);
    QVERIFY(e.hinweis.text.contains(u"konnte nicht geschrieben werden"));
}

void TestAdifImport::hostileValuesNeitherControlNorSwitchEncoding_data() {
    // kopf is the file's bytes up to <EOH>, call the raw bytes of the CALL value, and zeile the
    // start the logbook's first line must have.
    QTest::addColumn<QByteArray>("kopf");
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QByteArray>("zeile");
    // UTF-8 files (one with a mark, one known by its multi-byte text) holding
    // bytes that are no UTF-8, and an ESC sequence inside the call.
    QTest::newRow("mark, invalid byte")
        << QByteArray("\xEF\xBB\xBF<EOH>\r\n") << QByteArray("G4\x1b[31mX\xFFZ") << QByteArray("G4 [31MX?Z;");
    // Each byte of the cut sequence gives its own "?": two bytes, two marks.
    QTest::newRow("mark, cut sequence")
        << QByteArray("\xEF\xBB\xBF<EOH>\r\n") << QByteArray("G4X\xE2\x82") << QByteArray("G4X??;");
    // The three bytes of the encoded surrogate give three "?".
    QTest::newRow("encoded surrogate")
        << QByteArray("\xEF\xBB\xBF<EOH>\r\n") << QByteArray("G4\xED\xA0\x80") << QByteArray("G4???;");
    // No mark here; the "ö" in the header makes the file read as UTF-8, and U+FFFD in the call
    // becomes a single "?".
    QTest::newRow("replacement character") << QByteArray("<PROGRAMID:5>T\xC3\xB6st<EOH>\r\n")
                                           << QByteArray("G4\xEF\xBF\xBDX") << QByteArray("G4?X;");
}

void TestAdifImport::hostileValuesNeitherControlNorSwitchEncoding() {
    QFETCH(QByteArray, kopf);
    QFETCH(QByteArray, call);
    QFETCH(QByteArray, zeile);
    // Written by crlf(), so the logbook is 8-bit without a mark, and the checks below hold it to
    // that.
    schreibeLogbuch({u"ZL1AA;01.05.2020;10:00;CW;7.010;ZL;;;;;;;;Y"_qs});
    const AdifImportErgebnis e =
        importiereText(kopf + "<CALL:" + QByteArray::number(call.size()) + ">" + call +
                       "<QSO_DATE:8>20200502<TIME_ON:4>1000<FREQ:5>7.010<MODE:2>CW<DXCC:3>223<EOR>\r\n");
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(e.hinzugefuegt, 1);
    const QByteArray bytes = test::readAll(logbuchPfad());
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "the logbook switched to UTF-8");
    // G4 sorts before ZL1AA, so the new line comes first.
    QVERIFY2(bytes.startsWith(zeile), bytes.toHex().constData());
    // No control byte other than CR and LF may reach the logbook.
    for (const char c : bytes) {
        QVERIFY(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n');
    }
}

void TestAdifImport::backupLinkIsNotWrittenThrough() {
    // A file outside the data directory, reachable only through the link.
    QTemporaryDir fremd;
    const QString ziel = QDir(fremd.path()).filePath(u"wichtig.txt"_qs);
    test::writeAll(ziel, "nicht anfassen");
    schreibeLogbuch({u"ZL1AA;01.05.2020;10:00;CW;7.010;ZL;;;;;;;;Y"_qs});
    // logbuch.csv.bak becomes a symbolic link to that file before the import.
    QVERIFY(QFile::link(ziel, logbuchPfad() + u".bak"_qs));
    const AdifImportErgebnis e =
        importiereText(crlf({kHeader, satz({{"CALL", "G4ABC"}, {"QSO_DATE", "20200502"}})}));
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    // The link's target keeps its content, and the .bak turns into a regular file holding the old
    // logbook.
    QCOMPARE(test::readAll(ziel), QByteArray("nicht anfassen"));
    QVERIFY(!QFileInfo(logbuchPfad() + u".bak"_qs).isSymLink());
    QVERIFY(test::readAll(logbuchPfad() + u".bak"_qs).startsWith("ZL1AA;"));
}

void TestAdifImport::realFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("dxcc"); // DXCC texts the file brings into an empty logbook
    QTest::addColumn<int>("safe"); // Stay @ Safe rows it brings

    // Every ADIF file in the test data folder becomes one row.
    const QDir ordner(test::testDataPath(u"adif"_qs));
    const QHash<QString, int> stayhome = {
        // 14 QSOs of 13.05.2020: GW LZ F I 4X SV EA8 K VE (two EA8, five K calls).
        {u"urbancamo-adif-processor__2020-05-13-Queen-Adelaides-Hill.adi"_qs, 9},
        // 36 QSOs of 31.05.2020: EA I HB9 SM DL PA G GW CT EA6 OH GM; O27JZ has no prefix.
        {u"urbancamo-adif-processor__2020-05-31-Seat-Sandal-SOTA.adi"_qs, 12},
        // Six QSOs of May and June 2020: LY and OK by their numbers, I twice, S5, I.
        {u"sa6mwa-logs__miscellaneous-sa6mwa.adif"_qs, 4},
    };
    // No file holds a special station of Stay @ Safe; every other file has
    // no QSO in either period.
    for (const QString& name : ordner.entryList({u"*.adi"_qs, u"*.adif"_qs}, QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << name << stayhome.value(name, 0) << 0;
    }
}

void TestAdifImport::realFiles() {
    QFETCH(QString, name);
    QFETCH(int, dxcc);
    QFETCH(int, safe);
    const QString datei = test::testDataPath(u"adif/"_qs + name);
    const AdifImportErgebnis e = importiere(datei);
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    // Each <EOR>, in any case, is one record read.
    QCOMPARE(e.gelesen, test::readAll(datei).toUpper().count("<EOR>"));
    // Into an empty logbook, every DXCC is new and brings one line.
    QCOMPARE(e.hinzugefuegt, dxcc + safe);
    QCOMPARE(e.nachher.anzdxcc_h, dxcc);
    // None of these files brings a new call for Stay @ Home.
    QCOMPARE(e.nachher.anzcall_h, 0);
    QCOMPARE(e.staysafeNachher, safe);
    // Starting without a logbook, it holds exactly the lines that were added.
    QCOMPARE(e.logbuchZeilen, dxcc + safe);
}

void TestAdifImport::realFilesAddUp() {
    const auto datei = [](const char* name) {
        return test::testDataPath(u"adif/"_qs + QString::fromLatin1(name));
    };
    // The first file brings 9 DXCC into an empty logbook.
    importiere(datei("urbancamo-adif-processor__2020-05-13-Queen-Adelaides-Hill.adi"));
    // I and GW are known from the first file.
    const AdifImportErgebnis e =
        importiere(datei("urbancamo-adif-processor__2020-05-31-Seat-Sandal-SOTA.adi"));
    QCOMPARE(e.hinzugefuegt, 10);
    QCOMPARE(e.vorher.anzdxcc_h, 9);
    QCOMPARE(e.nachher.anzdxcc_h, 19);
    QVERIFY(e.hinweis.text.startsWith(u"Das Logbuch enthält 19 Einträge.\r\n"
                                      u"Award-Zusammenfassung Stay@Home: 19/100 DXCC, 0/5 Calls\r\n"
                                      u"  10 neue DXCC, 0 neue Calls\r\n"));
    // The six-digit times of a WSJT-X log keep their minute; report, locator
    // and own call come along.
    importiere(datei("sa6mwa-logs__miscellaneous-sa6mwa.adif"));
    // The expected lines carry report, locator and own call in fields seven, ten and thirteen, and
    // frequencies keep the text they have in the file.
    QVERIFY(logbuch().contains(u"S50XX;27.06.2020;23:51;FT8;7.075915;S5;-18;;;JN65;;;SA6MWA;;"_qs));
    QVERIFY(logbuch().contains(u"LY175Z;22.05.2020;18:42;CW;28022;LY;599;;;KO15TK;;;;;"_qs));
}

void TestAdifImport::reportAndNoteByReason() {
    const QString bekannt = u"OT6STAYSAFE;01.05.2020;11:00;CW;7.010;ON;;;;;;;;Y;"_qs;
    // DL is known, and OT6STAYSAFE is already in the logbook for 01.05.2020.
    schreibeLogbuch({u"DL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs, bekannt});
    const QByteArray adif = crlf({
        kHeader, satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20190501"}}),             // 1 outside both periods
        satz({{"QSO_DATE", "20200501"}, {"DXCC", "230"}}),                        // 2 no call
        satz({{"CALL", "F5AAA"}, {"QSO_DATE", "2020-05-01"}}),                    // 3 unreadable date
        satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20200501"}, {"TIME_ON", "9999"}}), // 4 unreadable time
        satz({{"CALL", "DL2BB"}, {"QSO_DATE", "20200502"}}), // 5 DL known, no special station
        satz({{"CALL", "OT6STAYSAFE"}, {"QSO_DATE", "20200502"}, {"MODE", "CW"}, {"QSL_RCVD", "N"}}), // 6
        satz({{"CALL", "OT6STAYSAFE"}, {"QSO_DATE", "20200502"}, {"MODE", "AM"}, {"QSL_RCVD", "Y"}}), // 7
        satz({{"CALL", "OT6STAYSAFE"}, // 8 the logbook has it
              {"QSO_DATE", "20200501"},
              {"TIME_ON", "1100"},
              {"FREQ", "7.010"},
              {"MODE", "CW"},
              {"DXCC", "209"},
              {"QSL_RCVD", "Y"}}),
        satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20200501"}}),       // 9 taken: a new DXCC
        satz({{"CALL", "F5A;B\u00c9"}, {"QSO_DATE", "20190501"}}), // 10 outside, a call to clean
    });
    const AdifImportErgebnis e = importiereText(adif);
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    // Of ten records only record 9 is taken.
    QCOMPARE(e.hinzugefuegt, 1);
    using G = ImportGrund;
    // Trace of the counts: records 1 and 10 outside, 2 without a call, 3 and 4 unreadable, 5
    // nothing new, 6 unconfirmed, 7 a mode that does not count, 8 already present; nine in all.
    ImportGruendeZahlen erwartet{};
    erwartet[std::size_t(G::AusserhalbZeitraum)] = 2;
    erwartet[std::size_t(G::KeinCall)] = 1;
    erwartet[std::size_t(G::UngueltigesDatum)] = 2;
    erwartet[std::size_t(G::NichtsNeues)] = 1;
    erwartet[std::size_t(G::NichtBestaetigt)] = 1;
    erwartet[std::size_t(G::ModeNichtGezaehlt)] = 1;
    erwartet[std::size_t(G::BereitsImLogbuch)] = 1;
    QCOMPARE(e.nichtUebernommen, erwartet);
    // The note lists each reason with its count in a fixed order of reasons, not in the order of
    // the records.
    QVERIFY2(e.hinweis.text.endsWith(u" neu\r\n"
                                     u"Nicht übernommen: 9 Datensätze\r\n"
                                     u"  2 außerhalb beider Zeiträume\r\n"
                                     u"  1 nichts Neues für Stay@Home und keine Sonderstation\r\n"
                                     u"  1 Sonderstation, aber nicht bestätigt\r\n"
                                     u"  1 Sonderstation, aber Betriebsart zählt nicht\r\n"
                                     u"  1 ohne Call\r\n"
                                     u"  2 Datum oder Zeit ungültig\r\n"
                                     u"  1 schon im Logbuch\r\n"
                                     u"Die Liste steht in importbericht.txt im Datenordner."_qs),
             qPrintable(e.hinweis.text));
    // The report goes to importbericht.txt in the data directory, and its path is returned.
    QCOMPARE(e.bericht, pfad(u"importbericht.txt"_qs));
    // UTF-8 with a mark; the record's number in the file, its call made safe for the columns.
    QCOMPARE(test::readAll(pfad(u"importbericht.txt"_qs)),
             QByteArray("\xEF\xBB\xBFSatz;Call;Datum;Grund\r\n"
                        "1;F5AAA;01.05.2019;au\xC3\x9F"
                        "erhalb beider Zeitr\xC3\xA4ume\r\n"
                        "2;;01.05.2020;ohne Call\r\n"
                        "3;F5AAA;2020-05-01;Datum oder Zeit ung\xC3\xBCltig\r\n"
                        "4;F5AAA;01.05.2020;Datum oder Zeit ung\xC3\xBCltig\r\n"
                        "5;DL2BB;02.05.2020;nichts Neues f\xC3\xBCr Stay@Home und keine Sonderstation\r\n"
                        "6;OT6STAYSAFE;02.05.2020;Sonderstation, aber nicht best\xC3\xA4tigt\r\n"
                        "7;OT6STAYSAFE;02.05.2020;Sonderstation, aber Betriebsart z\xC3\xA4hlt nicht\r\n"
                        "8;OT6STAYSAFE;01.05.2020;schon im Logbuch\r\n"
                        "10;F5A,B\xC3\x89;01.05.2019;au\xC3\x9F"
                        "erhalb beider Zeitr\xC3\xA4ume\r\n"));

    // The next import replaces the report; with every record taken it lists none.
    const AdifImportErgebnis zweit =
        importiereText(crlf({kHeader, satz({{"CALL", "G4AAA"}, {"QSO_DATE", "20200501"}})}));
    // With nothing left out, the note has no such section and the report is rewritten holding only
    // its header line.
    QCOMPARE(zweit.hinzugefuegt, 1);
    QVERIFY(!zweit.hinweis.text.contains(u"Nicht übernommen"));
    QCOMPARE(test::readAll(pfad(u"importbericht.txt"_qs)),
             QByteArray("\xEF\xBB\xBFSatz;Call;Datum;Grund\r\n"));
}

// The report writes plain calls and dates as bytes, a block of characters
// at a time; every other text goes the general way (cleaned, UTF-8). Calls
// of every length with a character that needs care at every place, and
// dates with one, must give the lines of the general way.
void TestAdifImport::reportLinesOfEveryCallAndDate() {
    const QString bericht = pfad(u"importbericht.txt"_qs);
    // lang has 39 characters, so calls of every length from 0 to 39 are tried.
    const QString lang = u"DL1ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_qs;
    // The eight characters are the separator, a quote, two control characters, DEL, one Latin-1
    // letter, one beyond Latin-1, and U+FFFD.
    const QList<QChar> heikel = {u';',        u'"',        QChar(0x07),   QChar(0x1F),
                                 QChar(0x7F), QChar(0xC9), QChar(0x4E01), QChar(0xFFFD)};
    const int tag = ToDates::DateStringToDate(u"20200501", u"yyyymmdd");
    QList<std::pair<QString, QString>> faelle; // call, date
    // Count: 40 plain calls plus 8 × (1 + … + 39) = 6240 changed ones, then 8 × 8 = 64 changed
    // dates, 6344 entries in all.
    for (qsizetype laenge = 0; laenge <= lang.size(); ++laenge) {
        const QString call = lang.first(laenge);
        faelle.append({call, u"20200501"_qs});
        for (qsizetype i = 0; i < laenge; ++i) {
            for (const QChar c : heikel) {
                QString anders = call;
                anders[i] = c;
                faelle.append({anders, u"20200501"_qs});
            }
        }
    }
    for (qsizetype i = 0; i < 8; ++i) {
        for (const QChar c : heikel) {
            QString datum = u"20200501"_qs;
            datum[i] = c;
            faelle.append({u"DL1ABC"_qs, datum});
        }
    }
    // commit writes the report; when writing fails it returns false and fills fehler.
    ImportBericht schreiber(bericht, {});
    QByteArray erwartet("\xEF\xBB\xBFSatz;Call;Datum;Grund\r\n");
    qint64 nummer = 0;
    for (const auto& [call, datum] : faelle) {
        ++nummer;
        // Every entry uses the same valid day and the same reason; only the call and date texts
        // vary.
        schreiber.eintrag({nummer, call, datum, tag, ImportGrund::NichtsNeues});
        // The expected date column is the date text rearranged as dd.mm.yyyy and then cleaned, so
        // a changed character shows up in its moved place; 20200501 gives 01.05.2020.
        const QString tagText = datum.sliced(6, 2) + u'.' + datum.sliced(4, 2) + u'.' + datum.first(4);
        erwartet += (QString::number(nummer) + u';' + BereinigeFeld(call) + u';' + BereinigeFeld(tagText) +
                     u';' + ImportGrundText(ImportGrund::NichtsNeues) + u"\r\n")
                        .toUtf8();
    }
    QString fehler;
    QVERIFY2(schreiber.commit(fehler), qPrintable(fehler));
    // Splitting both at LF makes a mismatch point at its own line.
    const QList<QByteArray> gelesen = test::readAll(bericht).split('\n');
    const QList<QByteArray> soll = erwartet.split('\n');
    QCOMPARE(gelesen.size(), soll.size());
    for (qsizetype i = 0; i < soll.size(); ++i) {
        QCOMPARE(gelesen[i], soll[i]);
    }
}

// The record number is written two digits a step: numbers on both sides of
// every change in their count of digits, up to the largest, must read as
// the general number text.
void TestAdifImport::reportNumbersOfEveryLength() {
    const QString bericht = pfad(u"importbericht.txt"_qs);
    // Edge values: zero, both extremes of qint64 and negative numbers.
    QList<qint64> nummern = {0, std::numeric_limits<qint64>::max(), -1, -10,
                             std::numeric_limits<qint64>::min()};
    qint64 zehner = 1;
    // For each count of digits from 1 to 18, the numbers just below, at and just above the power
    // of ten; 10^18 still fits in qint64. With the five above that makes 59 numbers.
    for (int stellen = 1; stellen <= 18; ++stellen) {
        zehner *= 10;
        nummern += {zehner - 1, zehner, zehner + 1};
    }
    const int tag = ToDates::DateStringToDate(u"20200501", u"yyyymmdd");
    ImportBericht schreiber(bericht, {});
    QByteArray erwartet("\xEF\xBB\xBFSatz;Call;Datum;Grund\r\n");
    for (const qint64 nummer : nummern) {
        schreiber.eintrag({nummer, u"DL1ABC"_qs, u"20200501"_qs, tag, ImportGrund::KeinCall});
        erwartet += (QString::number(nummer) + u";DL1ABC;01.05.2020;" +
                     ImportGrundText(ImportGrund::KeinCall) + u"\r\n")
                        .toUtf8();
    }
    QString fehler;
    QVERIFY2(schreiber.commit(fehler), qPrintable(fehler));
    // Here the whole file is compared at once.
    QCOMPARE(test::readAll(bericht), erwartet);
}

// A time of four digits is read without the picture reader: every one of
// them must read as that reader reads it.
void TestAdifImport::everyFourDigitTimeAsTheTimeReader() {
    // All 10000 four-digit texts, including ones such as 0060 or 9999 that name no valid time, so
    // zeitAusZiffern must match the reader's result, failures included.
    for (quint32 hhmm = 0; hhmm < 10000; ++hhmm) {
        const QString text = QString::number(hhmm).rightJustified(4, u'0');
        QCOMPARE(zeitAusZiffern(hhmm), ToDates::TimeStringToTime(text, u"hhmm"));
    }
}

void TestAdifImport::datesAndTimesOfOtherCharacters() {
    // The digits of a date and a time are read eight or four at once: a
    // character of any other kind, wherever it stands, must leave the text
    // to the readers of dates and times, and be read as they read it.
    const QString andere = u"/: a\u0660\uFF10\u0130\u0000"_qs;
    // Returns the text itself plus one copy per place and character; for an 8-character date that
    // gives 1 + 64 = 65 texts.
    const auto abwandlungen = [&andere](const QString& text) {
        QStringList texte{text};
        for (qsizetype i = 0; i < text.size(); ++i) {
            for (const QChar c : andere) {
                QString anders = text;
                anders[i] = c;
                texte.append(anders);
            }
        }
        return texte;
    };
    // An empty prefix table gives no entity, so nothing is ever taken and each record is reported
    // exactly once through the callback.
    DxccPrefixTabelle leer;
    QList<NichtUebernommen> gemeldet;
    AdifImportAuswahl auswahl({}, leer, modi_,
                              [&gemeldet](const NichtUebernommen& n) { gemeldet.append(n); });
    // Outside both periods: every record is reported with the day it reads as.
    const QStringList daten = abwandlungen(u"20180505"_qs);
    for (const QString& datum : daten) {
        AdifRecord s;
        s.call = u"K1AA"_qs;
        s.qsoDate = datum;
        auswahl.satz(s);
    }
    QCOMPARE(gemeldet.size(), daten.size());
    for (qsizetype i = 0; i < daten.size(); ++i) {
        QCOMPARE(gemeldet[i].tag, ToDates::DateStringToDate(daten[i], u"yyyymmdd"));
    }
    // Within them: a time that does not read is the reason.
    const QStringList zeiten = abwandlungen(u"1234"_qs) + abwandlungen(u"123456"_qs);
    for (const QString& zeit : zeiten) {
        gemeldet.clear();
        AdifRecord s;
        s.call = u"K1AA"_qs;
        s.qsoDate = u"20200505"_qs;
        s.timeOn = zeit;
        auswahl.satz(s);
        // Only six ASCII digits count as a time with seconds; then the first four go to the hhmm
        // reader, otherwise the whole text does.
        const bool sekunden = zeit.size() == 6 && std::all_of(zeit.begin(), zeit.end(),
                                                              [](QChar c) { return c >= u'0' && c <= u'9'; });
        const bool schlecht =
            ToDates::TimeStringToTime(sekunden ? zeit.first(4) : zeit, u"hhmm") == ToDates::BadTime;
        QCOMPARE(gemeldet.size(), 1);
        // The reason is an invalid date or time exactly when that reader rejects the time.
        QCOMPARE(gemeldet[0].grund == ImportGrund::UngueltigesDatum, schlecht);
    }
}

void TestAdifImport::lineDatesAndTimesAsTheFormatter() {
    // The line keeps the texts of days and minutes met lately: each day and
    // time, also the bad ones, and those that share a place with one met
    // just before, must read as the formatter writes them.
    const auto datumUndZeit = [](int tag, int zeit) {
        // BaueImportZeile builds a whole line; the split keeps its second and third fields, the
        // date and the time.
        return BaueImportZeile(u"DL1ABC", tag, zeit, u"CW", u"7.010", u"DL", u"Y").split(u';').sliced(1, 2);
    };
    // The days return to 43952 after another value and step on to 43953, so a text kept from the
    // call before must not carry into the next; BadDate and BadTime are among the values.
    for (const int tag : {ToDates::BadDate, 0, 1, 59, 60, 43952, 43952 + 512, 43952, 43953, 2958465}) {
        for (const int zeit : {ToDates::BadTime, 0, 59, 60, 43200, 43200 + 1440 * 60, 43230, 86340, 86399}) {
            QCOMPARE(datumUndZeit(tag, zeit), (QStringList{ToDates::DateToDateString(tag, u"dd.mm.yyyy"),
                                                           ToDates::TimeToTimeString(zeit, u"hh:mm")}));
        }
    }
}

// With awards of users loaded, the note gives their counts and what the
// import brought them, and a record not taken is said to matter for none of
// them; the report keeps its columns whatever an award is called.
void TestAdifImport::userAwardsInNoteAndReport() {
    // Parses one JSON definition; a failure aborts the run with the reader's message through
    // qFatal.
    const auto lies = [](const char* json) {
        QString meldung;
        const std::optional<AwardDefinition> d = LeseAwardDefinition(QByteArray(json), u"t.json"_qs, meldung);
        if (!d) {
            qFatal("%s", qPrintable(meldung));
        }
        return *d;
    };
    // The built-in Stay @ Home and Stay @ Safe definitions come first, then the two user awards;
    // "DXCC; 2026" carries the separator in its name.
    eigene_ = {AwardDefinition::stayhome(), AwardDefinition::staysafe(),
               lies(R"({ "name": "Leuchtfeuer 2026", "shortName": "lf26",
                         "period": { "first": "2026-08-01", "last": "2026-08-31" },
                         "stations": { "calls": ["DA0NML", "DB26LF"], "goal": 10, "perBandAndMode": true } })"),
               lies(R"({ "name": "DXCC; 2026", "shortName": "dx26",
                         "period": { "first": "2026-01-01", "last": "2026-12-31" }, "dxcc": { "goal": 10 } })")};
    // The logbook knows DL in 2026, outside both built-in periods.
    schreibeLogbuch({u"DL1AA;01.05.2026;10:00;CW;7.010;DL;;;;;;;;Y"_qs});
    const AdifImportErgebnis e = importiereText(crlf({
        kHeader,
        satz({{"CALL", "DA0NML"}, {"QSO_DATE", "20260802"}, {"MODE", "CW"}, {"FREQ", "7.010"}}), // lf26 only
        satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20260503"}}), // a new entity for dx26
        satz({{"CALL", "DL2BB"}, {"QSO_DATE", "20260504"}}), // DL is known
        satz({{"CALL", "K1AA"}, {"QSO_DATE", "20180101"}}),  // outside every period
    }));
    QCOMPARE(e.status, AdifImportErgebnis::Status::Importiert);
    // DA0NML is added for lf26 and F5AAA for dx26.
    QCOMPARE(e.hinzugefuegt, 2);
    // e.eigene holds only the two user awards, so index 1 is dx26.
    QCOMPARE(e.eigene.size(), 2);
    // dx26 goes from its one known entity, DL, to two with F.
    QCOMPARE(e.eigene.at(1).vorher, (AllgemeineZahlen{1, 0, 0}));
    QCOMPARE(e.eigene.at(1).nachher, (AllgemeineZahlen{2, 0, 0}));
    const QString text = e.hinweis.text;
    // The note keeps the award's name with its ";", while the report below turns it into "," so
    // that the reason stays one column.
    QVERIFY2(text.contains(
                 u"davon 0 neu\r\n"
                 u"Award-Zusammenfassung Leuchtfeuer 2026: 1/10 QSOs\r\n"
                 u"  1 neues QSO\r\n"
                 u"Award-Zusammenfassung DXCC; 2026: 2/10 DXCC\r\n"
                 u"  1 neues DXCC\r\n"
                 u"Nicht übernommen: 2 Datensätze\r\n"
                 u"  1 außerhalb der Zeiträume von Stay@Home, Stay@Safe, Leuchtfeuer 2026 und DXCC; 2026\r\n"
                 u"  1 nichts Neues für Stay@Home, Leuchtfeuer 2026 und DXCC; 2026, keine Sonderstation\r\n"
                 u"Die Liste steht in importbericht.txt im Datenordner."_qs),
             qPrintable(text));
    // Report numbers 3 and 4 are the records' places in the file.
    QCOMPARE(test::readAll(pfad(u"importbericht.txt"_qs)),
             QString(u"\uFEFFSatz;Call;Datum;Grund\r\n"
                     u"3;DL2BB;04.05.2026;nichts Neues für Stay@Home, Leuchtfeuer 2026 und DXCC, 2026, "
                     u"keine Sonderstation\r\n"
                     u"4;K1AA;01.01.2018;außerhalb der Zeiträume von Stay@Home, Stay@Safe, Leuchtfeuer 2026 "
                     u"und DXCC, 2026\r\n"_qs)
                 .toUtf8());

    // The same numbers as the awards' own evaluation gives.
    AwardEingabe award;
    award.datenverzeichnis = dir_->path() + u'/';
    award.dateienSchreiben = false;
    // waehle picks dx26, and its own full evaluation must give the numbers the import reported.
    award.waehle(eigene_.at(3));
    QCOMPARE(AktualisiereStayhome(award, baender_, modi_).eigeneZahlen, e.eigene.at(1).nachher);
}

void TestAdifImport::cancelLeavesLogbookUntouched() {
    schreibeLogbuch({u"DL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs});
    const QByteArray vorher = test::readAll(logbuchPfad());
    // An old report, to show that a cancelled import leaves it alone.
    test::writeAll(pfad(u"importbericht.txt"_qs), "alt\r\n");
    QStringList records{kHeader};
    // 5000 records of one call and date with alternating DXCC numbers, enough for several progress
    // reports.
    for (int i = 0; i < 5000; ++i) {
        records.append(satz({{"CALL", "F5AAA"}, {"QSO_DATE", "20200501"}, {"DXCC", i % 2 ? "227" : "209"}}));
    }
    const QByteArray adif = crlf(records);

    // Without cancelling: reports that grow up to the whole file.
    QList<std::pair<qint64, qint64>> meldungen;
    // Gets records read, bytes read and file size; it returns true, letting the import go on, only
    // when the size is the file's.
    fortschritt_ = [&](qint64 saetze, qint64 bytes, qint64 groesse) {
        meldungen.append({saetze, bytes});
        return groesse == adif.size();
    };
    const QString datei = pfad(u"gross.adi"_qs);
    test::writeAll(datei, adif);
    const AdifImportErgebnis ganz = importiere(datei);
    QCOMPARE(ganz.status, AdifImportErgebnis::Status::Importiert);
    QVERIFY(meldungen.size() >= 3);
    // The first report comes before any record is read, the last covers all 5000 records and every
    // byte.
    QCOMPARE(meldungen.first().first, 0); // before the first record
    QCOMPARE(meldungen.last(), (std::pair<qint64, qint64>{5000, adif.size()}));
    // The pairs come in non-decreasing order: records and bytes never go back.
    QVERIFY(std::is_sorted(meldungen.cbegin(), meldungen.cend()));

    // Cancelled at the second report: nothing of the file reaches the logbook or the report.
    schreibeLogbuch({u"DL1AA;01.05.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs});
    test::writeAll(pfad(u"importbericht.txt"_qs), "alt\r\n");
    int aufrufe = 0;
    // True on the first call and false on the second, so reading stops early.
    fortschritt_ = [&](qint64, qint64, qint64) { return ++aufrufe < 2; };
    const AdifImportErgebnis e = importiere(datei);
    QCOMPARE(e.status, AdifImportErgebnis::Status::LesenAbgebrochen);
    // A cancel while reading counts as success, unlike a refused file.
    QVERIFY(e.erfolgreich());
    QCOMPARE(e.hinzugefuegt, 0);
    QCOMPARE(e.hinweis.ueberschrift, u"Import abgebrochen"_qs);
    QVERIFY(e.hinweis.text.contains(u"nicht verändert"));
    QCOMPARE(test::readAll(logbuchPfad()), vorher);
    QCOMPARE(test::readAll(pfad(u"importbericht.txt"_qs)), QByteArray("alt\r\n"));
    // The award counts afterwards equal those before.
    QCOMPARE(e.nachher, e.vorher);
}

// QTEST_GUILESS_MAIN builds main without a GUI application; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAdifImport)
#include "test_adifimport.moc"
