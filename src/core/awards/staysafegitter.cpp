// SPDX-License-Identifier: GPL-3.0-or-later
#include "staysafegitter.h"

#include "tobaender.h"

#include <QHash>

#include <algorithm>

namespace corvina {
namespace {

// The bands every grid shows, so that an empty grid still says where to go.
constexpr QStringView kStandardBaender[] = {u"160m", u"80m", u"40m", u"30m", u"20m", u"17m",
                                            u"15m",  u"12m", u"10m", u"6m",  u"2m"};

// Longer bands first; a QSO in no band (a blank) last.
double laenge(QChar code) {
    // The sort key is the band's dWert from the table; -1 ranks a blank or an unknown code below
    // every band, so a descending sort puts it last.
    const int index = ToBaender::BandCode2Index(code);
    if (code == QLatin1Char(' ') || index < ToBaender::MinIndex() || index > ToBaender::MaxIndex()) {
        return -1.0;
    }
    return ToBaender::Tabelle().at(static_cast<std::size_t>(index)).dWert;
}

// Counts the non-blank characters: "a #" counts 2.
int anzahlKlassen(const QString& klassen) {
    return static_cast<int>(
        std::count_if(klassen.cbegin(), klassen.cend(), [](QChar c) { return c != u' '; }));
}

} // namespace

StaysafeGitter BaueStaysafeGitter(const StaysafeFortschritt& f, GitterAuswahl auswahl) {
    StaysafeGitter g;
    // The standard bands come first, then each band of the progress not yet present, so no column
    // is repeated.
    for (QStringView name : kStandardBaender) {
        g.baender.append(ToBaender::BandName2Code(name));
    }
    for (QChar code : f.baender) {
        if (!g.baender.contains(code)) {
            g.baender.append(code);
        }
    }
    // A stable sort keeps codes with equal keys, such as several unknown ones, in the order they
    // were added.
    std::stable_sort(g.baender.begin(), g.baender.end(),
                     [](QChar a, QChar b) { return laenge(a) > laenge(b); });
    g.spaltenSummen.fill(0, g.baender.size());
    g.stationen = static_cast<int>(f.stationen.size());

    QList<StaysafeGitter::Zeile> alle;
    // Maps each station to its row index; if a name occurs twice, insert replaces the index, so
    // cells go to the later row.
    QHash<QString, qsizetype> zeileDerStation;
    for (const QString& station : f.stationen) {
        zeileDerStation.insert(station, alle.size());
        alle.append({station, QStringList(g.baender.size()), 0});
    }
    for (const StaysafeFortschritt::Zelle& zelle : f.zellen) {
        const auto it = zeileDerStation.constFind(zelle.station);
        // A cell whose station is not in the station list is ignored.
        if (it == zeileDerStation.cend()) {
            continue;
        }
        StaysafeGitter::Zeile& zeile = alle[*it];
        const qsizetype spalte = g.baender.indexOf(zelle.band);
        const int n = anzahlKlassen(zelle.klassen);
        zeile.zellen[spalte] = zelle.klassen;
        zeile.summe += n;
        g.spaltenSummen[spalte] += n;
        g.summe += n;
    }
    for (StaysafeGitter::Zeile& zeile : alle) {
        // The worked count covers every station, whichever rows the selection keeps.
        if (zeile.summe > 0) {
            ++g.gearbeitet;
        }
        // Alle keeps every row; otherwise the comparison keeps a row when the choice agrees with
        // whether the station was worked: NurGearbeitete keeps rows with summe > 0, NurFehlende
        // those with 0.
        if (auswahl == GitterAuswahl::Alle ||
            (auswahl == GitterAuswahl::NurGearbeitete) == (zeile.summe > 0)) {
            g.zeilen.append(std::move(zeile));
        }
    }
    return g;
}

} // namespace corvina
