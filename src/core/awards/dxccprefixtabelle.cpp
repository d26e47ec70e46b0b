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

namespace corvina {
namespace {

constexpr qsizetype kKeyLength = 3;

// A key of three ASCII characters folded to lower case as one number, or
// nothing for any other text. Every call of an import is folded so: the
// three characters are taken at once.
inline std::optional<quint32> gefaltet(QStringView key) {
    if (key.size() != kKeyLength) {
        return std::nullopt;
    }
    const char16_t* p = key.utf16();
    if ((p[0] | p[1] | p[2]) >= 0x80) {
        return std::nullopt;
    }
    const auto klein = [](char16_t u) -> quint32 {
        return quint32(u) - u'A' < 26U ? quint32(u) + (u'a' - u'A') : quint32(u);
    };
    return klein(p[0]) << 14 | klein(p[1]) << 7 | klein(p[2]);
}

// The first entry of every key folded, by hashing the folded key: open
// addressing over a power-of-two table, at most half full.
class SchluesselIndex {
public:
    explicit SchluesselIndex(std::size_t anzahl = 0) {
        std::size_t groesse = 64;
        while (groesse < anzahl * 2) {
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

} // namespace

struct DxccPrefixTabelle::Indizes {
    // The "=" entries by their texts (calls, and prefixes without "*"), the
    // first of equal ones: their positions in the table.
    award_detail::TextIndex<QStringView> calls;
    award_detail::TextIndex<QStringView> laengere;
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
        zeilen_.push_back({text_.size(), line.size()});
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

void DxccPrefixTabelle::ordne() {
    const QStringView text = text_;
    sortUniqueText(zeilen_, [text](const TextBlock::Line& z) { return text.sliced(z.start, z.length); });

    // The "=" entries are a part of the table: their indexes are sized for
    // them, not for every line.
    const auto sonderZeilen = static_cast<std::size_t>(
        std::count_if(zeilen_.cbegin(), zeilen_.cend(), [this](const TextBlock::Line& z) {
            return z.length > 0 && text_.at(z.start) == u'=';
        }));
    auto indizes = std::make_shared<Indizes>();
    indizes->schluessel.emplace(zeilen_.size());
    indizes->sonder.emplace(sonderZeilen);
    indizes->calls.reserviere(sonderZeilen);
    bool sonderGefaltet = true;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const QStringView line = eintrag(i);
        const auto position = static_cast<qint64>(i);
        const qsizetype trenner = line.startsWith(u'=') ? line.indexOf(QChar(u';')) : -1;
        if (trenner >= 2) {
            const QStringView call = line.sliced(1, trenner - 1);
            // A call shorter than a key is never sorted out by its start.
            if (call.size() >= kKeyLength) {
                if (const std::optional<quint32> anfang = gefaltet(call.first(kKeyLength))) {
                    indizes->sonder->merke(*anfang, 0);
                } else {
                    sonderGefaltet = false;
                }
            }
            if (!call.endsWith(u'*')) {
                if (indizes->calls.finde(call) < 0) {
                    indizes->calls.fuegeEin(call, position);
                }
            } else if (call.size() > kKeyLength + 1) {
                const QStringView prefix = call.chopped(1);
                if (indizes->laengere.finde(prefix) < 0) {
                    indizes->laengere.fuegeEin(prefix, position);
                }
                indizes->laengsterPrefix = std::max(indizes->laengsterPrefix, prefix.size());
            }
        }
        // The entries of one key folded stand together in the sorted table,
        // and none of them sorts before the key itself: the first of them is
        // where the search for the key lands. A search for every call of an
        // import then costs one look-up.
        if (line.size() < kKeyLength || !indizes->schluessel) {
            continue;
        }
        if (const std::optional<quint32> key = gefaltet(line.first(kKeyLength))) {
            indizes->schluessel->merke(*key, static_cast<qint32>(i));
        } else {
            // Folding outside ASCII is left to the search.
            indizes->schluessel.reset();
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
    const auto sonderPrefix = [this](qint64 position) {
        const QStringView line = eintrag(static_cast<std::size_t>(position));
        return line.sliced(line.indexOf(QChar(u';')) + 1);
    };
    bool vielleichtSonder = true;
    const std::optional<quint32> anfang =
        call.size() >= kKeyLength ? gefaltet(call.first(kKeyLength)) : std::nullopt;
    if (indizes_->sonder && anfang) {
        vielleichtSonder = indizes_->sonder->finde(*anfang) >= 0;
        // Then only the key is searched below.
        nurSchluessel = !vielleichtSonder;
    }
    if (const qint64 exakt = vielleichtSonder ? indizes_->calls.finde(call) : -1; exakt >= 0) {
        prefix = sonderPrefix(exakt);
        return true;
    }
    for (qsizetype laenge = vielleichtSonder ? std::min(call.size(), indizes_->laengsterPrefix) : 0;
         laenge > kKeyLength; --laenge) {
        if (const qint64 laenger = indizes_->laengere.finde(call.first(laenge)); laenger >= 0) {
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
