// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardregeln.h"
#include "printawards.h"
#include "qsopruefung.h"

#include <QTest>

using namespace corvina;

// Lets QTest data columns and QFETCH hold an optional error, where an empty optional means the
// input passes.
Q_DECLARE_METATYPE(std::optional<corvina::QsoPruefFehler>)

// The checks before a QSO is saved: their order and the award period.
class TestQsoPruefung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pruefung_data();
    void pruefung();
    void locatorInDerPruefung();
    void uhrzeit_data();
    void uhrzeit();
    void locator_data();
    void locator();
    void zeitraumTexte();
};

// The rows fix the order of the checks, since each row shows only the first error found. The call
// comes first, then mode and frequency; then date and time are checked for presence, then for
// validity, and only then against the period 08.04.2020 to 08.07.2020, both days included.
// "deaktiviert" skips the mode and frequency checks but not the date checks.
void TestQsoPruefung::pruefung_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<bool>("deaktiviert");
    QTest::addColumn<std::optional<QsoPruefFehler>>("fehler");

    using F = QsoPruefFehler;
    // An empty optional: the input passes every check.
    const std::optional<F> ok;
    QTest::newRow("all good") << u"DL1ABC"_qs << u"SSB"_qs << u"14,200"_qs << u"01.05.2020"_qs << u"12:00"_qs
                              << false << ok;
    QTest::newRow("point as separator")
        << u"DL1ABC"_qs << u"CW"_qs << u"7.010"_qs << u"01.05.2020"_qs << u"09:30"_qs << false << ok;
    QTest::newRow("everything empty: the call first")
        << QString() << QString() << QString() << QString() << QString() << false
        << std::optional<F>(F::KeinRufzeichen);
    QTest::newRow("no mode") << u"DL1ABC"_qs << QString() << QString() << QString() << QString() << false
                             << std::optional<F>(F::KeinMode);
    QTest::newRow("no frequency") << u"DL1ABC"_qs << u"CW"_qs << QString() << QString() << QString() << false
                                  << std::optional<F>(F::KeineFrequenz);
    // "14200" has no decimal separator and fails even with the date still empty, so the separator
    // check comes before the date; a comma ("14,200") and a point ("7.010") both pass.
    QTest::newRow("whole kilohertz") << u"DL1ABC"_qs << u"CW"_qs << u"14200"_qs << QString() << QString()
                                     << false << std::optional<F>(F::FrequenzOhneTrennzeichen);
    QTest::newRow("switched off: empty mode and frequency pass")
        << u"DL1ABC"_qs << QString() << QString() << u"01.05.2020"_qs << u"12:00"_qs << true << ok;
    QTest::newRow("switched off: a frequency without separator passes")
        << u"DL1ABC"_qs << u"CW"_qs << u"14200"_qs << u"01.05.2020"_qs << u"12:00"_qs << true << ok;
    QTest::newRow("switched off: the date is still checked")
        << u"DL1ABC"_qs << QString() << QString() << u"07.04.2020"_qs << u"12:00"_qs << true
        << std::optional<F>(F::DatumVorZeitraum);
    QTest::newRow("switched off with a frequency")
        << u"DL1ABC"_qs << QString() << u"3,7"_qs << u"01.05.2020"_qs << u"12:00"_qs << true << ok;
    QTest::newRow("no date") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << QString() << QString() << false
                             << std::optional<F>(F::KeinDatum);
    QTest::newRow("no time") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"01.05.2020"_qs << QString()
                             << false << std::optional<F>(F::KeineUhrzeit);
    // The bounds are whole days: 00:00 on the first day and 23:59 on the last day pass, while one
    // minute before or after fails.
    QTest::newRow("first day") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"08.04.2020"_qs << u"00:00"_qs
                               << false << ok;
    QTest::newRow("last day") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"08.07.2020"_qs << u"23:59"_qs
                              << false << ok;
    QTest::newRow("day before") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"07.04.2020"_qs << u"23:59"_qs
                                << false << std::optional<F>(F::DatumVorZeitraum);
    QTest::newRow("day after") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"09.07.2020"_qs << u"00:00"_qs
                               << false << std::optional<F>(F::DatumNachZeitraum);
    // 10.07.2020 is judged only against this period, so it counts as after the period.
    QTest::newRow("inside the other award only")
        << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"10.07.2020"_qs << u"00:00"_qs << false
        << std::optional<F>(F::DatumNachZeitraum);
    // A date that does not exist is an input error, not a date outside the period.
    QTest::newRow("no calendar date") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"31.04.2020"_qs
                                      << u"12:00"_qs << false << std::optional<F>(F::DatumUngueltig);
    QTest::newRow("no date at all") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"gestern"_qs << u"12:00"_qs
                                    << false << std::optional<F>(F::DatumUngueltig);
    // Both values are bad, and the date is reported: date validity is checked before time
    // validity.
    QTest::newRow("bad date before bad time") << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"30.02.2020"_qs
                                              << u"99:99"_qs << false << std::optional<F>(F::DatumUngueltig);
    QTest::newRow("bad time inside the period")
        << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"01.05.2020"_qs << u"99:99"_qs << false
        << std::optional<F>(F::UhrzeitUngueltig);
    // 01.01.2021 lies after the period, yet the invalid time is reported, so time validity is
    // checked before the period.
    QTest::newRow("bad time outside the period")
        << u"DL1ABC"_qs << u"CW"_qs << u"7,0"_qs << u"01.01.2021"_qs << u"24:00"_qs << false
        << std::optional<F>(F::UhrzeitUngueltig);
}

void TestQsoPruefung::pruefung() {
    QFETCH(QString, call);
    QFETCH(QString, mode);
    QFETCH(QString, freq);
    QFETCH(QString, datum);
    QFETCH(QString, utc);
    QFETCH(bool, deaktiviert);
    QFETCH(std::optional<QsoPruefFehler>, fehler);
    // The last member is the locator, left empty here; locatorInDerPruefung shows that an empty
    // locator is not checked.
    const QsoPruefWerte werte{call, mode, freq, datum, utc, deaktiviert, {}};
    QCOMPARE(PruefeQSOEingabe(werte), fehler);
}

// The locator is checked last and only when given: a QSO without one is saved.
void TestQsoPruefung::locatorInDerPruefung() {
    // Without a locator and with a valid 6-character one the QSO passes; "JO6" fails as
    // LocatorUngueltig. Once the date also lies after the period, DatumNachZeitraum is reported
    // instead, since the locator is checked last.
    QsoPruefWerte werte{u"DL1ABC"_qs, u"CW"_qs, u"7,0"_qs, u"01.05.2020"_qs, u"12:00"_qs, false, {}};
    QCOMPARE(PruefeQSOEingabe(werte), std::optional<QsoPruefFehler>());
    werte.loc = u"JO62QM"_qs;
    QCOMPARE(PruefeQSOEingabe(werte), std::optional<QsoPruefFehler>());
    werte.loc = u"JO6"_qs;
    QCOMPARE(PruefeQSOEingabe(werte), std::optional<QsoPruefFehler>(QsoPruefFehler::LocatorUngueltig));
    werte.datum = u"01.01.2021"_qs;
    QCOMPARE(PruefeQSOEingabe(werte), std::optional<QsoPruefFehler>(QsoPruefFehler::DatumNachZeitraum));
}

// IstUhrzeit accepts only exactly "HH:MM" with two digits each, hours 00 to 23 and minutes 00 to
// 59; a missing colon, a one-digit hour, seconds, letters and blanks all fail.
void TestQsoPruefung::uhrzeit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::newRow("midnight") << u"00:00"_qs << true;
    QTest::newRow("last minute") << u"23:59"_qs << true;
    QTest::newRow("hour 24") << u"24:00"_qs << false;
    QTest::newRow("minute 60") << u"12:60"_qs << false;
    QTest::newRow("99:99") << u"99:99"_qs << false;
    QTest::newRow("without colon") << u"1200"_qs << false;
    QTest::newRow("one-digit hour") << u"9:00"_qs << false;
    QTest::newRow("with seconds") << u"12:00:00"_qs << false;
    QTest::newRow("letters") << u"ab:cd"_qs << false;
    QTest::newRow("blank inside") << u"12: 0"_qs << false;
}

void TestQsoPruefung::uhrzeit() {
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QCOMPARE(IstUhrzeit(text), gueltig);
}

// IstLocator accepts 4, 6 or 8 characters in any case: two field letters A to R, two digits, then
// optionally two subsquare letters A to X and, after those, two more digits. "JO62QM12" passes,
// while "JO62Q", "JO6212" and ten characters fail.
void TestQsoPruefung::locator_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::newRow("square") << u"JO62"_qs << true;
    QTest::newRow("subsquare") << u"JO62QM"_qs << true;
    QTest::newRow("extended square") << u"JO62QM12"_qs << true;
    QTest::newRow("lower case") << u"jo62qm"_qs << true;
    QTest::newRow("corner fields") << u"AA00AA00"_qs << true;
    QTest::newRow("last field and subsquare") << u"RR99XX99"_qs << true;
    QTest::newRow("field beyond R") << u"SO62"_qs << false;
    QTest::newRow("subsquare beyond X") << u"JO62QY"_qs << false;
    QTest::newRow("field only") << u"JO"_qs << false;
    QTest::newRow("odd length") << u"JO62Q"_qs << false;
    QTest::newRow("letters for digits") << u"JOAB"_qs << false;
    QTest::newRow("digits for subsquare") << u"JO6212"_qs << false;
    QTest::newRow("letters for extension") << u"JO62QMAB"_qs << false;
    QTest::newRow("ten characters") << u"JO62QM12AB"_qs << false;
}

void TestQsoPruefung::locator() {
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QCOMPARE(IstLocator(text), gueltig);
}

// The texts that name the period are built from the period the check uses.
void TestQsoPruefung::zeitraumTexte() {
    QCOMPARE(AwardRegeln::StayhomeZeitraumText(), u"08.04.2020-08.07.2020"_qs);
    QCOMPARE(AwardRegeln::StayhomeZeitraumKurz(), u"08.04. - 08.07.2020"_qs);
}

QTEST_GUILESS_MAIN(TestQsoPruefung)
#include "test_qsopruefung.moc"
