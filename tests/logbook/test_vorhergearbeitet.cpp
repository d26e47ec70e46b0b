// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsotestklassen.h"
#include "testsupport.h"
#include "vorhergearbeitet.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvina;
using corvina::test::testKlassen;

namespace {

// DL1ABC appears three times in two letter cases, at rows 0, 2 and 4. DL1ABCD is a different call,
// and OH2XYZ sits at row 1. The field after the remark is empty in every line.
const QByteArray kLogbuch = "DL1ABC;01.05.2020;12:00;SSB;14,200;DL;59;;;;;;;Y\r\n"
                            "OH2XYZ;02.05.2020;13:00;CW;7,010;OH;599;;;;;;;Y\r\n"
                            "dl1abc;03.05.2020;14:00;FM;145,500;DL;59;;;;;;;Y\r\n"
                            "DL1ABCD;04.05.2020;15:00;CW;7,010;DL;599;;;;;;;Y\r\n"
                            "DL1ABC;05.05.2020;16:00;CW;7,020;DL;599;;;;;;;Y\r\n";

// Keeps the order in which mit returns the QSOs, so the tests can check newest first.
QStringList daten(const std::vector<VorherGearbeitet::Qso>& qsos) {
    QStringList d;
    for (const auto& q : qsos) {
        d.append(q.datum);
    }
    return d;
}

} // namespace

class TestVorherGearbeitet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void latestFirstAnyCase();
    void savedQsoCountsAtOnce();
    void duplicate_data();
    void duplicate();
    void missingLogbookKnowsNothing();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    VorherGearbeitet gearbeitet_{testKlassen()};
};

// Runs before every test. It writes a fresh logbook and replaces gearbeitet_, so QSOs added by one
// test never reach the next.
void TestVorherGearbeitet::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    test::writeAll(dir_->filePath(QStringLiteral("logbuch.csv")), kLogbuch);
    gearbeitet_ = VorherGearbeitet(testKlassen());
    QCOMPARE(gearbeitet_.lese(dir_->filePath(QStringLiteral("logbuch.csv"))), QsoListe::Status::Gelesen);
}

void TestVorherGearbeitet::latestFirstAnyCase() {
    // "DL1ABCD" is another call, though it begins the same.
    QCOMPARE(daten(gearbeitet_.mit(u" dl1ABC ", 10)),
             (QStringList{u"05.05.2020"_qs, u"03.05.2020"_qs, u"01.05.2020"_qs}));
    // The second argument caps the number of QSOs returned; the newest ones are kept.
    QCOMPARE(daten(gearbeitet_.mit(u"DL1ABC", 2)), (QStringList{u"05.05.2020"_qs, u"03.05.2020"_qs}));
    QCOMPARE(gearbeitet_.anzahlMit(u"DL1ABC"), 3);
    const auto qsos = gearbeitet_.mit(u"OH2XYZ", 5);
    QCOMPARE(qsos.size(), std::size_t(1));
    QCOMPARE(qsos[0].zeile, 1);
    QCOMPARE(qsos[0].mode, u"CW");
    QCOMPARE(qsos[0].band, QChar(u'c')); // 40 m
    // A prefix of a worked call matches nothing, and neither does an empty call.
    QVERIFY(gearbeitet_.mit(u"DL1AB", 5).empty());
    QVERIFY(gearbeitet_.mit(u"", 5).empty());
}

void TestVorherGearbeitet::savedQsoCountsAtOnce() {
    // hinzufuegen counts a QSO at once, without rereading the file. The file has rows 0 to 4, so
    // this line is row 5 and AA1AA becomes row 6.
    gearbeitet_.hinzufuegen(u"DL1ABC;06.05.2020;17:00;FT8;14,074;DL;-10;;;;;;;Y");
    gearbeitet_.hinzufuegen(u"AA1AA;06.05.2020;17:05;CW;7,010;K;599;;;;;;;Y");
    QCOMPARE(daten(gearbeitet_.mit(u"DL1ABC", 2)), (QStringList{u"06.05.2020"_qs, u"05.05.2020"_qs}));
    QCOMPARE(gearbeitet_.anzahlMit(u"AA1AA"), 1);
    QCOMPARE(gearbeitet_.mit(u"AA1AA", 1).front().zeile, 6);
    // "14.074" with a point matches the stored "14,074" with a comma.
    QVERIFY(gearbeitet_.doppelt(u"DL1ABC", u"14.074", u"FT8"));
}

void TestVorherGearbeitet::duplicate_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("doppelt");
    // Matches row 0 (14,200 SSB) and rows 1 and 4 (7,010 and 7,020 CW) by band and mode class. FM
    // on 145,500 counts for a mode without a class, where the name decides, ignoring case.
    QTest::newRow("same call, band and class") << u"DL1ABC"_qs << u"14,250"_qs << u"SSB"_qs << true;
    QTest::newRow("call in other case") << u"dl1abc"_qs << u"7.030"_qs << u"CW"_qs << true;
    QTest::newRow("other band") << u"DL1ABC"_qs << u"3,550"_qs << u"CW"_qs << false;
    QTest::newRow("other class") << u"DL1ABC"_qs << u"14,200"_qs << u"CW"_qs << false;
    QTest::newRow("mode without class, same name") << u"DL1ABC"_qs << u"145,600"_qs << u"fm"_qs << true;
    QTest::newRow("mode without class, other name") << u"DL1ABC"_qs << u"145,600"_qs << u"AM"_qs << false;
    QTest::newRow("call never worked") << u"G4ABC"_qs << u"14,200"_qs << u"SSB"_qs << false;
}

void TestVorherGearbeitet::duplicate() {
    QFETCH(QString, call);
    QFETCH(QString, freq);
    QFETCH(QString, mode);
    QFETCH(bool, doppelt);
    QCOMPARE(gearbeitet_.doppelt(call, freq, mode), doppelt);
}

// Reading a missing file empties the list: size() drops to 0 and mit finds nothing.
void TestVorherGearbeitet::missingLogbookKnowsNothing() {
    QCOMPARE(gearbeitet_.lese(dir_->filePath(QStringLiteral("fehlt.csv"))), QsoListe::Status::KeinLogbuch);
    QCOMPARE(gearbeitet_.size(), 0);
    QVERIFY(gearbeitet_.mit(u"DL1ABC", 3).empty());
}

QTEST_GUILESS_MAIN(TestVorherGearbeitet)
#include "test_vorhergearbeitet.moc"
