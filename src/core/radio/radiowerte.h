// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small value helpers shared by the band, mode and report tables. Everything
// here works without allocating, because the lookups run once per logbook line.

#include <QChar>
#include <QString>
#include <QStringView>

#include <cmath>
#include <cstdint>

namespace corvina::radio {

// The code that stands for "no band" or "no mode".
inline constexpr QChar kKeinCode = QChar(u' ');

// A text of the static tables as QString, without copying: the tables live for
// the whole run, so the string may point straight at them.
inline QString festerText(QStringView text) {
    return text.isEmpty() ? QString() : QString::fromRawData(text.data(), text.size());
}

// Characters of code 32 or below count as blanks at both ends of a name.
inline QStringView ohneRandzeichen(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32) {
        ++begin;
    }
    while (end > begin && text.at(end - 1).unicode() <= 32) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

// Frequencies are compared in whole tenths of a hertz. Band and segment limits
// are decimal numbers, and a frequency read from text may differ from the same
// decimal in its last binary digit; counting tenths of a hertz makes "14.35"
// meet the limit 14.35 exactly, whatever way the text was read.
inline constexpr std::int64_t kKeineFrequenz = -1;
inline constexpr double kZehntelHertzJeMHz = 1e7;
inline constexpr double kHoechsteFrequenzMHz = 1e6; // far above every band

inline std::int64_t zehntelHertz(double mhz) {
    if (!(mhz > 0.0) || !(mhz < kHoechsteFrequenzMHz)) { // also catches NaN
        return kKeineFrequenz;
    }
    return std::llround(mhz * kZehntelHertzJeMHz);
}

// Whether lower < f <= upper (the lower limit outside, the upper one inside).
inline bool imFenster(std::int64_t f, std::int64_t lower, std::int64_t upper) {
    return f != kKeineFrequenz && lower < f && f <= upper;
}

// Two band or frequency values are the same when they agree to 5 decimals.
// Values of 100000 and more are no band value at all and match nothing.
inline bool gleichAuf5Stellen(double a, double b) {
    constexpr double kGrenze = 1e5;
    if (!(std::fabs(a) < kGrenze) || !(std::fabs(b) < kGrenze)) {
        return false;
    }
    return std::llround(a * 1e5) == std::llround(b * 1e5);
}

} // namespace corvina::radio
