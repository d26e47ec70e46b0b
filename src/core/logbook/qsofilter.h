// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsoliste.h"

#include <QString>

#include <functional>
#include <vector>

namespace corvina {

// What the QSO list shows of the logbook. Every part left at its default
// lets every row through; the parts that are set must all agree.
struct QsoFilter {
    // Contained in the call, the name, the QTH or the remark, letter case
    // ignored (blanks around it do not count).
    QString suchtext;
    // The band code of the frequency (ToBaender); null: any band.
    QChar band;
    // The mode class ('a', 'b' or '#'); null: any mode.
    QChar modusKlasse;
    // The days of a period as day numbers, both included; both 0: any day.
    int vonTag = 0;
    int bisTag = 0;
    // A further test of a row, for lists opened on a chosen set of QSOs.
    std::function<bool(const QsoListe& liste, qsizetype zeile)> zusatz;

    bool laesstAllesDurch() const;
};

// A filter made ready for many rows: the search text is folded once.
class QsoFilterung {
public:
    explicit QsoFilterung(QsoFilter filter);

    bool passt(const QsoListe& liste, qsizetype zeile) const;
    // The rows that pass, in file order.
    std::vector<quint32> zeilen(const QsoListe& liste) const;

private:
    bool enthaeltSuchtext(const QsoListe::RohText& text) const;

    QsoFilter filter_;
    QString gefaltet_;      // the search text, trimmed and case-folded
    QByteArray asciiKlein_; // the same in lower-case bytes when it is plain ASCII
};

// Sorts `zeilen` (rows of `liste`) by column `spalte`, stably: rows that
// compare equal keep their order, so file order decides among them. Dates
// sort by the day, frequencies by their value, every other column as text
// with letter case ignored. A column the list does not keep leaves the
// order as it is.
void SortiereQsoZeilen(const QsoListe& liste, std::vector<quint32>& zeilen, int spalte,
                       bool absteigend = false);

} // namespace corvina
