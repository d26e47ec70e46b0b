// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awarddefinition.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvina {

// Reads one award definition from the UTF-8 JSON text of a file. On a fault
// gives nothing and sets `meldung` to a German message naming `dateiname`,
// the line and what is wrong. Keys the format does not know are faults: a
// misspelt key would otherwise change what counts without a word.
std::optional<AwardDefinition> LeseAwardDefinition(const QByteArray& json, const QString& dateiname,
                                                   QString& meldung);

// Whether `name` may name a result file: a plain file name in the data
// directory (no folder, no way out of it), with the extension of its kind
// (".txt", or ".adi"/".adif" for ADIF) and none of the program's own files.
// Gives the German reason, or an empty text when it may. `eigeneErlaubt`
// lets the built-in awards name the files they have always written.
QString PruefeErgebnisDateiname(const QString& name, bool adif, bool eigeneErlaubt = false);

// The awards the program knows: the two built-in ones first, then those
// defined in the folder "awards" of the data directory, by file name.
struct AwardKatalog {
    // The folder of the definition files in the data directory.
    static constexpr QStringView kOrdner = u"awards";

    QList<AwardDefinition> awards;
    // One German message per file that was not loaded; the other files load.
    QStringList meldungen;

    // The award with this short name (ignoring letter case), or nullptr.
    const AwardDefinition* finde(QStringView kurzname) const;

    // The built-in awards alone.
    static AwardKatalog eingebaute();
    // The built-in awards and every "*.json" in the folder "awards" of
    // `datenverzeichnis`. A definition whose short name or result file is
    // taken already is not loaded.
    static AwardKatalog lade(const QString& datenverzeichnis);
};

} // namespace corvina
