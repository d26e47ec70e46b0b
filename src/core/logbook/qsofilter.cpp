// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsofilter.h"

#include "tostrings.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace corvina {

namespace {

// Lowers only the letters A–Z. Every other byte, including bytes from 0x80 upward, stays as it is.
unsigned char kleinAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Whether the ASCII bytes `text` contain `nadel` (lower-case ASCII) with
// letter case ignored.
bool enthaeltAscii(const char* text, qsizetype laenge, const QByteArray& nadel) {
    // `nadel` must not be empty, because s[0] is read below; enthaeltSuchtext checks this before
    // calling.
    const qsizetype n = nadel.size();
    if (n > laenge) {
        return false;
    }
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const auto* s = reinterpret_cast<const unsigned char*>(nadel.constData());
    const unsigned char erstes = s[0];
    // A plain scan. Only the positions whose first byte matches the needle's first byte are
    // compared further.
    for (qsizetype i = 0; i + n <= laenge; ++i) {
        if (kleinAscii(t[i]) != erstes) {
            continue;
        }
        qsizetype k = 1;
        while (k < n && kleinAscii(t[i + k]) == s[k]) {
            ++k;
        }
        if (k == n) {
            return true;
        }
    }
    return false;
}

} // namespace

// The filter lets everything through only when every criterion is unset: a search text of blanks
// only, no band, no mode class, both day bounds at 0, and no extra test.
bool QsoFilter::laesstAllesDurch() const {
    return suchtext.trimmed().isEmpty() && band.isNull() && modusKlasse.isNull() && vonTag == 0 &&
           bisTag == 0 && !zusatz;
}

QsoFilterung::QsoFilterung(QsoFilter filter) : filter_(std::move(filter)) {
    // The search text is trimmed and folded once here, not once per row. The ASCII form is set
    // only when every unit is below 0x80; otherwise it stays empty.
    gefaltet_ = filter_.suchtext.trimmed().toCaseFolded();
    const bool ascii =
        std::all_of(gefaltet_.cbegin(), gefaltet_.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        asciiKlein_ = gefaltet_.toLatin1();
    }
}

// With an ASCII row text and a non-ASCII search text, the ASCII form is empty, so this gives false
// without comparing.
bool QsoFilterung::enthaeltSuchtext(const QsoListe::RohText& text) const {
    if (text.ascii) {
        // Folding turns ASCII into ASCII only: a text of plain ASCII cannot
        // hold a search text that folds to anything beyond it.
        return !asciiKlein_.isEmpty() && enthaeltAscii(text.daten, text.laenge, asciiKlein_);
    }
    return text.alsText().contains(gefaltet_, Qt::CaseInsensitive);
}

bool QsoFilterung::passt(const QsoListe& liste, qsizetype zeile) const {
    if (!filter_.band.isNull() && liste.band(zeile) != filter_.band) {
        return false;
    }
    if (!filter_.modusKlasse.isNull() && liste.modusKlasse(zeile) != filter_.modusKlasse) {
        return false;
    }
    // The date test applies when either bound is set. A negative day fails every date filter.
    if (filter_.vonTag != 0 || filter_.bisTag != 0) {
        const int tag = liste.tag(zeile);
        if (tag < 0 || tag < filter_.vonTag || tag > filter_.bisTag) {
            return false;
        }
    }
    // The text search comes after the column tests. A row passes when any one of its search texts
    // holds the folded text.
    if (!gefaltet_.isEmpty()) {
        const auto texte = liste.suchTexte(zeile);
        if (std::none_of(texte.begin(), texte.end(),
                         [&](const QsoListe::RohText& text) { return enthaeltSuchtext(text); })) {
            return false;
        }
    }
    return !filter_.zusatz || filter_.zusatz(liste, zeile);
}

// The vector is reserved for every row and then shrunk, so the result keeps only the room that the
// matching rows need.
std::vector<quint32> QsoFilterung::zeilen(const QsoListe& liste) const {
    std::vector<quint32> ergebnis;
    const qsizetype n = liste.size();
    ergebnis.reserve(static_cast<std::size_t>(n));
    for (qsizetype zeile = 0; zeile < n; ++zeile) {
        if (passt(liste, zeile)) {
            ergebnis.push_back(static_cast<quint32>(zeile));
        }
    }
    ergebnis.shrink_to_fit();
    return ergebnis;
}

namespace {

// One row to sort: a number whose order is the order of the column (for a
// text its first four folded units), and for texts the place of the whole
// folded text, which decides when the numbers are equal.
struct SortEintrag {
    quint64 schluessel;
    quint32 zeile;
    quint32 text; // index into the folded texts
};

// Maps a double to an unsigned key with the same order. A positive value gets the sign bit set,
// which puts it above all negatives; a negative value has all its bits inverted, so a larger
// magnitude gives a smaller key. For example, 1.0 (0x3FF0…) becomes 0xBFF0…, and -1.0 (0xBFF0…)
// becomes 0x400F….
quint64 zahlSchluessel(double wert) {
    const auto bits = std::bit_cast<quint64>(wert);
    return (bits & (quint64(1) << 63)) != 0 ? ~bits : bits | (quint64(1) << 63);
}

} // namespace

void SortiereQsoZeilen(const QsoListe& liste, std::vector<quint32>& zeilen, int spalte, bool absteigend) {
    // With fewer than two rows, or a column the list does not hold, `zeilen` is left in its order.
    if (!QsoListe::haeltSpalte(spalte) || zeilen.size() < 2) {
        return;
    }
    // Only the date and frequency columns sort as numbers. Every other column sorts by its folded
    // text.
    const bool alsText = spalte != SpalteDatum && spalte != SpalteFreq;
    std::vector<SortEintrag> eintraege;
    eintraege.reserve(zeilen.size());
    // The folded texts, one after the other, and where each ends.
    QString gefaltet;
    std::vector<quint32> ende;
    if (alsText) {
        ende.reserve(zeilen.size());
    }
    for (const quint32 zeile : zeilen) {
        SortEintrag e{0, zeile, static_cast<quint32>(ende.size())};
        if (spalte == SpalteDatum) {
            // Adding 2^32 keeps negative days below the others as unsigned keys. For example, day
            // -1 gives 0xFFFFFFFF, and day 0 gives 0x100000000.
            e.schluessel = static_cast<quint64>(static_cast<qint64>(liste.tag(zeile)) + (qint64(1) << 32));
        } else if (spalte == SpalteFreq) {
            e.schluessel = zahlSchluessel(ToStrings::Str2Double(liste.text(zeile, spalte)));
        } else {
            const QsoListe::RohText roh = liste.roh(zeile, spalte);
            const qsizetype anfang = gefaltet.size();
            if (roh.ascii) {
                for (qsizetype i = 0; i < roh.laenge; ++i) {
                    // ASCII bytes are lowered one by one, as in kleinAscii. Other texts go through
                    // Qt's case folding.
                    gefaltet.append(QChar(char16_t(kleinAscii(static_cast<unsigned char>(roh.daten[i])))));
                }
            } else {
                gefaltet.append(roh.alsText().toCaseFolded());
            }
            ende.push_back(static_cast<quint32>(gefaltet.size()));
            // The first four UTF-16 units are packed 16 bits each, with the first unit in the top
            // bits, and a short text is padded with 0. For example, "dl" gives 0x0064006C00000000,
            // which sorts before "dl1".
            for (qsizetype i = 0; i < 4; ++i) {
                const quint64 einheit = anfang + i < gefaltet.size() ? gefaltet.at(anfang + i).unicode() : 0;
                e.schluessel |= einheit << (48 - 16 * i);
            }
        }
        eintraege.push_back(e);
    }
    // ende[i] is where text i ends; it starts where the text before it ends, or at 0 for the
    // first.
    const auto textVon = [&](quint32 i) {
        const qsizetype anfang = i == 0 ? 0 : qsizetype(ende[i - 1]);
        return QStringView(gefaltet).sliced(anfang, qsizetype(ende[i]) - anfang);
    };
    const auto kleiner = [&](const SortEintrag& a, const SortEintrag& b) {
        if (a.schluessel != b.schluessel) {
            return a.schluessel < b.schluessel;
        }
        // Equal keys are decided by the whole folded text only for text columns. Equal numbers
        // keep their input order through stable_sort.
        return alsText && textVon(a.text).compare(textVon(b.text), Qt::CaseSensitive) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so rows that compare equal
    // keep their input order in both directions.
    if (absteigend) {
        std::stable_sort(eintraege.begin(), eintraege.end(),
                         [&](const SortEintrag& a, const SortEintrag& b) { return kleiner(b, a); });
    } else {
        std::stable_sort(eintraege.begin(), eintraege.end(), kleiner);
    }
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        zeilen[i] = eintraege[i].zeile;
    }
}

} // namespace corvina
