// SPDX-License-Identifier: GPL-3.0-or-later
#include "adiftext.h"

#include "radiowerte.h"

#include <array>

namespace corvina {
namespace {

struct Umschrift {
    char16_t zeichen;
    QStringView ascii;
};

// Letters that keep no ASCII base when their accents are removed, and the
// German spellings without umlauts.
// clang-format off
constexpr std::array kSonderfaelle = std::to_array<Umschrift>({
    {u'ä', u"ae"}, {u'ö', u"oe"}, {u'ü', u"ue"}, {u'Ä', u"Ae"}, {u'Ö', u"Oe"}, {u'Ü', u"Ue"}, {u'ß', u"ss"},
    {u'ł', u"l"}, {u'Ł', u"L"}, {u'ø', u"o"}, {u'Ø', u"O"}, {u'æ', u"ae"}, {u'Æ', u"AE"}, {u'œ', u"oe"},
    {u'Œ', u"OE"}, {u'đ', u"d"}, {u'Đ', u"D"}, {u'ð', u"d"}, {u'Ð', u"D"}, {u'þ', u"th"}, {u'Þ', u"Th"},
    {u'ı', u"i"}, {u'–', u"-"}, {u'—', u"-"}, {u'„', u"\""}, {u'“', u"\""}, {u'”', u"\""}, {u'‚', u"'"},
    {u'‘', u"'"}, {u'’', u"'"}, {u'€', u"EUR"},
});

// The small Cyrillic letters from а (U+0430) to я (U+044F).
constexpr std::array<QStringView, 32> kKyrillisch = {
    u"a", u"b", u"v", u"g", u"d", u"e", u"zh", u"z", u"i", u"y", u"k", u"l", u"m", u"n", u"o", u"p",
    u"r", u"s", u"t", u"u", u"f", u"kh", u"ts", u"ch", u"sh", u"shch", u"", u"y", u"", u"e", u"yu", u"ya",
};
// Further small Cyrillic letters of Ukrainian and Belarusian.
constexpr std::array kKyrillischWeitere = std::to_array<Umschrift>({
    {u'ё', u"e"}, {u'є', u"ye"}, {u'і', u"i"}, {u'ї', u"yi"}, {u'ґ', u"g"}, {u'ў', u"u"},
});
// clang-format on

void haengeAn(QString& out, QStringView ascii, bool gross) {
    if (gross && !ascii.isEmpty()) {
        out += ascii.first(1).toString().toUpper();
        out += ascii.sliced(1);
    } else {
        out += ascii;
    }
}

bool kyrillisch(QChar c, QString& out) {
    const QChar klein = c.toLower();
    const bool gross = klein != c;
    const char16_t u = klein.unicode();
    if (u >= 0x0430 && u <= 0x044F) {
        haengeAn(out, kKyrillisch[static_cast<std::size_t>(u - 0x0430)], gross);
        return true;
    }
    for (const Umschrift& w : kKyrillischWeitere) {
        if (w.zeichen == u) {
            haengeAn(out, w.ascii, gross);
            return true;
        }
    }
    return false;
}

} // namespace

bool AdifText::istAscii(QStringView text) {
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126) {
            return false;
        }
    }
    return true;
}

QString AdifText::transliteriert(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 32 && u <= 126) {
            out += c;
            continue;
        }
        if (u < 32) {
            out += u' ';
            continue;
        }
        const auto sonder = std::find_if(kSonderfaelle.begin(), kSonderfaelle.end(),
                                         [u](const Umschrift& s) { return s.zeichen == u; });
        if (sonder != kSonderfaelle.end()) {
            out += sonder->ascii;
            continue;
        }
        if (kyrillisch(c, out)) {
            continue;
        }
        // Accented Latin letters: the base letter of the decomposed form.
        QString zerlegt = QString(c).normalized(QString::NormalizationForm_KD);
        QString basis;
        for (QChar z : zerlegt) {
            if (z.unicode() >= 32 && z.unicode() <= 126) {
                basis += z;
            } else if (z.category() != QChar::Mark_NonSpacing) {
                basis.clear();
                break;
            }
        }
        out += basis.isEmpty() ? QStringLiteral("?") : basis;
    }
    return out;
}

QString AdifText::feld(QStringView name, QStringView wert) {
    const QStringView v = radio::ohneRandzeichen(wert);
    return u'<' + name.toString() + u':' + QString::number(v.toUtf8().size()) + u'>' + v.toString() + u' ';
}

} // namespace corvina
