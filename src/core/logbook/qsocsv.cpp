// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsocsv.h"

#include "qsorecord.h"
#include "qsozeilenfelder.h"

#include <array>

namespace corvina {

namespace {

// The names are in column order: column `spalte` is at index spalte - 1.
constexpr std::array<QStringView, kQsoSpalten> kNamen{u"Call", u"Datum",     u"UTC",      u"Mode", u"Freq",
                                                      u"DXCC", u"RSTr",      u"Name",     u"QTH",  u"Loc",
                                                      u"DOK",  u"Bemerkung", u"MeinCall", u"QSL"};

// Quotes a field only when it holds ";" or a double quote. For example, a;b becomes "a;b", and a"b
// becomes "a""b".
void haengeFeldAn(QString& zeile, QStringView feld) {
    if (!feld.contains(u';') && !feld.contains(u'"')) {
        zeile += feld;
        return;
    }
    zeile += u'"';
    for (const QChar c : feld) {
        if (c == u'"') {
            zeile += u'"';
        }
        zeile += c;
    }
    zeile += u'"';
}

} // namespace

// A number outside 1 to kQsoSpalten gives an empty view.
QStringView QsoSpaltenName(int spalte) {
    return spalte >= 1 && spalte <= kQsoSpalten ? kNamen[static_cast<std::size_t>(spalte - 1)]
                                                : QStringView();
}

std::optional<int> QsoSpalteAusName(QStringView name) {
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        // The first matching column wins; the names differ from each other, so at most one can
        // match.
        if (name.compare(QsoSpaltenName(spalte), Qt::CaseInsensitive) == 0) {
            return spalte;
        }
    }
    return std::nullopt;
}

QString QsoCsvKopf() {
    QString kopf;
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        if (spalte > 1) {
            kopf += u';';
        }
        kopf += QsoSpaltenName(spalte);
    }
    return kopf;
}

// The fields are read with the same field reader that the list uses, indexed from 1. The reserve
// is only a guess, because quoting can make the row longer.
QString QsoCsvZeile(QStringView line) {
    const QsoZeilenFelder felder(line);
    QString zeile;
    zeile.reserve(line.size() + 2);
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        if (spalte > 1) {
            zeile += u';';
        }
        haengeFeldAn(zeile, felder[spalte]);
    }
    return zeile;
}

} // namespace corvina
