// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardfortschritt.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvina {

// Which stations the grid shows.
enum class GitterAuswahl : quint8 {
    Alle,
    NurGearbeitete, // stations with at least one result row
    NurFehlende,    // stations without any
};

// The Stay @ Safe progress as a grid: one row per special station, one
// column per band, each cell the mode classes worked and confirmed.
struct StaysafeGitter {
    struct Zeile {
        QString station;
        QStringList zellen; // one per column of `baender`, empty where nothing counts
        int summe = 0;      // the result rows of the station
    };

    QList<QChar> baender;     // band codes, from the longest band to the shortest
    QList<Zeile> zeilen;      // the stations chosen, sorted
    QList<int> spaltenSummen; // the result rows of each band, over all stations
    int summe = 0;            // all result rows
    int gearbeitet = 0;       // stations with at least one result row
    int stationen = 0;        // all special stations
};

// The grid of `f` with the stations `auswahl` lets through. The columns are
// the usual HF bands and every band that has a cell.
StaysafeGitter BaueStaysafeGitter(const StaysafeFortschritt& f, GitterAuswahl auswahl);

} // namespace corvina
