// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// toString for the result types and enums of the awards, so that a failing
// QCOMPARE prints both values (see printing.h).

#include "printlogbook.h"

#include "awardauswertung.h"
#include "awardsettings.h"
#include "dxccprefixtabelle.h"
#include "qsopruefung.h"

#include <QStringList>

namespace corvina {

// The names must follow the enum's declaration order; a value below 0 or past the eleven names
// prints as its bare number only.
inline char* toString(QsoPruefFehler v) {
    return test::printedEnum(v, {"KeinRufzeichen", "KeinMode", "KeineFrequenz", "FrequenzOhneTrennzeichen",
                                 "KeinDatum", "KeineUhrzeit", "DatumUngueltig", "UhrzeitUngueltig",
                                 "DatumVorZeitraum", "DatumNachZeitraum", "LocatorUngueltig"});
}
// A value 1 prints as "Staysafe (1)", and a value 2 prints as only "2".
inline char* toString(AwardWahl v) {
    return test::printedEnum(v, {"Stayhome", "Staysafe"});
}
inline char* toString(AwardErgebnis::Status v) {
    return test::printedEnum(v, {"Ausgewertet", "KeinLogbuch", "LesenFehlgeschlagen"});
}
// Each list is checked against its own enum's range, so LoadResult values beyond 2 print as bare
// numbers.
inline char* toString(DxccPrefixTabelle::LoadResult v) {
    return test::printedEnum(v, {"Loaded", "Missing", "Unreadable"});
}
// The chained arg calls fill %1 with anzdxcc_h and %2 with anzcall_h, giving both counts on one
// line.
inline char* toString(const StayhomeZahlen& z) {
    return test::printed(u"anzdxcc_h=%1, anzcall_h=%2"_qs.arg(z.anzdxcc_h).arg(z.anzcall_h));
}
// Each setting prints as name="value", joined by ", ". quoted() writes line breaks as \r and \n,
// so two links that differ only by a trailing break still print differently.
inline char* toString(const AwardSettings& s) {
    return test::printed(
        QStringList{test::field("LinkAusschreibungStayhome", s.LinkAusschreibungStayhome),
                    test::field("LinkAusschreibungStayhomeDeutsch", s.LinkAusschreibungStayhomeDeutsch),
                    test::field("MailManagerStayhome", s.MailManagerStayhome),
                    test::field("LinkAusschreibungStaysafe", s.LinkAusschreibungStaysafe),
                    test::field("LinkAusschreibungStaysafeDeutsch", s.LinkAusschreibungStaysafeDeutsch),
                    test::field("MailManagerStaysafe", s.MailManagerStaysafe)}
            .join(u", "));
}

} // namespace corvina
