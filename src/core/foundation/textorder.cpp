// SPDX-License-Identifier: GPL-3.0-or-later
#include "textorder.h"

#include <algorithm>

namespace corvina {

void sortTextStable(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
}

SortedTextList SortedTextList::fromUnsorted(QStringList texts) {
    SortedTextList list;
    // Lists kept on disk (the prefix table) are mostly in order already: one
    // pass proves it and spares the sort, which costs many times as much.
    const auto notAfter = [](const QString& a, const QString& b) { return compareText(a, b) >= 0; };
    if (std::adjacent_find(texts.cbegin(), texts.cend(), notAfter) == texts.cend()) {
        list.items_ = std::move(texts);
        return list;
    }
    sortTextStable(texts);
    list.items_.reserve(texts.size());
    for (QString& text : texts) {
        if (list.items_.isEmpty() || compareText(list.items_.constLast(), text) != 0) {
            list.items_.append(std::move(text));
        }
    }
    return list;
}

qsizetype SortedTextList::lowerBound(QStringView text) const {
    const auto it =
        std::lower_bound(items_.cbegin(), items_.cend(), text,
                         [](const QString& item, QStringView t) { return compareText(item, t) < 0; });
    return it - items_.cbegin();
}

qsizetype SortedTextList::indexOf(QStringView text) const {
    const qsizetype i = lowerBound(text);
    return (i < items_.size() && compareText(items_.at(i), text) == 0) ? i : -1;
}

bool SortedTextList::add(const QString& text) {
    const qsizetype i = lowerBound(text);
    if (i < items_.size() && compareText(items_.at(i), text) == 0) {
        return false;
    }
    items_.insert(i, text);
    return true;
}

} // namespace corvina
