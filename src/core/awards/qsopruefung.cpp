// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsopruefung.h"

#include "awarddefinition.h"
#include "awardregeln.h"
#include "todates.h"

namespace corvina {

namespace {

bool ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Expects two ASCII digits and gives their two-digit value: '2' and '3' give 23; a non-digit would
// give a meaningless number, so callers check with ziffer first.
int zahl(QChar zehner, QChar einer) {
    return (zehner.unicode() - u'0') * 10 + (einer.unicode() - u'0');
}

// The letter is upper-cased first, so 'r' passes a bound of 'R' just as 'R' does, while 's' and
// 'S' fail.
bool buchstabeBis(QChar c, char16_t letzter) {
    const QChar gross = c.toUpper();
    return gross >= u'A' && gross <= letzter;
}

} // namespace

// Exactly five characters with the colon third: "7:05" and "07:5" fail on length, "24:00" on the
// hour bound, "12:60" on the minute bound.
bool IstUhrzeit(QStringView text) {
    if (text.size() != 5 || text[2] != u':' || !ziffer(text[0]) || !ziffer(text[1]) || !ziffer(text[3]) ||
        !ziffer(text[4])) {
        return false;
    }
    // 24:00 is midnight of the next day: the QSO belongs to that date.
    return zahl(text[0], text[1]) <= 23 && zahl(text[3], text[4]) <= 59;
}

// Only lengths 4, 6 and 8 are accepted, so "JO6" or "JO62Q" are rejected before any character is
// looked at.
bool IstLocator(QStringView text) {
    if (text.size() != 4 && text.size() != 6 && text.size() != 8) {
        return false;
    }
    // Fields run from A to R, subsquares from A to X; squares are digit pairs.
    if (!buchstabeBis(text[0], u'R') || !buchstabeBis(text[1], u'R') || !ziffer(text[2]) ||
        !ziffer(text[3])) {
        return false;
    }
    if (text.size() >= 6 && (!buchstabeBis(text[4], u'X') || !buchstabeBis(text[5], u'X'))) {
        return false;
    }
    // Shorter locators end here; an eight-character one also needs a digit pair in the last two
    // places, as in "JO62QM12".
    return text.size() < 8 || (ziffer(text[6]) && ziffer(text[7]));
}

// Only the first failing check is returned, so the order is what the user sees: with no call and
// no date, only KeinRufzeichen is reported.
std::optional<QsoPruefFehler> PruefeQSOEingabe(const QsoPruefWerte& werte) {
    if (werte.call.isEmpty()) {
        return QsoPruefFehler::KeinRufzeichen;
    }
    // Switched-off fields cannot be corrected by the user, so they are not checked.
    if (!werte.freqModeDeaktiviert) {
        if (werte.mode.isEmpty()) {
            return QsoPruefFehler::KeinMode;
        }
        if (werte.freq.isEmpty()) {
            return QsoPruefFehler::KeineFrequenz;
        }
        // Only the presence of a separator is checked: "14" fails, "14.074" and "14,074" pass.
        if (!werte.freq.contains(QLatin1Char(',')) && !werte.freq.contains(QLatin1Char('.'))) {
            return QsoPruefFehler::FrequenzOhneTrennzeichen;
        }
    }
    if (werte.datum.isEmpty()) {
        return QsoPruefFehler::KeinDatum;
    }
    if (werte.utc.isEmpty()) {
        return QsoPruefFehler::KeineUhrzeit;
    }
    // The date becomes a day number so it can be compared with the period bounds; BadDate stands
    // for a text that is no calendar date.
    const int tag = ToDates::DateStringToDate(werte.datum, u"dd.mm.yyyy");
    if (tag == ToDates::BadDate) {
        return QsoPruefFehler::DatumUngueltig;
    }
    if (!IstUhrzeit(werte.utc)) {
        return QsoPruefFehler::UhrzeitUngueltig;
    }
    // Both bounds 0 selects the Stay @ Home period; as soon as either is nonzero, both given
    // values are used as they stand.
    const bool eigenerZeitraum = werte.zeitraumVon != 0 || werte.zeitraumBis != 0;
    if (tag < (eigenerZeitraum ? werte.zeitraumVon : AwardRegeln::StayhomeVon())) {
        return QsoPruefFehler::DatumVorZeitraum;
    }
    if (tag > (eigenerZeitraum ? werte.zeitraumBis : AwardRegeln::StayhomeBis())) {
        return QsoPruefFehler::DatumNachZeitraum;
    }
    // An empty locator skips the check, so it never fails.
    if (!werte.loc.isEmpty() && !IstLocator(werte.loc)) {
        return QsoPruefFehler::LocatorUngueltig;
    }
    return std::nullopt;
}

QString QsoPruefText(QsoPruefFehler fehler, int zeitraumVon, int zeitraumBis) {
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
    case QsoPruefFehler::DatumUngueltig:
        return QStringLiteral("Das Datum gibt es nicht. Bitte als TT.MM.JJJJ eingeben, z. B. 01.05.2020.");
    case QsoPruefFehler::UhrzeitUngueltig:
        return QStringLiteral(
            "Die Uhrzeit (UTC) ist ung\u00fcltig. Bitte als hh:mm von 00:00 bis 23:59 eingeben.");
    case QsoPruefFehler::LocatorUngueltig:
        return QStringLiteral(
            "Der Locator ist ung\u00fcltig. Ein Locator hat 4, 6 oder 8 Zeichen, z. B. JO62, "
            "JO62QM oder JO62QM12.");
    case QsoPruefFehler::DatumVorZeitraum:
    case QsoPruefFehler::DatumNachZeitraum:
        // The period named in the message is chosen by the same both-zero rule as in
        // PruefeQSOEingabe, so it matches the check that failed.
        return QStringLiteral("Datum au\u00dferhalb Award-Datumsbereich (") +
               (zeitraumVon != 0 || zeitraumBis != 0 ? AwardDefinition::zeitraumText(zeitraumVon, zeitraumBis)
                                                     : AwardRegeln::StayhomeZeitraumText()) +
               QStringLiteral(").");
    }
    // Reached only for a value outside the listed enumerators; the text is then empty.
    return {};
}

} // namespace corvina
