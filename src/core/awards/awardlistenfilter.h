// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardauswertung.h"
#include "awardfortschritt.h"

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

namespace corvina {

class QsoListe;
class ToBaender;

// The QSOs behind one entry of the award progress (an entity, a station, a
// station on a band) or with one reason. Every condition that is set must
// hold; a filter with none lets every QSO through.
struct AwardListenFilter {
    std::optional<QString> call; // the call, letter case ignored
    std::optional<QString> dxcc; // the DXCC text, letter case ignored (the empty text too)
    std::optional<QChar> band;   // the band code of the frequency (a blank: in no band)
    // Why the QSO counts or not for `award`.
    std::optional<QsoGrund> grund;
    AwardWahl award = AwardWahl::Stayhome;

    bool leer() const { return !call && !dxcc && !band && !grund; }
    friend bool operator==(const AwardListenFilter&, const AwardListenFilter&) = default;
};

// Whether row `zeile` of `liste` passes. `gruende` as for AwardListenZeilen.
bool AwardListenFilterPasst(const AwardListenFilter& filter, const QsoListe& liste, qsizetype zeile,
                            const std::vector<QsoGruende>& gruende, const ToBaender& baender);

// The rows of `liste` the filter lets through, in list order. `gruende` are
// the reasons of the lines in the same order (the last evaluation); when they
// are not those of the list's lines, a reason filter lets no row through.
std::vector<qsizetype> AwardListenZeilen(const QsoListe& liste, const AwardListenFilter& filter,
                                         const std::vector<QsoGruende>& gruende, const ToBaender& baender);

// The reason of `zeile` for `award`; none when the line has none.
std::optional<QsoGrund> GrundDerZeile(const std::vector<QsoGruende>& gruende, qsizetype zeile,
                                      AwardWahl award);

} // namespace corvina
