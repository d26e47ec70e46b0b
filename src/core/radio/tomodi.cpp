// SPDX-License-Identifier: GPL-3.0-or-later
#include "tomodi.h"

#include "radiowerte.h"
#include "tostrings.h"

#include <algorithm>

namespace corvina {

using radio::festerText;
using radio::kKeinCode;
using radio::ohneRandzeichen;

namespace {

// clang-format off
constexpr TarrQV3Mode kModi = {{
//   code  Name          Gruppe             CabName  wNamen                                                     Gruppe_
    {u'a', u"CW",       eModeGruppeCW,     u"CW",  {u"A1A", u"A1"},                                              1},
    {u'b', u"SSB",      eModeGruppePhone,  u"PH",  {u"USB", u"J3E", u"LSB"},                                     2},
    {u'c', u"AM",       eModeGruppePhone,  u"PH",  {u"A3E", u"A3"},                                              2},
    {u'd', u"FM",       eModeGruppeFM,     u"FM",  {u"F3E", u"F3"},                                              3},
    {u'e', u"RTTY",     eModeGruppeDigi,   u"RY",  {u"MFSK", u"FSK", u"WSJT", u"FSK441", u"MT63", u"RY", u"OLIVIA",
                                                     u"JT65"},                                                    4},
    {u'f', u"AMTOR",    eModeGruppeDigi,   u"",    {},                                                           4},
    {u'g', u"PACTOR",   eModeGruppeDigi,   u"",    {u"TOR"},                                                     0},
    {u'h', u"FAX",      eModeGruppeDigi,   u"",    {u"HELL"},                                                    0},
    {u'i', u"ATV",      eModeGruppeDigi,   u"",    {},                                                           0},
    {u'j', u"SSTV",     eModeGruppePhone,  u"",    {},                                                           0},
    {u'k', u"sonstige", eModeGruppeSonst,  u"",    {},                                                           5},
    {u'l', u"PSK",      eModeGruppeDigi,   u"RY",  {u"PSK31", u"PSK-31"},                                        0},
    {u'm', u"PKT",      eModeGruppeDigi,   u"RY",  {u"PACKET", u"PR"},                                           0},
}};
// clang-format on

struct NameCode {
    // Spelling compared exactly and case-sensitively with the text after ohneRandzeichen, so "cw"
    // finds no entry.
    QStringView name;
    // One of the codes in kModi's first column.
    char16_t code;
};

// The mode names of logbooks and ADIF files that GetModeCode knows, matched
// exactly; the first match counts. The table's wNamen are not part of it.
// clang-format off
constexpr std::array kModeNamen = std::to_array<NameCode>({
    {u"CW", u'a'}, {u"A1A", u'a'}, {u"A1", u'a'},
    {u"SSB", u'b'}, {u"USB", u'b'}, {u"J3E", u'b'}, {u"LSB", u'b'},
    {u"AM", u'c'}, {u"A3E", u'c'}, {u"A3", u'c'},
    {u"FM", u'd'}, {u"F3E", u'd'}, {u"F3", u'd'},
    {u"RTTY", u'e'}, {ToModi::kStandardRTTY, u'e'}, {u"RY", u'e'}, {u"CLOVER", u'e'}, {u"G-TOR", u'e'},
    {u"WINMOR", u'e'}, {u"ROS", u'e'}, {u"WSPR", u'e'},
    {u"TOR", u'g'},
    {u"SAT", u'k'},
    {u"PSK", u'l'}, {u"PSK31", u'l'}, {u"PSK-31", u'l'}, {u"PSK63", u'l'}, {u"PSK125", u'l'},
    {u"BPSK31", u'l'}, {u"BPSK63", u'l'}, {u"BPSK125", u'l'}, {u"DSTAR", u'l'}, {u"DMR", u'l'},
    {u"JT6M", u'l'}, {u"QPSK", u'l'}, {u"AGSM", u'l'}, {u"AMTOR", u'l'}, {u"APCO25", u'l'},
    {u"C4FM", u'l'}, {u"D4C", u'l'}, {u"FSK31", u'l'}, {u"JT4", u'l'}, {u"JT65", u'l'}, {u"JT9", u'l'},
    {u"MSK", u'l'}, {u"THROB", u'l'},
    {u"PACKET", u'm'}, {u"PKT", u'm'}, {u"PR", u'm'},
});

// The older, shorter list of GetModeCodeA98.
constexpr std::array kModeNamenA98 = std::to_array<NameCode>({
    {u"CW", u'a'}, {u"A1A", u'a'}, {u"A1", u'a'},
    {u"SSB", u'b'}, {u"USB", u'b'}, {u"J3E", u'b'}, {u"LSB", u'b'},
    {u"AM", u'c'}, {u"A3E", u'c'}, {u"A3", u'c'},
    {u"FM", u'd'}, {u"F3E", u'd'}, {u"F3", u'd'},
    {u"RTTY", u'e'}, {u"AMTOR", u'f'}, {u"PACTOR", u'g'}, {u"FAX", u'h'}, {u"ATV", u'i'}, {u"SSTV", u'j'},
    {u"SAT", u'k'},
});
// clang-format on

// Names that DX awards of the DLD kind count as digital, exactly and as beginnings.
constexpr std::array kDigitalNamenDLD =
    std::to_array<QStringView>({u"HELL", u"MFSK", u"FSK", u"WSJT", u"FSK441", u"MT63", u"THROB", u"RTTYM",
                                u"OLIVIA", u"CONTESTIA", u"ISCAT"});
// Prefixes: "PSK63", "JT9" or "FT8CALL" count as digital because they start with one of these.
constexpr std::array kDigitalAnfaengeDLD =
    std::to_array<QStringView>({u"FT4", u"FT8", u"PSK", u"BPSK", u"QPSK", u"FSK", u"MFSK", u"JT"});

// The classic names of CW, SSB, AM and FM: the places 0 to 3 of the further names.
constexpr std::array<std::array<QStringView, 4>, 4> kKlassischeNamen = {{
    {u"CW", u"A1A", u"A1"},
    {u"SSB", u"USB", u"LSB", u"J3E"},
    {u"AM", u"A3E", u"A3"},
    {u"FM", u"F3E", u"F3"},
}};

// FT4 and FT8 frequencies in MHz.
constexpr std::array kFT4 =
    std::to_array<double>({3.575, 7.047, 10.14, 14.08, 18.104, 21.14, 24.919, 28.18, 50.318, 144.17});
// Compared exactly after both sides pass through radio::zehntelHertz, never as a range around the
// frequency.
constexpr std::array kFT8 =
    std::to_array<double>({1.84, 3.573, 5.357, 7.074, 10.136, 14.074, 18.1, 21.074, 21.076, 24.915, 28.074,
                           50.313, 50.323, 70.154, 144.174, 432.174});

// Linear search whose first equal entry wins, so a later duplicate spelling is never reached;
// nothing equal gives kKeinCode.
template <std::size_t N> QChar codeAusListe(const std::array<NameCode, N>& liste, QStringView name) {
    for (const NameCode& eintrag : liste) {
        if (eintrag.name == name) {
            return QChar(eintrag.code);
        }
    }
    return kKeinCode;
}

// Returns the row 0 to 3 of kKlassischeNamen that holds `name`, else -1. The empty places that pad
// the shorter rows are skipped; otherwise an empty name would fall into the CW row.
int klassischeGruppe(QStringView name) {
    for (std::size_t i = 0; i < kKlassischeNamen.size(); ++i) {
        for (QStringView n : kKlassischeNamen[i]) {
            if (!n.isEmpty() && n == name) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// Whether a comma-separated list holds `name` as one of its items (ignoring
// case and blanks around the items).
bool listeEnthaelt(QStringView liste, QStringView name) {
    // Each item is trimmed and compared without case, so for the list "PSK, bpsk" the name "BPSK"
    // is found.
    for (QStringView eintrag : liste.tokenize(u',')) {
        if (eintrag.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// arrModi starts as a copy of kModi so that SetModeGruppe can regroup modes per instance while
// Tabelle() keeps the fixed groups. The configured names start at the standard spellings.
ToModi::ToModi()
    : sModeRTTY(kStandardRTTY.toString()), sModeAMTOR(QStringLiteral("AMTOR")),
      sModePactor(QStringLiteral("PACTOR")), sModeSSTV(QStringLiteral("SSTV")),
      sModeATV(QStringLiteral("ATV")), sModeFAX(QStringLiteral("FAX")), arrModi(kModi) {}

const TarrQV3Mode& ToModi::Tabelle() {
    return kModi;
}

// Tries the fixed name list first, then lets the configured names override it. With the default
// names, "AMTOR" is 'l' in kModeNamen but becomes 'f' through sModeAMTOR. "PACTOR", "FAX" and
// "ATV" are not in the list, so they are found only through their configured names.
QChar ToModi::GetModeCode(QStringView Mode) const {
    // A "2x" prefix is ignored in any case: "2xCW" is looked up as "CW" and gives 'a'.
    if (Mode.startsWith(u"2x", Qt::CaseInsensitive)) {
        Mode = Mode.sliced(2);
    }
    const QStringView name = ohneRandzeichen(Mode);
    QChar code = codeAusListe(kModeNamen, name);
    // The names configured for the user's logs win, the later over the
    // earlier. An unset (empty) name stands for no mode and matches nothing.
    const std::array<std::pair<const QString*, char16_t>, 5> konfiguriert = {{
        {&sModeAMTOR, u'f'},
        {&sModePactor, u'g'},
        {&sModeFAX, u'h'},
        {&sModeATV, u'i'},
        {&sModeSSTV, u'j'},
    }};
    for (const auto& [konfName, konfCode] : konfiguriert) {
        // Exact, case-sensitive comparison. No break: a name configured for two modes ends with
        // the code of the later one.
        if (!konfName->isEmpty() && name == *konfName) {
            code = QChar(konfCode);
        }
    }
    return code;
}

// Reads this instance's groups, which SetModeGruppe may have changed; an unknown code gives
// eModeGruppeNotDef.
enumModeGruppe ToModi::GetModeGruppe(QChar c) const {
    for (const QV3Mode& mode : arrModi) {
        if (mode.code == c.unicode()) {
            return mode.Gruppe;
        }
    }
    return eModeGruppeNotDef;
}

// Changes only this instance's copy; an unknown code changes nothing.
void ToModi::SetModeGruppe(QChar c, enumModeGruppe e) {
    for (QV3Mode& mode : arrModi) {
        if (mode.code == c.unicode()) {
            mode.Gruppe = e;
            return;
        }
    }
}

// Codes e to j take the configured names; the others take the fixed table name, and an unknown
// code gives an empty string.
QString ToModi::GetModeCode2string(QChar mode, QStringView /*sfreq*/) const {
    switch (mode.unicode()) {
    case u'e':
        // A configured RTTY name that holds a comma is a list rather than one name, so the plain
        // "RTTY" is returned in its place.
        return sModeRTTY.contains(QChar(u',')) ? QStringLiteral("RTTY") : sModeRTTY;
    case u'f':
        return sModeAMTOR;
    case u'g':
        return sModePactor;
    case u'h':
        return sModeFAX;
    case u'i':
        return sModeATV;
    case u'j':
        return sModeSSTV;
    default:
        break;
    }
    const int i = ModeCode2Index(mode);
    // ModeCode2Index counts from 1, hence i - 1; 0 means the code is unknown.
    return i == 0 ? QString() : festerText(kModi[static_cast<std::size_t>(i - 1)].Name);
}

// With DXCC_DLD, the two DLD lists are checked first; otherwise the mode is judged only by its
// group. FM counts as phone only for DLD and as another mode otherwise. For example, "FT8" is
// digital under DLD. Without DLD, "FT8" is not in kModeNamen, so no group is found and it falls to
// eDXAWModeAndere.
enumDXAwMode ToModi::GetModeCodeAward(QStringView mode, bool DXCC_DLD) const {
    if (DXCC_DLD) {
        const QStringView name = ohneRandzeichen(mode);
        const auto gleich = [name](QStringView n) { return name == n; };
        const auto beginnt = [name](QStringView n) { return name.startsWith(n); };
        if (std::any_of(kDigitalNamenDLD.begin(), kDigitalNamenDLD.end(), gleich) ||
            std::any_of(kDigitalAnfaengeDLD.begin(), kDigitalAnfaengeDLD.end(), beginnt)) {
            return eDXawModeDigital;
        }
    }
    switch (GetModeGruppe(GetModeCode(mode))) {
    case eModeGruppeCW:
        return eDXAWModeCW;
    case eModeGruppeFM:
        return DXCC_DLD ? eDXAWModePhone : eDXAWModeAndere;
    case eModeGruppePhone:
        return eDXAWModePhone;
    case eModeGruppeDigi:
        return eDXawModeDigital;
    default:
        return eDXAWModeAndere;
    }
}

// m1 is the mode asked for and m2 the logged one; both are upper-cased, and anything after a '/'
// in m1 is dropped ("SSB/USB" is tested as "SSB"). An empty m2 matches any mode.
bool ToModi::InMode(QStringView m1, QStringView m2) const {
    QString mode = ToStrings::AnsiUpperCase(ohneRandzeichen(m1));
    if (const qsizetype schraeg = mode.indexOf(QChar(u'/')); schraeg >= 0) {
        mode = ohneRandzeichen(QStringView(mode).first(schraeg)).toString();
    }
    const QString geloggt = ToStrings::AnsiUpperCase(ohneRandzeichen(m2));
    if (geloggt.isEmpty() || geloggt == mode) {
        return true;
    }
    const int gruppe = klassischeGruppe(mode);
    if (gruppe < 0) {
        return false;
    }
    // Names of the same classic row match both ways: "A1A" asked for, "CW" logged is true.
    if (klassischeGruppe(geloggt) == gruppe) {
        return true;
    }
    // Only the first name of each classic group stands for the mode itself.
    return mode == kKlassischeNamen[static_cast<std::size_t>(gruppe)][0] &&
           listeEnthaelt(arrModiZus[static_cast<std::size_t>(gruppe)], geloggt);
}

// Maps the group name to a place in arrModiZus. Places 0 to 3 are the rows of kKlassischeNamen
// that InMode uses; the others are found only through the configured names. A group that maps to
// no place is ignored.
void ToModi::ModeHinzufuegen(const QString& NeuerMode, QStringView Gruppe) {
    const QStringView gruppe = ohneRandzeichen(Gruppe);
    int platz = -1;
    if (gruppe.isEmpty()) { // an unset configured name must not take it
        return;
    }
    if (gruppe == u"CW") {
        platz = 0;
    } else if (gruppe == u"SSB") {
        platz = 1;
    } else if (gruppe == u"AM") {
        platz = 2;
    } else if (gruppe == u"FM") {
        platz = 3;
    } else if (gruppe == u"RTTY" || gruppe == sModeRTTY) {
        platz = 4;
    } else if (gruppe == sModeAMTOR) {
        platz = 5;
    } else if (gruppe == sModePactor) {
        platz = 6;
    } else if (gruppe == sModeFAX) {
        platz = 7;
    } else if (gruppe == sModeATV) {
        platz = 8;
    } else if (gruppe == sModeSSTV) {
        platz = 9;
    }
    if (platz < 0) {
        return;
    }
    // `NeuerMode` may itself be a comma-separated list; each name is added once.
    QString& liste = arrModiZus[static_cast<std::size_t>(platz)];
    // Example: with the list "PSK", NeuerMode "psk, BPSK" skips "psk" because listeEnthaelt
    // ignores case, giving "PSK,BPSK".
    for (QStringView neu : QStringView(NeuerMode).tokenize(u',')) {
        neu = ohneRandzeichen(neu);
        if (neu.isEmpty() || listeEnthaelt(liste, neu)) {
            continue;
        }
        if (!liste.isEmpty()) {
            liste += QChar(u',');
        }
        liste += neu;
    }
}

// The contest-log name from the fixed table; modes with no contest name give an empty string, as
// do unknown codes.
QString ToModi::GetModeCode2Cab(QChar c) {
    const int i = ModeCode2Index(c);
    return i == 0 ? QString() : festerText(kModi[static_cast<std::size_t>(i - 1)].CabName);
}

// The code of the last table row, 'm'.
QChar ToModi::GetMaxModeCode() {
    return QChar(kModi.back().code);
}

// Counts from 1 so that 0 can mean unknown: 'a' gives 1, 'm' gives 13.
int ToModi::ModeCode2Index(QChar mc) {
    for (std::size_t i = 0; i < kModi.size(); ++i) {
        if (kModi[i].code == mc.unicode()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Inverse of ModeCode2Index; an index outside 1 to kAnzahlModi gives kKeinCode.
QChar ToModi::Index2ModeCode(int i) {
    if (i < 1 || i > kAnzahlModi) {
        return kKeinCode;
    }
    return QChar(kModi[static_cast<std::size_t>(i - 1)].code);
}

// Uses only the older list and no configured names, so here "AMTOR" gives 'f' and "PSK" gives
// kKeinCode.
QChar ToModi::GetModeCodeA98(QStringView mode) {
    return codeAusListe(kModeNamenA98, ohneRandzeichen(mode));
}

// Inverse of Char2DXAwMode, except that other modes are always written as '9'; eDXAwModeKeiner
// gives '0'.
QChar ToModi::DXAwMode2Char(enumDXAwMode e) {
    switch (e) {
    case eDXAWModeCW:
        return QChar(u'2');
    case eDXAWModePhone:
        return QChar(u'1');
    case eDXAWModeMixed:
        return QChar(u'5');
    case eDXAWModeAndere:
        return QChar(u'9');
    case eDXawModeDigital:
        return QChar(u'3');
    case eDXAwModeKeiner:
        break;
    }
    return QChar(u'0');
}

// '4' and '9' both read as other modes, so a stored '4' is written back as '9'. Any unlisted
// character gives eDXAwModeKeiner.
enumDXAwMode ToModi::Char2DXAwMode(QChar c) {
    switch (c.unicode()) {
    case u'1':
        return eDXAWModePhone;
    case u'2':
        return eDXAWModeCW;
    case u'3':
        return eDXawModeDigital;
    case u'4': // older files wrote the other modes as 4
    case u'9':
        return eDXAWModeAndere;
    case u'5':
        return eDXAWModeMixed;
    default:
        return eDXAwModeKeiner;
    }
}

// The text is divided by 1000 and compared as MHz, so "14074" matches the FT8 entry 14.074. Text
// that gives kKeineFrequenz, or a frequency in neither list, returns an empty string.
QString ToModi::SpecialFreq2Modestring(QStringView sfreq) {
    const std::int64_t frequenz = radio::zehntelHertz(ToStrings::Str2Double(sfreq) / 1000);
    if (frequenz == radio::kKeineFrequenz) {
        return QString();
    }
    const auto trifft = [frequenz](double mhz) { return radio::zehntelHertz(mhz) == frequenz; };
    if (std::any_of(kFT4.begin(), kFT4.end(), trifft)) {
        return QStringLiteral("FT4");
    }
    if (std::any_of(kFT8.begin(), kFT8.end(), trifft)) {
        return QStringLiteral("FT8");
    }
    return QString();
}

// An index out of range gives an empty string.
QString ToModi::GetEinzelModi(int i) const {
    return (i < 0 || i >= tsEinzelModi.size()) ? QString() : tsEinzelModi.at(i);
}

// The list grows without duplicates; a name already present is not added a second time.
void ToModi::AddEinzelModi(const QString& s) {
    if (!tsEinzelModi.contains(s)) {
        tsEinzelModi.append(s);
    }
}

QString ToModi::GetModiZusTab(int i) const {
    return (i < 0 || i >= kAnzModiZusTab) ? QString() : arrModiZusTab[static_cast<std::size_t>(i)];
}

void ToModi::ClearModiZusTab() {
    arrModiZusTab.fill(QString());
}

// An empty place marks a free slot, which is why empty text is refused. The result is false as
// well for a duplicate or a full table, and true only when `s` was stored in the first free place.
bool ToModi::AddModiZusTab(const QString& s) {
    if (s.isEmpty() || std::find(arrModiZusTab.begin(), arrModiZusTab.end(), s) != arrModiZusTab.end()) {
        return false;
    }
    const auto frei = std::find_if(arrModiZusTab.begin(), arrModiZusTab.end(),
                                   [](const QString& platz) { return platz.isEmpty(); });
    if (frei == arrModiZusTab.end()) {
        return false;
    }
    *frei = s;
    return true;
}

QString ToModi::GetModiZus(int i) const {
    return (i < 0 || i >= kAnzahlModi) ? QString() : arrModiZus[static_cast<std::size_t>(i)];
}

void ToModi::ClearModiZus() {
    arrModiZus.fill(QString());
}

// Replaces the whole list at place i, whereas ModeHinzufuegen appends to it; an index outside 0 to
// kAnzahlModi - 1 is ignored.
void ToModi::AddModiZus(const QString& s, int i) {
    if (i >= 0 && i < kAnzahlModi) {
        arrModiZus[static_cast<std::size_t>(i)] = s;
    }
}

} // namespace corvina
