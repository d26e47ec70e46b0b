// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8bytes.h"

#include "plainbytes.h"

namespace corvina::Utf8Bytes {
namespace {

// The length of the sequence that `lead` starts and the range its first
// continuation byte must lie in (the later ones lie in 0x80..0xBF). Overlong
// forms, surrogates and code points above U+10FFFF are excluded by that range.
struct Sequence {
    int length = 0; // 0: `lead` starts no sequence
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

// With these defaults every continuation byte must lie in 0x80..0xBF; only sequenceFor narrows the
// range of the first one.
Sequence sequenceFor(unsigned char lead) {
    // 0xC0, 0xC1 and 0xF5..0xFF fall through to the empty Sequence, as do continuation bytes
    // 0x80..0xBF met as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    // 0xE0 and 0xED are tested before the 0xE1..0xEF range that contains 0xED; for 0xE0 a second
    // byte of 0xA0 or more keeps out three-byte forms of code points below U+0800.
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    // A second byte of at most 0x9F stops at U+D7FF, so the surrogates U+D800..U+DFFF cannot be
    // encoded.
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    // 0x8F as the highest second byte ends the range at U+10FFFF.
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {};
}

// How many bytes from `at` continue the sequence of `s` correctly (at most
// its length - 1).
int validFollowers(const unsigned char* data, qsizetype at, qsizetype end, Sequence s) {
    // Example: for E2 82 AC, k runs through 1 and 2, both bytes are in range, the loop ends at
    // length 3, and 2 is returned, a complete sequence; a bad or missing byte stops k early.
    int k = 1;
    for (; k < s.length && at + k < end; ++k) {
        const unsigned char b = data[at + k];
        const unsigned char low = k == 1 ? s.low : 0x80;
        const unsigned char high = k == 1 ? s.high : 0xBF;
        if (b < low || b > high) {
            break;
        }
    }
    return k - 1;
}

} // namespace

qsizetype decodeAppend(QByteArrayView bytes, QString& out, bool final) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const qsizetype start = out.size();
    // Never more characters than bytes.
    out.resize(start + n);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    char16_t* const first = dst;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            const qsizetype plain = PlainBytes::widenPlain(data + i, n - i, dst, PlainBytes::hasHighBit);
            if (plain == 0) {
                *dst++ = lead;
                ++i;
            }
            dst += plain;
            i += plain;
            continue;
        }
        const Sequence s = sequenceFor(lead);
        const int followers = s.length > 0 ? validFollowers(data, i, n, s) : 0;
        if (s.length == 0 || followers < s.length - 1) {
            // Only when every byte up to the end of the part was a valid follower is the sequence
            // left for the next call; i is then returned short of n.
            if (!final && s.length > 0 && i + 1 + followers == n) {
                break; // cut off by the end of this part: the next one may complete it
            }
            *dst++ = char16_t(kErsterByte + (lead - 0x80));
            ++i;
            continue;
        }
        // The lead keeps its low 7 - length bits (masks 0x1F, 0x0F, 0x07); E2 82 AC gives 0x2,
        // then 0x82, then 0x20AC.
        char32_t code = lead & (0xFF >> (s.length + 1));
        for (int k = 1; k < s.length; ++k) {
            code = (code << 6) | (data[i + k] & 0x3F);
        }
        if (code >= 0x10000) {
            *dst++ = QChar::highSurrogate(code);
            *dst++ = QChar::lowSurrogate(code);
        } else {
            *dst++ = char16_t(code);
        }
        i += s.length;
    }
    // Shrinks the text to the characters actually written, dropping the unused room reserved
    // above.
    out.resize(start + (dst - first));
    return i;
}

QString decode(QByteArrayView bytes) {
    QString out;
    decodeAppend(bytes, out);
    return out;
}

void encodeAppend(QStringView text, QByteArray& out) {
    const qsizetype n = text.size();
    const char16_t* data = text.utf16();
    const qsizetype start = out.size();
    // At most three bytes for each UTF-16 unit.
    out.resize(start + 3 * n);
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + start;
    const unsigned char* const first = dst;
    for (qsizetype i = 0; i < n; ++i) {
        if (const qsizetype plain =
                PlainBytes::narrowPlain<PlainBytes::Narrow::Ascii>(data + i, n - i, dst)) {
            dst += plain;
            i += plain;
            if (i == n) {
                break;
            }
        }
        char32_t code = data[i];
        if (code < 0x80) {
            *dst++ = static_cast<unsigned char>(code);
            continue;
        }
        // A valid pair is taken before the byte-character test, so two units give four bytes,
        // within the room reserved.
        if (QChar::isHighSurrogate(code) && i + 1 < n && QChar::isLowSurrogate(data[i + 1])) {
            code = QChar::surrogateToUcs4(char16_t(code), data[i + 1]);
            ++i;
        } else if (code >= kErsterByte && code <= kLetzterByte) {
            *dst++ = static_cast<unsigned char>(code - kErsterByte + 0x80);
            continue;
        } else if (QChar::isSurrogate(code)) {
            code = QChar::ReplacementCharacter;
        }
        // Example: U+00E9 gives C3 A9; the U+FFFD chosen above gives EF BF BD.
        if (code < 0x800) {
            *dst++ = static_cast<unsigned char>(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *dst++ = static_cast<unsigned char>(0xE0 | (code >> 12));
            *dst++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            *dst++ = static_cast<unsigned char>(0xF0 | (code >> 18));
            *dst++ = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            *dst++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        }
        *dst++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
    out.resize(start + (dst - first));
}

void replaceUndecodable(QString& text, QChar by) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        // Unpaired surrogates, the byte characters among them, and U+FFFD are replaced; valid
        // pairs were skipped above and stay.
        if (c.isSurrogate() || c == QChar::ReplacementCharacter) {
            text[i] = by;
        }
    }
}

} // namespace corvina::Utf8Bytes
