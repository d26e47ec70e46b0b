// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of the import that its run puts together; not for other callers.

#include "adifimport.h"

namespace corvina {

// Reads the chosen ADIF file into the selection. Sets the status of a failure.
void leseAdifDatei(AdifImportErgebnis& ergebnis, AdifImportAuswahl& auswahl,
                   const AdifImportEingabe& eingabe);

// The time of TIME_ON's four digits HHMM (the number they spell), as the
// time reader of the picture "hhmm" gives it: BadTime beyond 23 hours or
// 60 minutes. Nearly every record's time is read so.
int zeitAusZiffern(quint32 hhmm);

// The note of a failed run.
AdifHinweis hinweisFuer(const AdifImportErgebnis& e, const QString& logbuchPfad);

} // namespace corvina
