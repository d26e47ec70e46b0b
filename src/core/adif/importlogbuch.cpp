// SPDX-License-Identifier: GPL-3.0-or-later
#include "importlogbuch.h"

#include "awardregeln.h"
#include "qsozeilenfelder.h"
#include "windows1252.h"

#include <algorithm>
#include <new>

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
        kenne(Windows1252::decode(bytes));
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
    // Most lines repeat a text known already: looked up first, it costs no copy.
    const QStringView dxcc = felder[SpalteDXCC];
    QString& gesehen = dxccGesehen_[qHash(dxcc) % dxccGesehen_.size()];
    if (gesehen.isNull() || gesehen != dxcc) {
        if (dxccBekannt_.find(dxcc) == dxccBekannt_.end()) {
            dxccBekannt_.insert(dxcc.toString());
        }
        gesehen = dxcc.toString();
    }
    const QStringView call = felder[SpalteCall];
    if (AwardRegeln::IstStayhomeCall(call) &&
        stayhomeCallsBekannt_.find(call) == stayhomeCallsBekannt_.end()) {
        stayhomeCallsBekannt_.insert(call.toString());
    }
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
