// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textappend.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace corvina {

// What the program last learnt of the logbook as a whole, kept in a file
// beside it so that saving one QSO needs no read of the whole logbook: the
// stamp of the logbook it describes, its number of lines, and what the award
// evaluation needs to go on from there. Only a stamp equal to the logbook's
// present one makes it count; any other change of the logbook (another
// editor, a rewrite) leaves it stale, and the next reader of the whole
// logbook writes it anew. Losing the file loses nothing but time.
struct LogbuchStand {
    static constexpr QStringView kDateiname = u"logbuchstand.txt";

    FileStamp logbuch;
    qsizetype anzahlZeilen = 0;
    // The awards' own record (opaque here): which awards it serves, then the
    // lines they need.
    QStringList award;

    // The file in the data directory; nullopt when it is missing, cannot be
    // read or is not one the program wrote.
    static std::optional<LogbuchStand> lese(const QString& datenverzeichnis);
    // Replaces the file atomically. Call under the data directory's lock.
    bool schreibe(const QString& datenverzeichnis, QString* fehler = nullptr) const;
};

} // namespace corvina
