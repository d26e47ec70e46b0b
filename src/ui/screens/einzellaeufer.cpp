// SPDX-License-Identifier: GPL-3.0-or-later
#include "einzellaeufer.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace corvina {

namespace {

// Goes once `bild` has been painted, later rather than at once: the paint
// that reaches `bild` is one pass over the whole window, and what waits for
// it starts after that pass.
class BildWarte : public QObject {
public:
    BildWarte(QWidget* bild, QObject* parent) : QObject(parent) { bild->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

EinzelLaeufer::EinzelLaeufer(QThread::Priority prioritaet, QObject* parent)
    : QObject(parent), prioritaet_(prioritaet) {}

EinzelLaeufer::~EinzelLaeufer() {
    if (laeufer_ != nullptr) {
        laeufer_->wait();
        delete laeufer_;
    }
}

void EinzelLaeufer::beantrage(Auftrag auftrag) {
    wartend_ = std::move(auftrag);
    starteNaechsten();
}

void EinzelLaeufer::startetNachDemBild(QWidget* bild) {
    gehalten_ = true;
    // Ends with the runner too, whose connections are gone by then.
    const auto* warte = new BildWarte(bild, this);
    connect(warte, &QObject::destroyed, this, [this] {
        gehalten_ = false;
        starteNaechsten();
    });
}

void EinzelLaeufer::starteNaechsten() {
    if (gehalten_ || laeufer_ != nullptr || !wartend_) {
        return;
    }
    Auftrag auftrag = std::move(*wartend_);
    wartend_.reset();
    laufend_ = ++gezaehlt_;
    abschluss_ = nullptr;
    laeufer_ = QThread::create([this, auftrag = std::move(auftrag), ausfuehrung = ausfuehrung_]() mutable {
        // The job's copies (a million logbook lines, say) are freed here on
        // the worker, not with the thread object on the window's thread.
        const Auftrag eigener = std::exchange(auftrag, nullptr);
        abschluss_ = ausfuehrung ? ausfuehrung(eigener) : eigener();
    });
    connect(laeufer_, &QThread::finished, this, &EinzelLaeufer::fertig);
    laeufer_->start(prioritaet_);
}

void EinzelLaeufer::fertig() {
    // Deleted here, not later: a later delete needs one more turn of the
    // event loop, which a closing window may not get.
    laeufer_->wait();
    delete laeufer_;
    laeufer_ = nullptr;
    const Abschluss abschluss = std::exchange(abschluss_, nullptr);
    const quint64 nummer = laufend_;
    const bool neuestes = nummer > gezeigt_ && !wartend_;
    if (neuestes) {
        gezeigt_ = nummer;
    }
    // The next job starts first: the result's handling may ask for another.
    starteNaechsten();
    if (abschluss) {
        abschluss(neuestes);
    }
}

} // namespace corvina
