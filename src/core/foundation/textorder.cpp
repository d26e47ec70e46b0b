#include "textorder.h"

#include <algorithm>

namespace corvina {

void sortTextStable(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
}

SortedTextList SortedTextList::fromUnsorted(QStringList texts) {
    sortTextStable(texts);
    SortedTextList list;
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
