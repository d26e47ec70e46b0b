// SPDX-License-Identifier: GPL-3.0-or-later
#include "textorder.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvina {

void sortTextStable(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
}

namespace {

// The folded value of every character from U+0080 to U+00FF: names and
// places of a logbook are full of them, and a table costs no call.
const std::array<char16_t, 128>& latin1Gefaltet() {
    static const std::array<char16_t, 128> tabelle = [] {
        std::array<char16_t, 128> t{};
        for (char16_t c = 0x80; c <= 0xFF; ++c) {
            t[c - 0x80] = static_cast<char16_t>(QChar::toCaseFolded(char32_t(c)));
        }
        return t;
    }();
    return tabelle;
}

} // namespace

quint64 foldedTextDigest(QStringView text, quint64 seed) {
    // Folded as QString's case-insensitive comparison folds, one code unit
    // at a time: a low surrogate stands for the folded character of its
    // pair, every other unit for its own folded value. The folded values go
    // into 16-bit words, an ASCII one as itself, any other as the word 0x80
    // (no ASCII value) and its two halves, so different folded texts give
    // different words. Hashed a block of kBlock words at a time, each
    // seeded by the hash of those before it, wherever the words came from:
    // equal texts give equal blocks. A write may run past the block by up to
    // eight words, which then begin the next one.
    constexpr std::size_t kBlock = 128;
    std::array<char16_t, kBlock + 8> block{};
    std::size_t belegt = 0;
    quint64 hash = seed;
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    const auto weiter = [&] {
        if (belegt >= kBlock) {
            hash = qHashBits(block.data(), kBlock * sizeof(char16_t), hash);
            std::copy(block.begin() + kBlock, block.begin() + belegt, block.begin());
            belegt -= kBlock;
        }
    };
    const auto anders = [&](char32_t gefaltet) {
        if (gefaltet < 0x80) {
            // The Kelvin sign is a K, the long s an s.
            block[belegt++] = static_cast<char16_t>(gefaltet);
        } else {
            block[belegt] = 0x80;
            block[belegt + 1] = static_cast<char16_t>(gefaltet & 0xFFFF);
            block[belegt + 2] = static_cast<char16_t>(gefaltet >> 16);
            belegt += 3;
        }
        weiter();
    };
    // One code unit on its own.
    const auto einzeln = [&](qsizetype i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            block[belegt++] = c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
            weiter();
        } else if (c <= 0xFF) {
            anders(latin1Gefaltet()[c - 0x80]);
        } else if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(p[i - 1])) {
            anders(QChar::toCaseFolded(QChar::surrogateToUcs4(p[i - 1], c)));
        } else {
            anders(QChar::toCaseFolded(char32_t(c)));
        }
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters a step, folded as above while they are ASCII: the
    // ASCII ones before another character go in with the step, that one on
    // its own, and the next step begins after it.
    const __m128i zero = _mm_setzero_si128();
    while (i + 8 <= n) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto ascii = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))), zero)));
        const __m128i gross = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(u'A' - 1)),
                                            _mm_cmplt_epi16(units, _mm_set1_epi16(u'Z' + 1)));
        const __m128i klein = _mm_add_epi16(units, _mm_and_si128(gross, _mm_set1_epi16(u'a' - u'A')));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block.data() + belegt), klein);
        if (ascii == 0xFFFF) {
            belegt += 8;
            i += 8;
            weiter();
            continue;
        }
        // Two mask bits a unit: the first unit that is not ASCII.
        const auto vorn = static_cast<qsizetype>(std::countr_one(ascii) / 2);
        belegt += static_cast<std::size_t>(vorn);
        i += vorn;
        weiter();
        einzeln(i);
        ++i;
    }
#endif
    // The short tail, one by one.
    for (; i < n; ++i) {
        einzeln(i);
    }
    return qHashBits(block.data(), belegt * sizeof(char16_t), hash);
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
