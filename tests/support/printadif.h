// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// toString for the result types and enums of the ADIF import and export, so that a failing
// QCOMPARE prints both values (see printing.h).

#include "printawards.h"

#include "adifexport.h"
#include "adifhinweis.h"
#include "adifimport.h"

#include <QStringList>

namespace corvina {

inline char* toString(AdifImportErgebnis::Status v) {
    return test::printedEnum(v, {"Importiert", "Abgebrochen", "DateiFehlt", "DateiUnlesbar", "KeineAdifDatei",
                                 "LogbuchUnlesbar", "SicherungFehlgeschlagen", "SchreibenFehlgeschlagen"});
}
inline char* toString(ExportArt v) {
    return test::printedEnum(v, {"Awarddatei", "AdifDatei"});
}
inline char* toString(ExportErgebnis::Status v) {
    return test::printedEnum(v, {"Geschrieben", "DateiNichtGefunden", "KeinQso", "ZielordnerFehlt",
                                 "LesenFehlgeschlagen", "SchreibenFehlgeschlagen"});
}
inline char* toString(const AdifHinweis& h) {
    return test::printed(QStringList{test::field("caption", h.caption),
                                     test::field("ueberschrift", h.ueberschrift), test::field("text", h.text)}
                             .join(u", "));
}

} // namespace corvina
