// SPDX-License-Identifier: GPL-3.0-or-later
#include "importbericht.h"

#include "qsorecord.h"
#include "todates.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvina {
namespace {

// Most skipped records of a foreign log are written here, a line each: the
// line goes straight into the report's bytes when call and date are plain
// ASCII that needs no cleaning, which is nearly always.
constexpr qsizetype kKurz = 64;

#if defined(__SSE2__)
// Writes the eight characters at `p` (four when `halb`) to `out` a byte each
// when they are plain: printable ASCII other than ";" and '"'. Eight bytes
// are written either way.
[[gnu::always_inline]] inline bool schlichtBlock(const char16_t* p, char* out, bool halb) {
    const __m128i zeichen = halb ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))
                                 : _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed compares: a character from 0x8000 on counts as below 0x20.
    const __m128i fremd = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(zeichen, _mm_set1_epi16(0x20)),
                                                    _mm_cmpgt_epi16(zeichen, _mm_set1_epi16(0x7F))),
                                       _mm_or_si128(_mm_cmpeq_epi16(zeichen, _mm_set1_epi16(u';')),
                                                    _mm_cmpeq_epi16(zeichen, _mm_set1_epi16(u'"'))));
    if ((static_cast<unsigned>(_mm_movemask_epi8(fremd)) & (halb ? 0xFFU : 0xFFFFU)) != 0) {
        return false;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(zeichen, zeichen));
    return true;
}
#endif

// Copies `text` to `out` a byte a character when it is plain ASCII that
// needs no cleaning and at most kKurz characters long: the end of the copy,
// or null (some bytes may have been written) for any other text. Up to
// eight bytes after the copy may be overwritten. Texts of four to sixteen
// characters (calls and dates) are looked at in one block or two that
// overlap, never beyond the text.
[[gnu::always_inline]] inline char* kopiereSchlicht(char* out, QStringView text) {
    const qsizetype n = text.size();
    if (n > kKurz) {
        return nullptr;
    }
    const char16_t* p = text.utf16();
#if defined(__SSE2__)
    if (n >= 4 && n <= 16) {
        const bool halb = n < 8;
        const qsizetype block = halb ? 4 : 8;
        // The first block first: its spare bytes are overwritten by the second.
        if (!schlichtBlock(p, out, halb) ||
            (n != block && !schlichtBlock(p + n - block, out + n - block, halb))) {
            return nullptr;
        }
        return out + n;
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u < 0x20 || u >= 0x80 || u == u';' || u == u'"') {
            return nullptr;
        }
        *out++ = static_cast<char>(u);
    }
    return out;
}

// "00" to "99": a report of a million lines writes a million numbers, two
// digits a division.
constexpr std::array<char, 200> kZiffernpaare = [] {
    std::array<char, 200> paare{};
    for (std::size_t i = 0; i < 100; ++i) {
        paare[2 * i] = static_cast<char>('0' + i / 10);
        paare[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return paare;
}();

// 10 to the power of the index.
constexpr std::array<quint64, 20> kZehnerpotenzen = [] {
    std::array<quint64, 20> potenzen{};
    quint64 p = 1;
    for (quint64& potenz : potenzen) {
        potenz = p;
        p *= 10;
    }
    return potenzen;
}();

// Writes `n` in decimal digits at `out`; the end of them. The digits are
// counted from the number's bits and written from the last, two a step,
// straight where they belong.
char* schreibeZahl(char* out, qint64 n) {
    if (n < 0) {
        *out++ = '-';
    }
    quint64 rest = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    // log10(2) is about 1233 / 4096: one digit fewer than the number has,
    // or as many. Zero, counted as one, has one digit too.
    const quint64 gezaehlt = rest | 1;
    const auto ungefaehr = static_cast<std::size_t>((std::bit_width(gezaehlt) * 1233) >> 12);
    char* const ende = out + ungefaehr + (gezaehlt >= kZehnerpotenzen[ungefaehr] ? 1 : 0);
    char* p = ende;
    while (rest >= 100) {
        const std::size_t paar = 2 * static_cast<std::size_t>(rest % 100);
        rest /= 100;
        p -= 2;
        p[0] = kZiffernpaare[paar];
        p[1] = kZiffernpaare[paar + 1];
    }
    if (rest >= 10) {
        p[-2] = kZiffernpaare[2 * rest];
        p[-1] = kZiffernpaare[2 * rest + 1];
    } else {
        p[-1] = static_cast<char>('0' + rest);
    }
    return ende;
}

// The date of a report line: dd.mm.yyyy from eight digits that read as a
// day, else the value as the record wrote it.
QString berichtDatum(const NichtUebernommen& n) {
    if (n.tag == ToDates::BadDate || n.qsoDate.size() != 8) {
        return n.qsoDate.toString();
    }
    return n.qsoDate.sliced(6, 2) + u'.' + n.qsoDate.sliced(4, 2) + u'.' + n.qsoDate.first(4);
}

} // namespace

ImportBericht::ImportBericht(const QString& pfad, const QStringList& eigeneAwards) : datei_(pfad) {
    // A name holding the separator would shift the report's columns.
    QStringList namen;
    for (const QString& name : eigeneAwards) {
        namen.append(BereinigeFeld(name));
    }
    for (std::size_t g = 0; g < kAnzahlImportGruende; ++g) {
        Grund& grund = gruende_[g];
        grund.bytes = ImportGrundText(static_cast<ImportGrund>(g), namen).toUtf8() + "\r\n";
        grund.laenge = grund.bytes.size();
        grund.bytes.append(kSchritt - grund.laenge % kSchritt, '\0');
    }
    if (datei_.open(QIODevice::WriteOnly)) {
        puffer_.resize(kPuffer);
        haengeAn("\xEF\xBB\xBFSatz;Call;Datum;Grund\r\n");
    } else {
        fehler_ = datei_.errorString();
    }
}

void ImportBericht::eintrag(const NichtUebernommen& n) {
    if (!fehler_.isEmpty()) {
        return;
    }
    const Grund& grund = gruende_[static_cast<std::size_t>(n.grund)];
    // Number, call, date, three separators, the reason with its line break,
    // and the spare bytes of the last steps.
    const qsizetype laengste = 20 + 2 * kKurz + 3 + grund.bytes.size() + kSchritt;
    if (belegt_ + laengste > puffer_.size()) {
        leere();
        if (laengste > puffer_.size()) {
            puffer_.resize(laengste);
        }
    }
    char* const anfang = puffer_.data() + belegt_;
    char* out = schreibeZahl(anfang, n.satz);
    *out++ = ';';
    // Once a text is not plain, nothing more is written here.
    out = kopiereSchlicht(out, n.call);
    if (out != nullptr) {
        *out++ = ';';
    }
    const bool alsTag = n.tag != ToDates::BadDate && n.qsoDate.size() == 8;
    if (out != nullptr && !alsTag) {
        out = kopiereSchlicht(out, n.qsoDate);
    } else if (out != nullptr) {
        // yyyymmdd as dd.mm.yyyy: the eight characters checked at once.
        std::array<char, 16> datum; // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
        if (kopiereSchlicht(datum.data(), n.qsoDate) == nullptr) {
            out = nullptr;
        } else {
            out[0] = datum[6];
            out[1] = datum[7];
            out[2] = '.';
            out[3] = datum[4];
            out[4] = datum[5];
            out[5] = '.';
            out[6] = datum[0];
            out[7] = datum[1];
            out[8] = datum[2];
            out[9] = datum[3];
            out += 10;
        }
    }
    if (out == nullptr) {
        // What was written after the buffer's used bytes is left there.
        const QByteArray zeile = (QString::number(n.satz) + u';' + BereinigeFeld(n.call) + u';' +
                                  BereinigeFeld(berichtDatum(n)) + u';')
                                     .toUtf8() +
                                 QByteArrayView(grund.bytes).first(grund.laenge);
        haengeAn(zeile);
        return;
    }
    *out++ = ';';
    // The reason and its line break, sixteen bytes a step: the buffer has
    // room for the last step's spare bytes, which the next line overwrites.
    for (qsizetype i = 0; i < grund.laenge; i += kSchritt) {
        std::memcpy(out + i, grund.bytes.constData() + i, kSchritt);
    }
    out += grund.laenge;
    belegt_ += out - anfang;
}

void ImportBericht::haengeAn(QByteArrayView bytes) {
    if (belegt_ + bytes.size() > puffer_.size()) {
        leere();
    }
    if (bytes.size() > puffer_.size()) {
        schreibe(bytes);
        return;
    }
    std::copy_n(bytes.data(), bytes.size(), puffer_.data() + belegt_);
    belegt_ += bytes.size();
}

bool ImportBericht::commit(QString& fehler) {
    leere();
    // QSaveFile renames even when its buffer could not be written out.
    if (fehler_.isEmpty() && !datei_.flush()) {
        fehler_ = datei_.errorString();
    }
    if (fehler_.isEmpty() && !datei_.commit()) {
        fehler_ = datei_.errorString();
    }
    if (!fehler_.isEmpty()) {
        datei_.cancelWriting();
        fehler = fehler_;
        return false;
    }
    return true;
}

void ImportBericht::leere() {
    schreibe(QByteArrayView(puffer_).first(belegt_));
    belegt_ = 0;
}

void ImportBericht::schreibe(QByteArrayView bytes) {
    if (fehler_.isEmpty() && !bytes.isEmpty() && datei_.write(bytes.data(), bytes.size()) != bytes.size()) {
        fehler_ = datei_.errorString();
    }
}

} // namespace corvina
