// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxccprefixtabelle.h"

#include "awardintern_p.h"
#include "dxcclabels.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tostrings.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace corvina {
namespace {

constexpr qsizetype kKeyLength = 3;

// The exact order of the "=" lists, character by character.
bool exaktVor(QStringView a, QStringView b) {
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

// A key of three ASCII characters folded to lower case as one number, or
// nothing for any other text.
std::optional<quint32> gefaltet(QStringView key) {
    if (key.size() != kKeyLength) {
        return std::nullopt;
    }
    quint32 zahl = 0;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            return std::nullopt;
        }
        zahl = zahl << 7 | (u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u);
    }
    return zahl;
}

} // namespace

DxccPrefixTabelle::LoadResult DxccPrefixTabelle::load(const QString& path, QString* error) {
    setLines({});
    // Files in the data directory are found whatever the letter case of their
    // name: a copy from a Windows installation may be called "P.DAT".
    const QString existing = TFileBaseSS::resolvePath(path);
    if (!QFileInfo::exists(existing)) {
        return LoadResult::Missing;
    }
    std::optional<TextLines> text = TextFile::read(existing, error);
    if (!text) {
        return LoadResult::Unreadable;
    }
    setLines(text->lines);
    return LoadResult::Loaded;
}

void DxccPrefixTabelle::setLines(const QStringList& lines) {
    tsprefixe_ = SortedTextList::fromUnsorted(lines);
    calls_.clear();
    laengere_.clear();
    laengsterPrefix_ = 0;
    for (const QString& line : tsprefixe_.items()) {
        const qsizetype trenner = line.indexOf(u';');
        if (!line.startsWith(u'=') || trenner < 2) {
            continue;
        }
        const QStringView text = QStringView(line).sliced(1, trenner - 1);
        const QString prefix = line.mid(trenner + 1);
        if (text.endsWith(u'*')) {
            if (text.size() > kKeyLength + 1) {
                laengere_.push_back({text.chopped(1).toString(), prefix});
                laengsterPrefix_ = std::max(laengsterPrefix_, text.size() - 1);
            }
        } else {
            calls_.push_back({text.toString(), prefix});
        }
    }
    const auto kleiner = [](const Eintrag& a, const Eintrag& b) { return exaktVor(a.text, b.text); };
    std::stable_sort(calls_.begin(), calls_.end(), kleiner);
    std::stable_sort(laengere_.begin(), laengere_.end(), kleiner);
    // Every call of an import is looked up in both lists: by hashing, not by
    // a search through thousands of entries.
    const auto indexFuer = [](const std::vector<Eintrag>& liste) {
        auto index = std::make_shared<award_detail::KurzTextIndex>();
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (index->finde(liste[i].text) < 0) {
                index->fuegeEin(liste[i].text, static_cast<qint64>(i));
            }
        }
        return std::shared_ptr<const award_detail::KurzTextIndex>(std::move(index));
    };
    callIndex_ = indexFuer(calls_);
    laengereIndex_ = indexFuer(laengere_);
    indiziereSchluessel();
}

void DxccPrefixTabelle::indiziereSchluessel() {
    // The entries of one key folded stand together in the sorted table, and
    // none of them sorts before the key itself: the first of them is where
    // the search for the key lands. A search for every call of an import
    // then costs one hash look-up.
    schluesselAnfang_.clear();
    const QStringList& eintraege = tsprefixe_.items();
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const QStringView eintrag = eintraege.at(i);
        if (eintrag.size() < kKeyLength) {
            continue;
        }
        const std::optional<quint32> key = gefaltet(eintrag.first(kKeyLength));
        if (!key) {
            // Folding outside ASCII is left to the search.
            schluesselAnfang_.clear();
            return;
        }
        schluesselAnfang_.emplace(*key, i);
    }
}

const QString* DxccPrefixTabelle::eintragZuSchluessel(QStringView key) const {
    qsizetype position = -1;
    const std::optional<quint32> schluessel = gefaltet(key);
    if (schluessel && !schluesselAnfang_.empty()) {
        const auto it = schluesselAnfang_.find(*schluessel);
        if (it == schluesselAnfang_.end()) {
            return nullptr;
        }
        position = it->second;
    } else {
        position = tsprefixe_.lowerBound(key);
    }
    if (position >= tsprefixe_.size()) {
        return nullptr;
    }
    const QString& entry = tsprefixe_.at(position);
    // The search ignores case; the key itself must match character for character.
    return QStringView(entry).left(kKeyLength) == key ? &entry : nullptr;
}

const DxccPrefixTabelle::Eintrag* DxccPrefixTabelle::finde(const std::vector<Eintrag>& liste,
                                                           const award_detail::KurzTextIndex* index,
                                                           QStringView text) {
    const qint64 i = index != nullptr ? index->finde(text) : -1;
    return i >= 0 ? &liste[static_cast<std::size_t>(i)] : nullptr;
}

bool DxccPrefixTabelle::PrefixZuCall(QStringView call, QString& prefix) const {
    if (const Eintrag* exakt = finde(calls_, callIndex_.get(), call)) {
        prefix = exakt->prefix;
        return true;
    }
    for (qsizetype laenge = std::min(call.size(), laengsterPrefix_); laenge > kKeyLength; --laenge) {
        if (const Eintrag* laenger = finde(laengere_, laengereIndex_.get(), call.first(laenge))) {
            prefix = laenger->prefix;
            return true;
        }
    }
    const QString* entry = eintragZuSchluessel(call.left(kKeyLength));
    if (entry == nullptr) {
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
