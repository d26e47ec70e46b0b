// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace corvina {

class ToBaender;
class ToModi;

// Two rules of QSO entry: the default signal report for a mode, and a guess of
// the mode from the frequency. Holds no state.
class TLogeingamFkt {
public:
    // Adapts a default report to the mode (exact, case-sensitive names):
    // phone modes are reported "59", the weak-signal modes FT8, FT4 and JT65
    // "-01", all others "599". Only the default reports "599", "59", "-01" and
    // "-1" are changed; anything the user typed himself stays.
    // With `contest`, a default report followed by a serial number ("599001",
    // "59 001") is adapted too and the serial number kept.
    static void Mode59(QString& ersttext, QStringView mode, bool contest);

    // The mode that the band plan suggests for a frequency text in MHz: "CW",
    // "SSB" or the RTTY name (see ToModi::GetModeCode2string); empty for a band
    // without segments here. Segment limits: lower outside, upper inside.
    static QString ModeAusFreq(QStringView Freq, const ToBaender& baender, const ToModi& modi);
};

} // namespace corvina
