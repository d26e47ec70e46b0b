// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "awardauswertung.h"
#include "einzellaeufer.h"

#include <QObject>

#include <functional>

namespace corvina {

// The award evaluations of the window, run off the window's thread: one at a
// time on a worker, the newest request taking the place of one that waits
// (each evaluation reads the logbook as it is when it starts, so the one
// that waited has nothing the newer lacks). A result is shown only when no
// newer one has been shown and no newer evaluation waits: a stale result
// never overwrites a newer one, and the summary keeps the last result until
// the next is there.
class AwardWarteschlange : public QObject {
    Q_OBJECT

public:
    // One evaluation; it works on its own copies of what it needs.
    using Auftrag = std::function<AwardErgebnis()>;
    // Runs an evaluation on the worker; tests wrap it to hold the worker.
    using Ausfuehrung = std::function<AwardErgebnis(const Auftrag&)>;

    // `zeige` takes each result to be shown, on the window's thread.
    explicit AwardWarteschlange(std::function<void(const AwardErgebnis&)> zeige, QObject* parent = nullptr);
    // An evaluation still running is waited for when the queue goes: it may
    // be writing result files.

    // Runs `auftrag` after the evaluation running now, in place of one that waits.
    void beantrage(Auftrag auftrag);
    // A result made elsewhere (the import's own evaluation) is shown now; an
    // evaluation that started before it is not shown after it.
    void uebernimm(const AwardErgebnis& ergebnis);
    // Evaluations asked for wait until `bild` is next painted (see EinzelLaeufer).
    void startetNachDemBild(QWidget* bild) { laeufer_.startetNachDemBild(bild); }
    // An evaluation runs or waits.
    bool beschaeftigt() const { return laeufer_.beschaeftigt(); }

    void setAusfuehrung(Ausfuehrung ausfuehrung) { ausfuehrung_ = std::move(ausfuehrung); }

private:
    std::function<void(const AwardErgebnis&)> zeige_;
    Ausfuehrung ausfuehrung_;
    EinzelLaeufer laeufer_;
};

} // namespace corvina
