// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
