// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsopruefung.h"

#include "awardregeln.h"
#include "todates.h"

namespace corvina {

std::optional<QsoPruefFehler> PruefeQSOEingabe(const QsoPruefWerte& werte) {
    if (werte.call.isEmpty()) {
        return QsoPruefFehler::KeinRufzeichen;
    }
    if (werte.mode.isEmpty() && !werte.freqModeDeaktiviert) {
        return QsoPruefFehler::KeinMode;
    }
    if (werte.freq.isEmpty() && !werte.freqModeDeaktiviert) {
        return QsoPruefFehler::KeineFrequenz;
    }
    if (!werte.freq.contains(QLatin1Char(',')) && !werte.freq.contains(QLatin1Char('.'))) {
        return QsoPruefFehler::FrequenzOhneTrennzeichen;
    }
    if (werte.datum.isEmpty()) {
        return QsoPruefFehler::KeinDatum;
    }
    if (werte.utc.isEmpty()) {
        return QsoPruefFehler::KeineUhrzeit;
    }
    // A bad date reads as -1, which lies before every day.
    const int tag = ToDates::DateStringToDate(werte.datum, u"dd.mm.yyyy");
    if (tag < AwardRegeln::StayhomeVon()) {
        return QsoPruefFehler::DatumVorZeitraum;
    }
    if (tag > AwardRegeln::StayhomeBis()) {
        return QsoPruefFehler::DatumNachZeitraum;
    }
    return std::nullopt;
}

QString QsoPruefText(QsoPruefFehler fehler) {
    switch (fehler) {
    case QsoPruefFehler::KeinRufzeichen:
        return QStringLiteral("Kein Rufzeichen eingegeben.");
    case QsoPruefFehler::KeinMode:
        return QStringLiteral("Kein Mode eingegeben.");
    case QsoPruefFehler::KeineFrequenz:
        return QStringLiteral("Keine Frequenz (MHz) eingegeben.");
    case QsoPruefFehler::FrequenzOhneTrennzeichen:
        return QStringLiteral("Die Frequenz (MHz) mu\u00df mit Komma oder Punkt eingegeben werden.");
    case QsoPruefFehler::KeinDatum:
        return QStringLiteral("Kein Datum eingegeben.");
    case QsoPruefFehler::KeineUhrzeit:
        return QStringLiteral("Keine Uhrzeit eingegeben.");
    case QsoPruefFehler::DatumVorZeitraum:
    case QsoPruefFehler::DatumNachZeitraum:
        return QStringLiteral("Datum au\u00dferhalb Award-Datumsbereich (") +
               AwardRegeln::StayhomeZeitraumText() + QStringLiteral(").");
    }
    return {};
}

} // namespace corvina
