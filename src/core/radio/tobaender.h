// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace corvina {

// The forms in which a band name is written.
enum enumBandname : quint8 {
    eBandnameADIF,            // the ADIF name, "20m"
    eBandname5Zeichen,        // right-aligned in 5 characters, " 20 m"
    eBandName4Zeichen,        // without the blank, right-aligned in 4, " 20m"
    eBandnameOhneLZ,          // without any blank, "20m"
    eBandnameMitFrageZeichen, // the display name, "???" for no band
    eBandnameNormal,          // the display name, "20 m"
    eBandnameMin,             // the bare number, "20" (Index2Bandname)
};

// One amateur-radio band. Frequencies in MHz, band values in metres.
struct TQv5Band {
    char16_t cCode; // one letter per band
    QStringView sName;
    QStringView sNameADIF;
    double dWert;     // the band in metres
    double dWertAlt1; // further values that stand for the band, -1 when none
    double dWertAlt2;
    QStringView sFreqName;
    double dFreqWert;     // a typical frequency of the band
    double dFreqMin;      // lower limit, itself outside the band for Freq2Code
    double dFreqMax;      // upper limit, inside the band
    QStringView sNameCAB; // the band in contest logs, by name and by frequency
    QStringView sFreqCAB;
    std::array<QStringView, 20> sNameAlt; // further spellings in capitals; empty places at the end
};

inline constexpr int kAnzahlBaender = 23;
using TarrQv5Band = std::array<TQv5Band, kAnzahlBaender>;

// The band table: 23 bands from 0.6 cm to 2190 m with their one-letter codes,
// names and frequency limits. Searches run from index 0 upwards and take the
// first match.
//
// Only the frequency limits belong to an instance (SetBandgrenzenDL widens
// them); everything else is fixed, and the operations that read only fixed
// values are static. Codes are QChar; a blank stands for no band, and the code
// '0' means all bands where an operation says so.
class ToBaender {
public:
    ToBaender();

    static constexpr int MinIndex() { return 0; }
    static constexpr int MaxIndex() { return kAnzahlBaender - 1; }

    // The fixed table, with the standard limits.
    static const TarrQv5Band& Tabelle();
    // Band `i` (MinIndex..MaxIndex) with this instance's limits.
    const TQv5Band& Band(int i) const { return arrBaender.at(static_cast<std::size_t>(i)); }

    // --- operations that depend on the frequency limits ---------------------

    // The code of the first band with dFreqMin < r <= dFreqMax, else a blank.
    // Cheap: no allocation, 23 integer comparisons at most.
    QChar Freq2Code(double r) const;
    // Freq2Code of a decimal MHz text written with ',' or '.'.
    QChar FreqS2Code(QStringView s) const;
    // dWert of the first band with dFreqMin <= f <= dFreqMax; 0 for none.
    double Freq2Band(double f) const;
    // The band of the frequency (as Freq2Code) named in the form `Mode`.
    QString Freq2BandName(double d, enumBandname Mode) const;
    QString Freq2BandName(QStringView s, enumBandname Mode) const;
    // false widens the limits of 80 m, 40 m, 2 m and 70 cm to those outside
    // Germany; true restores the standard limits.
    void SetBandgrenzenDL(bool dl);

    // --- operations on the fixed values -------------------------------------

    // sNameADIF (adif) or sName of code `c`; "all" for '0'; "???" when unknown.
    static QString Code2BandName(QChar c, bool adif);
    // sFreqCAB (Freq) or sNameCAB of code `c`; "ALL" for '0'; "-" when unknown.
    static QString Code2CabName(QChar c, bool Freq);
    // dFreqWert of code `c` (0 when unknown), with a few mode-specific calling
    // frequencies: 80 m CW 3.52, 80 m SSB 3.61, 20 m SSB 14.126.
    static double Code2Freq(QChar c, QChar modecode);

    // Lookups by band value in metres (also dWertAlt1/2 for Band2Freq),
    // values compared to 5 decimals.
    static double Band2Freq(double B);
    static QChar Band2Code(double b);
    static QString Band2Name(double B, bool adif);

    // sNameADIF of the band whose sFreqName is exactly `s`; empty when none.
    static QString FreqName2BandName(QStringView s);
    // By a spelling of the band name (trimmed, any case; see sNameAlt): its
    // typical frequency as decimal text with ',' ("14", "5,352"), as a number
    // (0 when none) or its code (blank when none).
    static QString BandName2FreqName(QStringView s);
    static double BandName2Freq(QStringView s);
    static QChar BandName2Code(QStringView s);

    static QString Index2Bandname(int i, enumBandname e);
    static QChar Index2BandCode(int i);
    static int BandC2Index(QChar c); // -1 when none
    static int BandCode2Index(QChar c);
    static QString BandCode2sFreqname(QChar c);

    // Normalises a band value or a frequency in MHz or kHz to MHz (10 with
    // `zehn` is the 30 m band, without it the 10 m band).
    static double FreqGrenzen(double f, bool zehn);
    // The same on text; the result is written with 5 decimals and '.'.
    // Text that is no positive number is returned unchanged.
    static QString FreqGrenzenStr(const QString& fs, bool zehn);

private:
    void grenzenUebernehmen();

    TarrQv5Band arrBaender;
    // The limits of arrBaender in tenths of a hertz, for the per-line lookups.
    std::array<std::int64_t, kAnzahlBaender> minZehntelHertz_{};
    std::array<std::int64_t, kAnzahlBaender> maxZehntelHertz_{};
};

} // namespace corvina
