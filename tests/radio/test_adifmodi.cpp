// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifmodi.h"
#include "tomodi.h"

#include <QTest>

using namespace corvina;

// The ADIF form of the logbook's mode names, and the way back.
class TestAdifModi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void logbookNameToAdif_data();
    void logbookNameToAdif();
    void everyKnownNameComesBack();
    void importKeepsTheNamesTheAwardsCount_data();
    void importKeepsTheNamesTheAwardsCount();
};

void TestAdifModi::logbookNameToAdif_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("submode");
    QTest::addColumn<QString>("eigenerName");
    // ADIF modes stay as they are.
    QTest::newRow("CW") << u"CW"_qs << u"CW"_qs << QString() << QString();
    QTest::newRow("SSB") << u"SSB"_qs << u"SSB"_qs << QString() << QString();
    QTest::newRow("FT8") << u"FT8"_qs << u"FT8"_qs << QString() << QString();
    QTest::newRow("RTTY") << u"RTTY"_qs << u"RTTY"_qs << QString() << QString();
    QTest::newRow("JT65") << u"JT65"_qs << u"JT65"_qs << QString() << QString();
    // Submodes go with their mode.
    QTest::newRow("USB") << u"USB"_qs << u"SSB"_qs << u"USB"_qs << QString();
    QTest::newRow("LSB") << u"LSB"_qs << u"SSB"_qs << u"LSB"_qs << QString();
    QTest::newRow("FT4") << u"FT4"_qs << u"MFSK"_qs << u"FT4"_qs << QString();
    QTest::newRow("PSK31") << u"PSK31"_qs << u"PSK"_qs << u"PSK31"_qs << QString();
    QTest::newRow("Olivia submode with its blank")
        << u"OLIVIA 8/250"_qs << u"OLIVIA"_qs << u"OLIVIA 8/250"_qs << u"OLIVIA 8/250"_qs;
    // The program's names that are no ADIF value keep their name beside the nearest mode.
    QTest::newRow("J3E") << u"J3E"_qs << u"SSB"_qs << QString() << u"J3E"_qs;
    QTest::newRow("A1A") << u"A1A"_qs << u"CW"_qs << QString() << u"A1A"_qs;
    QTest::newRow("2xSSB") << u"2xSSB"_qs << u"SSB"_qs << QString() << u"2xSSB"_qs;
    QTest::newRow("PACTOR") << u"PACTOR"_qs << u"PAC"_qs << QString() << u"PACTOR"_qs;
    QTest::newRow("AMTOR") << u"AMTOR"_qs << u"TOR"_qs << QString() << u"AMTOR"_qs;
    QTest::newRow("PSK-31") << u"PSK-31"_qs << u"PSK"_qs << u"PSK31"_qs << u"PSK-31"_qs;
    QTest::newRow("PACKET") << u"PACKET"_qs << u"PKT"_qs << QString() << u"PACKET"_qs;
    // A submode the import would not take as the mode keeps its name too.
    QTest::newRow("JS8") << u"JS8"_qs << u"MFSK"_qs << u"JS8"_qs << u"JS8"_qs;
    // Small letters: the value is written as ADIF spells it, the name kept.
    QTest::newRow("usb") << u"usb"_qs << u"SSB"_qs << u"USB"_qs << u"usb"_qs;
    QTest::newRow("blanks around") << u" CW "_qs << u"CW"_qs << QString() << QString();
    // No ADIF mode comes near: no MODE at all rather than a wrong one.
    QTest::newRow("sonstige") << u"sonstige"_qs << QString() << QString() << u"sonstige"_qs;
    QTest::newRow("SAT") << u"SAT"_qs << QString() << QString() << u"SAT"_qs;
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
}

void TestAdifModi::logbookNameToAdif() {
    QFETCH(QString, name);
    QFETCH(QString, mode);
    QFETCH(QString, submode);
    QFETCH(QString, eigenerName);
    const AdifModus m = ZuAdifModus(name);
    QCOMPARE(m.mode, mode);
    QCOMPARE(m.submode, submode);
    QCOMPARE(m.eigenerName, eigenerName);
    QVERIFY(m.mode.isEmpty() || IstAdifMode(m.mode));
}

void TestAdifModi::everyKnownNameComesBack() {
    // Every name the mode table knows, and its display names, survive the way
    // out and back, and never stand in MODE unless ADIF lists them.
    QStringList namen = {u"FT4"_qs, u"FT8"_qs, u"sonstige"_qs, u"2xSSB"_qs, u"2XSSB"_qs};
    for (const QV3Mode& eintrag : ToModi::Tabelle()) {
        namen.append(eintrag.Name.toString());
        for (QStringView weiterer : eintrag.wNamen) {
            if (!weiterer.isEmpty()) {
                namen.append(weiterer.toString());
            }
        }
    }
    const ToModi modi;
    for (const QString& name : std::as_const(namen)) {
        const AdifModus m = ZuAdifModus(name);
        QCOMPARE(AusAdifModus(m.mode, m.submode, m.eigenerName), name);
        if (!m.mode.isEmpty()) {
            QVERIFY2(IstAdifMode(m.mode), qPrintable(name));
        }
        // The modes that Stay @ Safe counts keep their key even where a reader
        // drops the program's own field.
        if (modi.GetModeCode(name) == u'a' || modi.GetModeCode(name) == u'b') {
            QCOMPARE(modi.GetModeCode(AusAdifModus(m.mode, m.submode)), modi.GetModeCode(name));
        }
    }
}

void TestAdifModi::importKeepsTheNamesTheAwardsCount_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("submode");
    QTest::addColumn<QString>("name");
    QTest::newRow("FT4 as ADIF writes it") << u"MFSK"_qs << u"FT4"_qs << u"FT4"_qs;
    QTest::newRow("USB") << u"SSB"_qs << u"USB"_qs << u"USB"_qs;
    QTest::newRow("no submode") << u"SSB"_qs << QString() << u"SSB"_qs;
    // A submode the awards do not know must not hide the mode they count.
    QTest::newRow("RTTY ASCI") << u"RTTY"_qs << u"ASCI"_qs << u"RTTY"_qs;
    QTest::newRow("CW PCW") << u"CW"_qs << u"PCW"_qs << u"CW"_qs;
    QTest::newRow("JS8") << u"MFSK"_qs << u"JS8"_qs << u"MFSK"_qs;
    // A submode under the wrong mode is not believed.
    QTest::newRow("FT4 under SSB") << u"SSB"_qs << u"FT4"_qs << u"SSB"_qs;
}

void TestAdifModi::importKeepsTheNamesTheAwardsCount() {
    QFETCH(QString, mode);
    QFETCH(QString, submode);
    QFETCH(QString, name);
    QCOMPARE(AusAdifModus(mode, submode), name);
}

QTEST_GUILESS_MAIN(TestAdifModi)
#include "test_adifmodi.moc"
