// SPDX-License-Identifier: GPL-3.0-or-later
#include "tomodi.h"

#include <QTest>

using namespace corvina;

// Registers enumDXAwMode with Qt's meta-type system so that awardModeClass_data can use it as a
// QTest column type.
Q_DECLARE_METATYPE(corvina::enumDXAwMode)

namespace {
// The code every mode lookup here is expected to return when no mode matches.
constexpr QChar kBlank = QChar(u' ');
}

class TestToModi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void getModeCode_data();
    void getModeCode();
    void configuredNamesOverride();
    void modeCode2string();
    void groupsAndIndexes();
    void olderMapping_data();
    void olderMapping();
    void awardModeClass_data();
    void awardModeClass();
    void awardModeCharacters();
    void inMode_data();
    void inMode();
    void furtherNamesCountInMode();
    void specialFrequencies_data();
    void specialFrequencies();
    void nameLists();
};

// GetModeCode strips blanks and control characters at both ends and a leading "2x" or "2X" with
// the blanks after it. It then matches the rest case-sensitively against the configured names and
// a fixed list. Lower or mixed case and unlisted modes give kBlank.
void TestToModi::getModeCode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QChar>("code");
    QTest::newRow("CW") << u"CW"_qs << QChar(u'a');
    QTest::newRow("A1A") << u"A1A"_qs << QChar(u'a');
    QTest::newRow("USB") << u"USB"_qs << QChar(u'b');
    QTest::newRow("lower case is unknown") << u"usb"_qs << kBlank;
    QTest::newRow("mixed case is unknown") << u"Ssb"_qs << kBlank;
    QTest::newRow("blanks around") << u" USB "_qs << QChar(u'b');
    QTest::newRow("control characters around") << u"\tLSB\r"_qs << QChar(u'b');
    QTest::newRow("2x prefix") << u"2xSSB"_qs << QChar(u'b');
    QTest::newRow("2X prefix") << u"2XCW"_qs << QChar(u'a');
    QTest::newRow("2x and a blank") << u"2x SSB"_qs << QChar(u'b');
    // The prefix counts only at the very start: a blank before "2x" keeps it from being removed,
    // and "2x" alone leaves nothing to match.
    QTest::newRow("2x after a blank") << u" 2xSSB"_qs << kBlank;
    QTest::newRow("only 2x") << u"2x"_qs << kBlank;
    QTest::newRow("AM") << u"A3E"_qs << QChar(u'c');
    QTest::newRow("FM") << u"FM"_qs << QChar(u'd');
    QTest::newRow("RTTY") << u"RTTY"_qs << QChar(u'e');
    // The whole default RTTY name matches as one string. Its parts are not split out, which is why
    // "MFSK" on its own is blank further down.
    QTest::newRow("whole RTTY name") << u"RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY"_qs << QChar(u'e');
    QTest::newRow("WSPR") << u"WSPR"_qs << QChar(u'e');
    // "AMTOR" matches through the configured name of 'f'. Once that name changes, "AMTOR" falls
    // through to 'l' from the fixed list (see configuredNamesOverride).
    QTest::newRow("AMTOR by its configured name") << u"AMTOR"_qs << QChar(u'f');
    QTest::newRow("TOR") << u"TOR"_qs << QChar(u'g');
    QTest::newRow("PACTOR") << u"PACTOR"_qs << QChar(u'g');
    QTest::newRow("FAX") << u"FAX"_qs << QChar(u'h');
    QTest::newRow("ATV") << u"ATV"_qs << QChar(u'i');
    QTest::newRow("SSTV") << u"SSTV"_qs << QChar(u'j');
    QTest::newRow("SAT") << u"SAT"_qs << QChar(u'k');
    QTest::newRow("JT65") << u"JT65"_qs << QChar(u'l');
    // JT65 and C4FM share the code 'l'.
    QTest::newRow("C4FM") << u"C4FM"_qs << QChar(u'l');
    QTest::newRow("PKT") << u"PKT"_qs << QChar(u'm');
    QTest::newRow("FT8 is not listed") << u"FT8"_qs << kBlank;
    QTest::newRow("MFSK of the table is not listed") << u"MFSK"_qs << kBlank;
    QTest::newRow("OLIVIA") << u"OLIVIA"_qs << kBlank;
    QTest::newRow("empty") << QString() << kBlank;
    QTest::newRow("blanks only") << u"   "_qs << kBlank;
}

void TestToModi::getModeCode() {
    QFETCH(QString, mode);
    QFETCH(QChar, code);
    const ToModi modi;
    QCOMPARE(modi.GetModeCode(mode), code);
}

void TestToModi::configuredNamesOverride() {
    ToModi modi;
    // Changing the configured name replaces the old one for matching, so "SITOR" now gives 'f'.
    modi.setModeAMTOR(u"SITOR"_qs);
    QCOMPARE(modi.GetModeCode(u"SITOR"), QChar(u'f'));
    QCOMPARE(modi.GetModeCode(u"AMTOR"), QChar(u'l')); // back to the fixed list

    // A configured name wins over the fixed list; of two equal configured
    // names the later one checked (SSTV after ATV) wins.
    modi.setModeATV(u"BILD"_qs);
    modi.setModeSSTV(u"BILD"_qs);
    QCOMPARE(modi.GetModeCode(u" BILD "), QChar(u'j'));
    modi.setModeFAX(u"CW"_qs);
    // A configured name is checked before the fixed list, so FAX set to "CW" takes "CW" away from
    // 'a'.
    QCOMPARE(modi.GetModeCode(u"CW"), QChar(u'h'));

    // An unset name matches nothing, not even an empty mode field.
    modi.setModePactor(QString());
    QCOMPARE(modi.GetModeCode(u""), kBlank);
    QCOMPARE(modi.GetModeCode(u"PACTOR"), kBlank);
    // "TOR" still matches from the fixed list even though the configured PACTOR name is gone.
    QCOMPARE(modi.GetModeCode(u"TOR"), QChar(u'g'));

    // The RTTY name does not take part in GetModeCode.
    modi.setModeRTTY(u"FSK"_qs);
    QCOMPARE(modi.GetModeCode(u"FSK"), kBlank);
    // The setter still stores the RTTY name even though GetModeCode ignores it.
    QCOMPARE(modi.getModeRTTY(), u"FSK"_qs);
}

// GetModeCode2string returns the configured name for codes that have one and a fixed text for the
// others ('k' gives "sonstige"). A blank or a code past 'm' gives empty text.
void TestToModi::modeCode2string() {
    ToModi modi;
    QCOMPARE(modi.GetModeCode2string(QChar(u'a')), u"CW"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'b')), u"SSB"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'e')), u"RTTY"_qs); // the default name holds commas
    QCOMPARE(modi.GetModeCode2string(QChar(u'f')), u"AMTOR"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'h')), u"FAX"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'j')), u"SSTV"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'k')), u"sonstige"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'm')), u"PKT"_qs);
    QCOMPARE(modi.GetModeCode2string(kBlank), QString());
    QCOMPARE(modi.GetModeCode2string(QChar(u'n')), QString());
    // After setModeRTTY and setModeATV, the configured names are returned in place of the
    // defaults.
    modi.setModeRTTY(u"FSK"_qs);
    modi.setModeATV(u"DATV"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'e')), u"FSK"_qs);
    QCOMPARE(modi.GetModeCode2string(QChar(u'i')), u"DATV"_qs);
}

// SetModeGruppe changes a group for this object only. The static Tabelle() keeps its groups, as
// the check on entry 9 shows.
void TestToModi::groupsAndIndexes() {
    ToModi modi;
    QCOMPARE(modi.GetModeGruppe(QChar(u'a')), eModeGruppeCW);
    QCOMPARE(modi.GetModeGruppe(QChar(u'j')), eModeGruppePhone);
    QCOMPARE(modi.GetModeGruppe(kBlank), eModeGruppeNotDef);
    modi.SetModeGruppe(QChar(u'j'), eModeGruppeDigi);
    QCOMPARE(modi.GetModeGruppe(QChar(u'j')), eModeGruppeDigi);
    QCOMPARE(ToModi::Tabelle()[9].Gruppe, eModeGruppePhone); // the fixed table stays

    // Codes 'a' to 'm' map to indexes 1 to 13 and back. A blank maps to 0, and 0 or anything past
    // 13 maps back to kBlank.
    QCOMPARE(ToModi::GetMaxModeCode(), QChar(u'm'));
    QCOMPARE(ToModi::ModeCode2Index(QChar(u'a')), 1);
    QCOMPARE(ToModi::ModeCode2Index(QChar(u'm')), 13);
    QCOMPARE(ToModi::ModeCode2Index(kBlank), 0);
    QCOMPARE(ToModi::Index2ModeCode(1), QChar(u'a'));
    QCOMPARE(ToModi::Index2ModeCode(13), QChar(u'm'));
    QCOMPARE(ToModi::Index2ModeCode(0), kBlank);
    QCOMPARE(ToModi::Index2ModeCode(14), kBlank);
    // The Cabrillo spelling is "PH" for 'b' and "RY" for 'l'. Codes with no spelling, such as 'f',
    // and a blank give empty text.
    QCOMPARE(ToModi::GetModeCode2Cab(QChar(u'b')), u"PH"_qs);
    QCOMPARE(ToModi::GetModeCode2Cab(QChar(u'l')), u"RY"_qs);
    QCOMPARE(ToModi::GetModeCode2Cab(QChar(u'f')), QString());
    QCOMPARE(ToModi::GetModeCode2Cab(kBlank), QString());
}

// GetModeCodeA98 uses its own, older list. It trims blanks but knows neither PSK nor the "2x"
// prefix.
void TestToModi::olderMapping_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QChar>("code");
    QTest::newRow("A1") << u" A1 "_qs << QChar(u'a');
    QTest::newRow("LSB") << u"LSB"_qs << QChar(u'b');
    QTest::newRow("AMTOR") << u"AMTOR"_qs << QChar(u'f');
    QTest::newRow("PACTOR") << u"PACTOR"_qs << QChar(u'g');
    QTest::newRow("SAT") << u"SAT"_qs << QChar(u'k');
    QTest::newRow("PSK is newer") << u"PSK"_qs << kBlank;
    QTest::newRow("2x is not known here") << u"2xSSB"_qs << kBlank;
}

void TestToModi::olderMapping() {
    QFETCH(QString, mode);
    QFETCH(QChar, code);
    QCOMPARE(ToModi::GetModeCodeA98(mode), code);
}

// GetModeCodeAward sorts a mode into an award class. With dld set, FM counts as phone, and FT8,
// FT4, names beginning with JT9, and OLIVIA count as digital. These match trimmed upper-case text
// only, so "ft8" stays other. Without dld, unknown modes and SAT are other.
void TestToModi::awardModeClass_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("dld");
    QTest::addColumn<enumDXAwMode>("klasse");
    QTest::newRow("CW") << u"CW"_qs << false << eDXAWModeCW;
    QTest::newRow("SSB") << u"USB"_qs << false << eDXAWModePhone;
    QTest::newRow("SSTV is phone") << u"SSTV"_qs << false << eDXAWModePhone;
    QTest::newRow("FM other") << u"FM"_qs << false << eDXAWModeAndere;
    QTest::newRow("FM with DLD") << u"FM"_qs << true << eDXAWModePhone;
    QTest::newRow("RTTY digital") << u"RTTY"_qs << false << eDXawModeDigital;
    QTest::newRow("SAT other") << u"SAT"_qs << false << eDXAWModeAndere;
    QTest::newRow("unknown other") << u"FT8"_qs << false << eDXAWModeAndere;
    QTest::newRow("FT8 with DLD") << u" FT8 "_qs << true << eDXawModeDigital;
    QTest::newRow("FT4 with DLD") << u"FT4"_qs << true << eDXawModeDigital;
    QTest::newRow("JT9 beginning with DLD") << u"JT9H"_qs << true << eDXawModeDigital;
    QTest::newRow("OLIVIA with DLD") << u"OLIVIA"_qs << true << eDXawModeDigital;
    QTest::newRow("HELL without DLD") << u"HELL"_qs << false << eDXAWModeAndere;
    QTest::newRow("lower case ft8 with DLD") << u"ft8"_qs << true << eDXAWModeAndere;
}

void TestToModi::awardModeClass() {
    QFETCH(QString, mode);
    QFETCH(bool, dld);
    QFETCH(enumDXAwMode, klasse);
    const ToModi modi;
    QCOMPARE(modi.GetModeCodeAward(mode, dld), klasse);
}

// Each class has one character, and the loop checks both directions. '4' also reads as other,
// while unknown characters and a blank read as eDXAwModeKeiner.
void TestToModi::awardModeCharacters() {
    const struct {
        enumDXAwMode klasse;
        char16_t zeichen;
    } paare[] = {{eDXAWModeCW, u'2'},     {eDXAWModePhone, u'1'},   {eDXAWModeAndere, u'9'},
                 {eDXAwModeKeiner, u'0'}, {eDXawModeDigital, u'3'}, {eDXAWModeMixed, u'5'}};
    for (const auto& paar : paare) {
        QCOMPARE(ToModi::DXAwMode2Char(paar.klasse), QChar(paar.zeichen));
        QCOMPARE(ToModi::Char2DXAwMode(QChar(paar.zeichen)), paar.klasse);
    }
    QCOMPARE(ToModi::Char2DXAwMode(QChar(u'4')), eDXAWModeAndere);
    QCOMPARE(ToModi::Char2DXAwMode(QChar(u'x')), eDXAwModeKeiner);
    QCOMPARE(ToModi::Char2DXAwMode(kBlank), eDXAwModeKeiner);
}

// InMode(m1, m2) asks whether the logged mode m2 fits m1. An empty m2 fits anything. Case and
// blanks are ignored, m1 counts only up to '/', and modes of one group match (USB with SSB). RTTY
// has no group, so RY does not match it.
void TestToModi::inMode_data() {
    QTest::addColumn<QString>("m1");
    QTest::addColumn<QString>("m2");
    QTest::addColumn<bool>("drin");
    QTest::newRow("empty logged mode") << u"CW"_qs << QString() << true;
    QTest::newRow("same, any case") << u"rtty"_qs << u" RTTY"_qs << true;
    QTest::newRow("USB is SSB") << u"SSB"_qs << u"usb"_qs << true;
    QTest::newRow("J3E is LSB") << u"LSB"_qs << u"J3E"_qs << true;
    QTest::newRow("cut at slash") << u"CW/SSB"_qs << u"A1A"_qs << true;
    QTest::newRow("after the slash does not count") << u"CW/SSB"_qs << u"SSB"_qs << false;
    QTest::newRow("other group") << u"AM"_qs << u"FM"_qs << false;
    QTest::newRow("RTTY has no group") << u"RTTY"_qs << u"RY"_qs << false;
}

void TestToModi::inMode() {
    QFETCH(QString, m1);
    QFETCH(QString, m2);
    QFETCH(bool, drin);
    const ToModi modi;
    QCOMPARE(modi.InMode(m1, m2), drin);
}

// ModeHinzufuegen adds further names, split at commas, to the slot of the mode named by the second
// argument. A name already present, ignoring case, is skipped. The slots used here are one below
// ModeCode2Index: SSB 1, FM 3, RTTY 4, FAX 7.
void TestToModi::furtherNamesCountInMode() {
    ToModi modi;
    QVERIFY(!modi.InMode(u"SSB", u"DIGU"));
    modi.ModeHinzufuegen(u"DIGU"_qs, u"SSB");
    modi.ModeHinzufuegen(u"digu"_qs, u"SSB");     // present already (ignoring case)
    modi.ModeHinzufuegen(u"FT8, FT4"_qs, u"SSB"); // a list adds each name
    QCOMPARE(modi.GetModiZus(1), u"DIGU,FT8,FT4"_qs);
    QVERIFY(modi.InMode(u"SSB", u"digu"));
    QVERIFY(modi.InMode(u"ssb", u"FT4"));
    QVERIFY(!modi.InMode(u"USB", u"FT4")); // only the name of the mode itself holds further names
    QVERIFY(!modi.InMode(u"SSB", u"FT"));  // whole names only

    // A name that merely contains a present one is still added.
    modi.ModeHinzufuegen(u"PSK31"_qs, u"RTTY");
    // getModeRTTY still returns "RTTY", so both calls fill slot 4. "PSK" is added because only
    // whole names count as present.
    modi.ModeHinzufuegen(u"PSK"_qs, modi.getModeRTTY());
    QCOMPARE(modi.GetModiZus(4), u"PSK31,PSK"_qs);
    modi.ModeHinzufuegen(u"NBFM"_qs, u"FM");
    QCOMPARE(modi.GetModiZus(3), u"NBFM"_qs);
    modi.ModeHinzufuegen(u"HELL80"_qs, u"FAX");
    QCOMPARE(modi.GetModiZus(7), u"HELL80"_qs);

    // An unknown mode or an unset configured name takes nothing.
    modi.setModeATV(QString());
    modi.ModeHinzufuegen(u"X"_qs, u"");
    modi.ModeHinzufuegen(u"X"_qs, u"OLIVIA");
    // Neither the empty mode nor the unknown OLIVIA reached a slot, so slot 8 is still empty.
    QCOMPARE(modi.GetModiZus(8), QString());

    // ClearModiZus empties every slot, so DIGU no longer fits SSB.
    modi.ClearModiZus();
    QCOMPARE(modi.GetModiZus(1), QString());
    QVERIFY(!modi.InMode(u"SSB", u"DIGU"));
    modi.AddModiZus(u"A,B"_qs, 12);
    modi.AddModiZus(u"X"_qs, 13); // outside: ignored
    QCOMPARE(modi.GetModiZus(12), u"A,B"_qs);
    QCOMPARE(modi.GetModiZus(13), QString());
    // AnzModiZus() is 13, so the slots run from 0 to 12 and index 13 was outside.
    QCOMPARE(ToModi::AnzModiZus(), 13);
}

// SpecialFreq2Modestring maps an exact frequency in kHz to "FT8" or "FT4" and accepts a decimal
// comma. A neighbouring kHz value, MHz text or empty text gives empty text.
void TestToModi::specialFrequencies_data() {
    QTest::addColumn<QString>("kHz");
    QTest::addColumn<QString>("mode");
    QTest::newRow("FT8 20 m") << u"14074"_qs << u"FT8"_qs;
    QTest::newRow("FT4 20 m") << u"14080"_qs << u"FT4"_qs;
    QTest::newRow("decimal") << u"1840,0"_qs << u"FT8"_qs;
    QTest::newRow("FT4 2 m") << u"144170"_qs << u"FT4"_qs;
    QTest::newRow("FT8 70 cm") << u"432174"_qs << u"FT8"_qs;
    QTest::newRow("next to it") << u"14075"_qs << QString();
    QTest::newRow("MHz is no kHz") << u"14.074"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestToModi::specialFrequencies() {
    QFETCH(QString, kHz);
    QFETCH(QString, mode);
    QCOMPARE(ToModi::SpecialFreq2Modestring(kHz), mode);
}

// The single-mode list skips duplicates, is indexed from 0, and gives empty text for any index
// outside it. The further-names table holds 20 entries. AddModiZusTab returns false for a
// duplicate, an empty name or a full table, and ClearModiZusTab makes room again.
void TestToModi::nameLists() {
    ToModi modi;
    QCOMPARE(modi.AnzEinzelModi(), 0);
    modi.AddEinzelModi(u"CW"_qs);
    modi.AddEinzelModi(u"FT8"_qs);
    modi.AddEinzelModi(u"CW"_qs);
    QCOMPARE(modi.AnzEinzelModi(), 2);
    QCOMPARE(modi.GetEinzelModi(1), u"FT8"_qs);
    QCOMPARE(modi.GetEinzelModi(2), QString());
    QCOMPARE(modi.GetEinzelModi(-1), QString());
    modi.ClearEinzelModi();
    QCOMPARE(modi.AnzEinzelModi(), 0);

    QCOMPARE(ToModi::AnzModiZusTab(), 20);
    QVERIFY(modi.AddModiZusTab(u"FT8"_qs));
    QVERIFY(!modi.AddModiZusTab(u"FT8"_qs));
    QVERIFY(!modi.AddModiZusTab(QString()));
    // With "FT8" in place 0, M1 to M19 fill places 1 to 19, so the table is full.
    for (int i = 1; i < 20; ++i) {
        QVERIFY(modi.AddModiZusTab(u"M%1"_qs.arg(i)));
    }
    QVERIFY(!modi.AddModiZusTab(u"FULL"_qs)); // no empty place left
    QCOMPARE(modi.GetModiZusTab(0), u"FT8"_qs);
    QCOMPARE(modi.GetModiZusTab(19), u"M19"_qs);
    QCOMPARE(modi.GetModiZusTab(20), QString());
    modi.ClearModiZusTab();
    QCOMPARE(modi.GetModiZusTab(0), QString());
    QVERIFY(modi.AddModiZusTab(u"FULL"_qs));
}

QTEST_GUILESS_MAIN(TestToModi)
#include "test_tomodi.moc"
