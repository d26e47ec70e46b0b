// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Searches of UTF-16 text several characters a step. The logbook's lines are
// searched for line breaks and separators a million times, mostly over a few
// dozen characters, where a library call costs more in setting up than in
// searching.
namespace corvina::CharBlocks {

constexpr quint64 kLanes = 0x0001000100010001ULL;
constexpr quint64 kHighBits = 0x8000800080008000ULL;

// Whether a 16-bit lane of `block` holds `c`.
inline bool holds(quint64 block, char16_t c) {
    const quint64 x = block ^ (kLanes * c);
    return ((x - kLanes) & ~x & kHighBits) != 0;
}

// Whether a 16-bit lane of `block` holds a value below `limit` (at most 0x8000).
inline bool holdsBelow(quint64 block, char16_t limit) {
    return ((block - kLanes * limit) & ~block & kHighBits) != 0;
}

// Where the first character from `i` on stands that `matches`, or -1: the
// characters after the last whole block.
template <typename Matches>
qsizetype indexOfFrom(const char16_t* p, qsizetype i, qsizetype n, Matches matches) {
    for (; i < n; ++i) {
        if (matches(p[i])) {
            return i;
        }
    }
    return -1;
}

// Where the first character of `text` stands that `matches`, or -1; blocks
// of four for which `mayHold` is false are passed over whole.
template <typename MayHold, typename Matches>
qsizetype indexOfMatch(QStringView text, MayHold mayHold, Matches matches) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 block = 0;
        std::memcpy(&block, p + i, sizeof block);
        if (!mayHold(block)) {
            continue;
        }
        if (const qsizetype k = indexOfFrom(p, i, i + 4, matches); k >= 0) {
            return k;
        }
    }
    return indexOfFrom(p, i, n, matches);
}

#ifdef __SSE2__
// Where the first character of `text` stands that `found` flags, or -1:
// `found(p)` gives a mask of the `Step` characters from `p` on, `Width` bits
// for each; `matches` tests the characters after the last whole step.
template <qsizetype Step, int Width, typename Found, typename Matches>
qsizetype indexOfSteps(QStringView text, Found found, Matches matches) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i + Step <= n; i += Step) {
        if (const unsigned bits = found(p + i); bits != 0) {
            return i + std::countr_zero(bits) / Width;
        }
    }
    return indexOfFrom(p, i, n, matches);
}

// Eight characters a step: `bits` of a block of eight gives two bits each.
template <typename Bits, typename Matches>
qsizetype indexOfSse2(QStringView text, Bits bits, Matches matches) {
    return indexOfSteps<8, 2>(
        text,
        [bits](const char16_t* p) {
            return static_cast<unsigned>(
                _mm_movemask_epi8(bits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))));
        },
        matches);
}

// Sixteen characters a step, narrowed to bytes for `bits` (one bit each): a
// character above 0xFF becomes 0xFF or 0, so this finds only characters from
// 1 to 0xFE.
template <typename Bits, typename Matches>
qsizetype indexOfNarrowSse2(QStringView text, Bits bits, Matches matches) {
    return indexOfSteps<16, 1>(
        text,
        [bits](const char16_t* p) {
            const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)));
            return static_cast<unsigned>(_mm_movemask_epi8(bits(bytes)));
        },
        matches);
}
#endif

// Where the first `c` stands in `text`, or -1.
inline qsizetype indexOf(QStringView text, char16_t c) {
#ifdef __SSE2__
    if (c > 0 && c < 0xFF) {
        const __m128i gesucht = _mm_set1_epi8(static_cast<char>(c));
        return indexOfNarrowSse2(
            text, [gesucht](__m128i bytes) { return _mm_cmpeq_epi8(bytes, gesucht); },
            [c](char16_t x) { return x == c; });
    }
    const __m128i gesucht = _mm_set1_epi16(static_cast<short>(c));
    return indexOfSse2(
        text, [gesucht](__m128i block) { return _mm_cmpeq_epi16(block, gesucht); },
        [c](char16_t x) { return x == c; });
#else
    return indexOfMatch(
        text, [c](quint64 block) { return holds(block, c); }, [c](char16_t x) { return x == c; });
#endif
}

// Whether `text` holds `c` anywhere: for long texts, where no position is
// needed, 32 characters a step.
inline bool contains(QStringView text, char16_t c) {
    qsizetype i = 0;
#ifdef __SSE2__
    const char16_t* p = text.utf16();
    const __m128i gesucht = _mm_set1_epi16(static_cast<short>(c));
    const auto gleich = [p, gesucht](qsizetype k) {
        return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)), gesucht);
    };
    for (; i + 32 <= text.size(); i += 32) {
        const __m128i treffer = _mm_or_si128(_mm_or_si128(gleich(i), gleich(i + 8)),
                                             _mm_or_si128(gleich(i + 16), gleich(i + 24)));
        if (_mm_movemask_epi8(treffer) != 0) {
            return true;
        }
    }
#endif
    return indexOf(text.sliced(i), c) >= 0;
}

// Where the first line break (CR or LF) stands in `text`, or -1.
inline qsizetype indexOfBreak(QStringView text) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    return indexOfNarrowSse2(
        text,
        [lf, cr](__m128i bytes) {
            return _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
        },
        [](char16_t x) { return x == u'\n' || x == u'\r'; });
#else
    // Both lie below 0x0E, so one test rules out a block.
    return indexOfMatch(
        text, [](quint64 block) { return holdsBelow(block, 0x0E); },
        [](char16_t x) { return x == u'\n' || x == u'\r'; });
#endif
}

// Where the first of the characters `Cs` stands in `text`, or -1.
template <char16_t... Cs> qsizetype indexOfAny(QStringView text) {
    const auto matches = [](char16_t x) { return ((x == Cs) || ...); };
#ifdef __SSE2__
    return indexOfSse2(
        text,
        [](__m128i block) {
            __m128i found = _mm_setzero_si128();
            ((found = _mm_or_si128(found, _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(Cs))))),
             ...);
            return found;
        },
        matches);
#else
    return indexOfMatch(
        text, [](quint64 block) { return (holds(block, Cs) || ...); }, matches);
#endif
}

} // namespace corvina::CharBlocks
