// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardsettings.h"

#include "platformsettings.h"

#include <array>

namespace corvina {

QString AwardSettings::schluesselPfad() {
    return QStringLiteral("Software\\Velmora\\Corvina\\Awards");
}

AwardSettings AwardSettings::standard() {
    const QString nichtHinterlegt = QStringLiteral("(nicht hinterlegt, siehe Ausschreibung)");
    AwardSettings werte;
    werte.LinkAusschreibungStayhome = QStringLiteral("https://www.sral.fi/");
    werte.LinkAusschreibungStayhomeDeutsch = nichtHinterlegt;
    werte.MailManagerStayhome = nichtHinterlegt;
    werte.LinkAusschreibungStaysafe = QStringLiteral("https://eudxcc.altervista.org/");
    werte.LinkAusschreibungStaysafeDeutsch = nichtHinterlegt;
    werte.MailManagerStaysafe = nichtHinterlegt;
    return werte;
}

AwardSettings AwardSettings::lese() {
    AwardSettings werte = standard();
    const std::array<std::pair<const char16_t*, QString*>, 6> felder = {{
        {u"LinkAusschreibungStayhome", &werte.LinkAusschreibungStayhome},
        {u"LinkAusschreibungStayhomeDeutsch", &werte.LinkAusschreibungStayhomeDeutsch},
        {u"MailManagerStayhome", &werte.MailManagerStayhome},
        {u"LinkAusschreibungStaysafe", &werte.LinkAusschreibungStaysafe},
        {u"LinkAusschreibungStaysafeDeutsch", &werte.LinkAusschreibungStaysafeDeutsch},
        {u"MailManagerStaysafe", &werte.MailManagerStaysafe},
    }};
    const QString pfad = schluesselPfad();
    for (const auto& [name, ziel] : felder) {
        QString wert;
        if (PlatformSettings::readText(pfad, QString::fromUtf16(name), wert)) {
            *ziel = wert;
        }
    }
    return werte;
}

} // namespace corvina
