// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardallgemein.h"
#include "awardauswertung.h"
#include "awarddefinitionleser.h"
#include "testsupport.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// A special-event award of the usual shape: a list of calls and a word,
// each station per band and mode class, confirmed, CW, SSB and FT8 only.
const QByteArray kLeuchttuerme = R"({
  "name": "Leuchttürme 2026",
  "shortName": "lt26",
  "period": { "first": "2026-05-01", "last": "2026-05-31" },
  "dxcc": { "goal": 10 },
  "stations": { "calls": ["DL0LT", "OZ0LT", "LA0LT"], "containing": "LH", "goal": 5, "perBandAndMode": true },
  "confirmed": true,
  "modes": { "classes": ["CW", "SSB"], "names": ["FT8"] },
  "results": { "text": "lt26.txt", "adif": "lt26.adi" }
})";

// The logbook, in file order, with what each line counts for.
const QStringList kLogbuch{
    u"DL0LT;03.05.2026;11:00;CW;7,020;DL;599;;;;;;DK1AA;Y"_qs,    // same row as the next, sorts after it
    u"DL0LT;02.05.2026;10:00;CW;7,010;DL;599;;;;;;DK1AA;Y"_qs,    // DL0LT CW 40m
    u"DL0LT;04.05.2026;12:00;SSB;14,200;DL;59;;;;;;DK1AA;Y"_qs,   // DL0LT SSB 20m
    u"OZ0LT;05.05.2026;13:00;FT8;14,074;OZ;-10;;;;;;DK1AA;E"_qs,  // OZ0LT named mode 20m, entity OZ
    u"OZ0LT;06.05.2026;13:30;RTTY;14,080;OZ;599;;;;;;DK1AA;Y"_qs, // a mode that does not count
    u"PA1LH;07.05.2026;09:00;CW;3,520;PA;599;;;;;;DK1AA;N"_qs,    // not confirmed: not even its entity
    u"SM5LHX;08.05.2026;09:00;CW;3,520;SM;599;;;;;;DK1AA;L"_qs,   // the word: SM5LHX CW 80m, entity SM
    u"DL0LT;30.04.2026;23:59;CW;7,010;DL;599;;;;;;DK1AA;Y"_qs,    // the day before the period
    u"F5ABC;31.05.2026;23:59;SSB;21,200;F;59;;;;;;DK1AA;J"_qs,    // the last day: entity F
    u"G4XYZ;01.06.2026;00:00;SSB;21,200;G;59;;;;;;DK1AA;Y"_qs,    // the day after
    u"DK2AB;12.05.2026;08:00;CW;7,001;dl;599;;;;;;DK1AA;Y"_qs,    // DL in other letters, sorts first for it
    u"I2AAA;13.05.2026;08:00;AM;7,100;I;59;;;;;;DK1AA;Y"_qs,      // AM does not count
    u"dl0lt;14.05.2026;08:00;CW;7,010;DL;599;;;;;;DK1AA;Y"_qs,    // no station: the list is exact
};

AwardDefinition lies(const QByteArray& json) {
    QString meldung;
    const std::optional<AwardDefinition> d = LeseAwardDefinition(json, u"test.json"_qs, meldung);
    if (!d) {
        qFatal("%s", qPrintable(meldung));
    }
    return *d;
}

} // namespace

class TestAwardAllgemein : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void evaluatesAHandCheckedLogbook() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AwardEingabe eingabe;
        eingabe.datenverzeichnis = dir.path();
        eingabe.meinCall = u"DK1AA"_qs;
        eingabe.waehle(lies(kLeuchttuerme));
        const ToBaender baender;
        const ToModi modi;
        const AwardErgebnis ergebnis = AktualisiereStayhome(eingabe, kLogbuch, baender, modi);

        QCOMPARE(ergebnis.status, AwardErgebnis::Status::Ausgewertet);
        // The built-in awards are not evaluated for a user's award.
        QVERIFY(!ergebnis.stayhome);
        QVERIFY(!ergebnis.staysafeErgebnis);
        QCOMPARE(ergebnis.eigeneZahlen, (AllgemeineZahlen{4, 3, 4}));
        const AwardZusammenfassung& z = ergebnis.zusammenfassung.value();
        QCOMPARE(z.lZFStayhome, u"Award-Zusammenfassung: 4/10 DXCC, 4/5 QSOs"_qs);
        QCOMPARE(z.lTextdateiExport, u"ADI-Datei versenden"_qs);
        const QStringList erwartet{
            QString(),
            QString(),
            u"Leuchttürme 2026 (01.05.2026 - 31.05.2026)"_qs,
            u"Eigenes Call: DK1AA"_qs,
            QString(),
            QString(),
            QString(),
            u"Ergebnis-Liste: 4/5 QSOs"_qs,
            QString(),
            u"   1 DL0LT           02.05.2026 10:00 CW         40m       "_qs,
            u"   2 DL0LT           04.05.2026 12:00 SSB        20m       "_qs,
            u"   3 OZ0LT           05.05.2026 13:00 FT8        20m       "_qs,
            u"   4 SM5LHX          08.05.2026 09:00 CW         80m       "_qs,
            QString(),
            QString(),
            u"DXCCs: 4/10"_qs,
            QString(),
            u"   1 dl     DK2AB           12.05.2026 08:00 CW        "_qs,
            u"   2 F      F5ABC           31.05.2026 23:59 SSB       "_qs,
            u"   3 OZ     OZ0LT           05.05.2026 13:00 FT8       "_qs,
            u"   4 SM     SM5LHX          08.05.2026 09:00 CW        "_qs,
            QString(),
            QString(),
            u">>> DIE ADI-DATEI lt26.adi FÜR DEN VERSAND LIEGT IM DATENORDNER DER APP <<<"_qs,
            QString(),
        };
        QCOMPARE(z.memostayhome, erwartet);

        // Both result files, written under the lock in the program's encoding.
        QCOMPARE(ergebnis.dateien.size(), 2);
        QVERIFY(ergebnis.alleDateienGeschrieben());
        QByteArray text;
        for (const QString& line : erwartet) {
            text += line.toLatin1() + "\r\n";
        }
        QCOMPARE(test::readAll(dir.filePath(u"lt26.txt"_qs)), text);
        // Each counted QSO once, in the order of the sorted logbook.
        QCOMPARE(
            test::readAll(dir.filePath(u"lt26.adi"_qs)),
            QByteArray(
                "<EOH>\r\n"
                "<CALL:5>DK2AB  <QSO_DATE:8>20260512  <TIME_ON:4>0800  <MODE:2>CW  <BAND:3>40m  <EOR>\r\n"
                "<CALL:5>DL0LT  <QSO_DATE:8>20260502  <TIME_ON:4>1000  <MODE:2>CW  <BAND:3>40m  <EOR>\r\n"
                "<CALL:5>DL0LT  <QSO_DATE:8>20260504  <TIME_ON:4>1200  <MODE:3>SSB  <BAND:3>20m  <EOR>\r\n"
                "<CALL:5>F5ABC  <QSO_DATE:8>20260531  <TIME_ON:4>2359  <MODE:3>SSB  <BAND:3>15m  <EOR>\r\n"
                "<CALL:5>OZ0LT  <QSO_DATE:8>20260505  <TIME_ON:4>1300  <MODE:3>FT8  <BAND:3>20m  <EOR>\r\n"
                "<CALL:6>SM5LHX  <QSO_DATE:8>20260508  <TIME_ON:4>0900  <MODE:2>CW  <BAND:3>80m  <EOR>\r\n"));

        const AllgemeinerFortschritt& f = ergebnis.eigenerFortschritt.value();
        QCOMPARE(f.stationenFehlt, QStringList{u"LA0LT"_qs});
        QVERIFY(f.jeBand);
        QCOMPARE(f.jeBand->zellen.size(), 4); // DL0LT on 40m and on 20m
        QCOMPARE(f.jeBand->zellen.at(0).station, u"DL0LT"_qs);
        QCOMPARE(f.jeBand->zellen.at(0).klassen, u"a"_qs);
        QCOMPARE(f.jeBand->zellen.at(1).klassen, u"b"_qs);
        QVERIFY(f.dxccFehlt.contains(u"G"_qs));
        QVERIFY(!f.dxccFehlt.contains(u"DL"_qs));
    }

    // Why each line of the hand-checked logbook counts or not, beside the
    // built-in awards' reasons; without entities, a call that is no station
    // is told so.
    void reasonsOfEveryLine() {
        using G = QsoGrund;
        const ToBaender baender;
        const ToModi modi;
        QTemporaryDir dir;
        AwardEingabe eingabe;
        eingabe.datenverzeichnis = dir.path();
        eingabe.dateienSchreiben = false;
        eingabe.mitGruenden = true;
        eingabe.waehle(lies(kLeuchttuerme));
        const std::vector<G> mitDxcc{G::FruehererQso,
                                     G::Zaehlt,
                                     G::Zaehlt,
                                     G::Zaehlt,
                                     G::ModeNichtGezaehlt,
                                     G::NichtBestaetigt,
                                     G::Zaehlt,
                                     G::AusserhalbZeitraum,
                                     G::Zaehlt,
                                     G::AusserhalbZeitraum,
                                     G::Zaehlt,
                                     G::ModeNichtGezaehlt,
                                     G::FruehererQso};
        QByteArray ohneDxccJson = kLeuchttuerme;
        ohneDxccJson.replace(R"("dxcc": { "goal": 10 },)", "");
        std::vector<G> ohneDxcc = mitDxcc;
        ohneDxcc[8] = G::KeineSonderstation;  // F5ABC
        ohneDxcc[9] = G::KeineSonderstation;  // G4XYZ
        ohneDxcc[10] = G::KeineSonderstation; // DK2AB
        ohneDxcc[11] = G::KeineSonderstation; // I2AAA
        ohneDxcc[12] = G::KeineSonderstation; // dl0lt: the list is exact
        for (const auto& [json, erwartet] :
             {std::pair{kLeuchttuerme, mitDxcc}, std::pair{ohneDxccJson, ohneDxcc}}) {
            eingabe.waehle(lies(json));
            const AwardErgebnis ergebnis = AktualisiereStayhome(eingabe, kLogbuch, baender, modi);
            QCOMPARE(ergebnis.gruendeEigen, u"lt26"_qs);
            QCOMPARE(ergebnis.gruende.size(), erwartet.size());
            for (std::size_t i = 0; i < erwartet.size(); ++i) {
                QVERIFY2(ergebnis.gruende[i].eigen == erwartet[i], qPrintable(QString::number(i)));
            }
            // The built-in awards keep their own reasons beside it.
            QCOMPARE(ergebnis.gruende[1].staysafe, G::KeineSonderstation);
        }
        // Without a user award the lines carry no reason of one.
        eingabe.waehle(AwardDefinition::stayhome());
        const AwardErgebnis ohne = AktualisiereStayhome(eingabe, kLogbuch, baender, modi);
        QVERIFY(!ohne.gruende.at(1).eigen);
        QCOMPARE(ohne.gruendeEigen, QString());
    }

    void stationsCountOnceWhenBandAndModeDoNotMultiply() {
        // Every mode counts and no confirmation is needed; no result files.
        QByteArray json = kLeuchttuerme;
        json.replace("\"perBandAndMode\": true", "\"perBandAndMode\": false")
            .replace("\"confirmed\": true,", "")
            .replace(R"("modes": { "classes": ["CW", "SSB"], "names": ["FT8"] },)", "")
            .replace(R"("results": { "text": "lt26.txt", "adif": "lt26.adi" })", R"("confirmed": false)");
        QTemporaryDir dir;
        AwardEingabe eingabe;
        eingabe.datenverzeichnis = dir.path();
        eingabe.waehle(lies(json));
        const ToBaender baender;
        const ToModi modi;
        const AwardErgebnis ergebnis = AktualisiereStayhome(eingabe, kLogbuch, baender, modi);
        // Entities DL, OZ, PA, SM, F, I; stations DL0LT, OZ0LT, PA1LH, SM5LHX.
        QCOMPARE(ergebnis.eigeneZahlen, (AllgemeineZahlen{6, 4, 4}));
        QCOMPARE(ergebnis.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 6/10 DXCC, 4/5 Calls"_qs);
        QCOMPARE(ergebnis.zusammenfassung->lTextdateiExport, u"Text-Datei versenden"_qs);
        QVERIFY(ergebnis.dateien.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(ergebnis.zusammenfassung->memostayhome.at(9),
                 u"   1 DL0LT           02.05.2026 10:00 CW        "_qs);
    }

    void choosingABuiltInDefinitionRunsItsOwnRule() {
        AwardEingabe eingabe;
        eingabe.waehle(AwardDefinition::staysafe());
        QCOMPARE(eingabe.gewaehlt, AwardWahl::Staysafe);
        QVERIFY(!eingabe.eigenerAward);
        eingabe.waehle(AwardDefinition::stayhome());
        QCOMPARE(eingabe.gewaehlt, AwardWahl::Stayhome);
    }
};

QTEST_GUILESS_MAIN(TestAwardAllgemein)
#include "test_awardallgemein.moc"
