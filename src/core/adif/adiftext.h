// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace corvina {

// Text in ADI files as readers that count bytes take it. ADIF's plain fields
// hold ASCII only; text outside it goes into the field's _INTL twin, whose
// length counts the bytes of its UTF-8 form.
namespace AdifText {

// Whether every character is printable ASCII (32 to 126), as ADIF's String
// type requires.
bool istAscii(QStringView text);

// A plain-ASCII rendering of `text` for the plain twin of an _INTL field:
// German umlauts as ae, oe, ue and ss, accents dropped, Cyrillic letters
// transliterated; a character with no such form becomes "?".
QString transliteriert(QStringView text);

// One field: "<NAME:length>value " with the value trimmed as StrADIF trims it
// and the length in bytes of its UTF-8 form.
QString feld(QStringView name, QStringView wert);

} // namespace AdifText
} // namespace corvina
