// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvina::PlainBytes {

// Whether any byte of `block` (eight, or sixteen where SSE2 is there) has
// its high bit set.
struct HighBit {
    bool operator()(quint64 block) const { return (block & 0x8080808080808080ULL) != 0; }
#if defined(__SSE2__)
    bool operator()(__m128i block) const {
        return _mm_movemask_epi8(block) != 0;
    }
#endif
};
inline constexpr HighBit hasHighBit;

// Whether any byte of `block` (eight, or sixteen) lies in 0x80..0x9F.
struct HighControl {
    bool operator()(quint64 block) const {
        // Those bytes become zero here; the test finds any zero byte.
        const quint64 x = (block & 0xE0E0E0E0E0E0E0E0ULL) ^ 0x8080808080808080ULL;
        return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
    }
#if defined(__SSE2__)
    bool operator()(__m128i block) const {
        const __m128i oben = _mm_and_si128(block, _mm_set1_epi8(static_cast<char>(0xE0)));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(oben, _mm_set1_epi8(static_cast<char>(0x80)))) != 0;
    }
#endif
};
inline constexpr HighControl hasHighControl;

// Widens the leading bytes of `src` to UTF-16 code units of the same value,
// eight at a time, up to the first block of eight that `special` flags (or
// fewer than eight are left); the number of bytes done. Decoders spend most
// of their time on text that is plain ASCII: this does it a block per step.
template <typename Special>
qsizetype widenPlain(const unsigned char* src, qsizetype n, char16_t* dst, Special special) {
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen a step while none is flagged; the block of eight below then
    // finds where.
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (special(bytes)) {
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8),
                         _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        quint64 block = 0;
        std::memcpy(&block, src + i, sizeof block);
        if (special(block)) {
            break;
        }
#if defined(__SSE2__)
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
#else
        for (int k = 0; k < 8; ++k) {
            dst[i + k] = src[i + k];
        }
#endif
    }
    return i;
}

// Narrows the leading UTF-16 units of `src` to bytes of the same value, eight
// at a time, up to the first block of eight that holds a unit `keep` refuses
// (or fewer than eight are left); the number of units done. `keep` sees one
// unit; the check of a block is done in vector registers where the
// processor has them. Encoders spend most of their time on plain text: this
// does it a block per step.
enum class Narrow {
    Ascii,     // 0x00..0x7F
    Latin1Text // 0x00..0x7F and 0xA0..0xFF: the bytes Windows-1252 shares with Unicode
};

template <Narrow kind> qsizetype narrowPlain(const char16_t* src, qsizetype n, unsigned char* dst) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i fremd;
        if constexpr (kind == Narrow::Ascii) {
            fremd = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))), zero);
        } else {
            // The high byte must be zero, and the low one no C1 control.
            const __m128i ohneHoch =
                _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF00))), zero);
            const __m128i steuer =
                _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(0x00E0)), _mm_set1_epi16(0x0080));
            fremd = _mm_andnot_si128(steuer, ohneHoch);
        }
        if (_mm_movemask_epi8(fremd) != 0xFFFF) {
            break;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(units, units));
    }
#else
    const auto keep = [](char16_t c) {
        return kind == Narrow::Ascii ? c < 0x80 : (c < 0x80 || (c >= 0xA0 && c <= 0xFF));
    };
    for (; i + 8 <= n; i += 8) {
        if (!std::all_of(src + i, src + i + 8, keep)) {
            break;
        }
        for (int k = 0; k < 8; ++k) {
            dst[i + k] = static_cast<unsigned char>(src[i + k]);
        }
    }
#endif
    return i;
}

} // namespace corvina::PlainBytes
