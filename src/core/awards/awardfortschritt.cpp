// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardfortschritt.h"

#include "textorder.h"
#include "tobaender.h"
#include "tostrings.h"

#include <algorithm>

namespace corvina {
namespace {

// Turns the progress of the two built-in awards into lines of text: semicolon-separated lines with
// a header line for export, and aligned lines for reading on a terminal. It also gives the German
// text of each QSO reason. The Stay @ Home output merges worked entries with missing keys through
// one helper. The Stay @ Safe output walks the cells with a single index, so it needs the cells
// grouped by station in the order of `stationen`. A cell whose station breaks that order is
// skipped.
constexpr QStringView kGearbeitet = u"gearbeitet";
constexpr QStringView kFehlt = u"fehlt";

// One "kind;key;status;call;date" line of each entry and of each missing key,
// merged in the case-insensitive order of the keys.
void homeZeilen(QStringList& lines, QStringView art, QList<StayhomeFortschritt::Eintrag> gearbeitet,
                const QStringList& fehlt) {
    // `gearbeitet` is a copy, so sorting it leaves the caller's list alone. `fehlt` is not sorted
    // here and must already be in the `compareText` order, or the merge interleaves wrongly.
    std::stable_sort(gearbeitet.begin(), gearbeitet.end(),
                     [](const StayhomeFortschritt::Eintrag& a, const StayhomeFortschritt::Eintrag& b) {
                         return compareText(a.schluessel, b.schluessel) < 0;
                     });
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < gearbeitet.size() || j < fehlt.size()) {
        // When the two keys compare equal, the worked line comes first. For example, worked "DL"
        // and "F" with missing "EA" give DL worked, then EA missing, then F worked.
        if (j >= fehlt.size() ||
            (i < gearbeitet.size() && compareText(gearbeitet.at(i).schluessel, fehlt.at(j)) <= 0)) {
            const StayhomeFortschritt::Eintrag& e = gearbeitet.at(i++);
            lines.append(art + u';' + e.schluessel + u';' + kGearbeitet + u';' + e.qso.call + u';' +
                         e.qso.datum);
        } else {
            // The two trailing semicolons leave the call and date columns empty, so every line
            // keeps five fields.
            lines.append(art + u';' + fehlt.at(j++) + u';' + kFehlt + u";;");
        }
    }
}

QString qsoText(const FortschrittQso& q) {
    // The call, date and band are brought to fixed widths of 15, 10 and 6. The mode comes last,
    // unpadded, so the columns line up.
    return ToStrings::PadCut(q.call, 15, true) + u' ' + ToStrings::PadCut(q.datum, 10, true) + u' ' +
           ToStrings::PadCut(q.band, 6, true) + u' ' + q.mode;
}

void eintragZeilen(QStringList& lines, const QList<StayhomeFortschritt::Eintrag>& eintraege, int breite) {
    for (const StayhomeFortschritt::Eintrag& e : eintraege) {
        lines.append(u"  "_qs + ToStrings::PadCut(e.schluessel, breite, true) + u' ' + qsoText(e.qso));
    }
}

// Texts side by side in lines of at most 78 characters.
void fliesstext(QStringList& lines, const QStringList& texte) {
    QString zeile;
    for (const QString& t : texte) {
        // A break happens only when the line already holds text. A single text longer than 78
        // characters therefore still gets a line of its own, uncut. For example, a 70-character
        // line plus a blank and an 8-character text gives 79, so a new line starts.
        if (!zeile.isEmpty() && zeile.size() + 1 + t.size() > 78) {
            lines.append(zeile);
            zeile.clear();
        }
        // The first text of a line is indented by two blanks, matching the entry lines. Later
        // texts are separated by one blank.
        zeile += zeile.isEmpty() ? u"  "_qs : u" "_qs;
        zeile += t;
    }
    if (!zeile.isEmpty()) {
        lines.append(zeile);
    }
}

QString zahl(qint64 n) {
    return ToStrings::Str(n, 0);
}

} // namespace

QString QsoGrundText(QsoGrund grund) {
    switch (grund) {
    case QsoGrund::Zaehlt:
        return QStringLiteral("zählt");
    case QsoGrund::FruehererQso:
        return QStringLiteral("ein anderes QSO zählt bereits dafür");
    case QsoGrund::KeinDxcc:
        return QStringLiteral("kein gültiges DXCC");
    case QsoGrund::KeineSonderstation:
        return QStringLiteral("keine Sonderstation");
    case QsoGrund::AusserhalbZeitraum:
        return QStringLiteral("außerhalb des Zeitraums");
    case QsoGrund::NichtBestaetigt:
        return QStringLiteral("nicht bestätigt");
    case QsoGrund::ModeNichtGezaehlt:
        return QStringLiteral("Betriebsart zählt nicht");
    }
    // Reached only for a value outside the enumerators; it yields an empty text.
    return {};
}

QStringList StaysafeFortschritt::gearbeitet() const {
    QStringList liste;
    for (const Zelle& z : zellen) {
        // Only the last name is compared, so a station appears once only because the cells are
        // grouped by station.
        if (liste.isEmpty() || liste.last() != z.station) {
            liste.append(z.station);
        }
    }
    return liste;
}

QStringList FortschrittCsv(const StayhomeFortschritt& f) {
    QStringList lines{u"kind;key;status;call;date"_qs};
    // Worked entries without a valid entity are merged into the DXCC lines with the status
    // "gearbeitet", sorted among the real entities.
    homeZeilen(lines, u"DXCC", f.dxcc + f.ohneGueltigesDxcc, f.dxccFehlt);
    homeZeilen(lines, u"STAYHOME", f.stationen, f.stationenFehlt);
    return lines;
}

QStringList FortschrittCsv(const StaysafeFortschritt& f) {
    QStringList lines{u"station;band;classes"_qs};
    qsizetype z = 0;
    for (const QString& station : f.stationen) {
        bool gearbeitet = false;
        // The index `z` carries over between stations, so each cell is read once. A station with
        // no matching cells at `z` gets the empty line below.
        while (z < f.zellen.size() && f.zellen.at(z).station == station) {
            const StaysafeFortschritt::Zelle& zelle = f.zellen.at(z++);
            lines.append(station + u';' + ToBaender::Code2BandName(zelle.band, true) + u';' + zelle.klassen);
            gearbeitet = true;
        }
        if (!gearbeitet) {
            lines.append(station + u";;");
        }
    }
    return lines;
}

QStringList FortschrittText(const StayhomeFortschritt& f) {
    QStringList lines{u"Stay @ Home"_qs, u"DXCC "_qs + zahl(f.anzahlDxcc()) + u"/100"_qs,
                      u"STAYHOME-Stationen "_qs + zahl(f.anzahlStationen()) + u"/5"_qs, QString(),
                      u"Gearbeitete DXCC:"_qs};
    eintragZeilen(lines, f.dxcc, 6);
    if (!f.ohneGueltigesDxcc.isEmpty()) {
        lines << QString() << u"ohne gültiges DXCC:"_qs;
        eintragZeilen(lines, f.ohneGueltigesDxcc, 6);
    }
    lines << QString() << u"Fehlende DXCC ("_qs + zahl(f.dxccFehlt.size()) + u"):"_qs;
    fliesstext(lines, f.dxccFehlt);
    lines << QString() << u"Gearbeitete STAYHOME-Stationen:"_qs;
    eintragZeilen(lines, f.stationen, 15);
    lines << QString() << u"Fehlende STAYHOME-Stationen ("_qs + zahl(f.stationenFehlt.size()) + u"):"_qs;
    fliesstext(lines, f.stationenFehlt);
    return lines;
}

QStringList FortschrittText(const StaysafeFortschritt& f) {
    QStringList lines{u"Stay @ Safe"_qs, u"Ergebnis-Zeilen: "_qs + zahl(f.ergebnisZeilen), QString(),
                      u"Gearbeitete Stationen (Band: Betriebsarten):"_qs};
    qsizetype z = 0;
    // Each pass collects every consecutive cell of one station into a single line, one band and
    // its classes after another.
    while (z < f.zellen.size()) {
        const QString& station = f.zellen.at(z).station;
        QString zeile = u"  "_qs + ToStrings::PadCut(station, 15, true);
        while (z < f.zellen.size() && f.zellen.at(z).station == station) {
            const StaysafeFortschritt::Zelle& zelle = f.zellen.at(z++);
            zeile += u"  "_qs + ToBaender::Code2BandName(zelle.band, true) + u": "_qs + zelle.klassen;
        }
        lines.append(zeile);
    }
    QStringList fehlt;
    const QStringList gearbeitet = f.gearbeitet();
    // The missing stations keep the sorted order of `stationen`.
    for (const QString& station : f.stationen) {
        if (!gearbeitet.contains(station)) {
            fehlt.append(station);
        }
    }
    lines << QString() << u"Fehlende Stationen ("_qs + zahl(fehlt.size()) + u"):"_qs;
    fliesstext(lines, fehlt);
    return lines;
}

} // namespace corvina
