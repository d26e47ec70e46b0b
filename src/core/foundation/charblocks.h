// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <cstring>

// Searches of UTF-16 text four characters a step. The logbook's lines are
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
        for (qsizetype k = i; k < i + 4; ++k) {
            if (matches(p[k])) {
                return k;
            }
        }
    }
    for (; i < n; ++i) {
        if (matches(p[i])) {
            return i;
        }
    }
    return -1;
}

// Where the first `c` stands in `text`, or -1.
inline qsizetype indexOf(QStringView text, char16_t c) {
    return indexOfMatch(
        text, [c](quint64 block) { return holds(block, c); }, [c](char16_t x) { return x == c; });
}

// Where the first line break (CR or LF) stands in `text`, or -1. Both lie
// below 0x0E, so one test rules out a block.
inline qsizetype indexOfBreak(QStringView text) {
    return indexOfMatch(
        text, [](quint64 block) { return holdsBelow(block, 0x0E); },
        [](char16_t x) { return x == u'\n' || x == u'\r'; });
}

} // namespace corvina::CharBlocks
