#include "adifexport.h"
#include "adifimport.h"
#include "adifsatzleser.h"
#include "dxccprefixtabelle.h"
#include "qsozeilenfelder.h"
#include "testsupport.h"
#include "textfile.h"
#include "tobaender.h"
#include "todates.h"
#include "tomodi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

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
    void init();

    void recordLineAsInTheExample();
    void adifFileHoldsThePeriodInFileOrder();
    void noQsoInThePeriod_data();
    void noQsoInThePeriod();
    void stayhomeAwardFileIsTheSummaryAsShown();
    void staysafeAwardFileIsACopyOfTheResult();
    void staysafeWithoutResultFile();
    void missingTargetFolder_data();
    void missingTargetFolder();
    void failedWriteKeepsTheEarlierFile();
    void earlierFileReplacedWhateverItsCase();
    void exportedFileReadsBack();

private:
    QString daten(const QString& name) const { return QDir(datenDir_->path()).filePath(name); }
    QString ziel(const QString& name) const { return QDir(zielDir_->path()).filePath(name); }
    ExportEingabe eingabe(AwardWahl wahl = AwardWahl::Stayhome) const {
        ExportEingabe e;
        e.datenverzeichnis = datenDir_->path();
        e.zielordner = zielDir_->path();
        e.gewaehlt = wahl;
        e.einstellungen.MailManagerStayhome = u"manager@home.example"_qs;
        e.einstellungen.MailManagerStaysafe = u"manager@safe.example"_qs;
        return e;
    }
    QStringList zielDateien() const {
        return QDir(zielDir_->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> datenDir_;
    std::unique_ptr<QTemporaryDir> zielDir_;
};

void TestAdifExport::init() {
    datenDir_ = std::make_unique<QTemporaryDir>();
    zielDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(datenDir_->isValid() && zielDir_->isValid());
}

void TestAdifExport::recordLineAsInTheExample() {
    const QString line = u"OH2STAYHOME;20.04.2020;12:34;SSB;7,150;OH;59;Pekka;;;;;DL1ABC;Y"_qs;
    QCOMPARE(BaueExportZeile(line, ToDates::DMYtoDate(20, 4, 2020)),
             u"<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200420  <TIME_ON:4>1234  <MODE:3>SSB  <FREQ:5>7.150  "
             u"<STATION_CALLSIGN:6>DL1ABC  <EOR> "_qs);
}

void TestAdifExport::adifFileHoldsThePeriodInFileOrder() {
    test::writeAll(daten(u"logbuch.csv"_qs),
                   crlf({u"ZL1AA;08.07.2020;23:59;CW;14.010;ZL;;;;;;;DL1ABC;Y"_qs,
                         u"DL1AA;07.04.2020;10:00;CW;7,010;DL;;;;;;;DL1ABC;Y"_qs,
                         u"G4AA;08.04.2020;00:00;FT8;14.074;G;;;;;;;;Y"_qs,
                         u"F5AA;09.07.2020;10:00;CW;7.010;F;;;;;;;DL1ABC;Y"_qs,
                         u"OH1AA;31.04.2020;10:00;CW;7.010;OH;;;;;;;DL1ABC;Y"_qs,
                         u"OH2STAYHOME;01.05.2020;12:00;SSB;3,650;OH;;;;;;;DL1ABC;Y"_qs}));
    const ExportErgebnis e = ExportAusfuehren(ExportArt::AdifDatei, eingabe());
    QCOMPARE(e.status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(e.anzahlQsos, 3);
    QCOMPARE(e.datei, ziel(u"CORVINA_EXPORT.ADI"_qs));
    QCOMPARE(
        test::readAll(e.datei),
        QByteArray("<EOH>\r\n"
                   "<CALL:5>ZL1AA  <QSO_DATE:8>20200708  <TIME_ON:4>2359  <MODE:2>CW  <FREQ:6>14.010  "
                   "<STATION_CALLSIGN:6>DL1ABC  <EOR> \r\n"
                   "<CALL:4>G4AA  <QSO_DATE:8>20200408  <TIME_ON:4>0000  <MODE:3>FT8  <FREQ:6>14.074  "
                   "<STATION_CALLSIGN:0>  <EOR> \r\n"
                   "<CALL:11>OH2STAYHOME  <QSO_DATE:8>20200501  <TIME_ON:4>1200  <MODE:3>SSB  <FREQ:5>3.650  "
                   "<STATION_CALLSIGN:6>DL1ABC  <EOR> \r\n"));
    QCOMPARE(e.hinweis, (AdifHinweis{QString(), u"Export"_qs,
                                     u"Die Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt."_qs}));
}

void TestAdifExport::noQsoInThePeriod_data() {
    QTest::addColumn<QByteArray>("logbuch"); // null: no logbook file
    QTest::newRow("no logbook") << QByteArray();
    QTest::newRow("empty logbook") << QByteArray("");
    QTest::newRow("only QSOs outside")
        << crlf({u"DL1AA;07.04.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs,
                 u"DL1AA;19.07.2020;10:00;CW;7.010;DL;;;;;;;;Y"_qs, u"DL1AA;;10:00;CW;7.010;DL;;;;;;;;Y"_qs});
}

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

void TestAdifExport::staysafeWithoutResultFile() {
    test::writeAll(daten(u"logbuch.csv"_qs), crlf({u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;Y"_qs}));
    const ExportErgebnis r = ExportAusfuehren(ExportArt::Awarddatei, eingabe(AwardWahl::Staysafe));
    QCOMPARE(r.status, ExportErgebnis::Status::DateiNichtGefunden);
    QCOMPARE(r.hinweis, (AdifHinweis{u"Export"_qs, u"Datei nicht gefunden"_qs,
                                     u"Für den aktuellen Award liegt noch keine Ergebnisdatei vor."_qs}));
    QVERIFY(zielDateien().isEmpty());
}

void TestAdifExport::missingTargetFolder_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("ordner");
    QTest::newRow("award file, folder missing") << int(ExportArt::Awarddatei) << u"fehlt"_qs;
    QTest::newRow("ADIF file, folder missing") << int(ExportArt::AdifDatei) << u"fehlt"_qs;
    QTest::newRow("ADIF file, no folder known") << int(ExportArt::AdifDatei) << QString();
}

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
    QVERIFY(!QFileInfo::exists(e.zielordner.isEmpty() ? u"CORVINA_EXPORT.ADI"_qs : e.zielordner));
}

void TestAdifExport::failedWriteKeepsTheEarlierFile() {
    test::writeAll(daten(u"logbuch.csv"_qs), crlf({u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;;;;;;;;Y"_qs}));
    QVERIFY(QDir(zielDir_->path()).mkdir(u"CORVINA_EXPORT.ADI"_qs));
    const ExportErgebnis r = ExportAusfuehren(ExportArt::AdifDatei, eingabe());
    QCOMPARE(r.status, ExportErgebnis::Status::SchreibenFehlgeschlagen);
    QVERIFY(!r.fehler.isEmpty());
    QVERIFY(r.hinweis.text.contains(u"konnte nicht geschrieben werden"));
    QCOMPARE(zielDateien(), QStringList{u"CORVINA_EXPORT.ADI"_qs});
}

void TestAdifExport::earlierFileReplacedWhateverItsCase() {
    test::writeAll(ziel(u"corvina.txt"_qs), "alt\r\n");
    ExportEingabe e = eingabe();
    e.memostayhome = {u"neu"_qs};
    const ExportErgebnis r = ExportAusfuehren(ExportArt::Awarddatei, e);
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);
    QCOMPARE(zielDateien(), QStringList{u"corvina.txt"_qs});
    QCOMPARE(test::readAll(ziel(u"corvina.txt"_qs)), QByteArray("neu\r\n"));
}

void TestAdifExport::exportedFileReadsBack() {
    // QSOs of the period in modes, times and calls of every kind, each of its
    // own DXCC so that the import takes every one.
    const QStringList lines = {
        u"DL1ABC;08.04.2020;00:00;SSB;7,150;DL;59;;;;;;DL9XX;Y"_qs,
        u"OH2STAYHOME;20.04.2020;12:34;CW;7.010;OH;599;;;;;;DL9XX;Y"_qs,
        u"G4ABC/P;01.05.2020;23:59;FT8;14.074;G;-10;;;;;;DL9XX;Y"_qs,
        u"F5ABC;02.05.2020;09:05;FT4;14.080;F;;;;;;;;Y"_qs,
        u"EA8/ON4XYZ;03.05.2020;18:00;RTTY;14.085;EA8;;;;;;;;Y"_qs,
        u"K1ABC;08.07.2020;10:10;USB;28.500;K;;;;;;;;Y"_qs,
    };
    test::writeAll(daten(u"logbuch.csv"_qs), crlf(lines));
    const ExportErgebnis r = ExportAusfuehren(ExportArt::AdifDatei, eingabe());
    QCOMPARE(r.status, ExportErgebnis::Status::Geschrieben);

    // The record reader of the import sees the same QSOs.
    const auto text = TextFile::read(r.datei);
    QVERIFY(text);
    QStringList gelesen;
    AdifSatzLeser leser([&gelesen](const AdifSatz& s) {
        gelesen.append(s.call + u';' + ToDates::YMD2DMY(s.qsoDate) + u';' + s.timeOn.left(2) + u':' +
                       s.timeOn.mid(2) + u';' + s.mode);
    });
    for (const QString& line : text->lines) {
        leser.zeile(line);
    }
    QStringList erwartet;
    for (const QString& line : lines) {
        erwartet.append(line.section(u';', 0, 3));
    }
    QCOMPARE(gelesen, erwartet);

    // And the whole import, into an empty logbook, takes them back as they were.
    QTemporaryDir anderes;
    DxccPrefixTabelle prefixe;
    QCOMPARE(prefixe.load(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat")),
             DxccPrefixTabelle::LoadResult::Loaded);
    AdifImportEingabe importEingabe;
    importEingabe.award.datenverzeichnis = anderes.path();
    importEingabe.datei = r.datei;
    AwardStand stand;
    const ToBaender baender;
    const ToModi modi;
    const AdifImportErgebnis i = ImportiereAdif(importEingabe, stand, prefixe, baender, modi);
    QCOMPARE(i.status, AdifImportErgebnis::Status::Importiert);
    QCOMPARE(i.gelesen, lines.size());
    const auto importiert = TextFile::read(QDir(anderes.path()).filePath(u"logbuch.csv"_qs));
    QVERIFY(importiert);
    QStringList zurueck;
    for (const QString& line : importiert->lines) {
        zurueck.append(line.section(u';', 0, 3));
    }
    std::sort(erwartet.begin(), erwartet.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(zurueck, erwartet);
}

QTEST_GUILESS_MAIN(TestAdifExport)
#include "test_adifexport.moc"
