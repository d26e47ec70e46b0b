#include "dxccprefixtabelle.h"

#include "dxcclabels.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tostrings.h"

#include <QFileInfo>

namespace corvina {
namespace {

constexpr qsizetype kKeyLength = 3;

} // namespace

DxccPrefixTabelle::LoadResult DxccPrefixTabelle::load(const QString& path, QString* error) {
    tsprefixe_.clear();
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
}

bool DxccPrefixTabelle::PrefixZuCall(QStringView call, QString& prefix) const {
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
