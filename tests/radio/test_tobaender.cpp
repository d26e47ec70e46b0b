// SPDX-License-Identifier: GPL-3.0-or-later
#include "tobaender.h"

#include <QTest>

using namespace corvina;

namespace {

// The character every band or code lookup here is expected to return when it finds nothing; the
// tests compare against it instead of a default QChar.
constexpr QChar kBlank = QChar(u' ');

// The band limits as the band plan of the program defines them, written out
// here on their own so that a slip in the table shows.
struct Grenzen {
    // The one-letter band code that Freq2Code should return for a frequency inside this band.
    // Codes are case-sensitive: code2BandName shows that 'E' is not 'e'.
    char16_t code;
    // Lower limit in MHz, exclusive. A frequency equal to it is outside the band and anything
    // above it is inside, as freq2CodeAtEveryLimit checks for every row.
    double min;
    // Upper limit in MHz, inclusive: Freq2Code(max) still returns the band's code.
    double max;
};
// Rows follow the program's band index from 't' at 0 to 'r' at 22. indexAndCodes relies on this
// order: 'e' is row 15, and row 19 is 'b', whose table maximum of 3.9 is checked in
// widenedLimitsAndBack.
constexpr Grenzen kGrenzen[] = {
    {u't', 47087.9999, 47200}, {u's', 23999.9999, 24250}, {u'q', 9999.9999, 10500},  {u'p', 5649.9999, 5850},
    {u'o', 3399.9999, 3475},   {u'n', 2319.9999, 2450},   {u'm', 1239.9999, 1300},   {u'l', 429.9999, 440},
    {u'k', 143.9999, 146},     {u'u', 69.7999, 71},       {u'j', 49.9999, 54},       {u'i', 27.9999, 29.7},
    {u'h', 24.889, 25},        {u'g', 20.9999, 21.45},    {u'f', 18.0679, 18.1681},  {u'e', 13.9999, 14.35},
    {u'd', 10.099, 10.2},      {u'c', 6.9999, 7.2},       {u'v', 5.35149, 5.3665},   {u'b', 3.4999, 3.9},
    {u'a', 1.809, 2},          {u'w', 0.472, 0.479},      {u'r', 0.1356999, 0.1378},
};

} // namespace

// QTest runs each private slot as one test. A slot ending in _data fills a table, and the slot of
// the same name without _data then runs once per row, reading it with QFETCH.
class TestToBaender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freq2CodeAtEveryLimit();
    void freqS2Code_data();
    void freqS2Code();
    void freq2BandIncludesBothLimits();
    void widenedLimitsAndBack();
    void code2BandName_data();
    void code2BandName();
    void lookupsByBandValue();
    void lookupsByName_data();
    void lookupsByName();
    void freq2BandNameForms_data();
    void freq2BandNameForms();
    void indexAndCodes();
    void cabNamesAndCallingFrequencies();
    void freqGrenzen_data();
    void freqGrenzen();
    void freqGrenzenStr_data();
    void freqGrenzenStr();
};

void TestToBaender::freq2CodeAtEveryLimit() {
    const ToBaender baender;
    // Ties the table to MaxIndex(), so a band added to the program without a row here fails the
    // test instead of going unchecked.
    QCOMPARE(int(std::size(kGrenzen)), ToBaender::MaxIndex() + 1);
    // 1e-7 MHz is far below the spacing of any two limits. So min plus this step lies just inside
    // a band, and max plus this step lies just outside it.
    constexpr double kZehntelHertz = 1e-7; // in MHz
    for (const Grenzen& band : kGrenzen) {
        // The band name becomes the QVERIFY2 message, so a failure names the band. The QByteArray
        // lives through the loop body, which keeps constData() valid.
        const QByteArray name = ToBaender::Code2BandName(QChar(band.code), false).toLatin1();
        // The lower limit itself lies outside, the upper one inside.
        QVERIFY2(baender.Freq2Code(band.min) != QChar(band.code), name.constData());
        QVERIFY2(baender.Freq2Code(band.min + kZehntelHertz) == QChar(band.code), name.constData());
        QVERIFY2(baender.Freq2Code(band.max) == QChar(band.code), name.constData());
        // The outside checks only demand a code other than this band's. They therefore hold
        // whether the value falls between bands or into a neighbouring one.
        QVERIFY2(baender.Freq2Code(band.max + kZehntelHertz) != QChar(band.code), name.constData());
    }
    // Between the bands, and values that are no frequency.
    QCOMPARE(baender.Freq2Code(14.351), kBlank);
    QCOMPARE(baender.Freq2Code(7.25), kBlank);
    // A control value: 144.3 lies inside 'k' (143.9999, 146], so a blank result is not simply
    // returned for everything.
    QCOMPARE(baender.Freq2Code(144.3), QChar(u'k'));
    // Zero, a negative value, NaN, infinity and 1e300 lie in no range, and each is expected to
    // give kBlank. NaN compares false with every limit.
    QCOMPARE(baender.Freq2Code(0), kBlank);
    QCOMPARE(baender.Freq2Code(-14.074), kBlank);
    QCOMPARE(baender.Freq2Code(std::numeric_limits<double>::quiet_NaN()), kBlank);
    QCOMPARE(baender.Freq2Code(std::numeric_limits<double>::infinity()), kBlank);
    QCOMPARE(baender.Freq2Code(1e300), kBlank);
}

// FreqS2Code reads the frequency as text in MHz. Rows check '.' and ',' as decimal separators,
// blanks around the text, both limits written as text, and text that is no number.
void TestToBaender::freqS2Code_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("code");
    QTest::newRow("FT8 20 m") << u"14.074"_qs << QChar(u'e');
    QTest::newRow("comma") << u"14,074"_qs << QChar(u'e');
    // "14" counts as inside 20 m because its lower limit is 13.9999, not 14.
    QTest::newRow("band edge 14") << u"14"_qs << QChar(u'e');
    QTest::newRow("upper limit as text") << u"14,35"_qs << QChar(u'e');
    QTest::newRow("upper limit with trailing zeros") << u"14.35000"_qs << QChar(u'e');
    // 14.3500001 exceeds the inclusive maximum of 14.35 by 1e-7. The text must be parsed with all
    // its digits for this row to come out blank.
    QTest::newRow("just above the upper limit") << u"14.3500001"_qs << kBlank;
    QTest::newRow("14.351") << u"14.351"_qs << kBlank;
    // "13,9999" equals the exclusive lower limit of 20 m, so it is outside.
    QTest::newRow("lower limit as text") << u"13,9999"_qs << kBlank;
    QTest::newRow("40 m top") << u"7.2"_qs << QChar(u'c');
    // 7.25 lies above the default 40 m maximum of 7.2. After SetBandgrenzenDL(false) it becomes
    // 'c' (see widenedLimitsAndBack).
    QTest::newRow("40 m outside Germany") << u"7.25"_qs << kBlank;
    QTest::newRow("60 m") << u"5,357"_qs << QChar(u'v');
    QTest::newRow("160 m lower limit") << u"1.809"_qs << kBlank;
    QTest::newRow("160 m") << u"1.81"_qs << QChar(u'a');
    // 0.472 is the exclusive lower limit of 'w'. Freq2Band, unlike Freq2Code, does count it (see
    // freq2BandIncludesBothLimits).
    QTest::newRow("630 m edge is outside") << u"0.472"_qs << kBlank;
    // 0.1357 lies just above the 'r' lower limit of 0.1356999.
    QTest::newRow("2190 m") << u"0,1357"_qs << QChar(u'r');
    QTest::newRow("blank-framed") << u" 21,074 "_qs << QChar(u'g');
    QTest::newRow("empty") << QString() << kBlank;
    QTest::newRow("with unit is no number") << u"14,074 MHz"_qs << kBlank;
    // Read as MHz, 14074 lies in no band: FreqS2Code does no kHz conversion, unlike FreqGrenzen
    // below.
    QTest::newRow("kHz is no MHz band") << u"14074"_qs << kBlank;
}

void TestToBaender::freqS2Code() {
    QFETCH(QString, text);
    QFETCH(QChar, code);
    const ToBaender baender;
    QCOMPARE(baender.FreqS2Code(text), code);
}

void TestToBaender::freq2BandIncludesBothLimits() {
    const ToBaender baender;
    QCOMPARE(baender.Freq2Band(13.9999), 20.0);
    QCOMPARE(baender.Freq2Band(14.35), 20.0);
    QCOMPARE(baender.Freq2Band(0.472), 630.0);
    // 0.4719 lies below the 630 m limit of 0.472 even when that limit counts as inside.
    QCOMPARE(baender.Freq2Band(0.4719), 0.0);
    QCOMPARE(baender.Freq2Band(0), 0.0);
    QCOMPARE(baender.Freq2Band(433.5), 0.7);
}

// SetBandgrenzenDL(false) widens four bands for this one ToBaender object, and
// SetBandgrenzenDL(true) brings back the table limits. Every example is blank by default and gets
// its code only while the limits are widened.
void TestToBaender::widenedLimitsAndBack() {
    ToBaender baender;
    // Examples and codes pair up by position: 3.95 is 'b', 7.25 is 'c', 147.0 is 'k', and both
    // 320.0 and 449.0 are 'l'.
    const double beispiele[] = {3.95, 7.25, 147.0, 320.0, 449.0};
    const char16_t codes[] = {u'b', u'c', u'k', u'l', u'l'};
    for (double f : beispiele) {
        QCOMPARE(baender.Freq2Code(f), kBlank);
    }
    baender.SetBandgrenzenDL(false);
    for (std::size_t i = 0; i < std::size(beispiele); ++i) {
        QCOMPARE(baender.Freq2Code(beispiele[i]), QChar(codes[i]));
    }
    // The widened upper limit of 'b' is 4.0 and it is inclusive, so 4.0001 falls outside.
    QCOMPARE(baender.Freq2Code(4.0), QChar(u'b'));
    QCOMPARE(baender.Freq2Code(4.0001), kBlank);
    // The widened lower limit of 'l' is 319.999999 and stays exclusive like all lower limits.
    // Band() reports this object's limits, not the static table's.
    QCOMPARE(baender.Freq2Code(319.999999), kBlank);
    QCOMPARE(baender.Band(ToBaender::BandCode2Index(QChar(u'l'))).dFreqMin, 319.999999);
    // Only the four bands change; the static table keeps the standard limits.
    QCOMPARE(ToBaender::Tabelle()[19].dFreqMax, 3.9);
    QCOMPARE(baender.Freq2Code(14.35), QChar(u'e'));

    // Switching back restores every widened limit, including the lower 'l' limit: 429.99995 again
    // lies just above 429.9999 and is inside.
    baender.SetBandgrenzenDL(true);
    for (double f : beispiele) {
        QCOMPARE(baender.Freq2Code(f), kBlank);
    }
    QCOMPARE(baender.Freq2Code(3.9), QChar(u'b'));
    QCOMPARE(baender.Freq2Code(429.99995), QChar(u'l'));
}

void TestToBaender::code2BandName_data() {
    QTest::addColumn<QChar>("code");
    QTest::addColumn<QString>("adif");
    QTest::addColumn<QString>("name");
    QTest::newRow("20 m") << QChar(u'e') << u"20m"_qs << u"20 m"_qs;
    QTest::newRow("all bands") << QChar(u'0') << u"all"_qs << u"all"_qs;
    QTest::newRow("blank") << kBlank << u"???"_qs << u"???"_qs;
    QTest::newRow("unknown") << QChar(u'x') << u"???"_qs << u"???"_qs;
    QTest::newRow("capital is another code") << QChar(u'E') << u"???"_qs << u"???"_qs;
    // The two spellings can differ in unit, not only in blanks: 't' is "6mm" in ADIF but "0.6cm"
    // on display.
    QTest::newRow("0.6 cm") << QChar(u't') << u"6mm"_qs << u"0.6cm"_qs;
    QTest::newRow("1.2 cm") << QChar(u's') << u"1.25cm"_qs << u"1.2cm"_qs;
    QTest::newRow("60 m") << QChar(u'v') << u"60m"_qs << u"60 m"_qs;
    QTest::newRow("2190 m") << QChar(u'r') << u"2190m"_qs << u"2190m"_qs;
}

void TestToBaender::code2BandName() {
    QFETCH(QChar, code);
    QFETCH(QString, adif);
    QFETCH(QString, name);
    QCOMPARE(ToBaender::Code2BandName(code, true), adif);
    QCOMPARE(ToBaender::Code2BandName(code, false), name);
}

// Band2Freq maps a band value to a frequency in MHz and also accepts further values of a band,
// such as 3 for 3 cm. Band2Code and Band2Name, checked below, accept only the main value.
void TestToBaender::lookupsByBandValue() {
    QCOMPARE(ToBaender::Band2Freq(20), 14.0);
    QCOMPARE(ToBaender::Band2Freq(10), 28.0);
    QCOMPARE(ToBaender::Band2Freq(3), 10000.0);      // 3 cm by its further value
    QCOMPARE(ToBaender::Band2Freq(13), 2400.0);      // second further value of 13 cm
    QCOMPARE(ToBaender::Band2Freq(2189), 0.137);     // 2190 m
    QCOMPARE(ToBaender::Band2Freq(20.000001), 14.0); // equal to 5 decimals
    // A difference of 1e-4 already shows within five decimals, so 20.0001 matches no band and
    // gives 0.0.
    QCOMPARE(ToBaender::Band2Freq(20.0001), 0.0);
    QCOMPARE(ToBaender::Band2Freq(0), 0.0);
    QCOMPARE(ToBaender::Band2Freq(-20), 0.0);
    QCOMPARE(ToBaender::Band2Freq(1e9), 0.0);

    QCOMPARE(ToBaender::Band2Code(0.7), QChar(u'l'));
    QCOMPARE(ToBaender::Band2Code(3), kBlank); // further values count only for Band2Freq
    QCOMPARE(ToBaender::Band2Name(160, false), u"160 m"_qs);
    // 0.012 is the main value of 's', whose ADIF name is "1.25cm".
    QCOMPARE(ToBaender::Band2Name(0.012, true), u"1.25cm"_qs);
    QCOMPARE(ToBaender::Band2Name(11, true), QString());
}

// The three name lookups share these rows. Blanks around and inside the name are ignored, as is
// case ("2189M"). A bare number counts as metres, so "6" is 6 m and not 6 cm. Frequency names are
// written with a decimal comma.
void TestToBaender::lookupsByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("freqName");
    QTest::addColumn<double>("freq");
    QTest::addColumn<QChar>("code");
    QTest::newRow("20m") << u"20m"_qs << u"14"_qs << 14.0 << QChar(u'e');
    QTest::newRow("blank-framed, lower case") << u" 20 m "_qs << u"14"_qs << 14.0 << QChar(u'e');
    QTest::newRow("decimal comma") << u"60"_qs << u"5,352"_qs << 5.352 << QChar(u'v');
    QTest::newRow("4 m") << u"70m"_qs << u"70,01"_qs << 70.01 << QChar(u'u');
    QTest::newRow("6 alone is 6 m") << u"6"_qs << u"50"_qs << 50.0 << QChar(u'j');
    QTest::newRow("6 cm") << u"6cm"_qs << u"5650"_qs << 5650.0 << QChar(u'p');
    QTest::newRow("first listing wins") << u"1,25 c"_qs << u"24000"_qs << 24000.0 << QChar(u's');
    // The 2190 m band is found by its band value 2189, written here with a capital M.
    QTest::newRow("2190 m") << u"2189M"_qs << u"0,137"_qs << 0.137 << QChar(u'r');
    // An unknown, empty or blank-only name gives an empty frequency name, 0.0 and kBlank, all
    // three together.
    QTest::newRow("unknown") << u"11m"_qs << QString() << 0.0 << kBlank;
    QTest::newRow("empty is no spelling") << QString() << QString() << 0.0 << kBlank;
    QTest::newRow("blank is no spelling") << u"  "_qs << QString() << 0.0 << kBlank;
}

void TestToBaender::lookupsByName() {
    QFETCH(QString, name);
    QFETCH(QString, freqName);
    QFETCH(double, freq);
    QFETCH(QChar, code);
    QCOMPARE(ToBaender::BandName2FreqName(name), freqName);
    QCOMPARE(ToBaender::BandName2Freq(name), freq);
    QCOMPARE(ToBaender::BandName2Code(name), code);
}

void TestToBaender::freq2BandNameForms_data() {
    QTest::addColumn<QString>("freq");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("name");
    QTest::newRow("ADIF") << u"14.2"_qs << int(eBandnameADIF) << u"20m"_qs;
    QTest::newRow("5 characters") << u"14.2"_qs << int(eBandname5Zeichen) << u" 20 m"_qs;
    QTest::newRow("5 characters, 160 m") << u"1.9"_qs << int(eBandname5Zeichen) << u"160 m"_qs;
    QTest::newRow("4 characters") << u"14.2"_qs << int(eBandName4Zeichen) << u" 20m"_qs;
    QTest::newRow("4 characters, cut") << u"0.137"_qs << int(eBandName4Zeichen) << u"2190"_qs;
    QTest::newRow("without blanks") << u"432,5"_qs << int(eBandnameOhneLZ) << u"70cm"_qs;
    QTest::newRow("normal") << u"432,5"_qs << int(eBandnameNormal) << u"70 cm"_qs;
    QTest::newRow("no band, 5") << u"14.5"_qs << int(eBandname5Zeichen) << u"     "_qs;
    QTest::newRow("no band, 4") << u"14.5"_qs << int(eBandName4Zeichen) << u"    "_qs;
    QTest::newRow("no band, question marks") << u"14.5"_qs << int(eBandnameMitFrageZeichen) << u"???"_qs;
    QTest::newRow("no band, ADIF") << u"14.5"_qs << int(eBandnameADIF) << QString();
    // Empty frequency text also counts as no band.
    QTest::newRow("no band, normal") << u""_qs << int(eBandnameNormal) << QString();
}

void TestToBaender::freq2BandNameForms() {
    QFETCH(QString, freq);
    QFETCH(int, form);
    QFETCH(QString, name);
    const ToBaender baender;
    QCOMPARE(baender.Freq2BandName(QStringView(freq), enumBandname(form)), name);
}

// Indexes run from 0 to 22 in table order. An index outside that range gives kBlank or an empty
// name, and an unknown code gives -1. BandC2Index and BandCode2Index both map a code to its index.
void TestToBaender::indexAndCodes() {
    QCOMPARE(ToBaender::MinIndex(), 0);
    QCOMPARE(ToBaender::MaxIndex(), 22);
    QCOMPARE(ToBaender::Index2BandCode(0), QChar(u't'));
    QCOMPARE(ToBaender::Index2BandCode(22), QChar(u'r'));
    QCOMPARE(ToBaender::Index2BandCode(23), kBlank);
    QCOMPARE(ToBaender::Index2BandCode(-1), kBlank);
    QCOMPARE(ToBaender::BandC2Index(QChar(u'e')), 15);
    QCOMPARE(ToBaender::BandCode2Index(QChar(u'r')), 22);
    QCOMPARE(ToBaender::BandCode2Index(kBlank), -1);
    // Index2Bandname with the 5-character form gives "20 m" without the leading blank that
    // Freq2BandName adds for the same form.
    QCOMPARE(ToBaender::Index2Bandname(15, eBandnameMin), u"20"_qs);
    QCOMPARE(ToBaender::Index2Bandname(22, eBandnameMin), u"2190"_qs);
    QCOMPARE(ToBaender::Index2Bandname(15, eBandnameADIF), u"20m"_qs);
    QCOMPARE(ToBaender::Index2Bandname(15, eBandname5Zeichen), u"20 m"_qs);
    QCOMPARE(ToBaender::Index2Bandname(23, eBandnameNormal), QString());
    // The frequency name carries its unit and a decimal comma. 'a' has no frequency name and gives
    // empty text. FreqName2BandName matches case-sensitively, so "14mhz" finds nothing.
    QCOMPARE(ToBaender::BandCode2sFreqname(QChar(u'p')), u"5,7GHz"_qs);
    QCOMPARE(ToBaender::BandCode2sFreqname(QChar(u'a')), QString());
    QCOMPARE(ToBaender::FreqName2BandName(u"14MHz"), u"20m"_qs);
    QCOMPARE(ToBaender::FreqName2BandName(u"14mhz"), QString());
    // Several bands have no frequency name; an empty text names none of them.
    QCOMPARE(ToBaender::FreqName2BandName(u""), QString());
}

// With false, Code2CabName gives the upper-case band name; with true, it gives the frequency in
// kHz. '0' gives "ALL" and a blank gives "-". Code2Freq picks a frequency within the band from a
// second code. For 'b', 'a' gives 3.52 and 'b' gives 3.61. An unlisted second code gives 3.5, and
// an unknown band gives 0.0.
void TestToBaender::cabNamesAndCallingFrequencies() {
    QCOMPARE(ToBaender::Code2CabName(QChar(u'e'), false), u"20M"_qs);
    QCOMPARE(ToBaender::Code2CabName(QChar(u'e'), true), u"14000"_qs);
    QCOMPARE(ToBaender::Code2CabName(QChar(u'0'), true), u"ALL"_qs);
    QCOMPARE(ToBaender::Code2CabName(kBlank, false), u"-"_qs);
    QCOMPARE(ToBaender::Code2Freq(QChar(u'b'), QChar(u'a')), 3.52);
    QCOMPARE(ToBaender::Code2Freq(QChar(u'b'), QChar(u'b')), 3.61);
    QCOMPARE(ToBaender::Code2Freq(QChar(u'e'), QChar(u'b')), 14.126);
    QCOMPARE(ToBaender::Code2Freq(QChar(u'e'), QChar(u'a')), 14.0);
    QCOMPARE(ToBaender::Code2Freq(QChar(u'b'), QChar(u'e')), 3.5);
    QCOMPARE(ToBaender::Code2Freq(QChar(u'x'), QChar(u'b')), 0.0);
}

// FreqGrenzen turns a number into MHz. Small numbers are read as band values and become a
// frequency of that band. kHz values are divided by 1000, and MHz values are kept. The zehn flag
// decides whether 10 means 30 m (10.1) or 10 m (28.0).
void TestToBaender::freqGrenzen_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<bool>("zehn");
    QTest::addColumn<double>("mhz");
    QTest::newRow("zero") << 0.0 << true << 0.0;
    QTest::newRow("10 as 30 m") << 10.0 << true << 10.1;
    QTest::newRow("10 as 10 m") << 10.0 << false << 28.0;
    QTest::newRow("band 20 m") << 20.0 << false << 14.0;
    QTest::newRow("band 2 m") << 2.0 << false << 144.0;
    QTest::newRow("18") << 18.0 << false << 18.1;
    // 1.8 lies below the 160 m lower limit of 1.809 and is moved to 1.815. Likewise 24 and 24.8
    // become 24.89.
    QTest::newRow("1.8") << 1.8 << false << 1.815;
    QTest::newRow("24.8") << 24.8 << false << 24.89;
    QTest::newRow("24") << 24.0 << false << 24.89;
    QTest::newRow("kHz 160 m") << 1840.0 << false << 1.84;
    // 1808.9 kHz would be 1.8089 MHz, still below the 160 m limit of 1.809, so the value is
    // returned unchanged.
    QTest::newRow("kHz just below 160 m") << 1808.9 << false << 1808.9;
    QTest::newRow("kHz 20 m") << 14074.0 << false << 14.074;
    QTest::newRow("kHz 12 m") << 24915.0 << false << 24.915;
    QTest::newRow("kHz 6 m") << 50313.0 << false << 50.313;
    QTest::newRow("kHz 2 m") << 144174.0 << false << 144.174;
    QTest::newRow("kHz 70 cm") << 432174.0 << false << 432.174;
    QTest::newRow("MHz stays") << 14.074 << false << 14.074;
    // 10368 read as MHz already lies inside 'q' (9999.9999, 10500], so it is not taken as kHz.
    QTest::newRow("3 cm in MHz stays") << 10368.0 << false << 10368.0;
}

void TestToBaender::freqGrenzen() {
    QFETCH(double, wert);
    QFETCH(bool, zehn);
    QFETCH(double, mhz);
    QCOMPARE(ToBaender::FreqGrenzen(wert, zehn), mhz);
}

// FreqGrenzenStr applies FreqGrenzen to text and writes the result with a point and five decimals.
// Text it does not convert, such as letters, empty text, "0" or ".5", comes back as given.
void TestToBaender::freqGrenzenStr_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zehn");
    QTest::addColumn<QString>("result");
    QTest::newRow("kHz") << u"14074"_qs << false << u"14.07400"_qs;
    QTest::newRow("comma") << u"3,573"_qs << false << u"3.57300"_qs;
    QTest::newRow("10 with zehn") << u"10"_qs << true << u"10.10000"_qs;
    QTest::newRow("10 without") << u"10"_qs << false << u"28.00000"_qs;
    QTest::newRow("letters stay") << u"14,074 MHz"_qs << false << u"14,074 MHz"_qs;
    QTest::newRow("empty stays") << QString() << false << QString();
    QTest::newRow("zero stays") << u"0"_qs << false << u"0"_qs;
    QTest::newRow("half a number stays") << u".5"_qs << false << u".5"_qs;
}

void TestToBaender::freqGrenzenStr() {
    QFETCH(QString, text);
    QFETCH(bool, zehn);
    QFETCH(QString, result);
    QCOMPARE(ToBaender::FreqGrenzenStr(text, zehn), result);
}

QTEST_GUILESS_MAIN(TestToBaender)
#include "test_tobaender.moc"
