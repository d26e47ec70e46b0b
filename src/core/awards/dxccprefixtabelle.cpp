// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxccprefixtabelle.h"

#include "awardintern_p.h"
#include "dxcclabels.h"
#include "textfile.h"
#include "textorder.h"
#include "tfilebasess.h"
#include "tostrings.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace corvina {
namespace {

constexpr qsizetype kKeyLength = 3;

// The three characters at `p` folded as gefaltet() folds a key.
inline std::optional<quint32> gefaltet(const char16_t* p) {
    if ((p[0] | p[1] | p[2]) >= 0x80) {
        return std::nullopt;
    }
    const auto klein = [](char16_t u) -> quint32 {
        return quint32(u) - u'A' < 26U ? quint32(u) + (u'a' - u'A') : quint32(u);
    };
    return klein(p[0]) << 14 | klein(p[1]) << 7 | klein(p[2]);
}

// A key of three ASCII characters folded to lower case as one number, or
// nothing for any other text. Every call of an import is folded so: the
// three characters are taken at once.
inline std::optional<quint32> gefaltet(QStringView key) {
    return key.size() == kKeyLength ? gefaltet(key.utf16()) : std::nullopt;
}

// The first entry of every key folded, by hashing the folded key: open
// addressing over a power-of-two table, at most three quarters full.
class SchluesselIndex {
public:
    // Room for `anzahl` keys.
    explicit SchluesselIndex(std::size_t anzahl = 0) {
        std::size_t groesse = 64;
        while (groesse * 3 < anzahl * 4) {
            groesse *= 2;
        }
        slots_.assign(groesse, {0, -1});
        maske_ = groesse - 1;
    }

    // Keeps `position` for `key` unless the key has one already.
    void merke(quint32 key, qint32 position) {
        std::size_t i = platz(key);
        while (slots_[i].second >= 0) {
            if (slots_[i].first == key) {
                return;
            }
            i = (i + 1) & maske_;
        }
        slots_[i] = {key, position};
    }

    // The position of `key`, or -1.
    qint32 finde(quint32 key) const {
        for (std::size_t i = platz(key);; i = (i + 1) & maske_) {
            if (slots_[i].second < 0 || slots_[i].first == key) {
                return slots_[i].second;
            }
        }
    }

private:
    std::size_t platz(quint32 key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 40) & maske_;
    }

    std::vector<std::pair<quint32, qint32>> slots_;
    std::size_t maske_ = 0;
};

// Texts of the table's entries to the first entry that has them: a slot is
// the text's hash and the entry's position, eight bytes, and the text itself
// is read from the entry when the hashes agree. Open addressing over a
// power-of-two table, at most half full.
class EintragIndex {
public:
    // Makes room for `anzahl` texts at once.
    void reserviere(std::size_t anzahl) {
        if (const std::size_t groesse = award_detail::halbVolleSlots(anzahl); groesse > slots_.size()) {
            wachse(groesse);
        }
    }

    // The position stored for exactly `text`, or -1; `textVon` gives the
    // text of the entry at a position.
    template <typename TextVon> qint32 finde(QStringView text, TextVon textVon) const {
        if (slots_.empty()) {
            return -1;
        }
        const quint32 h = hash(text);
        for (std::size_t i = h & maske_;; i = (i + 1) & maske_) {
            const Slot& slot = slots_[i];
            if (slot.position < 0) {
                return -1;
            }
            if (slot.hash == h && textVon(slot.position) == text) {
                return slot.position;
            }
        }
    }

    // Stores `position` for `text` unless the text has a position already.
    template <typename TextVon> void merke(QStringView text, qint32 position, TextVon textVon) {
        if (finde(text, textVon) >= 0) {
            return;
        }
        if ((anzahl_ + 1) * 2 > slots_.size()) {
            wachse(slots_.empty() ? 64 : slots_.size() * 2);
        }
        setze({hash(text), position});
        ++anzahl_;
    }

private:
    struct Slot {
        quint32 hash = 0;
        qint32 position = -1;
    };

    static quint32 hash(QStringView s) {
        std::size_t h = 1469598103934665603ULL;
        for (const QChar c : s) {
            h ^= c.unicode();
            h *= 1099511628211ULL;
        }
        return static_cast<quint32>(h ^ (h >> 32));
    }

    void setze(Slot slot) {
        std::size_t i = slot.hash & maske_;
        while (slots_[i].position >= 0) {
            i = (i + 1) & maske_;
        }
        slots_[i] = slot;
    }

    void wachse(std::size_t groesse) {
        const std::vector<Slot> alt = std::exchange(slots_, std::vector<Slot>(groesse));
        maske_ = slots_.size() - 1;
        for (const Slot& slot : alt) {
            if (slot.position >= 0) {
                setze(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t maske_ = 0;
    std::size_t anzahl_ = 0;
};

// Where the ";" of an "=" entry stands, or -1: entries are short, and a
// library search costs more to set up than this loop takes.
qsizetype trennerIn(QStringView line) {
    const char16_t* p = line.utf16();
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (p[i] == u';') {
            return i;
        }
    }
    return -1;
}

} // namespace

struct DxccPrefixTabelle::Indizes {
    // The "=" entries by their texts (calls, and prefixes without "*"), the
    // first of equal ones: their positions in the table.
    EintragIndex calls;
    EintragIndex laengere;
    qsizetype laengsterPrefix = 0;
    // Empty when some entry begins with a character outside ASCII: the
    // table is then searched.
    std::optional<SchluesselIndex> schluessel;
    // The first three characters of every "=" entry's call or prefix,
    // folded as keys are: a call whose key is not among them has no such
    // entry, and most calls are looked up by their key alone. Empty when
    // some "=" entry's start cannot be folded so.
    std::optional<SchluesselIndex> sonder;
};

DxccPrefixTabelle::LoadResult DxccPrefixTabelle::load(const QString& path, QString* error) {
    setLines({});
    // Files in the data directory are found whatever the letter case of their
    // name: a copy from a Windows installation may be called "P.DAT".
    const QString existing = TFileBaseSS::resolvePath(path);
    if (!QFileInfo::exists(existing)) {
        return LoadResult::Missing;
    }
    std::optional<TextBlock> block = TextFile::readBlock(existing, error);
    if (!block) {
        return LoadResult::Unreadable;
    }
    text_ = std::move(block->text);
    zeilen_ = std::move(block->lines);
    ordne();
    return LoadResult::Loaded;
}

void DxccPrefixTabelle::setLines(const QStringList& lines) {
    text_.clear();
    zeilen_.clear();
    zeilen_.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        zeilen_.push_back({static_cast<quint32>(text_.size()), static_cast<quint32>(line.size())});
        text_ += line;
    }
    ordne();
}

QStringView DxccPrefixTabelle::eintrag(std::size_t i) const {
    return QStringView(text_).sliced(zeilen_[i].start, zeilen_[i].length);
}

QStringList DxccPrefixTabelle::eintraege() const {
    QStringList liste;
    liste.reserve(size());
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        liste.append(eintrag(i).toString());
    }
    return liste;
}

QStringView DxccPrefixTabelle::sonderText(qint32 position, bool mitStern) const {
    const QStringView line = eintrag(static_cast<std::size_t>(position));
    const qsizetype trenner = trennerIn(line);
    return line.sliced(1, trenner - (mitStern ? 2 : 1));
}

void DxccPrefixTabelle::ordne() {
    const QStringView text = text_;
    sortUniqueText(zeilen_, [text](const TextBlock::Line& z) { return text.sliced(z.start, z.length); });

    // The folded key of every entry (kKein for one shorter than a key),
    // found first, so every index is made once at its size: the runs of
    // equal keys (the entries of one key stand together in the sorted table,
    // and there are never fewer runs than keys) and the "=" entries.
    constexpr quint32 kKein = ~quint32{0};
    const char16_t* const zeichen = text.utf16();
    std::vector<quint32> schluessel(zeilen_.size(), kKein);
    std::size_t laeufe = 0;
    std::size_t sonderZeilen = 0;
    bool schluesselGefaltet = true;
    quint32 voriger = kKein;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const TextBlock::Line z = zeilen_[i];
        sonderZeilen += z.length > 0 && zeichen[z.start] == u'=' ? 1 : 0;
        if (z.length < kKeyLength) {
            continue;
        }
        if (const std::optional<quint32> key = gefaltet(zeichen + z.start)) {
            schluessel[i] = *key;
            laeufe += *key != voriger ? 1 : 0;
            voriger = *key;
        } else {
            // Folding outside ASCII is left to the search.
            schluesselGefaltet = false;
        }
    }
    auto indizes = std::make_shared<Indizes>();
    if (schluesselGefaltet) {
        indizes->schluessel.emplace(laeufe);
    }
    indizes->sonder.emplace(sonderZeilen);
    indizes->calls.reserviere(sonderZeilen);
    const auto callVon = [this](qint32 position) { return sonderText(position, false); };
    const auto prefixVon = [this](qint32 position) { return sonderText(position, true); };
    bool sonderGefaltet = true;
    voriger = kKein;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const auto position = static_cast<qint32>(i);
        // The entries of one key folded stand together in the sorted table,
        // and none of them sorts before the key itself: the first of them is
        // where the search for the key lands. A search for every call of an
        // import then costs one look-up.
        if (schluesselGefaltet && schluessel[i] != kKein && schluessel[i] != voriger) {
            indizes->schluessel->merke(schluessel[i], position);
            voriger = schluessel[i];
        }
        const TextBlock::Line z = zeilen_[i];
        if (z.length == 0 || zeichen[z.start] != u'=') {
            continue;
        }
        const QStringView line = text.sliced(z.start, z.length);
        const qsizetype trenner = trennerIn(line);
        if (trenner < 2) {
            continue;
        }
        const QStringView call = line.sliced(1, trenner - 1);
        // A call shorter than a key is never sorted out by its start.
        if (call.size() >= kKeyLength) {
            if (const std::optional<quint32> anfang = gefaltet(call.utf16())) {
                indizes->sonder->merke(*anfang, 0);
            } else {
                sonderGefaltet = false;
            }
        }
        if (!call.endsWith(u'*')) {
            indizes->calls.merke(call, position, callVon);
        } else if (call.size() > kKeyLength + 1) {
            const QStringView prefix = call.chopped(1);
            indizes->laengere.merke(prefix, position, prefixVon);
            indizes->laengsterPrefix = std::max(indizes->laengsterPrefix, prefix.size());
        }
    }
    if (!sonderGefaltet) {
        indizes->sonder.reset();
    }
    indizes_ = std::move(indizes);
}

std::optional<QStringView> DxccPrefixTabelle::eintragZuSchluessel(QStringView key) const {
    qsizetype position = -1;
    const std::optional<quint32> schluessel = gefaltet(key);
    if (schluessel && indizes_->schluessel) {
        position = indizes_->schluessel->finde(*schluessel);
        if (position < 0) {
            return std::nullopt;
        }
    } else {
        const QStringView text = text_;
        position = std::lower_bound(zeilen_.cbegin(), zeilen_.cend(), key,
                                    [text](const TextBlock::Line& z, QStringView k) {
                                        return compareText(text.sliced(z.start, z.length), k) < 0;
                                    }) -
                   zeilen_.cbegin();
    }
    if (position >= size()) {
        return std::nullopt;
    }
    const QStringView entry = eintrag(static_cast<std::size_t>(position));
    // The search ignores case; the key itself must match character for character
    // (compared here: a library call costs more than three characters).
    const QStringView anfang = entry.left(kKeyLength);
    return anfang.size() == key.size() && std::equal(anfang.begin(), anfang.end(), key.begin())
               ? std::optional<QStringView>(entry)
               : std::nullopt;
}

bool DxccPrefixTabelle::PrefixZuCall(QStringView call, QString& prefix) const {
    QStringView gefunden;
    if (!PrefixZuCall(call, gefunden)) {
        return false;
    }
    prefix = gefunden.toString();
    return true;
}

bool DxccPrefixTabelle::PrefixZuCall(QStringView call, QStringView& prefix) const {
    bool nurSchluessel = false;
    return PrefixZuCall(call, prefix, nurSchluessel);
}

bool DxccPrefixTabelle::PrefixZuCall(QStringView call, QStringView& prefix, bool& nurSchluessel) const {
    nurSchluessel = false;
    if (!indizes_) {
        return false;
    }
    // The text after the separator of the "=" entry at `position`.
    const auto sonderPrefix = [this](qint32 position) {
        const QStringView line = eintrag(static_cast<std::size_t>(position));
        return line.sliced(trennerIn(line) + 1);
    };
    const auto callVon = [this](qint32 position) { return sonderText(position, false); };
    const auto prefixVon = [this](qint32 position) { return sonderText(position, true); };
    bool vielleichtSonder = true;
    const std::optional<quint32> anfang =
        call.size() >= kKeyLength ? gefaltet(call.first(kKeyLength)) : std::nullopt;
    if (indizes_->sonder && anfang) {
        vielleichtSonder = indizes_->sonder->finde(*anfang) >= 0;
        // Then only the key is searched below.
        nurSchluessel = !vielleichtSonder;
    }
    if (const qint32 exakt = vielleichtSonder ? indizes_->calls.finde(call, callVon) : -1; exakt >= 0) {
        prefix = sonderPrefix(exakt);
        return true;
    }
    for (qsizetype laenge = vielleichtSonder ? std::min(call.size(), indizes_->laengsterPrefix) : 0;
         laenge > kKeyLength; --laenge) {
        if (const qint32 laenger = indizes_->laengere.finde(call.first(laenge), prefixVon); laenger >= 0) {
            prefix = sonderPrefix(laenger);
            return true;
        }
    }
    const std::optional<QStringView> entry = eintragZuSchluessel(call.left(kKeyLength));
    if (!entry) {
        return false;
    }
    prefix = entry->mid(kKeyLength);
    return true;
}

QString DxccPrefixTabelle::PrefixZuDxccNummer(QStringView value) {
    // The loose number test lets "1.5" and "$E6" pass; the conversion then
    // refuses them, and a comma gives 0: neither is a code.
    if (!ToStrings::IstZahl(value, false)) {
        return {};
    }
    try {
        return DxccLabels::label(ToStrings::StrToInt(value));
    } catch (const EConvertError&) {
        return {};
    }
}

} // namespace corvina
