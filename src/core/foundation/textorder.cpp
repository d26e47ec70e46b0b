// SPDX-License-Identifier: GPL-3.0-or-later
#include "textorder.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvina {

void sortTextStable(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
}

quint64 foldedTextDigest(QStringView text, quint64 seed) {
    // Folded as QString's case-insensitive comparison folds, one code unit
    // at a time: a low surrogate stands for the folded character of its
    // pair, every other unit for its own folded value. Hashed a block at a
    // time, each block seeded by the hash of those before it.
    std::array<char32_t, 64> block{};
    std::size_t belegt = 0;
    quint64 hash = seed;
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    const auto voll = [&] {
        if (++belegt == block.size()) {
            hash = qHashBits(block.data(), belegt * sizeof(char32_t), hash);
            belegt = 0;
        }
    };
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Eight ASCII characters a step, folded and widened as below.
        const __m128i zero = _mm_setzero_si128();
        for (; i + 8 <= n && belegt + 8 <= block.size(); i += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (_mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))), zero)) != 0xFFFF) {
                break;
            }
            const __m128i gross = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(u'A' - 1)),
                                                _mm_cmplt_epi16(units, _mm_set1_epi16(u'Z' + 1)));
            const __m128i klein = _mm_add_epi16(units, _mm_and_si128(gross, _mm_set1_epi16(u'a' - u'A')));
            auto* ziel = reinterpret_cast<__m128i*>(block.data() + belegt);
            _mm_storeu_si128(ziel, _mm_unpacklo_epi16(klein, zero));
            _mm_storeu_si128(ziel + 1, _mm_unpackhi_epi16(klein, zero));
            belegt += 7;
            voll();
        }
#endif
        // The step that held another character, or the short tail, one by one.
        for (const qsizetype stop = std::min(n, i + 8); i < stop; ++i) {
            const char16_t c = p[i];
            if (c < 0x80) {
                block[belegt] = c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
            } else if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(p[i - 1])) {
                block[belegt] = QChar::toCaseFolded(QChar::surrogateToUcs4(p[i - 1], c));
            } else {
                block[belegt] = QChar::toCaseFolded(char32_t(c));
            }
            voll();
        }
    }
    return qHashBits(block.data(), belegt * sizeof(char32_t), hash);
}

SortedTextList SortedTextList::fromUnsorted(QStringList texts) {
    SortedTextList list;
    sortUniqueText(texts, [](const QString& text) -> QStringView { return text; });
    list.items_ = std::move(texts);
    return list;
}

qsizetype SortedTextList::lowerBound(QStringView text) const {
    const auto it =
        std::lower_bound(items_.cbegin(), items_.cend(), text,
                         [](const QString& item, QStringView t) { return compareText(item, t) < 0; });
    return it - items_.cbegin();
}

qsizetype SortedTextList::indexOf(QStringView text) const {
    const qsizetype i = lowerBound(text);
    return (i < items_.size() && compareText(items_.at(i), text) == 0) ? i : -1;
}

bool SortedTextList::add(const QString& text) {
    const qsizetype i = lowerBound(text);
    if (i < items_.size() && compareText(items_.at(i), text) == 0) {
        return false;
    }
    items_.insert(i, text);
    return true;
}

} // namespace corvina
