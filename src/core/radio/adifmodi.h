// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace corvina {

// How a mode name of the logbook is written in ADIF: the MODE and SUBMODE of
// the ADIF enumerations, and the name itself where those two do not give it
// back (J3E, A1A, 2xSSB, a name in small letters, ...). Other logging programs
// and the confirmation services accept only the enumerated values, so the
// program's own names must never stand in MODE.
struct AdifModus {
    QString mode;    // empty when no ADIF mode comes near the name (SAT, sonstige)
    QString submode; // empty when the mode has none for this name
    // The logbook's name where AusAdifModus(mode, submode) would not restore
    // it; written as the user-defined field APP_CORVINA_MODE.
    QString eigenerName;

    friend bool operator==(const AdifModus&, const AdifModus&) = default;
};

// The ADIF form of the logbook mode `name` (trimmed; a leading "2x" as in
// GetModeCode). The name is looked up without regard to letter case among the
// ADIF modes, the ADIF submodes and the further names the program knows.
AdifModus ZuAdifModus(QStringView name);

// The logbook mode of an ADIF record: the submode where it is what the export
// writes for one of the program's names (MODE MFSK with SUBMODE FT4 gives FT4,
// SSB with USB gives USB), else the mode as it stands. A record that carries
// the program's own name (APP_CORVINA_MODE) has that name.
QString AusAdifModus(QStringView mode, QStringView submode, QStringView eigenerName = {});

// Whether `mode` is a mode of the ADIF enumeration (any letter case).
bool IstAdifMode(QStringView mode);

} // namespace corvina
