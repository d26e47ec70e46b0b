// SPDX-License-Identifier: GPL-3.0-or-later
#include "importlogbuch.h"

#include "awardregeln.h"
#include "qsozeilenfelder.h"
#include "windows1252.h"

#include <algorithm>
#include <bit>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__linux__)
#include <cstdlib>

#include <sys/mman.h>
#endif

namespace corvina {
namespace {

#if defined(__linux__)
// The size of a large page, and of the least table put on them.
constexpr std::size_t kGrosseSeite = std::size_t(2) << 20;
#endif

// The digest as the table holds it: 0 marks an empty slot.
quint64 eintrag(quint64 digest) {
    return digest == 0 ? 1 : digest;
}

} // namespace

void* ImportLogbuch::holeTabellenSpeicher(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= kGrosseSeite) {
        // Whole large pages on their borders; the advice is only a hint.
        const std::size_t ganz = (bytes + kGrosseSeite - 1) / kGrosseSeite * kGrosseSeite;
        void* p = std::aligned_alloc(kGrosseSeite, ganz);
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        madvise(p, ganz, MADV_HUGEPAGE);
        return p;
    }
#endif
    return ::operator new(bytes);
}

void ImportLogbuch::gibTabellenSpeicher(void* p, std::size_t bytes) noexcept {
#if defined(__linux__)
    if (bytes >= kGrosseSeite) {
        std::free(p);
        return;
    }
#endif
    ::operator delete(p);
}

ImportLogbuch::ImportLogbuch(QStringList logbuch) : logbuch_(std::move(logbuch)) {
    sortTextStable(logbuch_);
    for (const QString& line : std::as_const(logbuch_)) {
        zeile(line);
    }
}

void ImportLogbuch::zeile(const QString& line) {
    if (!gruppenBekannt_) {
        kenne(line);
    }
    merkeBald(eintrag(foldedTextDigest(line, seed_)));
}

void ImportLogbuch::zeileWindows1252(QByteArrayView bytes) {
    if (!gruppenBekannt_) {
        kenneWindows1252(bytes);
    }
    merkeBald(eintrag(foldedWindows1252Digest(bytes, seed_)));
}

void ImportLogbuch::gruppenAus(const std::map<qint64, QString>& zeilen) {
    for (const auto& [nummer, line] : zeilen) {
        kenne(line);
    }
    gruppenBekannt_ = true;
}

void ImportLogbuch::erwarteZeilen(qsizetype anzahl) {
    if (!digests_.empty()) {
        return;
    }
    // The size merke() reaches for that many digests.
    std::size_t groesse = 1024;
    while (4 * (std::size_t(std::max<qsizetype>(anzahl, 0)) + 1) > 3 * groesse) {
        groesse *= 2;
    }
    digests_.assign(groesse, 0);
}

void ImportLogbuch::kenne(QStringView line) {
    const QsoZeilenFelder felder(line, SpalteDXCC);
    kenne(felder[SpalteCall], felder[SpalteDXCC]);
}

void ImportLogbuch::kenne(QStringView call, QStringView dxcc) {
    // Most lines repeat a text known already: looked up first, it costs no copy.
    QString& gesehen = dxccGesehen_[qHash(dxcc) % dxccGesehen_.size()];
    if (gesehen.isNull() || gesehen != dxcc) {
        if (dxccBekannt_.find(dxcc) == dxccBekannt_.end()) {
            dxccBekannt_.insert(dxcc.toString());
        }
        gesehen = dxcc.toString();
    }
    if (AwardRegeln::IstStayhomeCall(call) &&
        stayhomeCallsBekannt_.find(call) == stayhomeCallsBekannt_.end()) {
        stayhomeCallsBekannt_.insert(call.toString());
    }
}

void ImportLogbuch::kenneWindows1252(QByteArrayView bytes) {
    // Each byte is one character, and the separator, the quote and the
    // blanks cut off (code 32 and below) are the same bytes as characters:
    // the columns of the bytes are those of the text, as QsoZeilenFelder
    // reads them. One pass finds the separators of the columns and any
    // quote, which puts the line in the quoted dialect: then the field
    // reader decides.
    const char* data = bytes.data();
    const qsizetype n = bytes.size();
    std::array<qsizetype, SpalteDXCC> trenner{};
    int anzahl = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i semikolon = _mm_set1_epi8(';');
    const __m128i anfuehrung = _mm_set1_epi8('"');
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(block, anfuehrung)) != 0) {
            kenne(Windows1252::decode(bytes));
            return;
        }
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, semikolon)));
             bits != 0 && anzahl < SpalteDXCC; bits &= bits - 1) {
            trenner[std::size_t(anzahl++)] = i + std::countr_zero(bits);
        }
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == '"') {
            kenne(Windows1252::decode(bytes));
            return;
        }
        if (data[i] == ';' && anzahl < SpalteDXCC) {
            trenner[std::size_t(anzahl++)] = i;
        }
    }
    const auto spalte = [&](int nummer) {
        if (anzahl < nummer - 1) {
            return QByteArrayView();
        }
        qsizetype start = nummer == 1 ? 0 : trenner[std::size_t(nummer - 2)] + 1;
        qsizetype ende = anzahl >= nummer ? trenner[std::size_t(nummer - 1)] : n;
        while (start < ende && uchar(data[start]) <= 32) {
            ++start;
        }
        while (ende > start && uchar(data[ende - 1]) <= 32) {
            --ende;
        }
        return bytes.sliced(start, ende - start);
    };
    const QByteArrayView call = spalte(SpalteCall);
    const QByteArrayView dxcc = spalte(SpalteDXCC);
    // Both decoded one after the other, most often into a few bytes on the stack.
    std::array<char16_t, 64> kurz{};
    char16_t* ziel = kurz.data();
    if (call.size() + dxcc.size() > qsizetype(kurz.size())) {
        felder_.resize(call.size() + dxcc.size());
        ziel = reinterpret_cast<char16_t*>(felder_.data());
    }
    const auto zeichen = [](char byte) {
        const auto b = uchar(byte);
        return b < 0x80 ? char16_t(b) : Windows1252::decodeByte(b);
    };
    for (qsizetype j = 0; j < call.size(); ++j) {
        ziel[j] = zeichen(call[j]);
    }
    for (qsizetype j = 0; j < dxcc.size(); ++j) {
        ziel[call.size() + j] = zeichen(dxcc[j]);
    }
    kenne(QStringView(ziel, call.size()), QStringView(ziel + call.size(), dxcc.size()));
}

void ImportLogbuch::merkeBald(quint64 digest) {
    if (wartendeAnzahl_ == wartende_.size()) {
        merkeWartende();
    }
#if defined(__GNUC__) || defined(__clang__)
    if (!digests_.empty()) {
        __builtin_prefetch(&digests_[digest & (digests_.size() - 1)], 1);
    }
#endif
    wartende_[wartendeAnzahl_++] = digest;
}

void ImportLogbuch::merkeWartende() {
    for (std::size_t i = 0; i < wartendeAnzahl_; ++i) {
        merke(wartende_[i]);
    }
    wartendeAnzahl_ = 0;
}

void ImportLogbuch::merke(quint64 digest) {
    if (4 * (anzahlDigests_ + 1) > 3 * qsizetype(digests_.size())) {
        Tabelle alt(std::max<std::size_t>(1024, 2 * digests_.size()), 0);
        alt.swap(digests_);
        anzahlDigests_ = 0;
        for (const quint64 d : alt) {
            if (d != 0) {
                merke(d);
            }
        }
    }
    // The digest's bits are as good as random: its low ones pick the slot.
    const std::size_t maske = digests_.size() - 1;
    for (std::size_t i = digest & maske;; i = (i + 1) & maske) {
        if (digests_[i] == digest) {
            return;
        }
        if (digests_[i] == 0) {
            digests_[i] = digest;
            ++anzahlDigests_;
            return;
        }
    }
}

bool ImportLogbuch::neuesDxcc(const QString& dxcc) {
    return dxccBekannt_.insert(dxcc).second;
}

bool ImportLogbuch::neuerStayhomeCall(const QString& call) {
    return stayhomeCallsBekannt_.insert(call).second;
}

bool ImportLogbuch::imLogbuch(const QString& line) const {
    if (digests_.empty()) {
        return false;
    }
    const quint64 digest = eintrag(foldedTextDigest(line, seed_));
    const std::size_t maske = digests_.size() - 1;
    for (std::size_t i = digest & maske; digests_[i] != 0; i = (i + 1) & maske) {
        if (digests_[i] == digest) {
            return true;
        }
    }
    return false;
}

bool ImportLogbuch::fuegeHinzu(QString line) {
    merkeWartende();
    return !imLogbuch(line) && neu_.insert(std::move(line)).second;
}

qsizetype ImportLogbuch::hinzugefuegt() const {
    return static_cast<qsizetype>(neu_.size());
}

QStringList ImportLogbuch::neueZeilen() const {
    return QStringList(neu_.cbegin(), neu_.cend());
}

QStringList ImportLogbuch::logbuch() const {
    QStringList lines;
    lines.reserve(logbuch_.size() + hinzugefuegt());
    // No added line equals a logbook line, so the merge order is unique.
    std::merge(logbuch_.cbegin(), logbuch_.cend(), neu_.cbegin(), neu_.cend(), std::back_inserter(lines),
               KleinerOhneGross{});
    return lines;
}

} // namespace corvina
