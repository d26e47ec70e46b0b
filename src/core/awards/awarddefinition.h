// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace corvina {

// An award as data: what one special-event award counts, in which period,
// and which result files its evaluation writes. The two awards the program
// was built for are definitions too; their exact rules, which no general
// shape expresses byte for byte, are named by `regel` and kept in their own
// code.
struct AwardDefinition {
    // The built-in rule a definition stands for; Keine for every award the
    // general evaluation handles.
    enum class Regel {
        Keine,
        Stayhome2020,
        Staysafe2020,
    };

    QString name;     // "Stay @ Home", as the award choice shows it
    QString kurzname; // "home": how the command line names it
    // The period as day numbers (ToDates), both days included, UTC.
    int von = 0;
    int bis = 0;

    // DXCC entities count, each once; `dxccZiel` is the goal the summary
    // names. Only texts that name an entity count.
    bool dxcc = false;
    int dxccZiel = 0;

    // Stations count: the calls of the list (exactly as written), and every
    // call that holds `stationsWort` (letter case counts). Either may be
    // empty; with both empty no station counts.
    QStringList stationen;
    QString stationsWort;
    int stationenZiel = 0;
    // A station counts once per band and mode class instead of once.
    bool jeBandUndMode = false;

    // Only QSOs with a confirmation mark that counts ("E", "Y", "J", "L").
    bool bestaetigt = false;

    // The counted modes: mode classes by their code of the mode table ('a'
    // for CW, 'b' for SSB, ...) and modes by their name as written in the
    // logbook. QSOs in a named mode form one class together. With both
    // empty, every mode counts, each by its mode class.
    QString modeKlassen;
    QStringList modeNamen;

    // The result files in the data directory; empty for none.
    QString textDatei;
    QString adifDatei;

    Regel regel = Regel::Keine;

    bool zaehltStationen() const { return !stationen.isEmpty() || !stationsWort.isEmpty(); }
    bool istEingebaut() const { return regel != Regel::Keine; }
    bool imZeitraum(int tag) const;

    // The period the entry screen accepts for a new QSO. Both built-in awards
    // accept the Stay @ Home period, as the program always did: a hand-entered
    // QSO was meant for that award.
    int eingabeVon() const;
    int eingabeBis() const;

    // "08.04.2020-08.07.2020"
    static QString zeitraumText(int von, int bis);

    // The two built-in awards.
    static AwardDefinition stayhome();
    static AwardDefinition staysafe();
    static QList<AwardDefinition> eingebaute();

    // The rule names of the definition files ("stayhome-2020",
    // "staysafe-2020"); an empty text for Keine.
    static QString regelName(Regel regel);

    friend bool operator==(const AwardDefinition&, const AwardDefinition&) = default;
};

} // namespace corvina
