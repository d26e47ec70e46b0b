// SPDX-License-Identifier: GPL-3.0-or-later
#include "tobaender.h"

#include "radiowerte.h"
#include "tostrings.h"

namespace corvina {

using radio::festerText;
using radio::kKeinCode;

namespace {

// Marks an unused alternative band value. `bandVonWert` only considers alternatives above zero, so
// -1 never matches.
constexpr double kKein = -1;

// clang-format off
constexpr TarrQv5Band kBaender = {{
//   code  name      ADIF      dWert  Alt1   Alt2   FreqName   FreqWert  FreqMin     FreqMax  CAB name  CAB freq
    {u't', u"0.6cm", u"6mm",   0.006, kKein, kKein, u"47GHz",  47088,    47087.9999, 47200,   u"47G",   u"47G",
     {u"0,6", u"0.6", u"0.6 CM", u"0,6 CM", u"0.6CM", u"0,6CM", u"0.6 C", u"0,6 C", u"0.6C", u"0,6C", u"6MM",
      u"6 MM"}},
    {u's', u"1.2cm", u"1.25cm", 0.012, 1.2,  kKein, u"24GHz",  24000,    23999.9999, 24250,   u"24G",   u"24G",
     {u"1,2", u"1.2", u"1.2 CM", u"1,2 CM", u"1.2CM", u"1,2CM", u"1.2 C", u"1,2 C", u"1.2C", u"1,2C", u"1,25",
      u"1.25", u"1.25 CM", u"1,25 CM", u"1.25CM", u"1,25CM", u"1.25 C", u"1,25 C", u"1.25C", u"1,25C"}},
    {u'q', u"3 cm",  u"3cm",   0.03,  3,     kKein, u"10GHz",  10000,    9999.9999,  10500,   u"10G",   u"10G",
     {u"3", u"3 CM", u"3CM", u"3 C", u"3C"}},
    {u'p', u"6 cm",  u"6cm",   0.06,  kKein, kKein, u"5,7GHz", 5650,     5649.9999,  5850,    u"5.7G",  u"5.7G",
     {u"6 CM", u"6CM", u"6 C", u"6C"}},
    {u'o', u"9 cm",  u"9cm",   0.09,  9,     kKein, u"3,4GHz", 3400,     3399.9999,  3475,    u"3.4G",  u"3.4G",
     {u"9", u"9 CM", u"9CM", u"9 C", u"9C"}},
    {u'n', u"13 cm", u"13cm",  0.13,  0.12,  13,    u"2,3GHz", 2400,     2319.9999,  2450,    u"2.3G",  u"2.3G",
     {u"13", u"13 CM", u"13CM", u"13 C", u"13C"}},
    {u'm', u"23 cm", u"23cm",  0.23,  23,    kKein, u"1,2GHz", 1240,     1239.9999,  1300,    u"1.2G",  u"1.2G",
     {u"23", u"23 CM", u"23CM", u"23 C", u"23C"}},
    {u'l', u"70 cm", u"70cm",  0.7,   kKein, kKein, u"432MHz", 430,      429.9999,   440,     u"432",   u"432",
     {u"70 CM", u"70CM", u"70 C", u"70C", u"435MHZ", u"435M"}},
    {u'k', u"2 m",   u"2m",    2,     kKein, kKein, u"144MHz", 144,      143.9999,   146,     u"2M",    u"144",
     {u"2", u"2 M", u"2M", u"145MHZ", u"145M", u"144M"}},
    {u'u', u"4 m",   u"4m",    4,     kKein, kKein, u"70MHz",  70.01,    69.7999,    71,      u"4M",    u"70",
     {u"4", u"4 M", u"4M", u"70M"}},
    {u'j', u"6 m",   u"6m",    6,     kKein, kKein, u"50MHz",  50,       49.9999,    54,      u"6M",    u"50",
     {u"6", u"6 M", u"6M", u"50M"}},
    {u'i', u"10 m",  u"10m",   10,    kKein, kKein, u"28MHz",  28,       27.9999,    29.7,    u"10M",   u"28000",
     {u"10", u"10 M", u"10M", u"28M"}},
    {u'h', u"12 m",  u"12m",   12,    kKein, kKein, u"25MHz",  24.89,    24.889,     25,      u"12M",   u"25000",
     {u"12", u"12 M", u"12M", u"25M"}},
    {u'g', u"15 m",  u"15m",   15,    kKein, kKein, u"21MHz",  21,       20.9999,    21.45,   u"15M",   u"21000",
     {u"15", u"15 M", u"15M", u"21M"}},
    {u'f', u"17 m",  u"17m",   17,    kKein, kKein, u"18MHz",  18.1,     18.0679,    18.1681, u"17M",   u"18000",
     {u"17", u"17 M", u"17M", u"18M"}},
    {u'e', u"20 m",  u"20m",   20,    kKein, kKein, u"14MHz",  14,       13.9999,    14.35,   u"20M",   u"14000",
     {u"20", u"20 M", u"20M", u"14M"}},
    {u'd', u"30 m",  u"30m",   30,    kKein, kKein, u"10MHz",  10.1,     10.099,     10.2,    u"30M",   u"10000",
     {u"30", u"30 M", u"30M"}},
    {u'c', u"40 m",  u"40m",   40,    kKein, kKein, u"7MHz",   7,        6.9999,     7.2,     u"40M",   u"7000",
     {u"40", u"40 M", u"40M", u"7M"}},
    {u'v', u"60 m",  u"60m",   60,    kKein, kKein, u"",       5.352,    5.35149,    5.3665,  u"60M",   u"5000",
     {u"60", u"60 M", u"60M"}},
    {u'b', u"80 m",  u"80m",   80,    kKein, kKein, u"3,5MHz", 3.5,      3.4999,     3.9,     u"80M",   u"3500",
     {u"80", u"80 M", u"80M"}},
    {u'a', u"160 m", u"160m",  160,   kKein, kKein, u"",       1.815,    1.809,      2,       u"160M",  u"1800",
     {u"160", u"160 M", u"160M"}},
    {u'w', u"630 m", u"630m",  630,   kKein, kKein, u"",       0.472,    0.472,      0.479,   u"630M",  u"630M",
     {u"630", u"630 M", u"630M"}},
    {u'r', u"2190m", u"2190m", 2190,  2189,  kKein, u"",       0.137,    0.1356999,  0.1378,  u"2190M", u"2190M",
     {u"2189", u"2189 M", u"2189M", u"2190", u"2190 M", u"2190M"}},
}};
// clang-format on

// The limits that differ outside Germany (SetBandgrenzenDL(false)).
struct WeiteGrenze {
    char16_t code;
    double freqMin; // 0: the standard lower limit stays
    double freqMax;
};
// The bands b, c and k keep their standard lower limit (freqMin 0) and only get a higher upper
// one. Band l gets both limits widened.
constexpr std::array<WeiteGrenze, 4> kWeiteGrenzen = {{
    {u'b', 0, 4.0},
    {u'c', 0, 7.3},
    {u'k', 0, 148.0},
    {u'l', 319.999999, 450.0},
}};

// Values in kHz that FreqGrenzen turns into MHz: lower (outside) to upper (inside).
struct KHzBereich {
    double ueber;
    double bis;
};
// A value in (ueber, bis] counts as kHz and is divided by 1000. Example: 7050 lies in (6999.9,
// 7300] and becomes 7.05; 14200 lies in (10500, 23999] and becomes 14.2.
constexpr std::array<KHzBereich, 11> kKHzBereiche = {{
    {1808.9, 1999},
    {3499.9, 3900},
    {5351, 5366},
    {6999.9, 7300},
    {10099, 10200},
    {10500, 23999},
    {24250, 47000},
    {49999, 54000},
    {69799, 69999},
    {143999, 146000},
    {320000, 1e300},
}};

// The code '0' stands for all bands. It is handled before any table lookup, so it is never
// confused with a band code.
constexpr QChar kAlleBaender = QChar(u'0');

// A linear search in table order; -1 for a code that no band has.
int indexVonCode(QChar c) {
    for (int i = 0; i < kAnzahlBaender; ++i) {
        if (kBaender[static_cast<std::size_t>(i)].cCode == c.unicode()) {
            return i;
        }
    }
    return -1;
}

const TQv5Band* bandVonCode(QChar c) {
    const int i = indexVonCode(c);
    return i < 0 ? nullptr : &kBaender[static_cast<std::size_t>(i)];
}

// The first band with dWert equal to `b`; with `auchAlt` also dWertAlt1/2.
const TQv5Band* bandVonWert(double b, bool auchAlt) {
    // The first band in table order wins. Example: 1.2 finds band 's' only through dWertAlt1, so
    // it is found only with `auchAlt`; 13 finds 'n' through dWertAlt2.
    for (const TQv5Band& band : kBaender) {
        if (radio::gleichAuf5Stellen(band.dWert, b) ||
            (auchAlt && band.dWertAlt1 > 0 && radio::gleichAuf5Stellen(band.dWertAlt1, b)) ||
            (auchAlt && band.dWertAlt2 > 0 && radio::gleichAuf5Stellen(band.dWertAlt2, b))) {
            return &band;
        }
    }
    return nullptr;
}

// The first band listing the spelling `s` (trimmed, in capitals).
const TQv5Band* bandVonSchreibweise(QStringView s) {
    // Trimmed and in capitals before comparing, because the spellings in sNameAlt are all upper
    // case. Example: " 2 m" becomes "2 M", which is band 'k'.
    const QString gesucht = ToStrings::AnsiUpperCase(radio::ohneRandzeichen(s));
    if (gesucht.isEmpty()) { // the empty places of sNameAlt are no spelling
        return nullptr;
    }
    for (const TQv5Band& band : kBaender) {
        for (QStringView name : band.sNameAlt) {
            if (name == gesucht) {
                return &band;
            }
        }
    }
    return nullptr;
}

// A name of code `c`: `alle` for all bands, `unbekannt` for an unknown code.
QString nameVonCode(QChar c, QStringView TQv5Band::*feld, QStringView alle, QStringView unbekannt) {
    // `feld` is a pointer to a member and picks which name of the band is returned. Both special
    // texts are static literals, so `festerText` can point at them.
    if (c == kAlleBaender) {
        return festerText(alle);
    }
    const TQv5Band* band = bandVonCode(c);
    return festerText(band == nullptr ? unbekannt : band->*feld);
}

// Removes only the first occurrence, for example "160 m" becomes "160m"; a text without the
// character is returned unchanged.
QString ohneErstes(QString text, QChar zeichen) {
    const qsizetype pos = text.indexOf(zeichen);
    if (pos >= 0) {
        text.remove(pos, 1);
    }
    return text;
}

// Cut to `breite` characters and filled with blanks on the left up to `breite`.
QString rechtsbuendig(QString text, qsizetype breite) {
    // Truncating first guarantees the exact width even for longer names, for example "2 m" in 4
    // characters gives "  2m".
    text.truncate(breite);
    return text.rightJustified(breite, QChar(u' '));
}

QString bandnameInForm(const TQv5Band* band, enumBandname form) {
    // Without a band, the fixed-width forms still return a string of their width, so columns of a
    // list stay aligned.
    if (band == nullptr) {
        switch (form) {
        case eBandname5Zeichen:
            return QStringLiteral("     ");
        case eBandName4Zeichen:
            return QStringLiteral("    ");
        case eBandnameMitFrageZeichen:
            return QStringLiteral("???");
        default:
            return QString();
        }
    }
    const QString name = band->sName.trimmed().toString();
    switch (form) {
    case eBandnameADIF:
        return festerText(band->sNameADIF);
    case eBandname5Zeichen:
        return rechtsbuendig(name, 5);
    case eBandName4Zeichen:
        // The 4-character form drops only the first blank before padding. Example: "160 m" becomes
        // "160m".
        return rechtsbuendig(ohneErstes(name, QChar(u' ')), 4);
    case eBandnameOhneLZ:
        // Unlike the 4-character form, every blank is removed here.
        return QString(name).remove(QChar(u' '));
    default:
        return name;
    }
}

} // namespace

// Each instance works on its own copy of the table, so `SetBandgrenzenDL` changes only this
// instance's limits. The cached limits are built once from that copy.
ToBaender::ToBaender() : arrBaender(kBaender) {
    grenzenUebernehmen();
}

const TarrQv5Band& ToBaender::Tabelle() {
    return kBaender;
}

// `Freq2Code` and `Freq2Band` read only these cached tenths of a hertz. Every change of `dFreqMin`
// or `dFreqMax` must be followed by this call.
void ToBaender::grenzenUebernehmen() {
    for (std::size_t i = 0; i < arrBaender.size(); ++i) {
        minZehntelHertz_[i] = radio::zehntelHertz(arrBaender[i].dFreqMin);
        maxZehntelHertz_[i] = radio::zehntelHertz(arrBaender[i].dFreqMax);
    }
}

// Returns the first band in table order whose window holds the frequency, with the lower limit
// outside and the upper one inside. Example: 14.35 equals the cached upper limit of 20 m and gives
// 'e'. 14.0 lies just above the limit 13.9999 and is inside too.
QChar ToBaender::Freq2Code(double r) const {
    const std::int64_t f = radio::zehntelHertz(r);
    if (f == radio::kKeineFrequenz) {
        return kKeinCode;
    }
    for (std::size_t i = 0; i < arrBaender.size(); ++i) {
        if (radio::imFenster(f, minZehntelHertz_[i], maxZehntelHertz_[i])) {
            return QChar(arrBaender[i].cCode);
        }
    }
    return kKeinCode;
}

QChar ToBaender::FreqS2Code(QStringView s) const {
    return Freq2Code(ToStrings::Str2Double(s));
}

double ToBaender::Freq2Band(double f) const {
    const std::int64_t frequenz = radio::zehntelHertz(f);
    if (frequenz == radio::kKeineFrequenz) {
        return 0;
    }
    for (std::size_t i = 0; i < arrBaender.size(); ++i) {
        // Unlike `Freq2Code`, the lower limit counts as inside here. The result is the band value
        // itself, for example 20 for 14.2 MHz, or 0 for none.
        if (minZehntelHertz_[i] <= frequenz && frequenz <= maxZehntelHertz_[i]) {
            return arrBaender[i].dWert;
        }
    }
    return 0;
}

QString ToBaender::Freq2BandName(double d, enumBandname Mode) const {
    // The band is taken from this instance's table, so the wider limits of
    // `SetBandgrenzenDL(false)` apply.
    const int i = indexVonCode(Freq2Code(d));
    return bandnameInForm(i < 0 ? nullptr : &arrBaender[static_cast<std::size_t>(i)], Mode);
}

QString ToBaender::Freq2BandName(QStringView s, enumBandname Mode) const {
    return Freq2BandName(ToStrings::Str2Double(s), Mode);
}

// True restores the limits of the static table; false applies `kWeiteGrenzen`. Example: with
// false, band b keeps the lower limit 3.4999 and gets the upper limit 4.0. All four codes of
// `kWeiteGrenzen` are in `kBaender`, so the index is never -1.
void ToBaender::SetBandgrenzenDL(bool dl) {
    for (const WeiteGrenze& weit : kWeiteGrenzen) {
        const auto i = static_cast<std::size_t>(indexVonCode(QChar(weit.code)));
        arrBaender[i].dFreqMin = (dl || weit.freqMin == 0) ? kBaender[i].dFreqMin : weit.freqMin;
        arrBaender[i].dFreqMax = dl ? kBaender[i].dFreqMax : weit.freqMax;
    }
    grenzenUebernehmen();
}

QString ToBaender::Code2BandName(QChar c, bool adif) {
    return nameVonCode(c, adif ? &TQv5Band::sNameADIF : &TQv5Band::sName, u"all", u"???");
}

QString ToBaender::Code2CabName(QChar c, bool Freq) {
    return nameVonCode(c, Freq ? &TQv5Band::sFreqCAB : &TQv5Band::sNameCAB, u"ALL", u"-");
}

double ToBaender::Code2Freq(QChar c, QChar modecode) {
    // Calling frequencies that differ from the band's typical one.
    struct Anruffrequenz {
        char16_t band;
        char16_t mode;
        double freq;
    };
    // These band and mode-code pairs override the band's typical frequency; every other pair gets
    // `dFreqWert` of the static table.
    static constexpr std::array<Anruffrequenz, 3> kAnruf = {{
        {u'b', u'a', 3.52},
        {u'b', u'b', 3.61},
        {u'e', u'b', 14.126},
    }};
    for (const Anruffrequenz& anruf : kAnruf) {
        if (c == QChar(anruf.band) && modecode == QChar(anruf.mode)) {
            return anruf.freq;
        }
    }
    const TQv5Band* band = bandVonCode(c);
    return band == nullptr ? 0 : band->dFreqWert;
}

double ToBaender::Band2Freq(double B) {
    // A band value of 0 stands for no band and gives 0 without a search.
    if (B == 0) {
        return 0;
    }
    // Alternatives count here. Example: 2189 finds band 'r' through dWertAlt1 and gives 0.137.
    const TQv5Band* band = bandVonWert(B, true);
    return band == nullptr ? 0 : band->dFreqWert;
}

QChar ToBaender::Band2Code(double b) {
    // Only the main band value counts here, so 1.2 gives no code although `Band2Freq` accepts it.
    const TQv5Band* band = bandVonWert(b, false);
    return band == nullptr ? kKeinCode : QChar(band->cCode);
}

QString ToBaender::Band2Name(double B, bool adif) {
    const TQv5Band* band = bandVonWert(B, false);
    if (band == nullptr) {
        return QString();
    }
    return festerText(adif ? band->sNameADIF : band->sName);
}

QString ToBaender::FreqName2BandName(QStringView s) {
    // An empty `s` would equal the empty frequency name of 60 m, 160 m and others, so it is
    // rejected before the loop.
    if (s.isEmpty()) { // bands without a frequency name are not "named" by an empty text
        return QString();
    }
    for (const TQv5Band& band : kBaender) {
        // An exact, case-sensitive match. Example: "14MHz" gives "20m".
        if (band.sFreqName == s) {
            return festerText(band.sNameADIF);
        }
    }
    return QString();
}

QString ToBaender::BandName2FreqName(QStringView s) {
    const TQv5Band* band = bandVonSchreibweise(s);
    if (band == nullptr) {
        return QString();
    }
    // The frequency is written with up to 15 significant digits and a decimal comma. Example:
    // "30M" gives 10.1, written "10,1".
    return QString::number(band->dFreqWert, 'g', 15).replace(QChar(u'.'), QChar(u','));
}

double ToBaender::BandName2Freq(QStringView s) {
    const TQv5Band* band = bandVonSchreibweise(s);
    return band == nullptr ? 0 : band->dFreqWert;
}

QChar ToBaender::BandName2Code(QStringView s) {
    const TQv5Band* band = bandVonSchreibweise(s);
    return band == nullptr ? kKeinCode : QChar(band->cCode);
}

QString ToBaender::Index2Bandname(int i, enumBandname e) {
    if (i < MinIndex() || i > MaxIndex()) {
        return QString();
    }
    const TQv5Band& band = kBaender[static_cast<std::size_t>(i)];
    if (e == eBandnameADIF) {
        return festerText(band.sNameADIF);
    }
    if (e == eBandnameMin) {
        // The first blank and the first 'm' are removed. Example: "160 m" becomes "160".
        return ohneErstes(ohneErstes(band.sName.toString(), QChar(u' ')), QChar(u'm'));
    }
    return festerText(band.sName);
}

QChar ToBaender::Index2BandCode(int i) {
    if (i < MinIndex() || i > MaxIndex()) {
        return kKeinCode;
    }
    return QChar(kBaender[static_cast<std::size_t>(i)].cCode);
}

int ToBaender::BandC2Index(QChar c) {
    return indexVonCode(c);
}

int ToBaender::BandCode2Index(QChar c) {
    return indexVonCode(c);
}

QString ToBaender::BandCode2sFreqname(QChar c) {
    const TQv5Band* band = bandVonCode(c);
    return band == nullptr ? QString() : festerText(band->sFreqName);
}

// The order of the checks decides the result. Example: 10 with `zehn` gives 10.1, but without
// `zehn` it gives 28, through band value 10.
double ToBaender::FreqGrenzen(double f, bool zehn) {
    using radio::gleichAuf5Stellen;
    if (f == 0) {
        return 0;
    }
    if (zehn && gleichAuf5Stellen(f, 10)) {
        return 10.1;
    }
    // A band value becomes its typical frequency. Example: 20 gives 14.
    if (const double freq = Band2Freq(f); freq > 0) {
        return freq;
    }
    // These values are checked only after `Band2Freq` has found no band for them.
    if (gleichAuf5Stellen(f, 18)) {
        return 18.1;
    }
    if (gleichAuf5Stellen(f, 1.8)) {
        return 1.815;
    }
    if (gleichAuf5Stellen(f, 24.8) || gleichAuf5Stellen(f, 24)) {
        return 24.89;
    }
    // Reached only when no rule above applied. A value in one of the kHz ranges is divided by
    // 1000; any other value, for example 14.2, is returned unchanged.
    for (const KHzBereich& bereich : kKHzBereiche) {
        if (bereich.ueber < f && f <= bereich.bis) {
            return f / 1000;
        }
    }
    return f;
}

QString ToBaender::FreqGrenzenStr(const QString& fs, bool zehn) {
    double wert = 0;
    // A text that holds no positive number (vals reads "14,2 MHz" as 0) stays
    // as it was typed rather than turning into "0.00000".
    if (!ToStrings::vals(fs, wert) || !(wert > 0)) {
        return fs;
    }
    // The input goes through `FreqGrenzen` before formatting. Example: "7050" becomes 7.05 and is
    // then written with '.' as the decimal point and without padding blanks.
    return ToStrings::Str(FreqGrenzen(wert, zehn), 10, 5, QChar(u'.')).trimmed();
}

} // namespace corvina
