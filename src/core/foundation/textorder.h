// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace corvina {

// The one order of every sorted list of the program (logbook lines, DXCC
// texts, calls, prefix table, result rows): case-insensitive by Unicode case
// folding, independent of the machine's locale, so a file sorted here sorts
// the same everywhere.
//
// Sorting and looking up a million lines compares them most of the time, and
// most pairs part at a character where both are ASCII: there the folded
// difference is decided here, and only other pairs ask the full folding.
inline int compareText(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    qsizetype i = 0;
    while (i < n && pa[i] == pb[i]) {
        ++i;
    }
    if (i == n) {
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    const auto faltung = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : int(c); };
    if (pa[i] < 0x80 && pb[i] < 0x80 && faltung(pa[i]) != faltung(pb[i])) {
        return faltung(pa[i]) - faltung(pb[i]);
    }
    return a.compare(b, Qt::CaseInsensitive);
}

// Sorts stably: lines equal ignoring case keep their order.
void sortTextStable(QStringList& lines);

// A 64-bit digest of `text` that is the same for texts compareText calls
// equal (it folds letter case as that comparison does), and for different
// texts differs but by the chance of 1 in 2^64. `seed` varies the digest.
quint64 foldedTextDigest(QStringView text, quint64 seed);
// The same digest of the text that the Windows-1252 `bytes` decode to,
// without decoding them.
quint64 foldedWindows1252Digest(QByteArrayView bytes, quint64 seed);

// compareText of the texts that the Windows-1252 `a` and `b` decode to;
// only a pair that parts beyond ASCII is decoded.
int compareWindows1252(QByteArrayView a, QByteArrayView b);
// compareText of `a` and the text that the Windows-1252 `b` decodes to.
int compareWithWindows1252(QStringView a, QByteArrayView b);

// Puts `items` in the order of their texts (`textOf` gives an item's text),
// of items whose texts are equal ignoring case only the first kept. Lists kept
// on disk (the prefix table) are mostly in order already: one pass proves it
// and spares the sort, which costs many times as much.
template <typename Items, typename TextOf> void sortUniqueText(Items& items, TextOf textOf) {
    const auto notAfter = [&](const auto& a, const auto& b) {
        return compareText(textOf(a), textOf(b)) >= 0;
    };
    if (std::adjacent_find(items.begin(), items.end(), notAfter) == items.end()) {
        return;
    }
    std::stable_sort(items.begin(), items.end(),
                     [&](const auto& a, const auto& b) { return compareText(textOf(a), textOf(b)) < 0; });
    items.erase(
        std::unique(items.begin(), items.end(),
                    [&](const auto& a, const auto& b) { return compareText(textOf(a), textOf(b)) == 0; }),
        items.end());
}

// A sorted list of texts without duplicates (ignoring case): the behaviour of
// the classic sorted string list that ignores an added text equal to one
// already present.
class SortedTextList {
public:
    SortedTextList() = default;

    // Builds the list from texts in any order: sorted, equal texts after the
    // first left out. O(n) for texts already in strictly ascending order,
    // O(n log n) otherwise.
    static SortedTextList fromUnsorted(QStringList texts);

    // Inserts `text` at its place unless an equal text is present; returns
    // whether it was inserted.
    bool add(const QString& text);

    // Index of the text equal to `text` (ignoring case), or -1.
    qsizetype indexOf(QStringView text) const;
    bool contains(QStringView text) const { return indexOf(text) >= 0; }

    // The first index whose text is not less than `text`.
    qsizetype lowerBound(QStringView text) const;

    qsizetype size() const { return items_.size(); }
    bool isEmpty() const { return items_.isEmpty(); }
    const QString& at(qsizetype i) const { return items_.at(i); }
    const QStringList& items() const { return items_; }
    void clear() { items_.clear(); }

private:
    QStringList items_;
};

} // namespace corvina
