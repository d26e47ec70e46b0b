// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsoliste.h"
#include "tobaender.h"
#include "tomodi.h"

namespace corvina {

// The band and mode class of the QSO list's rows as the awards see them: the
// band by the given band limits, the class by the Stay @ Safe mode key ('a',
// 'b' or '#'), so the list's filters pick the QSOs the evaluation counts.
QsoKlassierung AwardKlassierung(const ToBaender& baender, const ToModi& modi);

} // namespace corvina
