// SPDX-License-Identifier: GPL-3.0-or-later
#include "tlogeingamfkt.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QTest>

using namespace corvina;

// Mode59 rewrites the report when the mode changes, and ModeAusFreq picks a mode from a frequency
// by band plan.
class TestTLogeingamFkt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mode59_data();
    void mode59();
    void mode59Contest_data();
    void mode59Contest();
    void modeAusFreq_data();
    void modeAusFreq();
    void modeAusFreqNamesRttyAsConfigured();
    void modeAusFreqFollowsWidenedBands();
};

void TestTLogeingamFkt::mode59_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("nachher");

    // Phone modes take "59", weak-signal modes take "-01" and the rest take "599". An empty mode
    // name falls with the rest.
    const QStringList phone{u"SSB"_qs, u"USB"_qs, u"LSB"_qs, u"FM"_qs, u"AM"_qs, u"DV"_qs, u"C4FM"_qs};
    const QStringList schwach{u"FT8"_qs, u"FT4"_qs, u"JT65"_qs};
    const QStringList andere{u"CW"_qs, u"RTTY"_qs, QString(), u"PSK31"_qs};
    // Adds one row per mode, named after the old report and the mode.
    const auto zeilen = [](const QString& vorher, const QStringList& modi, const QString& nachher) {
        for (const QString& mode : modi) {
            QTest::addRow("%s %s", qPrintable(vorher), qPrintable(mode)) << vorher << mode << nachher;
        }
    };
    // Only the default reports 599, 59, -01 and -1 are rewritten. "-1" stays as it is for weak
    // modes rather than becoming "-01".
    zeilen(u"599"_qs, phone, u"59"_qs);
    zeilen(u"599"_qs, schwach, u"-01"_qs);
    zeilen(u"599"_qs, andere, u"599"_qs);
    zeilen(u"59"_qs, phone, u"59"_qs);
    zeilen(u"59"_qs, schwach, u"-01"_qs);
    zeilen(u"59"_qs, andere, u"599"_qs);
    zeilen(u"-01"_qs, phone, u"59"_qs);
    zeilen(u"-01"_qs, schwach, u"-01"_qs);
    zeilen(u"-01"_qs, andere, u"599"_qs);
    zeilen(u"-1"_qs, phone, u"59"_qs);
    zeilen(u"-1"_qs, schwach, u"-1"_qs);
    zeilen(u"-1"_qs, andere, u"599"_qs);

    // The user's own reports survive every change of mode.
    zeilen(u"57"_qs, phone + schwach + andere, u"57"_qs);
    zeilen(u"579"_qs, phone + schwach + andere, u"579"_qs);
    zeilen(u"-15"_qs, phone + schwach + andere, u"-15"_qs);
    zeilen(QString(), phone + schwach + andere, QString());
    zeilen(u"599001"_qs, phone + schwach + andere, u"599001"_qs); // serial numbers only in contest form

    // Names are compared exactly, as typed.
    QTest::newRow("lower case ssb") << u"599"_qs << u"ssb"_qs << u"599"_qs;
    QTest::newRow("ft8 lower case is another mode") << u"59"_qs << u"ft8"_qs << u"599"_qs;
    QTest::newRow("blank after SSB") << u"599"_qs << u"SSB "_qs << u"599"_qs;
    // A blank after the report stops it from being seen as a default report, so it is left
    // unchanged.
    QTest::newRow("report with blank") << u"599 "_qs << u"SSB"_qs << u"599 "_qs;
}

void TestTLogeingamFkt::mode59() {
    QFETCH(QString, vorher);
    QFETCH(QString, mode);
    QFETCH(QString, nachher);
    QString rapport = vorher;
    // false selects the plain form, in which a serial number after the report is not split off.
    TLogeingamFkt::Mode59(rapport, mode, false);
    QCOMPARE(rapport, nachher);
}

// In contest form only the default report in front is swapped, and the serial and any blank after
// it stay. For example, "59 12" under FT4 gives "-01 12", and "-1 7" under CW gives "599 7".
void TestTLogeingamFkt::mode59Contest_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("nachher");
    QTest::newRow("599+serial to phone") << u"599001"_qs << u"SSB"_qs << u"59001"_qs;
    QTest::newRow("599 serial to phone") << u"599 001"_qs << u"USB"_qs << u"59 001"_qs;
    QTest::newRow("599+serial to weak") << u"599001"_qs << u"FT8"_qs << u"-01001"_qs;
    QTest::newRow("599+serial stays for CW") << u"599001"_qs << u"CW"_qs << u"599001"_qs;
    QTest::newRow("59+serial to CW") << u"59001"_qs << u"CW"_qs << u"599001"_qs;
    QTest::newRow("59 serial to CW") << u"59 001"_qs << u"RTTY"_qs << u"599 001"_qs;
    QTest::newRow("59+serial stays for phone") << u"59001"_qs << u"FM"_qs << u"59001"_qs;
    QTest::newRow("59+serial to weak") << u"59 12"_qs << u"FT4"_qs << u"-01 12"_qs;
    QTest::newRow("-01+serial to CW") << u"-01 001"_qs << u"CW"_qs << u"599 001"_qs;
    QTest::newRow("-01+serial to phone") << u"-01001"_qs << u"SSB"_qs << u"59001"_qs;
    QTest::newRow("-01+serial stays for weak") << u"-01001"_qs << u"JT65"_qs << u"-01001"_qs;
    QTest::newRow("-1 serial to phone") << u"-1 001"_qs << u"SSB"_qs << u"59 001"_qs;
    QTest::newRow("-1 serial to CW") << u"-1 7"_qs << u"CW"_qs << u"599 7"_qs;
    QTest::newRow("-1 serial stays for weak") << u"-1 7"_qs << u"FT8"_qs << u"-1 7"_qs;
    QTest::newRow("-15 is a report of its own") << u"-15"_qs << u"SSB"_qs << u"-15"_qs;
    QTest::newRow("own report with serial") << u"579 001"_qs << u"SSB"_qs << u"579 001"_qs;
    QTest::newRow("plain 599 to phone") << u"599"_qs << u"SSB"_qs << u"59"_qs;
    QTest::newRow("plain 59 to CW") << u"59"_qs << u"CW"_qs << u"599"_qs;
    QTest::newRow("empty") << QString() << u"CW"_qs << QString();
}

void TestTLogeingamFkt::mode59Contest() {
    QFETCH(QString, vorher);
    QFETCH(QString, mode);
    QFETCH(QString, nachher);
    QString rapport = vorher;
    TLogeingamFkt::Mode59(rapport, mode, true);
    QCOMPARE(rapport, nachher);
}

void TestTLogeingamFkt::modeAusFreq_data() {
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("mode");
    QTest::newRow("20 m RTTY") << u"14.074"_qs << u"RTTY"_qs;
    QTest::newRow("20 m SSB") << u"14.2"_qs << u"SSB"_qs;
    QTest::newRow("20 m CW") << u"14.05"_qs << u"CW"_qs;
    QTest::newRow("RTTY upper limit included") << u"14.112"_qs << u"RTTY"_qs;
    QTest::newRow("just above goes to SSB") << u"14.1121"_qs << u"SSB"_qs;
    QTest::newRow("RTTY lower limit excluded") << u"14,069"_qs << u"CW"_qs;
    QTest::newRow("SSB upper limit is the band edge") << u"14,35"_qs << u"SSB"_qs;
    QTest::newRow("above the band") << u"14.351"_qs << QString();
    QTest::newRow("80 m above SSB") << u"3.85"_qs << u"CW"_qs;
    QTest::newRow("80 m SSB top") << u"3.8"_qs << u"SSB"_qs;
    QTest::newRow("160 m RTTY top") << u"1.84"_qs << u"RTTY"_qs;
    QTest::newRow("160 m SSB") << u"1.841"_qs << u"SSB"_qs;
    QTest::newRow("40 m RTTY") << u"7.04"_qs << u"RTTY"_qs;
    QTest::newRow("40 m RTTY lower limit") << u"7.0349"_qs << u"CW"_qs;
    QTest::newRow("30 m RTTY") << u"10.14"_qs << u"RTTY"_qs;
    QTest::newRow("30 m no SSB") << u"10.16"_qs << u"CW"_qs;
    QTest::newRow("17 m SSB top") << u"18.168"_qs << u"SSB"_qs;
    QTest::newRow("17 m above SSB") << u"18.1681"_qs << u"CW"_qs;
    QTest::newRow("15 m gap between RTTY and SSB") << u"21.13"_qs << u"CW"_qs;
    QTest::newRow("15 m SSB") << u"21.2"_qs << u"SSB"_qs;
    QTest::newRow("12 m RTTY") << u"24.92"_qs << u"RTTY"_qs;
    QTest::newRow("10 m RTTY before SSB") << u"29.25"_qs << u"RTTY"_qs;
    QTest::newRow("10 m SSB") << u"29.1"_qs << u"SSB"_qs;
    // 10 m has more than one SSB window: 28.2, 29.1 and 29.6 all give SSB, while 29.4 between them
    // gives CW.
    QTest::newRow("10 m third SSB window") << u"28.2"_qs << u"SSB"_qs;
    QTest::newRow("10 m FM part") << u"29.6"_qs << u"SSB"_qs;
    QTest::newRow("10 m between") << u"29.4"_qs << u"CW"_qs;
    QTest::newRow("10 m CW") << u"28.05"_qs << u"CW"_qs;
    QTest::newRow("6 m not listed") << u"50.1"_qs << QString();
    QTest::newRow("2 m not listed") << u"144.3"_qs << QString();
    QTest::newRow("60 m not listed") << u"5.357"_qs << QString();
    QTest::newRow("no number") << u"abc"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestTLogeingamFkt::modeAusFreq() {
    QFETCH(QString, freq);
    QFETCH(QString, mode);
    const ToBaender baender;
    const ToModi modi;
    QCOMPARE(TLogeingamFkt::ModeAusFreq(freq, baender, modi), mode);
}

// The RTTY name comes from ToModi, so after setModeRTTY("FSK") an RTTY frequency returns "FSK".
// SSB stays as it is.
void TestTLogeingamFkt::modeAusFreqNamesRttyAsConfigured() {
    const ToBaender baender;
    ToModi modi;
    modi.setModeRTTY(u"FSK"_qs);
    QCOMPARE(TLogeingamFkt::ModeAusFreq(u"14.08", baender, modi), u"FSK"_qs);
    QCOMPARE(TLogeingamFkt::ModeAusFreq(u"14.2", baender, modi), u"SSB"_qs);
}

// With the default band limits 3.95 lies in no band and gives an empty mode. After
// SetBandgrenzenDL(false) the same frequency gives CW.
void TestTLogeingamFkt::modeAusFreqFollowsWidenedBands() {
    ToBaender baender;
    const ToModi modi;
    QCOMPARE(TLogeingamFkt::ModeAusFreq(u"3.95", baender, modi), QString());
    baender.SetBandgrenzenDL(false);
    QCOMPARE(TLogeingamFkt::ModeAusFreq(u"3.95", baender, modi), u"CW"_qs);
}

QTEST_GUILESS_MAIN(TestTLogeingamFkt)
#include "test_tlogeingamfkt.moc"
