// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardauswertung.h"
#include "awardfortschritt.h"
#include "awardregeln.h"
#include "dxcclabels.h"
#include "testsupport.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

QStringList zeilen(const QList<const char*>& lines) {
    QStringList out;
    for (const char* line : lines) {
        out.append(QString::fromLatin1(line));
    }
    return out;
}

QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1() + "\r\n";
    }
    return bytes;
}

// A logbook whose lines each show one reason. Which QSO counts for an entity
// or a station is the one whose line sorts first.
const QStringList kLogbuch = zeilen({
    "DL2XX;05.05.2020;10:00;CW;7,0;DL;;;;;;;;Y",           // 0 sorts after DL1ABC
    "DL1ABC;06.05.2020;11:00;SSB;14,2;DL;;;;;;;;Y",        // 1 counts for DL
    "K1A;01.05.2020;10:00;CW;7,0;;;;;;;;;Y",               // 2 no DXCC text
    "X1;01.05.2020;10:00;CW;7,0;369;;;;;;;;Y",             // 3 a text that names no entity
    "OH2STAYHOME;20.04.2020;12:00;CW;7,010;OH;;;;;;;;Y",   // 4 the Stay @ Safe row 40 m CW
    "OH2STAYHOME;21.04.2020;12:00;CW;7,020;OH;;;;;;;;Y",   // 5 the same row again
    "OH2STAYHOME;18.04.2020;12:00;CW;7,010;OH;;;;;;;;Y",   // 6 first of the station, before the period
    "OH2STAYHOME;22.04.2020;12:00;CW;7,010;OH;;;;;;;;N",   // 7 not confirmed
    "OH2STAYHOME;22.04.2020;12:00;AM;7,010;OH;;;;;;;;Y",   // 8 AM does not count
    "OH2STAYHOME/P;22.04.2020;12:00;CW;7,010;OH;;;;;;;;Y", // 9 first of OH, a STAYHOME call of its own
    "ZZ9STAYHOME;22.04.2020;12:00;CW;7,010;;;;;;;;;Y",     // 10 no DXCC, but a new STAYHOME call
    "ZZ9STAYHOME;22.04.2020;12:00;CW;7,010;;;;;;;;;Y",     // 11 the same line again
});

} // namespace

class TestAwardFortschritt : public QObject {
    Q_OBJECT

private:
    ToBaender baender;
    ToModi modi;

private Q_SLOTS:
    void gruendeJeZeile();
    void gruendeAusEinemLauf();
    void stayhomeFortschritt();
    void staysafeGitter();
    void csvHome();
    void csvSafe();
};

void TestAwardFortschritt::gruendeJeZeile() {
    using G = QsoGrund;
    const std::vector<QsoGruende> erwartet{
        {G::FruehererQso, G::KeineSonderstation},
        {G::Zaehlt, G::KeineSonderstation},
        {G::KeinDxcc, G::KeineSonderstation},
        {G::KeinDxcc, G::KeineSonderstation},
        {G::FruehererQso, G::Zaehlt},
        {G::FruehererQso, G::FruehererQso},
        {G::Zaehlt, G::AusserhalbZeitraum},
        {G::FruehererQso, G::NichtBestaetigt},
        {G::FruehererQso, G::ModeNichtGezaehlt},
        {G::Zaehlt, G::KeineSonderstation},
        {G::Zaehlt, G::KeineSonderstation},
        {G::FruehererQso, G::KeineSonderstation},
    };
    StayhomeAuswertung home;
    StaysafeAuswertung safe(baender, modi);
    home.sammleGruende();
    safe.sammleGruende();
    for (const QString& line : kLogbuch) {
        home.zeile(line);
        safe.zeile(line);
    }
    const std::vector<QsoGrund> h = home.gruende();
    const std::vector<QsoGrund> s = safe.gruende();
    QCOMPARE(h.size(), erwartet.size());
    QCOMPARE(s.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const QByteArray wo = "line " + QByteArray::number(static_cast<qulonglong>(i));
        QVERIFY2(h[i] == erwartet[i].stayhome, wo.constData());
        QVERIFY2(s[i] == erwartet[i].staysafe, wo.constData());
    }
    // Exactly one counting line per entity, station and row.
    const StayhomeZahlen z = home.zahlen();
    // Line 9 counts for OH and for its own call, lines 6 and 10 for their calls alone.
    QCOMPARE(z.anzdxcc_h + z.anzcall_h, 5);
    QCOMPARE(std::count(h.begin(), h.end(), G::Zaehlt), 4);
    QCOMPARE(std::count(s.begin(), s.end(), G::Zaehlt), safe.ergebnis().size());
    // Without asking, no reasons are kept.
    StayhomeAuswertung ohne;
    ohne.zeile(kLogbuch.first());
    QVERIFY(ohne.gruende().empty());
}

void TestAwardFortschritt::gruendeAusEinemLauf() {
    QTemporaryDir dir;
    test::writeAll(dir.filePath(u"logbuch.csv"_qs), crlf(kLogbuch));
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = dir.path();
    eingabe.gewaehlt = AwardWahl::Stayhome;
    eingabe.mitGruenden = true;
    eingabe.dateienSchreiben = false;
    const AwardErgebnis e = AktualisiereStayhome(eingabe, baender, modi);
    QCOMPARE(e.status, AwardErgebnis::Status::Ausgewertet);
    QCOMPARE(e.gruende.size(), std::size_t(12));
    QCOMPARE(e.gruende[6], (QsoGruende{QsoGrund::Zaehlt, QsoGrund::AusserhalbZeitraum}));
    QCOMPARE(e.gruende[4], (QsoGruende{QsoGrund::FruehererQso, QsoGrund::Zaehlt}));
    // Both awards were evaluated, the summary is that of the chosen one, and
    // a caller that only looks writes nothing.
    QVERIFY(e.stayhomeFortschritt && e.staysafeFortschritt);
    QCOMPARE(e.zusammenfassung->lZFStayhome, u"Award-Zusammenfassung: 2/100 DXCC, 3/5 Calls"_qs);
    QVERIFY(e.dateien.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"logbuch.csv"_qs});

    // The stand keeps the progress of the last evaluation, so a screen can
    // show it without reading the logbook again.
    AwardStand stand;
    stand.uebernimm(e);
    QCOMPARE(stand.stayhomeFortschritt()->anzahlDxcc(), 2);
    QCOMPARE(stand.staysafeFortschritt()->ergebnisZeilen, 1);
    QCOMPARE(QsoGrundText(QsoGrund::NichtBestaetigt), u"nicht bestätigt"_qs);

    // Handed over whole, the reasons of a million lines are taken as they
    // are, not copied; a filter reading them on a worker keeps the ones it
    // has when a later evaluation replaces them.
    AwardErgebnis uebergeben = e;
    const QsoGruende* daten = uebergeben.gruende.data();
    AwardStand geteilt;
    geteilt.uebernimm(std::move(uebergeben));
    QCOMPARE(geteilt.gruende().data(), daten);
    const std::shared_ptr<const std::vector<QsoGruende>> leser = geteilt.geteilteGruende();
    eingabe.mitGruenden = false;
    geteilt.uebernimm(AktualisiereStayhome(eingabe, baender, modi));
    QVERIFY(geteilt.gruende().empty());
    QCOMPARE(leser->data(), daten);
    QVERIFY(*leser == e.gruende);
}

void TestAwardFortschritt::stayhomeFortschritt() {
    StayhomeAuswertung home;
    for (const QString& line : kLogbuch) {
        home.zeile(line);
    }
    const StayhomeFortschritt f = home.fortschritt(baender);
    using E = StayhomeFortschritt::Eintrag;
    QCOMPARE(f.dxcc, (QList<E>{{u"DL"_qs, {u"DL1ABC"_qs, u"06.05.2020"_qs, u"20m"_qs, u"SSB"_qs, 1}},
                               {u"OH"_qs, {u"OH2STAYHOME/P"_qs, u"22.04.2020"_qs, u"40m"_qs, u"CW"_qs, 9}}}));
    QCOMPARE(f.ohneGueltigesDxcc.size(), 2);
    // In the order of the summary's listing, "369;X1..." before ";K1A...".
    QCOMPARE(f.ohneGueltigesDxcc.at(0).schluessel, u"369"_qs);
    QCOMPARE(f.ohneGueltigesDxcc.at(1).schluessel, QString());
    QCOMPARE(f.ohneGueltigesDxcc.at(1).qso.call, u"K1A"_qs);
    QCOMPARE(f.dxccFehlt.size(), DxccLabels::aktuelleLabels().size() - 2);
    QVERIFY(!f.dxccFehlt.contains(u"DL"_qs) && f.dxccFehlt.contains(u"OH0"_qs));
    // Sorted as the summary lists them: "OH2STAYHOME/P;..." before "OH2STAYHOME;...".
    QCOMPARE(f.stationen.size(), 3);
    QCOMPARE(f.stationen.at(0).schluessel, u"OH2STAYHOME/P"_qs);
    QCOMPARE(f.stationen.at(1).schluessel, u"OH2STAYHOME"_qs);
    QCOMPARE(f.stationen.at(1).qso.datum, u"18.04.2020"_qs);
    // Missing: the special stations with STAYHOME in their call, less the one worked.
    qsizetype mitStayhome = 0;
    for (const QString& station : AwardRegeln::staysafeStationen()) {
        mitStayhome += station.contains(u"STAYHOME") ? 1 : 0;
    }
    QCOMPARE(f.stationenFehlt.size(), mitStayhome - 1);
    QVERIFY(!f.stationenFehlt.contains(u"OH2STAYHOME"_qs));
    QVERIFY(f.stationenFehlt.contains(u"4U2STAYHOME"_qs) && !f.stationenFehlt.contains(u"K2H"_qs));
}

void TestAwardFortschritt::staysafeGitter() {
    StaysafeAuswertung safe(baender, modi);
    for (const char* line :
         {"K2H;01.05.2020;10:00;SSB;14,2;K;;;;;;;;Y", "K2H;01.05.2020;10:00;FT8;14,074;K;;;;;;;;Y",
          "K2H;02.05.2020;10:00;CW;14,02;K;;;;;;;;Y", "K2H;02.05.2020;10:00;RTTY;7,04;K;;;;;;;;Y",
          "K2H;02.05.2020;10:00;CW;500;K;;;;;;;;Y", "OH2STAYHOME;20.04.2020;12:00;CW;3,5;OH;;;;;;;;Y",
          "OH2STAYHOME;20.04.2020;12:00;CW;3,5;OH;;;;;;;;N"}) {
        safe.zeile(QString::fromLatin1(line));
    }
    const StaysafeFortschritt f = safe.fortschritt();
    QCOMPARE(f.stationen.size(), 153);
    QCOMPARE(f.ergebnisZeilen, 6);
    using Z = StaysafeFortschritt::Zelle;
    // Bands from the longest to the shortest, no band last; classes a, b, #.
    QCOMPARE(f.zellen, (QList<Z>{{u"K2H"_qs, u'c', u"#"_qs},
                                 {u"K2H"_qs, u'e', u"a b #"_qs},
                                 {u"K2H"_qs, u' ', u"a"_qs},
                                 {u"OH2STAYHOME"_qs, u'b', u"a"_qs}}));
    QCOMPARE(f.baender, (QList<QChar>{u'b', u'c', u'e', u' '}));
    QCOMPARE(f.gearbeitet(), (QStringList{u"K2H"_qs, u"OH2STAYHOME"_qs}));
}

void TestAwardFortschritt::csvHome() {
    StayhomeFortschritt f;
    f.dxcc = {{u"DL"_qs, {u"DL1ABC"_qs, u"06.05.2020"_qs, u"20m"_qs, u"SSB"_qs, 1}}};
    f.ohneGueltigesDxcc = {{QString(), {u"K1A"_qs, u"01.05.2020"_qs, u"40m"_qs, u"CW"_qs, 2}}};
    f.dxccFehlt = {u"3A"_qs, u"OH"_qs};
    f.stationen = {{u"OH2STAYHOME"_qs, {u"OH2STAYHOME"_qs, u"18.04.2020"_qs, u"40m"_qs, u"CW"_qs, 6}}};
    f.stationenFehlt = {u"4U2STAYHOME"_qs, u"OH3STAYHOME"_qs};
    QCOMPARE(FortschrittCsv(f), (QStringList{
                                    u"kind;key;status;call;date"_qs,
                                    u"DXCC;;gearbeitet;K1A;01.05.2020"_qs,
                                    u"DXCC;3A;fehlt;;"_qs,
                                    u"DXCC;DL;gearbeitet;DL1ABC;06.05.2020"_qs,
                                    u"DXCC;OH;fehlt;;"_qs,
                                    u"STAYHOME;4U2STAYHOME;fehlt;;"_qs,
                                    u"STAYHOME;OH2STAYHOME;gearbeitet;OH2STAYHOME;18.04.2020"_qs,
                                    u"STAYHOME;OH3STAYHOME;fehlt;;"_qs,
                                }));
    const QStringList text = FortschrittText(f);
    QCOMPARE(text.mid(1, 2), (QStringList{u"DXCC 1/100"_qs, u"STAYHOME-Stationen 1/5"_qs}));
}

void TestAwardFortschritt::csvSafe() {
    StaysafeFortschritt f;
    f.stationen = {u"3G2HOME"_qs, u"K2H"_qs, u"OH2STAYHOME"_qs};
    f.zellen = {{u"K2H"_qs, u'c', u"#"_qs}, {u"K2H"_qs, u' ', u"a b"_qs}};
    f.baender = {u'c', u' '};
    f.ergebnisZeilen = 3;
    QCOMPARE(FortschrittCsv(f), (QStringList{u"station;band;classes"_qs, u"3G2HOME;;"_qs, u"K2H;40m;#"_qs,
                                             u"K2H;???;a b"_qs, u"OH2STAYHOME;;"_qs}));
}

QTEST_GUILESS_MAIN(TestAwardFortschritt)
#include "test_awardfortschritt.moc"
