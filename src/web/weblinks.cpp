// SPDX-License-Identifier: GPL-3.0-or-later
#include "weblinks.h"

#include "tostrings.h"

#include <QUrl>

namespace corvina {

void WebLinks::Go2Internet(const QString& s) {
    QString target = ToStrings::EntferneStrichNull(s);
    if (target.contains(QLatin1Char('@')) &&
        !target.contains(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !target.contains(QLatin1String("https://"), Qt::CaseInsensitive) &&
        !target.toUpper().contains(QLatin1String("MAILTO"))) {
        target.prepend(QLatin1String("mailto:"));
    }
    // The note comes only when opening failed and a handler is set.
    if (target.trimmed().isEmpty() || openWithDefaultProgram(platform_, target) || !notes_) {
        return;
    }
    // Without a note the click would seem to do nothing at all.
    const bool mail = target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    // For a mail link, mid(7) cuts off the seven characters of "mailto:" and leaves the bare
    // address to copy.
    notes_(WebNote{
        WebNote::Kind::Hinweis, QString(),
        mail ? QStringLiteral("Kein E-Mail-Programm") : QStringLiteral("Kein Browser"),
        (mail ? QStringLiteral("Es lie\u00df sich kein E-Mail-Programm starten. Die Adresse zum "
                               "Kopieren:\n")
              : QStringLiteral("Es lie\u00df sich kein Browser starten. Die Adresse zum Kopieren:\n")) +
            (mail ? target.mid(7) : target)});
}

int WebLinks::Go2InternetWin(const QString& ACommandLine) {
    openWithDefaultProgram(platform_, ACommandLine);
    return 0;
}

QString WebLinks::htmlstr(const QString& s) {
    QString result;
    result.reserve(s.size() * 3);
    // Surrogate pairs become one code, so a character outside the BMP is one escape of its full
    // code: U+1F600 gives "%1F600", "é" gives "%E9", a tab "%09" after padding.
    const auto codes = QStringView(s).toUcs4();
    for (const char32_t code : codes) {
        const bool kept = (code >= U'0' && code <= U'9') || (code >= U'A' && code <= U'Z') ||
                          (code >= U'a' && code <= U'z') || code == U'&' || code == U'-' || code == U'?' ||
                          code == U'_' || code == U'~';
        if (kept) {
            result.append(QChar(static_cast<char16_t>(code)));
        } else {
            result.append(QLatin1Char('%'));
            result.append(
                QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(2, QLatin1Char('0')));
        }
    }
    return result;
}

QString WebLinks::urlstr(const QString& s) {
    // Unreserved characters stay; every other UTF-8 byte is escaped, so "ä" gives "%C3%A4".
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

} // namespace corvina
