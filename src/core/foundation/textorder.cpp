// SPDX-License-Identifier: GPL-3.0-or-later
#include "textorder.h"

#include "windows1252.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

namespace {

// The folded text as a stream of bytes, hashed a block at a time: an ASCII
// character folded as itself, any other as the byte 0x80 (no ASCII value)
// and its folded value's three bytes, so different folded texts give
// different streams, and a line of plain text costs a byte a character.
// Each block is hashed seeded by the hash of those before it, wherever its
// bytes came from: equal texts give equal blocks, whatever their form.
class Faltung {
public:
    explicit Faltung(quint64 seed) : hash_(seed) {}

    // Where the next bytes go: room for sixteen, of which vorruecken() takes
    // as many as were meant.
    unsigned char* platz() { return block_.data() + belegt_; }
    void vorruecken(std::size_t n) {
        belegt_ += n;
        if (belegt_ >= kBlock) {
            hash_ = qHashBits(block_.data(), kBlock, hash_);
            std::copy(block_.begin() + kBlock, block_.begin() + belegt_, block_.begin());
            belegt_ -= kBlock;
        }
    }
    void ascii(unsigned c) {
        block_[belegt_] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        vorruecken(1);
    }
    void anders(char32_t gefaltet) {
        if (gefaltet < 0x80) {
            // The Kelvin sign is a K, the long s an s.
            ascii(gefaltet);
            return;
        }
        block_[belegt_] = 0x80;
        block_[belegt_ + 1] = static_cast<unsigned char>(gefaltet & 0xFF);
        block_[belegt_ + 2] = static_cast<unsigned char>((gefaltet >> 8) & 0xFF);
        block_[belegt_ + 3] = static_cast<unsigned char>(gefaltet >> 16);
        vorruecken(4);
    }
    quint64 ende() const { return qHashBits(block_.data(), belegt_, hash_); }

private:
    static constexpr std::size_t kBlock = 256;
    // Only the bytes written are hashed: no need to clear it first.
    std::array<unsigned char, kBlock + 16> block_;
    std::size_t belegt_ = 0;
    quint64 hash_;
};

// Ends a step of `breite` characters whose ASCII bytes went to platz():
// takes the `vorn` before the first that is not ASCII, and that one on its
// own (`einzeln`) when there is one. Returns where the next step begins.
template <typename Einzeln>
qsizetype schritt(Faltung& faltung, qsizetype i, qsizetype vorn, qsizetype breite, qsizetype n,
                  Einzeln einzeln) {
    faltung.vorruecken(static_cast<std::size_t>(vorn));
    i += vorn;
    if (vorn < breite && i < n) {
        einzeln(i);
        ++i;
    }
    return i;
}

#if defined(__SSE2__)
// Sixteen bytes with the letters A to Z made small; bytes beyond ASCII,
// negative as signed, stay as they are.
__m128i kleinAscii(__m128i bytes) {
    const __m128i gross = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    return _mm_add_epi8(bytes, _mm_and_si128(gross, _mm_set1_epi8('a' - 'A')));
}
#endif

// Where the first `n` bytes of `a` and `b` first differ, or `n`: eight
// bytes a step. Neighbouring lines of a sorted logbook share their first
// bytes, and each of a million is compared with the one before it.
qsizetype ersterUnterschied(const unsigned char* a, const unsigned char* b, qsizetype n) {
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            quint64 x = 0;
            quint64 y = 0;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y) {
                // The lowest differing byte is the first of the two.
                return i + std::countr_zero(x ^ y) / 8;
            }
        }
    }
    return i + (std::mismatch(a + i, a + n, b + i).first - (a + i));
}

} // namespace

quint64 foldedTextDigest(QStringView text, quint64 seed) {
    // Folded as QString's case-insensitive comparison folds, one code unit
    // at a time: a low surrogate stands for the folded character of its
    // pair, every other unit for its own folded value.
    Faltung faltung(seed);
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    const std::array<char16_t, 128>& latin1 = latin1Gefaltet();
    // One code unit on its own.
    const auto einzeln = [&](qsizetype i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            faltung.ascii(c);
        } else if (c <= 0xFF) {
            faltung.anders(latin1[c - 0x80]);
        } else if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(p[i - 1])) {
            faltung.anders(QChar::toCaseFolded(QChar::surrogateToUcs4(p[i - 1], c)));
        } else {
            faltung.anders(QChar::toCaseFolded(char32_t(c)));
        }
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters a step while they are ASCII: the ASCII ones before
    // another character go in with the step, that one on its own, and the
    // next step begins after it.
    const __m128i zero = _mm_setzero_si128();
    while (i + 8 <= n) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto ascii = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))), zero)));
        // Units beyond ASCII saturate here; none of them is taken.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(faltung.platz()),
                         kleinAscii(_mm_packus_epi16(units, zero)));
        // Two mask bits a unit: the first unit that is not ASCII.
        i = schritt(faltung, i, static_cast<qsizetype>(std::countr_one(ascii) / 2), 8, n, einzeln);
    }
#endif
    // The short tail, one by one.
    for (; i < n; ++i) {
        einzeln(i);
    }
    return faltung.ende();
}

quint64 foldedWindows1252Digest(QByteArrayView bytes, quint64 seed) {
    // Each byte is one code unit of the decoded text: the same stream as
    // foldedTextDigest makes of that text.
    Faltung faltung(seed);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const std::array<char16_t, 128>& latin1 = latin1Gefaltet();
    const auto einzeln = [&](qsizetype i) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            faltung.ascii(b);
        } else if (b >= 0xA0) {
            faltung.anders(latin1[b - 0x80]);
        } else {
            faltung.anders(QChar::toCaseFolded(char32_t(Windows1252::decodeByte(b))));
        }
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step while they are ASCII, the short tail too: copied
    // into a block of its own, with a stop where the bytes end.
    while (i < n) {
        const qsizetype rest = n - i;
        __m128i block;
        unsigned stopp = 0;
        if (rest >= 16) {
            block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        } else {
            std::array<unsigned char, 16> schluss{};
            std::copy_n(p + i, rest, schluss.begin());
            block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(schluss.data()));
            stopp = 1U << rest;
        }
        const auto hoch = static_cast<unsigned>(_mm_movemask_epi8(block)) | stopp;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(faltung.platz()), kleinAscii(block));
        i = schritt(faltung, i, hoch == 0 ? 16 : static_cast<qsizetype>(std::countr_zero(hoch)), 16, n,
                    einzeln);
    }
#endif
    for (; i < n; ++i) {
        einzeln(i);
    }
    return faltung.ende();
}

int compareWindows1252(QByteArrayView a, QByteArrayView b) {
    // Each byte decodes to one code unit, different bytes to different
    // units and ASCII to itself: where the bytes part is where the texts
    // part, and only a pair beyond ASCII needs them decoded.
    const qsizetype n = std::min(a.size(), b.size());
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    const qsizetype i = ersterUnterschied(pa, pb, n);
    if (i == n) {
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    const auto faltung = [](unsigned c) { return c >= 'A' && c <= 'Z' ? int(c + ('a' - 'A')) : int(c); };
    if (pa[i] < 0x80 && pb[i] < 0x80 && faltung(pa[i]) != faltung(pb[i])) {
        return faltung(pa[i]) - faltung(pb[i]);
    }
    return compareText(Windows1252::decode(a), Windows1252::decode(b));
}

int compareWithWindows1252(QStringView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    const auto einheit = [](unsigned char c) { return c < 0x80 ? char16_t(c) : Windows1252::decodeByte(c); };
    qsizetype i = 0;
    while (i < n && pa[i] == einheit(pb[i])) {
        ++i;
    }
    if (i == n) {
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    const auto faltung = [](unsigned c) { return c >= 'A' && c <= 'Z' ? int(c + ('a' - 'A')) : int(c); };
    if (pa[i] < 0x80 && pb[i] < 0x80 && faltung(pa[i]) != faltung(pb[i])) {
        return faltung(pa[i]) - faltung(pb[i]);
    }
    return compareText(a, Windows1252::decode(b));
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
