#include "dxccprefixtabelle.h"

#include "dxcclabels.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

namespace corvina {
namespace {

constexpr qsizetype kKeyLength = 3;

// Files in the data directory are found whatever the letter case of their
// name: a copy from a Windows installation may be called "P.DAT".
QString existingFileIgnoringCase(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) {
        return path;
    }
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            return folder.filePath(name);
        }
    }
    return {};
}

// Only blanks before the digits are allowed, as the classic integer conversion
// of the program accepted them; a comma, point, sign, '$' or a trailing blank
// makes the value no whole number. Returns 0 for no number.
int wholeNumber(QStringView value) {
    qsizetype i = 0;
    while (i < value.size() && value.at(i) == u' ') {
        ++i;
    }
    if (i == value.size()) {
        return 0;
    }
    int number = 0;
    for (; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return 0;
        }
        // Anything beyond the highest code is no prefix; stop before overflow.
        if (number <= DxccLabels::kHighestCode) {
            number = number * 10 + (c - u'0');
        }
    }
    return number;
}

} // namespace

DxccPrefixTabelle::LoadResult DxccPrefixTabelle::load(const QString& path, QString* error) {
    tsprefixe_.clear();
    const QString existing = existingFileIgnoringCase(path);
    if (existing.isEmpty()) {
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
    return DxccLabels::label(wholeNumber(value));
}

} // namespace corvina
