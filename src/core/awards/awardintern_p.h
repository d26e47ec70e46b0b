// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers of the award evaluations; not for other callers.

#include "awardauswertung.h"
#include "awardfortschritt.h"
#include "textorder.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvina {

class DataDirectoryLock;
class ToBaender;

namespace award_detail {

// The logbook line of a group that sorts first: the smallest by the
// case-insensitive order, and of equal ones the earliest in the file, which
// is where a stable sort of all lines would put it.
struct ErsteZeile {
    QString line;
    qint64 nummer = -1;

    void merke(QStringView kandidat, qint64 kandidatNummer) {
        if (nummer < 0 || compareText(kandidat, line) < 0) {
            line = kandidat.toString();
            nummer = kandidatNummer;
        }
    }

    bool vor(const ErsteZeile& andere) const {
        const int c = compareText(line, andere.line);
        return c != 0 ? c < 0 : nummer < andere.nummer;
    }
};

// Writes a result file atomically. A file that already holds exactly these
// bytes is left alone: most evaluations (a change of the award choice, a QSO
// that adds no new entity) give the same result, and an atomic rewrite costs a
// flush to the disk. Without the data directory's lock nothing is written.
AwardDatei schreibeDatei(const DataDirectoryLock& sperre, const QString& datenverzeichnis, QStringView name,
                         const QStringList& lines);

// The QSO of logbook line `line` (number `nummer`) as the progress shows it.
FortschrittQso fortschrittQso(const QString& line, qint64 nummer, const ToBaender& baender);

// One record of a result ADIF file for the QSO of logbook line `line`,
// counted for `call` on band `band` (a blank for none).
QString adifSatz(QStringView call, const QString& line, QChar band);

// A result row of a station counted per band and mode class.
struct ZellenZeile {
    QString call;
    QChar band;
    QChar klasse; // the mode code, or '#' for the named modes
};

// The stations by band with the mode classes of their rows; `stationen` are
// all stations of the award, in any order.
StaysafeFortschritt zellenFortschritt(QStringList stationen, const std::vector<ZellenZeile>& zeilen);

// How many slots an open-addressing table gives `anzahl` entries, at most
// half full: a power of two, 64 at least.
inline std::size_t halbVolleSlots(std::size_t anzahl) {
    std::size_t groesse = 64;
    while (groesse < anzahl * 2) {
        groesse *= 2;
    }
    return groesse;
}

// Exact texts (calls, DXCC texts, result rows) to numbers. Looked up once or
// twice for every logbook line, so it is kept simple and inline: open
// addressing with linear probing over a power-of-two table, at most half full.
// `Text` is what a slot keeps of its text: a copy (QString), or a view into
// text that outlives the index (QStringView).
template <typename Text> class TextIndex {
public:
    // The number stored for exactly `text`, or -1.
    qint64 finde(QStringView text) const {
        if (slots_.empty()) {
            return -1;
        }
        const std::size_t h = hash(text);
        for (std::size_t i = h & maske_;; i = (i + 1) & maske_) {
            const Slot& slot = slots_[i];
            if (slot.wert < 0) {
                return -1;
            }
            if (slot.hash == h && gleich(slot.text, text)) {
                return slot.wert;
            }
        }
    }

    // Makes room for `anzahl` texts at once: a table that knows its size
    // does not grow through every power of two on the way.
    void reserviere(std::size_t anzahl) {
        if (const std::size_t groesse = halbVolleSlots(anzahl); groesse > slots_.size()) {
            wachse(groesse);
        }
    }

    // Stores `wert` (0 or more) for `text`, which must not be present yet.
    void fuegeEin(QStringView text, qint64 wert) {
        if ((anzahl_ + 1) * 2 > slots_.size()) {
            wachse(slots_.empty() ? 64 : slots_.size() * 2);
        }
        if constexpr (std::is_same_v<Text, QString>) {
            setze(Slot{text.toString(), hash(text), wert});
        } else {
            setze(Slot{text, hash(text), wert});
        }
        ++anzahl_;
    }

private:
    struct Slot {
        Text text;
        std::size_t hash = 0;
        qint64 wert = -1;
    };

    static std::size_t hash(QStringView s) {
        std::size_t h = 1469598103934665603ULL;
        for (const QChar c : s) {
            h ^= c.unicode();
            h *= 1099511628211ULL;
        }
        return h ^ (h >> 29);
    }

    static bool gleich(QStringView a, QStringView b) {
        // An empty view may carry no data pointer at all, which memcmp must not see.
        return a.size() == b.size() &&
               (a.isEmpty() ||
                std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size()) * sizeof(QChar)) == 0);
    }

    void setze(Slot slot) {
        std::size_t i = slot.hash & maske_;
        while (slots_[i].wert >= 0) {
            i = (i + 1) & maske_;
        }
        slots_[i] = std::move(slot);
    }

    void wachse(std::size_t groesse) {
        std::vector<Slot> alt = std::exchange(slots_, std::vector<Slot>(groesse));
        maske_ = slots_.size() - 1;
        for (Slot& slot : alt) {
            if (slot.wert >= 0) {
                setze(std::move(slot));
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t maske_ = 0;
    std::size_t anzahl_ = 0;
};

using KurzTextIndex = TextIndex<QString>;

} // namespace award_detail
} // namespace corvina
