// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifmodi.h"

#include "radiowerte.h"

#include <array>

namespace corvina {
namespace {

using radio::ohneRandzeichen;

struct AdifModeEintrag {
    QStringView mode;
    QStringView submodes; // separated by blanks
};

// The modes of ADIF 3.1.4 with their submodes. Olivia's submodes hold a
// blank themselves ("OLIVIA 4/125") and are listed with "_" in its place.
// clang-format off
constexpr std::array kAdifModi = std::to_array<AdifModeEintrag>({
    {u"AM", u""},
    {u"ARDOP", u""},
    {u"ATV", u""},
    {u"CHIP", u"CHIP64 CHIP128"},
    {u"CLO", u""},
    {u"CONTESTI", u""},
    {u"CW", u"PCW"},
    {u"DIGITALVOICE", u"C4FM DMR DSTAR FREEDV M17"},
    {u"DOMINO", u"DOM-M DOM4 DOM5 DOM8 DOM11 DOM16 DOM22 DOM44 DOM88 DOMINOEX DOMINOF"},
    {u"DYNAMIC", u"VARA_HF VARA_SATELLITE VARA_FM_1200 VARA_FM_9600"},
    {u"FAX", u""},
    {u"FM", u""},
    {u"FSK441", u""},
    {u"FT8", u""},
    {u"HELL", u"FMHELL FSKHELL HELL80 HELLX5 HELLX9 HFSK PSKHELL SLOWHELL"},
    {u"ISCAT", u"ISCAT-A ISCAT-B"},
    {u"JT4", u"JT4A JT4B JT4C JT4D JT4E JT4F JT4G"},
    {u"JT6M", u""},
    {u"JT9", u"JT9-1 JT9-2 JT9-5 JT9-10 JT9-30 JT9A JT9B JT9C JT9D JT9E JT9E_FAST JT9F JT9F_FAST JT9G "
             u"JT9G_FAST JT9H JT9H_FAST"},
    {u"JT44", u""},
    {u"JT65", u"JT65A JT65B JT65B2 JT65C JT65C2"},
    {u"MFSK", u"FSQCALL FST4 FST4W FT4 JS8 JTMS MFSK4 MFSK8 MFSK11 MFSK16 MFSK22 MFSK31 MFSK32 MFSK64 "
              u"MFSK64L MFSK128 MFSK128L Q65"},
    {u"MSK144", u""},
    {u"MT63", u""},
    {u"OLIVIA", u"OLIVIA_4/125 OLIVIA_4/250 OLIVIA_8/250 OLIVIA_8/500 OLIVIA_16/500 OLIVIA_16/1000 "
                u"OLIVIA_32/1000"},
    {u"OPERA", u"OPERA-BEACON OPERA-QSO"},
    {u"PAC", u"PAC2 PAC3 PAC4"},
    {u"PAX", u"PAX2"},
    {u"PKT", u""},
    {u"PSK", u"8PSK125 8PSK125F 8PSK125FL 8PSK250 8PSK250F 8PSK250FL 8PSK500 8PSK500F 8PSK1000 8PSK1000F "
             u"8PSK1200F FSK31 PSK10 PSK31 PSK63 PSK63F PSK63RC10 PSK63RC20 PSK63RC32 PSK63RC4 PSK63RC5 "
             u"PSK125 PSK125C12 PSK125R PSK125RC10 PSK125RC12 PSK125RC16 PSK125RC4 PSK125RC5 PSK250 "
             u"PSK250C6 PSK250R PSK250RC2 PSK250RC3 PSK250RC5 PSK250RC6 PSK250RC7 PSK500 PSK500C2 PSK500C4 "
             u"PSK500R PSK500RC2 PSK500RC3 PSK500RC4 PSK800C2 PSK800RC2 PSK1000 PSK1000C2 PSK1000R "
             u"PSK1000RC2 PSKAM10 PSKAM31 PSKAM50 PSKFEC31 QPSK31 QPSK63 QPSK125 QPSK250 QPSK500 SIM31"},
    {u"PSK2K", u""},
    {u"Q15", u""},
    {u"QRA64", u"QRA64A QRA64B QRA64C QRA64D QRA64E"},
    {u"ROS", u"ROS-EME ROS-HF ROS-MF"},
    {u"RTTY", u"ASCI"},
    {u"RTTYM", u""},
    {u"SSB", u"LSB USB"},
    {u"SSTV", u""},
    {u"T10", u""},
    {u"THOR", u"THOR-M THOR4 THOR5 THOR8 THOR11 THOR16 THOR22 THOR25X4 THOR50X1 THOR50X2 THOR100"},
    {u"THRB", u"THRBX THRBX1 THRBX2 THRBX4 THROB1 THROB2 THROB4"},
    {u"TOR", u"AMTORFEC GTOR NAVTEX SITORB"},
    {u"V4", u""},
    {u"VOI", u""},
    {u"WINMOR", u""},
    {u"WSPR", u""},
});
// clang-format on

struct Naeherung {
    QStringView name;
    QStringView mode;
    QStringView submode;
};

// The program's own names and the older names of logs that are no ADIF mode
// or submode, with the ADIF mode that comes nearest (the same modulation, or
// the family of the mode code they share in the mode table).
// clang-format off
constexpr std::array kNaeherungen = std::to_array<Naeherung>({
    {u"A1A", u"CW", u""}, {u"A1", u"CW", u""},
    {u"J3E", u"SSB", u""},
    {u"A3E", u"AM", u""}, {u"A3", u"AM", u""},
    {u"F3E", u"FM", u""}, {u"F3", u"FM", u""},
    {u"RY", u"RTTY", u""}, {u"RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY", u"RTTY", u""},
    {u"FSK", u"RTTY", u""}, {u"WSJT", u"MFSK", u""},
    {u"CLOVER", u"CLO", u""}, {u"G-TOR", u"TOR", u"GTOR"}, {u"AMTOR", u"TOR", u""},
    {u"PACTOR", u"PAC", u""},
    {u"PSK-31", u"PSK", u"PSK31"}, {u"BPSK31", u"PSK", u"PSK31"}, {u"BPSK63", u"PSK", u"PSK63"},
    {u"BPSK125", u"PSK", u"PSK125"}, {u"QPSK", u"PSK", u""}, {u"AGSM", u"PSK", u""},
    {u"APCO25", u"DIGITALVOICE", u""}, {u"D4C", u"DIGITALVOICE", u""},
    {u"MSK", u"MSK144", u""}, {u"THROB", u"THRB", u""}, {u"OLIVIA", u"OLIVIA", u""},
    {u"PACKET", u"PKT", u""}, {u"PR", u"PKT", u""},
});
// clang-format on

// Submodes that the logbook keeps as the QSO's mode: FT4 counts for Stay @
// Safe only under its own name, and the others are names of the mode table.
constexpr std::array kSubmodeAlsName =
    std::to_array<QStringView>({u"FT4", u"USB", u"LSB", u"PSK31", u"PSK63", u"PSK125", u"FSK31"});

bool gleich(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A submode of the table matches `name` with "_" standing for a blank.
bool submodeGleich(QStringView eintrag, QStringView name) {
    if (eintrag.size() != name.size()) {
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar e = eintrag[i] == u'_' ? QChar(u' ') : eintrag[i];
        if (e.toUpper() != name[i].toUpper()) {
            return false;
        }
    }
    return true;
}

QString mitBlank(QStringView submode) {
    QString text = submode.toString();
    text.replace(u'_', u' ');
    return text;
}

// The ADIF mode and submode named by `name` itself, if any.
bool findeInEnumeration(QStringView name, QString& mode, QString& submode) {
    for (const AdifModeEintrag& eintrag : kAdifModi) {
        if (gleich(eintrag.mode, name)) {
            mode = eintrag.mode.toString();
            return true;
        }
    }
    for (const AdifModeEintrag& eintrag : kAdifModi) {
        for (QStringView sub : eintrag.submodes.tokenize(u' ', Qt::SkipEmptyParts)) {
            if (submodeGleich(sub, name)) {
                mode = eintrag.mode.toString();
                submode = mitBlank(sub);
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool IstAdifMode(QStringView mode) {
    const QStringView name = ohneRandzeichen(mode);
    for (const AdifModeEintrag& eintrag : kAdifModi) {
        if (gleich(eintrag.mode, name)) {
            return true;
        }
    }
    return false;
}

AdifModus ZuAdifModus(QStringView name) {
    const QStringView ganz = ohneRandzeichen(name);
    QStringView kern = ganz;
    if (kern.startsWith(u"2x", Qt::CaseInsensitive)) {
        kern = ohneRandzeichen(kern.sliced(2));
    }
    AdifModus modus;
    if (!findeInEnumeration(kern, modus.mode, modus.submode)) {
        for (const Naeherung& n : kNaeherungen) {
            if (gleich(n.name, kern)) {
                modus.mode = n.mode.toString();
                modus.submode = n.submode.toString();
                break;
            }
        }
    }
    if (AusAdifModus(modus.mode, modus.submode) != ganz) {
        modus.eigenerName = ganz.toString();
    }
    return modus;
}

QString AusAdifModus(QStringView mode, QStringView submode, QStringView eigenerName) {
    if (!eigenerName.isEmpty()) {
        return eigenerName.toString();
    }
    if (submode.isEmpty()) {
        // Most QSOs: the mode alone.
        return mode.toString();
    }
    // Only the submodes that the mode table knows by name stand for the QSO's
    // mode; others (RTTY's ASCI, CW's PCW) would hide the mode the awards count.
    for (QStringView bekannt : kSubmodeAlsName) {
        QString m;
        QString s;
        if (gleich(bekannt, submode) && findeInEnumeration(bekannt, m, s) && gleich(m, mode)) {
            return s;
        }
    }
    return mode.toString();
}

} // namespace corvina
