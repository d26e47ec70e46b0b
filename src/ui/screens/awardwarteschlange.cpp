// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardwarteschlange.h"

namespace corvina {

AwardWarteschlange::AwardWarteschlange(std::function<void(const AwardErgebnis&)> zeige, QObject* parent)
    : QObject(parent), zeige_(std::move(zeige)) {}

// The execution wrapper is taken as it is when the request is made. The result reaches zeige_ only
// when the runner reports it as the newest one.
void AwardWarteschlange::beantrage(Auftrag auftrag) {
    laeufer_.beantrage([this, auftrag = std::move(auftrag), ausfuehrung = ausfuehrung_] {
        AwardErgebnis ergebnis = ausfuehrung ? ausfuehrung(auftrag) : auftrag();
        return EinzelLaeufer::Abschluss([this, ergebnis = std::move(ergebnis)](bool neuestes) {
            if (neuestes) {
                zeige_(ergebnis);
            }
        });
    });
}

void AwardWarteschlange::uebernimm(const AwardErgebnis& ergebnis) {
    // The runner is marked first, so the result of an evaluation still running is dropped once it
    // finishes.
    laeufer_.neuerGezeigt();
    zeige_(ergebnis);
}

} // namespace corvina
