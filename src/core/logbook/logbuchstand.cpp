// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbuchstand.h"

#include "tfilebasess.h"

namespace corvina {
namespace {

// The first line; another version of the format is simply stale.
constexpr QStringView kKennung = u"Corvina-Logbuchstand 1";

// The name is resolved the same way as the logbook's, so a state file whose name differs only in
// letter case is still found.
QString pfadIn(const QString& datenverzeichnis) {
    return TFileBaseSS::resolveInFolder(datenverzeichnis, LogbuchStand::kDateiname.toString());
}

} // namespace

// Layout: the identifier, the logbook's stamp as text, the line count, then the award lines. Fewer
// than three lines, another identifier, an unreadable stamp, or a count that is not a number or is
// negative all give nullopt.
std::optional<LogbuchStand> LogbuchStand::lese(const QString& datenverzeichnis) {
    const QString pfad = pfadIn(datenverzeichnis);
    if (!TFileBaseSS::fileexists(pfad)) {
        return std::nullopt;
    }
    std::optional<TextLines> gelesen = TextFile::read(pfad);
    if (!gelesen || gelesen->lines.size() < 3 || gelesen->lines.at(0) != kKennung) {
        return std::nullopt;
    }
    const std::optional<FileStamp> logbuch = FileStamp::fromText(gelesen->lines.at(1));
    bool ok = false;
    const qsizetype anzahl = gelesen->lines.at(2).toLongLong(&ok);
    if (!logbuch || !ok || anzahl < 0) {
        return std::nullopt;
    }
    LogbuchStand stand;
    stand.logbuch = *logbuch;
    stand.anzahlZeilen = anzahl;
    stand.award = gelesen->lines.mid(3);
    return stand;
}

bool LogbuchStand::schreibe(const QString& datenverzeichnis, QString* fehler) const {
    // Writes the same layout that lese reads, with the award lines appended unchanged after the
    // count.
    QStringList lines{kKennung.toString(), logbuch.toText(), QString::number(anzahlZeilen)};
    lines += award;
    return TextFile::write(pfadIn(datenverzeichnis), lines, TextEncoding::Windows1252, fehler);
}

} // namespace corvina
