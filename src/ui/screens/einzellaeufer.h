// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThread>

class QWidget;

#include <functional>
#include <optional>

namespace corvina {

// Runs the window's background jobs of one kind: one at a time on a worker
// thread, the newest request taking the place of one that waits (a job reads
// what it needs when it starts, so the one that waited has nothing the newer
// lacks). A job's worker part hands back what is to be done with its result
// on the window's thread; that part learns whether the result is the newest,
// that is, no later job waits and no later result was shown, so that a stale
// result never overwrites a newer one. Closing waits for the job that runs
// and drops its result.
class EinzelLaeufer : public QObject {
    Q_OBJECT

public:
    // Done on the window's thread with the result; `neuestes` as above.
    using Abschluss = std::function<void(bool neuestes)>;
    // Done on the worker; it must touch no widget and work on its own copies.
    using Auftrag = std::function<Abschluss()>;
    // Runs a job on the worker; tests wrap it to hold the worker.
    using Ausfuehrung = std::function<Abschluss(const Auftrag&)>;

    explicit EinzelLaeufer(QThread::Priority prioritaet = QThread::InheritPriority,
                           QObject* parent = nullptr);
    // Waits for a job still running: it may be writing files, and it writes
    // into results its owner is about to free.
    ~EinzelLaeufer() override;

    // Runs `auftrag` after the job running now, in place of one that waits.
    void beantrage(Auftrag auftrag);
    // A result made elsewhere is shown now: a job that started before it is
    // not the newest any more.
    void neuerGezeigt() { gezeigt_ = ++gezaehlt_; }
    // Jobs asked for until `bild` is next painted wait for that paint (and
    // count as waiting): the window's first picture does not share the
    // processor with them. `bild` must be on its way to the screen.
    void startetNachDemBild(QWidget* bild);
    // A job runs or waits.
    bool beschaeftigt() const { return laeufer_ != nullptr || wartend_.has_value(); }
    // A job runs.
    bool laeuft() const { return laeufer_ != nullptr; }

    void setAusfuehrung(Ausfuehrung ausfuehrung) { ausfuehrung_ = std::move(ausfuehrung); }

private:
    void starteNaechsten();
    void fertig();

    QThread::Priority prioritaet_;
    Ausfuehrung ausfuehrung_;
    std::optional<Auftrag> wartend_;
    QThread* laeufer_ = nullptr;
    // Until the picture waited for is painted.
    bool gehalten_ = false;
    // Written by the worker, read on the window's thread after it has ended.
    Abschluss abschluss_;
    // Jobs and results numbered in the order they started or came; the job
    // running and the result shown last.
    quint64 gezaehlt_ = 0;
    quint64 laufend_ = 0;
    quint64 gezeigt_ = 0;
};

} // namespace corvina
