// SPDX-License-Identifier: GPL-3.0-or-later
#include "awarddateimeldung.h"

#include <QDir>

namespace corvina {

// Builds one sentence for each entry of ergebnis.dateien that is not marked geschrieben, in the
// order of that list, so an evaluation whose files all hold their result gives an empty list.
QStringList NichtGeschriebeneAwardDateien(const AwardErgebnis& ergebnis, QStringView vorher) {
    QStringList meldungen;
    for (const AwardDatei& datei : ergebnis.dateien) {
        if (datei.geschrieben) {
            continue;
        }
        // The capital "Die" is used only when the sentence stands alone. After a prefix it
        // continues in lower case, and the path is shown with the platform's separators.
        meldungen.append(
            vorher.toString() +
            (vorher.isEmpty() ? QStringLiteral("Die Ergebnisdatei ") : QStringLiteral("die Ergebnisdatei ")) +
            QDir::toNativeSeparators(datei.pfad) + QStringLiteral(" konnte nicht geschrieben werden: ") +
            datei.fehler);
    }
    return meldungen;
}

} // namespace corvina
