// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1252.h"

#include "plainbytes.h"

#include <algorithm>
#include <array>

namespace corvina::Windows1252 {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte for a character, or -1 when the code page has none.
int byteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[static_cast<size_t>(i)] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

} // namespace

char16_t decodeByte(unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : char16_t(byte);
}

void decodeAppend(QByteArrayView bytes, QString& out) {
    const qsizetype start = out.size();
    const qsizetype n = bytes.size();
    out.resize(start + n);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
    while (i < n) {
        i += PlainBytes::widenPlain(src + i, n - i, dst + i, PlainBytes::hasHighControl);
        // The block that held such a byte, or the short tail, one by one.
        for (const qsizetype stop = std::min(n, i + 8); i < stop; ++i) {
            const unsigned char u = src[i];
            dst[i] = (u >= 0x80 && u < 0xA0) ? kHighControls[u - 0x80] : char16_t(u);
        }
    }
}

QString decode(QByteArrayView bytes) {
    QString out;
    decodeAppend(bytes, out);
    return out;
}

bool canEncode(QStringView text) {
    for (const QChar c : text) {
        if (byteFor(c.unicode()) < 0) {
            return false;
        }
    }
    return true;
}

void encodeAppend(QStringView text, QByteArray& out) {
    const qsizetype start = out.size();
    const qsizetype n = text.size();
    out.resize(start + n);
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + start;
    const char16_t* src = text.utf16();
    qsizetype i = 0;
    while (i < n) {
        i += PlainBytes::narrowPlain<PlainBytes::Narrow::Latin1Text>(src + i, n - i, dst + i);
        // The block that held another character, or the short tail, one by one.
        for (const qsizetype stop = std::min(n, i + 8); i < stop; ++i) {
            const int b = byteFor(src[i]);
            dst[i] = static_cast<unsigned char>(b < 0 ? '?' : b);
        }
    }
}

QByteArray encode(QStringView text) {
    QByteArray out;
    encodeAppend(text, out);
    return out;
}

} // namespace corvina::Windows1252
