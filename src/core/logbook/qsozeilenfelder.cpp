// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsozeilenfelder.h"

#include "radiowerte.h"
#include "tostrings.h"

#include <algorithm>

namespace corvina {

QsoZeilenFelder::QsoZeilenFelder(QStringView line, int bisSpalte) {
    const int letzte = std::clamp(bisSpalte, 0, kQsoSpalten);
    gelesenBis_ = letzte;
    // A line without any double quote is in the plain dialect and no field of
    // it carries quotes to remove: each field is the trimmed text between two
    // semicolons. Every other line goes through the field reader itself, which
    // decides its dialect. The columns are cut in one pass that also watches
    // for a quote; the rest of the line is then searched for one.
    const QChar* data = line.data();
    const qsizetype n = line.size();
    qsizetype start = 0;
    bool zitat = false;
    for (int spalte = 1; spalte <= letzte && n > 0 && !zitat; ++spalte) {
        qsizetype ende = start;
        while (ende < n && data[ende] != u';') {
            zitat = zitat || data[ende] == u'"';
            ++ende;
        }
        felder_[static_cast<std::size_t>(spalte)] = radio::ohneRandzeichen(line.sliced(start, ende - start));
        start = ende + 1;
        if (ende == n) {
            break;
        }
    }
    if (zitat || (start < n && line.sliced(start).contains(u'"'))) {
        felder_ = {};
        for (int spalte = 1; spalte <= letzte; ++spalte) {
            felder_[static_cast<std::size_t>(spalte)] = ToStrings::FindeWertCSVView(spalte, line);
        }
    }
}

} // namespace corvina
