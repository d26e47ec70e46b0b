// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace corvina {

// The program's own label for an ADIF DXCC entity code (1 to 522), the text
// that a QSO's DXCC field holds. Most labels are the usual prefixes; deleted
// entities and entities that share a prefix carry marks of their own
// (RA-AS / RA-EU, 3Y/B / 3Y/P, PJ2- ...). The labels are also the prefix texts
// of the shipped prefix table "p.dat", which tools/make_pdat.py builds from
// the same table, so a QSO typed by hand and an imported one carry the same
// text for the same entity.
namespace DxccLabels {

inline constexpr int kHighestCode = 522;

// The label of entity `code`; empty for a code without label and for a code
// outside 1 to 522.
QString label(int code);

// Whether `text` is the label of an entity of the table, ignoring letter case
// as the award's DXCC set does. Only such texts are entities: an empty DXCC
// field or a text typed by hand that names none counts for nothing.
bool istEntity(QStringView text);

// The entity code of a label, ignoring letter case; the lowest code where two
// codes share a label (P5 is 344); 0 for a text that labels no entity.
int code(QStringView label);

// The labels of the entities that exist today (the deleted ones left out),
// each once, in the case-insensitive order of the program.
QStringList aktuelleLabels();

} // namespace DxccLabels
} // namespace corvina
