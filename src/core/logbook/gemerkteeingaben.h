// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace corvina {

// The remembered inputs of the entry screen and the own station data. The
// entry screen keeps them while the user types; "slast.txt" carries the six
// QSO values across restarts, "eigdaten.txt" the operator call and the own
// locator. Both files lie in the data directory, one value per line.
struct GemerkteEingaben {
    QString slastFreq;
    QString slastMode;
    QString slastdxcc;
    QString slastRSTr;
    QString slastdatum;
    QString slastutc;
    QString slastMeinCall;
    QString slastMeinLoc;

    friend bool operator==(const GemerkteEingaben&, const GemerkteEingaben&) = default;
};

// Result of writing one of the two files.
struct GemerkteEingabenSchreiben {
    bool geschrieben = false;
    QString fehler; // the system's reason when not written

    explicit operator bool() const { return geschrieben; }
};

namespace GemerkteEingabenDateien {

inline constexpr QStringView kSlast = u"slast.txt";
inline constexpr QStringView kEigdaten = u"eigdaten.txt";

// Reads at start-up: "slast.txt" gives up to eight values (lines 1 to 8: freq,
// mode, DXCC, report, date, UTC, operator call, own locator), then
// "eigdaten.txt" gives operator call and own locator (lines 1 and 2), so the
// own data file wins. Each value only when its file has that line; missing
// values stay empty. A file that exists but cannot be read is skipped like a
// missing one, its reason added to `fehler` when given.
GemerkteEingaben lese(const QString& datenverzeichnis, QStringList* fehler = nullptr);

// Writes "slast.txt" anew with the six lines freq, mode, DXCC, report, date,
// UTC (the operator call and locator are not written there). Windows-1252
// without a mark, CR LF after every line; a value that code page cannot hold
// makes the file UTF-8 with a mark. Atomic: a failed write leaves the old file.
GemerkteEingabenSchreiben schreibeSlast(const QString& datenverzeichnis, const GemerkteEingaben& werte);

// Writes "eigdaten.txt" anew with the two lines operator call and own locator,
// by the same rules.
GemerkteEingabenSchreiben schreibeEigdaten(const QString& datenverzeichnis, const GemerkteEingaben& werte);

} // namespace GemerkteEingabenDateien
} // namespace corvina
