// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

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
    DatumUngueltig,
    UhrzeitUngueltig,
    DatumVorZeitraum,
    DatumNachZeitraum,
    LocatorUngueltig,
};

// The entry fields the checks look at.
struct QsoPruefWerte {
    QString call;
    QString mode;
    QString freq;
    QString datum; // "dd.mm.yyyy"
    QString utc;   // "hh:mm"
    // Frequency and mode are switched off: the user cannot edit them, so
    // neither is checked and the QSO keeps what the two fields hold.
    bool freqModeDeaktiviert = false;
    QString loc; // may stay empty
    // The days a new QSO may carry, those of the chosen award (day numbers,
    // both included); both 0 for the Stay @ Home period.
    int zeitraumVon = 0;
    int zeitraumBis = 0;
};

// Runs the checks in their order and gives the first that fails; nothing when
// the QSO may be saved. The date must be a calendar date within the period of
// the values (the Stay @ Home period unless another is given); the time a time
// of day as "hh:mm"; a locator, when given, a Maidenhead locator. DXCC, report
// and the other fields may hold any text.
std::optional<QsoPruefFehler> PruefeQSOEingabe(const QsoPruefWerte& werte);

// "hh:mm" from 00:00 to 23:59: the form the UTC timer writes and the award
// evaluation and the export read.
bool IstUhrzeit(QStringView text);

// A Maidenhead locator of 4, 6 or 8 characters (field, square, subsquare,
// extended square), either case: "JO62", "jo62qm", "JO62QM12".
bool IstLocator(QStringView text);

// What the user is told when a check fails, in the words of the entry screen.
// A date outside the period names the period given (both 0: Stay @ Home).
QString QsoPruefText(QsoPruefFehler fehler, int zeitraumVon = 0, int zeitraumBis = 0);

} // namespace corvina
