// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardregeln.h"
#include "printawards.h"
#include "qsopruefung.h"

#include <QTest>

using namespace corvina;

Q_DECLARE_METATYPE(std::optional<corvina::QsoPruefFehler>)

// The checks before a QSO is saved: their order and the award period.
class TestQsoPruefung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pruefung_data();
    void pruefung();
    void zeitraumTexte();
};

void TestQsoPruefung::pruefung_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<bool>("deaktiviert");
    QTest::addColumn<std::optional<QsoPruefFehler>>("fehler");

    using F = QsoPruefFehler;
    const std::optional<F> ok;
    QTest::newRow("all good") << u"DL1ABC"_qs << u"SSB"_qs << u"14,200"_qs << u"01.05.2020"_qs << u"12:00"_qs
                              << false << ok;
    QTest::newRow("point as separator")
        << u"DL1ABC"_qs << u"CW"_qs << u"7.010"_qs << u"01.05.2020"_qs << u"x"_qs << false << ok;
    QTest::newRow("everything empty: the call first")
        << QString() << QString() << QString() << QString() << QString() << false
        << std::optional<F>(F::KeinRufzeichen);
    QTest::newRow("no mode") << u"DL1ABC"_qs << QString() << QString() << QString() << QString() << false
                             << std::optional<F>(F::KeinMode);
    QTest::newRow("no frequency") << u"DL1ABC"_qs << u"CW"_qs << QString() << QString() << QString() << false
                                  << std::optional<F>(F::KeineFrequenz);
    QTest::newRow("whole kilohertz") << u"DL1ABC"_qs << u"CW"_qs << u"14200"_qs << QString() << QString()
                                     << false << std::optional<F>(F::FrequenzOhneTrennzeichen);
    QTest::newRow("switched off: empty mode passes, empty frequency fails the separator")
        << u"DL1ABC"_qs << QString() << QString() << u"01.05.2020"_qs << u"12:00"_qs << true
        << std::optional<F>(F::FrequenzOhneTrennzeichen);
    QTest::newRow("switched off with a frequency")
        << u"DL1ABC"_qs << QString() << u"3,7"_qs << u"01.05.2020"_qs << u"12:00"_qs << true << ok;
    QTest::newRow("no date") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << QString() << QString() << false
                             << std::optional<F>(F::KeinDatum);
    QTest::newRow("no time") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"01.05.2020"_qs << QString()
                             << false << std::optional<F>(F::KeineUhrzeit);
    QTest::newRow("first day") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"08.04.2020"_qs << u"00:00"_qs
                               << false << ok;
    QTest::newRow("last day") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"08.07.2020"_qs << u"23:59"_qs
                              << false << ok;
    QTest::newRow("day before") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"07.04.2020"_qs << u"23:59"_qs
                                << false << std::optional<F>(F::DatumVorZeitraum);
    QTest::newRow("day after") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"09.07.2020"_qs << u"00:00"_qs
                               << false << std::optional<F>(F::DatumNachZeitraum);
    QTest::newRow("inside the other award only")
        << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"10.07.2020"_qs << u"00:00"_qs << false
        << std::optional<F>(F::DatumNachZeitraum);
    QTest::newRow("no calendar date") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"31.04.2020"_qs
                                      << u"12:00"_qs << false << std::optional<F>(F::DatumVorZeitraum);
    QTest::newRow("no date at all") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"gestern"_qs << u"12:00"_qs
                                    << false << std::optional<F>(F::DatumVorZeitraum);
}

void TestQsoPruefung::pruefung() {
    QFETCH(QString, call);
    QFETCH(QString, mode);
    QFETCH(QString, freq);
    QFETCH(QString, datum);
    QFETCH(QString, utc);
    QFETCH(bool, deaktiviert);
    QFETCH(std::optional<QsoPruefFehler>, fehler);
    const QsoPruefWerte werte{call, mode, freq, datum, utc, deaktiviert};
    QCOMPARE(PruefeQSOEingabe(werte), fehler);
}

// The texts that name the period are built from the period the check uses.
void TestQsoPruefung::zeitraumTexte() {
    QCOMPARE(AwardRegeln::StayhomeZeitraumText(), u"08.04.2020-08.07.2020"_qs);
    QCOMPARE(AwardRegeln::StayhomeZeitraumKurz(), u"08.04. - 08.07.2020"_qs);
}

QTEST_GUILESS_MAIN(TestQsoPruefung)
#include "test_qsopruefung.moc"
