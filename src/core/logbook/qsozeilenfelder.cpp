// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsozeilenfelder.h"

#include "charblocks.h"
#include "radiowerte.h"
#include "tostrings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace corvina {

namespace {

// The separators of columns 1 to `letzte` (at most `letzte` of them) into
// `trenner`, returning how many there are; nullopt when the line holds a
// double quote anywhere, which puts it in a quoted dialect. The quote decides
// for the whole line, so the line is searched to its end, but only for the
// quote once the separators wanted are found.
std::optional<int> plainSeparators(QStringView line, int letzte,
                                   std::array<qsizetype, kQsoSpalten>& trenner) {
    const char16_t* data = line.utf16();
    const qsizetype n = line.size();
    int anzahl = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen characters a step, narrowed to bytes: a character above 0xFF
    // becomes 0xFF or 0, neither of them a separator or a quote.
    const __m128i semikolon = _mm_set1_epi8(';');
    const __m128i anfuehrung = _mm_set1_epi8('"');
    for (; i + 16 <= n && anzahl < letzte; i += 16) {
        const __m128i bytes =
            _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 8)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, anfuehrung)) != 0) {
            return std::nullopt;
        }
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, semikolon)));
             bits != 0 && anzahl < letzte; bits &= bits - 1) {
            trenner[static_cast<std::size_t>(anzahl++)] = i + std::countr_zero(bits);
        }
    }
#endif
    for (; i < n && anzahl < letzte; ++i) {
        if (data[i] == u'"') {
            return std::nullopt;
        }
        if (data[i] == u';') {
            trenner[static_cast<std::size_t>(anzahl++)] = i;
        }
    }
    if (i < n && CharBlocks::indexOf(line.sliced(i), u'"') >= 0) {
        return std::nullopt;
    }
    return anzahl;
}

} // namespace

QsoZeilenFelder::QsoZeilenFelder(QStringView line, int bisSpalte) {
    const int letzte = std::clamp(bisSpalte, 0, kQsoSpalten);
    gelesenBis_ = letzte;
    // A line without any double quote is in the plain dialect and no field of
    // it carries quotes to remove: each field is the trimmed text between two
    // semicolons. Every other line goes through the field reader itself, which
    // decides its dialect.
    std::array<qsizetype, kQsoSpalten> trenner{};
    const std::optional<int> anzahl = plainSeparators(line, letzte, trenner);
    if (!anzahl) {
        for (int spalte = 1; spalte <= letzte; ++spalte) {
            felder_[static_cast<std::size_t>(spalte)] = ToStrings::FindeWertCSVView(spalte, line);
        }
        return;
    }
    const qsizetype n = line.size();
    qsizetype start = 0;
    for (int spalte = 1; spalte <= letzte && n > 0; ++spalte) {
        const qsizetype ende = spalte <= *anzahl ? trenner[static_cast<std::size_t>(spalte - 1)] : n;
        felder_[static_cast<std::size_t>(spalte)] = radio::ohneRandzeichen(line.sliced(start, ende - start));
        if (ende == n) {
            break;
        }
        start = ende + 1;
    }
}

} // namespace corvina
