// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awarddefinition.h"
#include "awardfortschritt.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace corvina {

class QsoZeilenFelder;
class ToBaender;
class ToModi;

// What one QSO counts for under an award definition.
struct AwardTreffer {
    QString dxcc;    // the entity text as written, empty when the QSO counts for no entity
    QString station; // the station's key: its call, or "call class band"; empty for none
    QChar klasse;    // the mode code, or '#' for a named mode
    QChar band;      // the band code of the frequency, a blank for none
};

// The tests of one user-defined award, ready for many QSOs: the station list
// is hashed once, so a list of any length costs one lookup per QSO. The
// evaluation and the import ask the same object, so they never disagree.
class AwardPruefung {
public:
    AwardPruefung(const AwardDefinition& definition, const ToBaender& baender, const ToModi& modi);
    ~AwardPruefung();
    AwardPruefung(const AwardPruefung&) = delete;
    AwardPruefung& operator=(const AwardPruefung&) = delete;

    const AwardDefinition& definition() const;
    // Whether the call is one of the award's stations: on the list exactly,
    // or holding the word (letter case counts).
    bool istStation(QStringView call) const;
    // Whether the call is on the list exactly.
    bool istGelistet(QStringView call) const;
    // Whether a QSO that is no station can count at all (for an entity).
    bool zaehltDxcc() const;
    // The mode class of a mode that counts, or a null QChar.
    QChar klasse(QStringView mode) const;
    // What the QSO counts for; nothing when it counts for nothing (outside
    // the period, not confirmed when that is needed, a mode that does not
    // count, neither an entity nor a station), and then `grund` (when given)
    // tells why. `tag` is a day number.
    std::optional<AwardTreffer> pruefe(QStringView call, int tag, QStringView qsl, QStringView mode,
                                       QStringView freq, QStringView dxcc, QsoGrund* grund = nullptr) const;
    // The reason of a QSO that is neither an entity nor a station.
    QsoGrund keinTreffer() const;

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

// The counts of a user-defined award.
struct AllgemeineZahlen {
    int dxcc = 0;         // entities
    int stationen = 0;    // distinct stations
    qsizetype zeilen = 0; // stations counted per band and mode class: the result rows

    friend bool operator==(const AllgemeineZahlen&, const AllgemeineZahlen&) = default;
};

// The counts of a user-defined award as the summary label names them:
// "3/10 DXCC, 2/3 Calls" (or "4/12 QSOs" per band and mode class).
QString AllgemeinerStand(const AwardDefinition& d, const AllgemeineZahlen& z);

// What is worked and missing for a user-defined award.
struct AllgemeinerFortschritt {
    QString name;
    QString kurzname;                         // the award's short name: which award the progress belongs to
    QList<StayhomeFortschritt::Eintrag> dxcc; // entities worked, sorted by text
    QStringList dxccFehlt;                    // entities of today not worked (when entities count)
    int dxccZiel = 0;
    QList<StayhomeFortschritt::Eintrag> stationen; // stations worked, sorted by call
    QStringList stationenFehlt;                    // stations of the list not worked
    int stationenZiel = 0;
    // Per band and mode class, when stations count that way.
    std::optional<StaysafeFortschritt> jeBand;
};

// The progress as text for a terminal, and as semicolon-separated lines
// ("kind;key;status;call;date;band;classes") with a header line first.
QStringList FortschrittText(const AllgemeinerFortschritt& f);
QStringList FortschrittCsv(const AllgemeinerFortschritt& f);

// The evaluation of a user-defined award, fed line by line in file order.
// For each entity and station the QSO whose line sorts first (by the
// case-insensitive order of the logbook) is the one listed, as for the two
// built-in awards.
class AllgemeineAuswertung {
public:
    AllgemeineAuswertung(const AwardDefinition& definition, const ToBaender& baender, const ToModi& modi);
    ~AllgemeineAuswertung();
    AllgemeineAuswertung(const AllgemeineAuswertung&) = delete;
    AllgemeineAuswertung& operator=(const AllgemeineAuswertung&) = delete;

    void zeile(QStringView line);
    // The same with the line's fields already read (column 1 at least).
    void zeile(QStringView line, const QsoZeilenFelder& felder);

    // As StayhomeAuswertung's: for an evaluation fed only some of the lines,
    // the number of the next line fed, and the lines that decide the result.
    void setzeNummer(qint64 nummer);
    void tragendeZeilen(std::map<qint64, QString>& zeilen) const;
    // Keeps for every line fed from now on what tells, at the end, whether
    // it counts; call before the first line.
    void sammleGruende();
    // The reason of every line fed, in order (empty without sammleGruende).
    std::vector<QsoGrund> gruende() const;

    AllgemeineZahlen zahlen() const;
    // "Award-Zusammenfassung: 3/10 DXCC, 2/3 Calls"
    QString zusammenfassungsLabel() const;
    // The lines of the summary text (and of the text result file).
    QStringList zusammenfassung(const QString& meinCall) const;
    // The lines of the ADIF result file: "<EOH>", then one record per QSO
    // that counts for an entity or a station.
    QStringList adif() const;
    AllgemeinerFortschritt fortschritt() const;

private:
    struct Daten;
    std::unique_ptr<Daten> d_;
};

} // namespace corvina
