// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsozeilenfelder.h"

#include "radiowerte.h"
#include "tostrings.h"

#include <algorithm>
#include <array>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace corvina {

QsoZeilenFelder::QsoZeilenFelder(QStringView line, int bisSpalte) {
    const int letzte = std::clamp(bisSpalte, 0, kQsoSpalten);
    gelesenBis_ = letzte;
    // A line without any double quote is in the plain dialect and no field of
    // it carries quotes to remove: each field is the trimmed text between two
    // semicolons. Every other line goes through the field reader itself, which
    // decides its dialect. One pass finds the quote and the semicolons.
    std::array<qsizetype, kQsoSpalten> trenner{};
    int anzahl = 0;
    bool zitat = false;
    const char16_t* data = line.utf16();
    const qsizetype n = line.size();
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i semikolon = _mm_set1_epi16(u';');
    const __m128i anfuehrung = _mm_set1_epi16(u'"');
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(block, anfuehrung)) != 0) {
            zitat = true;
            break;
        }
        // Two bits for each semicolon.
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, semikolon)));
             bits != 0 && anzahl < letzte; bits &= bits - 1, bits &= bits - 1) {
            trenner[static_cast<std::size_t>(anzahl++)] = i + std::countr_zero(bits) / 2;
        }
    }
#endif
    for (; i < n && !zitat; ++i) {
        zitat = data[i] == u'"';
        if (data[i] == u';' && anzahl < letzte) {
            trenner[static_cast<std::size_t>(anzahl++)] = i;
        }
    }
    if (zitat) {
        for (int spalte = 1; spalte <= letzte; ++spalte) {
            felder_[static_cast<std::size_t>(spalte)] = ToStrings::FindeWertCSVView(spalte, line);
        }
        return;
    }
    qsizetype start = 0;
    for (int spalte = 1; spalte <= letzte && n > 0; ++spalte) {
        const qsizetype ende = spalte <= anzahl ? trenner[static_cast<std::size_t>(spalte - 1)] : n;
        felder_[static_cast<std::size_t>(spalte)] = radio::ohneRandzeichen(line.sliced(start, ende - start));
        if (ende == n) {
            break;
        }
        start = ende + 1;
    }
}

} // namespace corvina
