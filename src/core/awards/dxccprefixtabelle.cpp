// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxccprefixtabelle.h"

#include "dxcclabels.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tostrings.h"

#include <QFileInfo>

#include <algorithm>

namespace corvina {
namespace {

constexpr qsizetype kKeyLength = 3;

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
    const auto kleiner = [](const Eintrag& a, const Eintrag& b) { return a.text < b.text; };
    std::stable_sort(calls_.begin(), calls_.end(), kleiner);
    std::stable_sort(laengere_.begin(), laengere_.end(), kleiner);
}

const DxccPrefixTabelle::Eintrag* DxccPrefixTabelle::finde(const std::vector<Eintrag>& liste,
                                                           QStringView text) {
    const auto it = std::lower_bound(liste.begin(), liste.end(), text,
                                     [](const Eintrag& e, QStringView t) { return QStringView(e.text) < t; });
    return it != liste.end() && it->text == text ? &*it : nullptr;
}

bool DxccPrefixTabelle::PrefixZuCall(QStringView call, QString& prefix) const {
    if (const Eintrag* exakt = finde(calls_, call)) {
        prefix = exakt->prefix;
        return true;
    }
    for (qsizetype laenge = std::min(call.size(), laengsterPrefix_); laenge > kKeyLength; --laenge) {
        if (const Eintrag* laenger = finde(laengere_, call.first(laenge))) {
            prefix = laenger->prefix;
            return true;
        }
    }
    const QStringView key = call.left(kKeyLength);
    const qsizetype position = tsprefixe_.lowerBound(key);
    if (position >= tsprefixe_.size()) {
        return false;
    }
    const QString& entry = tsprefixe_.at(position);
    // The search ignores case; the key itself must match character for character.
    if (QStringView(entry).left(kKeyLength) != key) {
        return false;
    }
    prefix = entry.mid(kKeyLength);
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
