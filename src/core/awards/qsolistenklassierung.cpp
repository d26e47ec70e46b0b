// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsolistenklassierung.h"

#include "awardregeln.h"

namespace corvina {

// The lambdas capture copies of the band limits and mode table, so the returned classification
// keeps working after the caller's objects are gone.
QsoKlassierung AwardKlassierung(const ToBaender& baender, const ToModi& modi) {
    QsoKlassierung k;
    k.band = [baender](QStringView freq) { return baender.FreqS2Code(freq); };
    k.modusKlasse = [modi](QStringView mode) { return AwardRegeln::StaysafeModusSchluessel(mode, modi); };
    return k;
}

} // namespace corvina
