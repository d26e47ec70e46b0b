// SPDX-License-Identifier: GPL-3.0-or-later
#include "textorder.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>

namespace corvina {

void sortTextStable(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
}

quint64 foldedTextDigest(QStringView text, quint64 seed) {
    // Folded as QString's case-insensitive comparison folds, one code unit
    // at a time: a low surrogate stands for the folded character of its
    // pair, every other unit for its own folded value. Hashed a block at a
    // time, each block seeded by the hash of those before it.
    std::array<char32_t, 64> block{};
    std::size_t belegt = 0;
    quint64 hash = seed;
    const char16_t* p = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            block[belegt] = c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
        } else if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(p[i - 1])) {
            block[belegt] = QChar::toCaseFolded(QChar::surrogateToUcs4(p[i - 1], c));
        } else {
            block[belegt] = QChar::toCaseFolded(char32_t(c));
        }
        if (++belegt == block.size()) {
            hash = qHashBits(block.data(), belegt * sizeof(char32_t), hash);
            belegt = 0;
        }
    }
    return qHashBits(block.data(), belegt * sizeof(char32_t), hash);
}

SortedTextList SortedTextList::fromUnsorted(QStringList texts) {
    SortedTextList list;
    sortUniqueText(texts, [](const QString& text) -> QStringView { return text; });
    list.items_ = std::move(texts);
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
