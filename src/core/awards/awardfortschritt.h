// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvina {

// Why a QSO of the logbook counts for an award or not. The evaluation decides
// it for every line in the same pass that counts.
enum class QsoGrund : quint8 {
    Zaehlt,             // the QSO that counts for its entity, station or result row
    FruehererQso,       // another QSO counts for this entity, station or band and mode class
    KeinDxcc,           // the DXCC text names no entity (and the call is no station that counts)
    KeineSonderstation, // the call is none of the special stations (and entities do not count)
    AusserhalbZeitraum, // the date lies outside the period or cannot be read
    NichtBestaetigt,    // no confirmation mark that counts
    ModeNichtGezaehlt,  // the mode is in none of the counted classes
};

// The reasons of one logbook line for both built-in awards, and for the
// user-defined award when one was chosen.
struct QsoGruende {
    QsoGruende() = default;
    // Most lines are told for the built-in awards alone.
    QsoGruende(QsoGrund home, QsoGrund safe, std::optional<QsoGrund> eigenerGrund = std::nullopt)
        : stayhome(home), staysafe(safe), eigen(eigenerGrund) {}

    QsoGrund stayhome = QsoGrund::Zaehlt;
    QsoGrund staysafe = QsoGrund::Zaehlt;
    std::optional<QsoGrund> eigen;

    friend bool operator==(const QsoGruende&, const QsoGruende&) = default;
};

// The German text of a reason, as the QSO view shows it ("zählt",
// "nicht bestätigt", ...).
QString QsoGrundText(QsoGrund grund);

// The QSO that counts for an entry of the progress.
struct FortschrittQso {
    QString call;
    QString datum; // dd.mm.yyyy as written in the logbook
    QString band;  // ADIF band name, "???" when the frequency lies in no band
    QString mode;
    qint64 zeile = -1; // the line of the logbook file, counted from 0

    friend bool operator==(const FortschrittQso&, const FortschrittQso&) = default;
};

// Stay @ Home: what is worked and what is missing.
struct StayhomeFortschritt {
    struct Eintrag {
        QString schluessel; // the DXCC text or the station's call, as the counting QSO writes it
        FortschrittQso qso;

        friend bool operator==(const Eintrag&, const Eintrag&) = default;
    };

    QList<Eintrag> dxcc;              // the entities worked, sorted by text
    QList<Eintrag> ohneGueltigesDxcc; // DXCC texts that name no entity (the empty one too)
    QStringList dxccFehlt;            // entities of today not worked, sorted
    QList<Eintrag> stationen;         // STAYHOME stations worked, sorted by call
    QStringList stationenFehlt;       // special stations with "STAYHOME" in the call not worked

    int anzahlDxcc() const { return static_cast<int>(dxcc.size()); }
    int anzahlStationen() const { return static_cast<int>(stationen.size()); }
};

// Stay @ Safe: the special stations by band, each cell with the mode classes
// worked and confirmed (the result rows).
struct StaysafeFortschritt {
    struct Zelle {
        QString station;
        QChar band;      // the band code of the result row (a blank for no band)
        QString klassen; // the mode keys of the rows, "a", "b", "#", joined by blanks in that order

        friend bool operator==(const Zelle&, const Zelle&) = default;
    };

    QStringList stationen; // all special stations, sorted
    QList<QChar> baender;  // the band codes that have a cell, from the longest band to the shortest
    QList<Zelle> zellen;   // sorted by station, then in the order of `baender`
    qsizetype ergebnisZeilen = 0;

    // The stations with at least one cell.
    QStringList gearbeitet() const;
};

// The progress as semicolon-separated lines with a header line first.
// Stay @ Home: "kind;key;status;call;date", one line per entity of today and
// per entity or text worked, then per STAYHOME station worked or missing.
// Stay @ Safe: "station;band;classes", one line per station and band worked,
// and one with empty band and classes for a station not worked.
QStringList FortschrittCsv(const StayhomeFortschritt& f);
QStringList FortschrittCsv(const StaysafeFortschritt& f);

// The same for reading on a terminal.
QStringList FortschrittText(const StayhomeFortschritt& f);
QStringList FortschrittText(const StaysafeFortschritt& f);

} // namespace corvina
