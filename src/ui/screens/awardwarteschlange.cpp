// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardwarteschlange.h"

#include <QThread>

namespace corvina {

AwardWarteschlange::AwardWarteschlange(std::function<void(const AwardErgebnis&)> zeige, QObject* parent)
    : QObject(parent), zeige_(std::move(zeige)) {}

AwardWarteschlange::~AwardWarteschlange() {
    if (laeufer_ != nullptr) {
        laeufer_->wait();
        delete laeufer_;
    }
}

void AwardWarteschlange::beantrage(Auftrag auftrag) {
    wartend_ = std::move(auftrag);
    starteNaechste();
}

void AwardWarteschlange::uebernimm(const AwardErgebnis& ergebnis) {
    gezeigt_ = ++gezaehlt_;
    zeige_(ergebnis);
}

void AwardWarteschlange::starteNaechste() {
    if (laeufer_ != nullptr || !wartend_) {
        return;
    }
    Auftrag auftrag = std::move(*wartend_);
    wartend_.reset();
    laufend_ = ++gezaehlt_;
    // The worker writes only into its own result; the window reads it after
    // the thread has ended.
    auto ergebnis = std::make_shared<AwardErgebnis>();
    ergebnis_ = ergebnis;
    laeufer_ = QThread::create([ergebnis, auftrag = std::move(auftrag), ausfuehrung = ausfuehrung_] {
        *ergebnis = ausfuehrung ? ausfuehrung(auftrag) : auftrag();
    });
    connect(laeufer_, &QThread::finished, this, &AwardWarteschlange::fertig);
    laeufer_->start();
}

void AwardWarteschlange::fertig() {
    // Deleted here, not later: a later delete needs one more turn of the
    // event loop, which a closing window may not get.
    laeufer_->wait();
    delete laeufer_;
    laeufer_ = nullptr;
    const std::shared_ptr<AwardErgebnis> ergebnis = std::move(ergebnis_);
    const quint64 nummer = laufend_;
    const bool neuestes = nummer > gezeigt_ && !wartend_;
    starteNaechste();
    if (neuestes) {
        gezeigt_ = nummer;
        zeige_(*ergebnis);
    }
}

} // namespace corvina
