// SPDX-License-Identifier: GPL-3.0-or-later
#include "printlogbook.h"
#include "qsofilter.h"
#include "qsotestklassen.h"
#include "testsupport.h"
#include "todates.h"

#include <QTest>

using namespace corvina;
using corvina::test::testKlassen;

namespace {

// A small logbook with what the filters and sorts must tell apart: calls
// that differ only in letter case, dates whose text order is not their
// order in time, frequencies whose text order is not their value, and names
// beyond ASCII.
const QStringList kZeilen{
    u"DL1ABC;15.05.2020;12:00;SSB;14,200;DL;59;Hans;Berlin;;;erstes QSO;DL9XYZ;Y"_qs,        // 0
    u"oh2xyz;02.06.2020;13:00;CW;7.010;OH;599;J\u00fcrgen;Espoo;;;;DL9XYZ;Y"_qs,             // 1
    u"G4ABC;01.04.2019;09:30;FT8;144.174;G;;;M\u00dcNCHEN;;;Bemerkung mit Hans;DL9XYZ;Y"_qs, // 2
    u"OH2XYZ;20.04.2020;08:00;RTTY;14.080;OH;;;;;;;DL9XYZ;Y"_qs,                             // 3
    u"DL2DEF;31.04.2020;10:00;FM;145,500;DL;;Chandra;;;;;DL9XYZ;Y"_qs, // 4: no valid date
};

QsoListe testListe() {
    QsoListe liste(testKlassen());
    for (const QString& zeile : kZeilen) {
        liste.anhaengen(zeile);
    }
    return liste;
}

std::vector<quint32> zeilen(std::initializer_list<quint32> z) {
    return z;
}

int tag(const char16_t* datum) {
    return ToDates::DateStringToDate(QStringView(datum), u"dd.mm.yyyy");
}

} // namespace

Q_DECLARE_METATYPE(QsoFilter)

class TestQsoFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filters_data();
    void filters();
    void furtherTestOnTopOfTheOthers();
    void sorts_data();
    void sorts();
    void sortOfAColumnNotKeptLeavesTheOrder();
};

void TestQsoFilter::filters_data() {
    QTest::addColumn<QsoFilter>("filter");
    QTest::addColumn<std::vector<quint32>>("erwartet");

    const auto suche = [](const QString& text) {
        QsoFilter f;
        f.suchtext = text;
        return f;
    };
    QTest::newRow("nothing set") << QsoFilter{} << zeilen({0, 1, 2, 3, 4});
    QTest::newRow("call, any case") << suche(u"Oh2X"_qs) << zeilen({1, 3});
    QTest::newRow("name and remark") << suche(u"hans"_qs) << zeilen({0, 2});
    QTest::newRow("name beyond ASCII") << suche(u"J\u00dcRG"_qs) << zeilen({1});
    QTest::newRow("ASCII text in a field beyond ASCII") << suche(u"chen"_qs) << zeilen({2});
    QTest::newRow("blanks around do not count") << suche(u"  berlin "_qs) << zeilen({0});
    // The search looks at call, name, QTH and remark only, and never across two of them.
    QTest::newRow("not in the DXCC or date") << suche(u"2020"_qs) << zeilen({});
    QTest::newRow("not across fields") << suche(u"ABCHans"_qs) << zeilen({});

    QsoFilter band;
    band.band = QChar(u'e'); // 20 m, from "14,200" and "14.080"
    QTest::newRow("band") << band << zeilen({0, 3});
    QsoFilter klasse;
    klasse.modusKlasse = QChar(u'#');
    QTest::newRow("mode class") << klasse << zeilen({2, 3});
    QsoFilter zeitraum;
    zeitraum.vonTag = tag(u"08.04.2020");
    zeitraum.bisTag = tag(u"08.07.2020");
    QTest::newRow("period leaves out a row without a valid date") << zeitraum << zeilen({0, 1, 3});
    QsoFilter alle = zeitraum;
    alle.band = QChar(u'e');
    alle.suchtext = u"oh"_qs;
    QTest::newRow("all parts must agree") << alle << zeilen({3});
}

void TestQsoFilter::filters() {
    QFETCH(QsoFilter, filter);
    QFETCH(std::vector<quint32>, erwartet);
    const QsoListe liste = testListe();
    const QsoFilterung filterung(filter);
    QCOMPARE(filterung.zeilen(liste), erwartet);
}

void TestQsoFilter::furtherTestOnTopOfTheOthers() {
    const QsoListe liste = testListe();
    QsoFilter filter;
    filter.suchtext = u"xyz"_qs;
    filter.zusatz = [](const QsoListe& l, qsizetype zeile) { return l.text(zeile, SpalteDXCC) == u"OH"; };
    QCOMPARE(QsoFilterung(filter).zeilen(liste), zeilen({1, 3}));
    filter.zusatz = [](const QsoListe&, qsizetype zeile) { return zeile == 0; };
    QCOMPARE(QsoFilterung(filter).zeilen(liste), zeilen({}));
}

void TestQsoFilter::sorts_data() {
    QTest::addColumn<int>("spalte");
    QTest::addColumn<bool>("absteigend");
    QTest::addColumn<std::vector<quint32>>("erwartet");
    // "oh2xyz" and "OH2XYZ" are equal ignoring case: file order decides, both ways.
    QTest::newRow("call") << int(SpalteCall) << false << zeilen({0, 4, 2, 1, 3});
    QTest::newRow("call descending") << int(SpalteCall) << true << zeilen({1, 3, 2, 4, 0});
    // By the day, not by the text; a row without a valid date comes first.
    QTest::newRow("date") << int(SpalteDatum) << false << zeilen({4, 2, 3, 0, 1});
    QTest::newRow("date descending") << int(SpalteDatum) << true << zeilen({1, 0, 3, 2, 4});
    // By the value: "7.010" before "14,200", whatever the decimal sign.
    QTest::newRow("frequency") << int(SpalteFreq) << false << zeilen({1, 3, 0, 2, 4});
    QTest::newRow("mode") << int(SpalteMode) << false << zeilen({1, 4, 2, 3, 0});
    QTest::newRow("name beyond ASCII") << int(SpalteName) << false << zeilen({2, 3, 4, 0, 1});
}

void TestQsoFilter::sorts() {
    QFETCH(int, spalte);
    QFETCH(bool, absteigend);
    QFETCH(std::vector<quint32>, erwartet);
    const QsoListe liste = testListe();
    std::vector<quint32> z = QsoFilterung(QsoFilter{}).zeilen(liste);
    SortiereQsoZeilen(liste, z, spalte, absteigend);
    QCOMPARE(z, erwartet);
}

void TestQsoFilter::sortOfAColumnNotKeptLeavesTheOrder() {
    const QsoListe liste = testListe();
    std::vector<quint32> z{3, 1, 2};
    SortiereQsoZeilen(liste, z, SpalteLoc);
    QCOMPARE(z, zeilen({3, 1, 2}));
}

QTEST_GUILESS_MAIN(TestQsoFilter)
#include "test_qsofilter.moc"
