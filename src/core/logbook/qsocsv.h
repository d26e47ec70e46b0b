// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvina {

// The names of the logbook's fourteen columns as the list and scripts use
// them: "Call", "Datum", "UTC", "Mode", "Freq", "DXCC", "RSTr", "Name",
// "QTH", "Loc", "DOK", "Bemerkung", "MeinCall", "QSL".
QStringView QsoSpaltenName(int spalte);
// The column of a name (letter case ignored); nothing for an unknown name.
std::optional<int> QsoSpalteAusName(QStringView name);

// The heading row of a CSV listing of the logbook: the column names joined by ";".
QString QsoCsvKopf();
// A logbook line as a CSV row: its fourteen fields as the field reader
// reads them, joined by ";". A field holding ";" or a double quote is put in
// double quotes (a quote inside doubled), so every row has fourteen fields
// for any CSV reader.
QString QsoCsvZeile(QStringView line);

} // namespace corvina
