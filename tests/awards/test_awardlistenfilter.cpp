// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardauswertung.h"
#include "awardlistenfilter.h"
#include "qsoliste.h"
#include "staysafegitter.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QTest>

#include <algorithm>

using namespace corvina;

// These types are registered with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry them as data row values.
Q_DECLARE_METATYPE(corvina::AwardListenFilter)
Q_DECLARE_METATYPE(corvina::GitterAuswahl)
Q_DECLARE_METATYPE(std::vector<qsizetype>)

namespace {

// Reasons of the lines below, as the evaluation gives them.
const QStringList kZeilen{
    u"DL1ABC;06.05.2020;11:00;SSB;14,2;DL;;;;;;;;Y"_qs,      // 0 counts for DL
    u"dl1abc;07.05.2020;11:00;CW;7,01;DL;;;;;;;;Y"_qs,       // 1 DL again, other band
    u"K1A;01.05.2020;10:00;CW;7,0;;;;;;;;;Y"_qs,             // 2 no DXCC text
    u"OH2STAYHOME;20.04.2020;12:00;CW;7,010;OH;;;;;;;;Y"_qs, // 3 counts for both
    u"OH2STAYHOME;22.04.2020;12:00;CW;7,010;OH;;;;;;;;N"_qs, // 4 not confirmed
};
using G = QsoGrund;
// One pair per line of kZeilen, at the same index: the first reason belongs to Stayhome, the
// second to Staysafe.
const std::vector<QsoGruende> kGruende{
    {G::Zaehlt, G::KeineSonderstation},    {G::FruehererQso, G::KeineSonderstation},
    {G::KeinDxcc, G::KeineSonderstation},  {G::Zaehlt, G::Zaehlt},
    {G::FruehererQso, G::NichtBestaetigt},
};

// Each helper sets one criterion and leaves the others at their defaults, which restrict nothing,
// as the "none" row shows.
AwardListenFilter mitCall(const QString& call) {
    AwardListenFilter f;
    f.call = call;
    return f;
}

AwardListenFilter mitDxcc(const QString& dxcc) {
    AwardListenFilter f;
    f.dxcc = dxcc;
    return f;
}

AwardListenFilter mitGrund(AwardWahl award, QsoGrund grund) {
    AwardListenFilter f;
    f.award = award;
    f.grund = grund;
    return f;
}

} // namespace

class TestAwardListenFilter : public QObject {
    Q_OBJECT

private:
    ToBaender baender;
    ToModi modi;

private Q_SLOTS:
    void filtert_data();
    void filtert();
    void veralteteGruendeFilternNichts();
    void gitter_data();
    void gitter();
};

// Expected values are the matching line indexes in ascending order.
void TestAwardListenFilter::filtert_data() {
    QTest::addColumn<AwardListenFilter>("filter");
    QTest::addColumn<std::vector<qsizetype>>("erwartet");
    QTest::newRow("none") << AwardListenFilter{} << std::vector<qsizetype>{0, 1, 2, 3, 4};
    QTest::newRow("call ignores case") << mitCall(u"Dl1Abc"_qs) << std::vector<qsizetype>{0, 1};
    QTest::newRow("call is whole") << mitCall(u"OH2STAY"_qs) << std::vector<qsizetype>{};
    QTest::newRow("dxcc") << mitDxcc(u"dl"_qs) << std::vector<qsizetype>{0, 1};
    QTest::newRow("empty dxcc text") << mitDxcc(QString()) << std::vector<qsizetype>{2};
    AwardListenFilter band = mitCall(u"DL1ABC"_qs);
    band.band = ToBaender::BandName2Code(u"40m");
    QTest::newRow("call and band") << band << std::vector<qsizetype>{1};
    QTest::newRow("home counts") << mitGrund(AwardWahl::Stayhome, G::Zaehlt) << std::vector<qsizetype>{0, 3};
    QTest::newRow("safe counts") << mitGrund(AwardWahl::Staysafe, G::Zaehlt) << std::vector<qsizetype>{3};
    QTest::newRow("safe not confirmed")
        << mitGrund(AwardWahl::Staysafe, G::NichtBestaetigt) << std::vector<qsizetype>{4};
    AwardListenFilter beides = mitGrund(AwardWahl::Stayhome, G::FruehererQso);
    beides.dxcc = u"OH"_qs;
    QTest::newRow("dxcc and reason") << beides << std::vector<qsizetype>{4};
}

// The list is rebuilt for every row, so row i of the list is line i of kZeilen and lines up with
// kGruende.
void TestAwardListenFilter::filtert() {
    QFETCH(AwardListenFilter, filter);
    QFETCH(std::vector<qsizetype>, erwartet);
    QsoListe liste;
    for (const QString& z : kZeilen) {
        liste.anhaengen(z);
    }
    QCOMPARE(AwardListenZeilen(liste, filter, kGruende, baender), erwartet);
}

// With alt one entry short, any reason filter selects nothing, while filters without a reason
// still match by call.
void TestAwardListenFilter::veralteteGruendeFilternNichts() {
    // The reasons of a logbook one line shorter would shift every reason by a line.
    QsoListe liste;
    for (const QString& z : kZeilen) {
        liste.anhaengen(z);
    }
    const std::vector<QsoGruende> alt(kGruende.begin() + 1, kGruende.end());
    QVERIFY(AwardListenZeilen(liste, mitGrund(AwardWahl::Stayhome, G::Zaehlt), alt, baender).empty());
    QCOMPARE(AwardListenZeilen(liste, mitCall(u"K1A"_qs), alt, baender), std::vector<qsizetype>{2});
    QCOMPARE(GrundDerZeile(kGruende, 4, AwardWahl::Staysafe), std::optional<QsoGrund>(G::NichtBestaetigt));
    // An index at or past the end of the reasons gives no reason at all.
    QVERIFY(!GrundDerZeile(kGruende, 5, AwardWahl::Staysafe));
}

// The rows split the grid's 153 stations into 2 worked and 151 missing.
void TestAwardListenFilter::gitter_data() {
    QTest::addColumn<GitterAuswahl>("auswahl");
    QTest::addColumn<int>("zeilen");
    QTest::newRow("all") << GitterAuswahl::Alle << 153;
    QTest::newRow("worked") << GitterAuswahl::NurGearbeitete << 2;
    QTest::newRow("missing") << GitterAuswahl::NurFehlende << 151;
}

// The K2H QSOs fall on 20 m three times (SSB, FT8 and CW), once at 0,137 MHz and once at 500. The
// expected columns show that 0,137 lands in the 2190 m band and 500 in no band.
void TestAwardListenFilter::gitter() {
    QFETCH(GitterAuswahl, auswahl);
    QFETCH(int, zeilen);
    StaysafeAuswertung safe(baender, modi);
    for (const QString& line :
         {u"K2H;01.05.2020;10:00;SSB;14,2;K;;;;;;;;Y"_qs, u"K2H;01.05.2020;10:00;FT8;14,074;K;;;;;;;;Y"_qs,
          u"K2H;02.05.2020;10:00;CW;14,02;K;;;;;;;;Y"_qs, u"K2H;02.05.2020;10:00;CW;500;K;;;;;;;;Y"_qs,
          u"K2H;02.05.2020;10:00;CW;0,137;K;;;;;;;;Y"_qs,
          u"OH2STAYHOME;20.04.2020;12:00;CW;3,5;OH;;;;;;;;Y"_qs}) {
        safe.zeile(line);
    }
    const StaysafeFortschritt f = safe.fortschritt();
    const StaysafeGitter g = BaueStaysafeGitter(f, auswahl);
    QCOMPARE(g.zeilen.size(), zeilen);
    // Every result row is counted once, whichever stations are shown.
    QCOMPARE(g.summe, f.ergebnisZeilen);
    QCOMPARE(g.gearbeitet, 2);
    QCOMPARE(g.stationen, 153);
    // The usual bands always, a band worked outside them in its place by
    // length, a QSO in no band last.
    const QChar b2200 = ToBaender::BandName2Code(u"2190m");
    const QChar b20 = ToBaender::BandName2Code(u"20m");
    QCOMPARE(g.baender.first(), b2200);
    QCOMPARE(g.baender.at(1), ToBaender::BandName2Code(u"160m"));
    QCOMPARE(g.baender.last(), QChar(u' '));
    // The 11 usual bands, plus 2190 m, which was worked outside them, plus the no-band column ' '.
    QCOMPARE(g.baender.size(), 11 + 2);
    const qsizetype spalte20 = g.baender.indexOf(b20);
    QCOMPARE(g.spaltenSummen.at(spalte20), 3);
    if (auswahl != GitterAuswahl::NurFehlende) {
        const auto k2h = std::find_if(g.zeilen.cbegin(), g.zeilen.cend(),
                                      [](const StaysafeGitter::Zeile& z) { return z.station == u"K2H"_qs; });
        QVERIFY(k2h != g.zeilen.cend());
        QCOMPARE(k2h->zellen.at(spalte20), u"a b #"_qs);
        // K2H's row sum is 5: three classes on 20 m, plus one each in 2190 m and no band.
        QCOMPARE(k2h->summe, 5);
    } else {
        QVERIFY(std::all_of(g.zeilen.cbegin(), g.zeilen.cend(),
                            [](const StaysafeGitter::Zeile& z) { return z.summe == 0; }));
    }
}

QTEST_GUILESS_MAIN(TestAwardListenFilter)
#include "test_awardlistenfilter.moc"
