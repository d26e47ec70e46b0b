// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace corvina {

// The addresses of the award rules and of the award managers, shown in the
// award summaries, the export message and the information page. They are
// settings (organisation "Velmora", application "Corvina", group "Awards";
// per user, then system-wide), so a changed address needs no new program;
// each value that is not set takes its default.
struct AwardSettings {
    QString LinkAusschreibungStayhome;
    QString LinkAusschreibungStayhomeDeutsch;
    QString MailManagerStayhome;
    QString LinkAusschreibungStaysafe;
    QString LinkAusschreibungStaysafeDeutsch;
    QString MailManagerStaysafe;

    // The key path of the settings ("Software\Velmora\Corvina\Awards"); the
    // value names are the member names.
    static QString schluesselPfad();

    // The defaults: the organisers' web sites for the rules; the German
    // translations and the managers' mail addresses are marked as not yet
    // known, since no address is better than a wrong one in a mail.
    static AwardSettings standard();

    // The settings, each missing value from standard().
    static AwardSettings lese();

    // Stores the six values per user; an empty one is stored empty, so that
    // lese() gives its default again. False when the settings could not be
    // written.
    static bool schreibe(const AwardSettings& werte);

    // Whether `wert` is a real address, not the mark of one not yet known,
    // so that a sentence can name it.
    static bool hinterlegt(const QString& wert);

    friend bool operator==(const AwardSettings&, const AwardSettings&) = default;
};

} // namespace corvina
