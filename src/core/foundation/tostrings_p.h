// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the parts of the string service; not for other callers.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace corvina::tostrings_detail {

// Characters of code 32 or below count as blanks when trimming.
inline bool isTrimChar(QChar c) {
    return c.unicode() <= 32;
}

inline QStringView trimView(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isTrimChar(s[begin])) {
        ++begin;
    }
    while (end > begin && isTrimChar(s[end - 1])) {
        --end;
    }
    return s.sliced(begin, end - begin);
}

// 0-based index of the first occurrence of `needle`, or -1. An empty needle
// is never found (positions of an empty text mean nothing to our callers).
inline qsizetype findText(QStringView haystack, QStringView needle, qsizetype from = 0) {
    if (needle.isEmpty()) {
        return -1;
    }
    return haystack.indexOf(needle, from);
}

// The part from 0-based `start` with at most `count` characters, clamped to the text.
inline QStringView clampedMid(QStringView s, qint64 start, qint64 count) {
    const qint64 size = s.size();
    start = std::clamp<qint64>(start, 0, size);
    count = std::clamp<qint64>(count, 0, size - start);
    return s.sliced(start, count);
}

inline QByteArray clampedShort(QByteArray bytes, int maxLength) {
    if (bytes.size() > maxLength) {
        bytes.truncate(std::max(maxLength, 0));
    }
    return bytes;
}

inline bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace corvina::tostrings_detail
