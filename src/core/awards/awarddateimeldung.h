// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardauswertung.h"

#include <QStringList>
#include <QStringView>

namespace corvina {

// One sentence for each result file that `ergebnis` could not write, with
// the system's reason: "Die Ergebnisdatei … konnte nicht geschrieben werden:
// …". After `vorher` (what was done before, such as "QSOs importiert; ") the
// sentence goes on in lower case. Empty when every file was written.
QStringList NichtGeschriebeneAwardDateien(const AwardErgebnis& ergebnis, QStringView vorher = {});

} // namespace corvina
