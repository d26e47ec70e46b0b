// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace corvina {

// What the entry screen checks before a QSO is saved, in the order checked.
enum class QsoPruefFehler {
    KeinRufzeichen,
    KeinMode,
    KeineFrequenz,
    FrequenzOhneTrennzeichen,
    KeinDatum,
    KeineUhrzeit,
    DatumVorZeitraum,
    DatumNachZeitraum,
};

// The entry fields the checks look at.
struct QsoPruefWerte {
    QString call;
    QString mode;
    QString freq;
    QString datum; // "dd.mm.yyyy"
    QString utc;
    // Frequency and mode are switched off: an empty mode or frequency passes
    // (the frequency still needs its decimal separator).
    bool freqModeDeaktiviert = false;
};

// Runs the checks in their order and gives the first that fails; nothing when
// the QSO may be saved. The date must lie in the Stay @ Home period
// (AwardRegeln), whichever award is chosen. Only these fields are checked: time, DXCC, report and
// the other fields may hold any text. A date that is no calendar date counts
// as lying before the period.
std::optional<QsoPruefFehler> PruefeQSOEingabe(const QsoPruefWerte& werte);

// What the user is told when a check fails, in the words of the entry screen.
QString QsoPruefText(QsoPruefFehler fehler);

} // namespace corvina
