// SPDX-License-Identifier: GPL-3.0-or-later
#include "awarddefinition.h"

#include "awardregeln.h"
#include "todates.h"

namespace corvina {

// ToDates::BadDate never lies in the period, whatever von and bis hold. Both ends are included, so
// von == bis is a period of one day.
bool AwardDefinition::imZeitraum(int tag) const {
    return tag != ToDates::BadDate && tag >= von && tag <= bis;
}

// Every definition with a built-in rule, Stay @ Safe included, gives the Stay @ Home period here.
// A user-defined one gives its own von.
int AwardDefinition::eingabeVon() const {
    return istEingebaut() ? AwardRegeln::StayhomeVon() : von;
}

int AwardDefinition::eingabeBis() const {
    return istEingebaut() ? AwardRegeln::StayhomeBis() : bis;
}

// Both days are written as dd.mm.yyyy and joined by one hyphen without spaces.
QString AwardDefinition::zeitraumText(int von, int bis) {
    return ToDates::DateToDateString(von, u"dd.mm.yyyy") + QLatin1Char('-') +
           ToDates::DateToDateString(bis, u"dd.mm.yyyy");
}

AwardDefinition AwardDefinition::stayhome() {
    AwardDefinition d;
    d.name = QStringLiteral("Stay @ Home");
    d.kurzname = QStringLiteral("home");
    d.von = AwardRegeln::StayhomeVon();
    d.bis = AwardRegeln::StayhomeBis();
    d.dxcc = true;
    d.dxccZiel = 100;
    d.stationsWort = QStringLiteral("STAYHOME");
    d.stationenZiel = 5;
    d.textDatei = QStringLiteral("stayhomeaward.txt");
    d.regel = Regel::Stayhome2020;
    return d;
}

// Counts the listed stations once per band and mode class, confirmed QSOs only. Classes 'a' and
// 'b' count, and FT4, FT8 and RTTY form one further class together. The period is its own, while
// input uses Stay @ Home's (eingabeVon).
AwardDefinition AwardDefinition::staysafe() {
    AwardDefinition d;
    d.name = QStringLiteral("Stay @ Safe");
    d.kurzname = QStringLiteral("safe");
    d.von = AwardRegeln::StaysafeVon();
    d.bis = AwardRegeln::StaysafeBis();
    d.stationen = AwardRegeln::staysafeStationen();
    d.jeBandUndMode = true;
    d.bestaetigt = true;
    d.modeKlassen = QStringLiteral("ab");
    d.modeNamen = QStringList{QStringLiteral("FT4"), QStringLiteral("FT8"), QStringLiteral("RTTY")};
    d.textDatei = QStringLiteral("staysafeaward.txt");
    d.adifDatei = QStringLiteral("staysafeaward.adi");
    d.regel = Regel::Staysafe2020;
    return d;
}

QList<AwardDefinition> AwardDefinition::eingebaute() {
    return {stayhome(), staysafe()};
}

// These texts are what the definition reader compares a file's "rule" value against. The return
// after the switch covers a value outside the enum.
QString AwardDefinition::regelName(Regel regel) {
    switch (regel) {
    case Regel::Keine:
        return {};
    case Regel::Stayhome2020:
        return QStringLiteral("stayhome-2020");
    case Regel::Staysafe2020:
        return QStringLiteral("staysafe-2020");
    }
    return {};
}

} // namespace corvina
