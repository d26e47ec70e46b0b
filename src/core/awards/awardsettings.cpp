// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardsettings.h"

#include "platformsettings.h"

#include <array>

namespace corvina {

// The same backslash-separated path is handed to PlatformSettings for every read and every write
// of the six values.
QString AwardSettings::schluesselPfad() {
    return QStringLiteral("Software\\Velmora\\Corvina\\Awards");
}

namespace {

// An address not yet known is marked by exactly this text. hinterlegt() recognises it by exact
// comparison, so schreibe() never stores it.
const QString kNichtHinterlegt = QStringLiteral("(nicht hinterlegt, siehe Ausschreibung)");

// The values with the names they are stored under.
template <typename Werte> auto felder(Werte& werte) {
    using Ziel = decltype(&werte.LinkAusschreibungStayhome);
    // One template serves both lese() and schreibe(). With non-const values it yields pointers
    // through which lese() assigns; with const values it yields read-only pointers for schreibe().
    // Each name is both the member's name and the value's name in the settings.
    return std::array<std::pair<const char16_t*, Ziel>, 6>{{
        {u"LinkAusschreibungStayhome", &werte.LinkAusschreibungStayhome},
        {u"LinkAusschreibungStayhomeDeutsch", &werte.LinkAusschreibungStayhomeDeutsch},
        {u"MailManagerStayhome", &werte.MailManagerStayhome},
        {u"LinkAusschreibungStaysafe", &werte.LinkAusschreibungStaysafe},
        {u"LinkAusschreibungStaysafeDeutsch", &werte.LinkAusschreibungStaysafeDeutsch},
        {u"MailManagerStaysafe", &werte.MailManagerStaysafe},
    }};
}

} // namespace

AwardSettings AwardSettings::standard() {
    const QString& nichtHinterlegt = kNichtHinterlegt;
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
    const QString pfad = schluesselPfad();
    // The default is replaced only when readText reports that it found the value.
    for (const auto& [name, ziel] : felder(werte)) {
        QString wert;
        if (PlatformSettings::readText(pfad, QString::fromUtf16(name), wert)) {
            *ziel = wert;
        }
    }
    return werte;
}

bool AwardSettings::schreibe(const AwardSettings& werte) {
    const QString pfad = schluesselPfad();
    bool geschrieben = true;
    for (const auto& [name, wert] : felder(werte)) {
        // The mark of an unknown address is no value of the user's.
        const QString text = hinterlegt(*wert) ? wert->trimmed() : QString();
        // writeValue is called before the && test, so every value is still written after a failed
        // one. The result is false if any write failed.
        geschrieben = PlatformSettings::writeValue(pfad, QString::fromUtf16(name), text) && geschrieben;
    }
    return geschrieben;
}

bool AwardSettings::hinterlegt(const QString& wert) {
    // Text that is empty after trimming counts as not set, and so does the exact mark. The mark
    // with blanks around it is not recognised as the mark.
    return !wert.trimmed().isEmpty() && wert != kNichtHinterlegt;
}

} // namespace corvina
