// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsozeilenfelder.h"

#include "charblocks.h"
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
    // decides its dialect. The search for a quote looks at blocks of
    // characters; the fields are short.
    if (CharBlocks::indexOf(line, u'"') >= 0) {
        for (int spalte = 1; spalte <= letzte; ++spalte) {
            felder_[static_cast<std::size_t>(spalte)] = ToStrings::FindeWertCSVView(spalte, line);
        }
        return;
    }
    const QChar* data = line.data();
    const qsizetype n = line.size();
    qsizetype start = 0;
    for (int spalte = 1; spalte <= letzte && n > 0; ++spalte) {
        qsizetype ende = start;
        while (ende < n && data[ende] != u';') {
            ++ende;
        }
        felder_[static_cast<std::size_t>(spalte)] = radio::ohneRandzeichen(line.sliced(start, ende - start));
        start = ende + 1;
        if (ende == n) {
            break;
        }
    }
}

} // namespace corvina
