// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's thread does with the QSO list of a big logbook: open it,
// search, sort, scroll to the end, read the last QSO for its view, and follow
// a delete, a change, a save and an import. The window must never stop answering for more than 100 ms, so
// each operation reports the longest stretch the thread spent without
// returning to its event loop ("stall_ms") beside the time until the list
// shows the result. Both are set against floors of the same run: reading and
// splitting the file, and one plain scan over the rows in memory.

#include "benchboden.h"
#include "benchlogbuecher.h"
#include "benchwidgets.h"
#include "laengsteluecke.h"
#include "logbuch.h"
#include "qsofilterleiste.h"
#include "qsolistescreen.h"
#include "tomessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace corvina;

namespace {

QString logbuchPfad(int zeilen) {
    return Logbuch(bench::Logbuecher::verzeichnis(zeilen)).pfad();
}

// The list screen as the window holds it, shown at the size of a desktop window.
struct Fenster {
    QString verzeichnis;
    ToMessages messages;
    QsoListeScreen liste{messages};

    explicit Fenster(int zeilen) : verzeichnis(bench::Logbuecher::verzeichnis(zeilen)) {
        liste.setDatenverzeichnis(verzeichnis);
        liste.resize(1280, 800);
        liste.show();
        liste.FuelleQSOListe();
        warteAufListe();
    }

    // Whether the list shows what was asked of it last.
    bool bereit() const { return !liste.modell()->arbeitet() && !ansichtOffen; }
    // A QSO's fields are asked for and not there yet.
    bool ansichtOffen = false;

    void warteAufListe() {
        while (!bereit()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        QCoreApplication::processEvents();
    }
};

// The longest the window's thread did not come round to a heartbeat of
// its event loop: elapsed, and in its own CPU time. A beat also reaches a
// loop the program runs itself while a worker writes.
class Herzschlag {
public:
    Herzschlag() {
        takt_.setTimerType(Qt::PreciseTimer);
        takt_.setInterval(1);
        QObject::connect(&takt_, &QTimer::timeout, [this] { schlag(); });
    }

    void starte() {
        uhr_.start();
        luecke_.beginne(0);
        takt_.start();
    }
    void halte() {
        schlag();
        takt_.stop();
    }
    qint64 dauer() const { return luecke_.luecke(); }
    qint64 rechenzeit() const { return luecke_.rechenzeit(); }

private:
    void schlag() { luecke_.schlag(uhr_.nsecsElapsed()); }

    QTimer takt_;
    QElapsedTimer uhr_;
    bench::LaengsteLuecke luecke_;
};

// Runs `aktion` on the window's thread, then the event loop until the list
// shows its result, and measures the longest gap between heartbeats.
void laengsterHalt(Fenster& f, Herzschlag& herz, const std::function<void()>& aktion) {
    herz.starte();
    aktion();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        f.liste.ListViewLogbuch->viewport()->repaint();
        if (!f.bereit()) {
            QThread::msleep(1);
        }
    } while (!f.bereit());
    herz.halte();
}

void messe(benchmark::State& state, const std::function<void(Fenster&)>& vorher,
           const std::function<void(Fenster&)>& aktion) {
    const int zeilen = static_cast<int>(state.range(0));
    Fenster f(zeilen);
    Herzschlag herz;
    qint64 dauer = 0;
    qint64 rechenzeit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (vorher) {
            vorher(f);
            f.warteAufListe();
        }
        state.ResumeTiming();
        laengsterHalt(f, herz, [&] { aktion(f); });
        dauer = std::max(dauer, herz.dauer());
        rechenzeit = std::max(rechenzeit, herz.rechenzeit());
    }
    state.counters["lines"] = zeilen;
    state.counters["stall_ms"] = static_cast<double>(dauer) / 1e6;
    state.counters["stall_cpu_ms"] = static_cast<double>(rechenzeit) / 1e6;
}

// Floor of a read: the file read and split into lines.
void BM_BodenLesenUndTeilen(benchmark::State& state) {
    const QString pfad = logbuchPfad(static_cast<int>(state.range(0)));
    bench::lesenUndTeilen(state, pfad);
    state.counters["lines"] = static_cast<double>(state.range(0));
}

// Floor of the work on the rows: one look at every row's search texts.
void BM_BodenZeilenScan(benchmark::State& state) {
    QsoListeModel modell;
    modell.fuelle(logbuchPfad(static_cast<int>(state.range(0))));
    const QsoListe& l = modell.zeilen();
    for (auto _ : state) {
        qsizetype summe = 0;
        for (qsizetype i = 0; i < l.size(); ++i) {
            for (const QsoListe::RohText& t : l.suchTexte(i)) {
                summe += t.laenge;
            }
        }
        benchmark::DoNotOptimize(summe);
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}

// Opening the list on a logbook the window has not read yet.
void BM_Oeffnen(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.modell()->vergiss(); }, [](Fenster& f) { f.liste.FuelleQSOListe(); });
}

// Opening it again on a logbook nobody changed.
void BM_WiederOeffnen(benchmark::State& state) {
    messe(state, nullptr, [](Fenster& f) { f.liste.FuelleQSOListe(); });
}

// The fields of the last QSO, as its view asks for them.
void BM_Ansicht(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.waehleZeile(f.liste.modell()->rowCount() - 1); },
        [](Fenster& f) {
            f.ansichtOffen = true;
            f.liste.leseAusgewaehltenRecord([&f](const std::optional<QsoRecord>& qso) {
                f.ansichtOffen = false;
                benchmark::DoNotOptimize(qso);
            });
        });
}

// The same read on the window's thread, as a small logbook is read: what
// the view would cost the window if a million lines were read so.
void BM_AnsichtSofort(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.waehleZeile(f.liste.modell()->rowCount() - 1); },
        [](Fenster& f) { benchmark::DoNotOptimize(f.liste.ausgewaehlterRecord()); });
}

// Three keystrokes into the search field.
void BM_Suchen(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.suchLeiste->eSuche->clear(); },
        [](Fenster& f) {
            for (const char16_t* text : {u"D", u"DL", u"DL1"}) {
                f.liste.suchLeiste->eSuche->setText(QString::fromUtf16(text));
                QCoreApplication::processEvents();
            }
        });
}

void BM_SortierenCall(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.modell()->sortiereNach(0, false); },
        [](Fenster& f) { f.liste.kopfGeklickt(1); });
}

void BM_SortierenDatum(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.modell()->sortiereNach(0, false); },
        [](Fenster& f) { f.liste.kopfGeklickt(2); });
}

void BM_ZumEndeRollen(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.ListViewLogbuch->scrollToTop(); },
        [](Fenster& f) {
            QScrollBar* leiste = f.liste.ListViewLogbuch->verticalScrollBar();
            // Dragged down in twenty steps, then the end.
            for (int i = 1; i <= 20; ++i) {
                leiste->setValue(leiste->maximum() / 20 * i);
                f.liste.ListViewLogbuch->viewport()->repaint();
            }
            f.liste.ListViewLogbuch->scrollToBottom();
        });
}

// The list's part of a delete: the row of a QSO the logbook lost.
void BM_Loeschen(benchmark::State& state) {
    messe(
        state, [](Fenster& f) { f.liste.waehleZeile(f.liste.modell()->rowCount() / 2); },
        [](Fenster& f) { f.liste.LoescheQSO(mrYes); });
}

// A QSO saved by the entry screen while the list holds its rows.
void BM_Speichern(benchmark::State& state) {
    auto anhang = std::make_shared<std::optional<LogbuchAnhang>>();
    messe(
        state,
        [anhang](Fenster& f) {
            QsoRecord r =
                QsoRecord::ausZeile(u"DL7NEU;09.05.2020;09:09;SSB;21,300;DL;59;Hans;Kiel;;;;DL1ABC;Y");
            *anhang = Logbuch(f.verzeichnis).SpeichereQSO(r).anhang;
        },
        [anhang](Fenster& f) { f.liste.logbuchGeschrieben(*anhang, std::nullopt); });
}

// A QSO changed by the entry screen: the list's part once the file is written.
void BM_Aendern(benchmark::State& state) {
    auto neuschrift = std::make_shared<std::optional<LogbuchNeuschrift>>();
    messe(
        state,
        [neuschrift](Fenster& f) {
            f.liste.waehleZeile(f.liste.modell()->rowCount() / 3);
            QsoRecord r =
                QsoRecord::ausZeile(u"DL7NEU;09.05.2020;09:09;SSB;21,300;DL;59;Hans;Kiel;;;;DL1ABC;Y");
            *neuschrift = Logbuch(f.verzeichnis)
                              .SpeichereGeaendertesQSO(f.liste.ausgewaehlt(), r, QsoSpaltenwahl::alle())
                              .neuschrift;
        },
        [neuschrift](Fenster& f) { f.liste.logbuchGeschrieben(std::nullopt, *neuschrift); });
}

// An import rewrote the logbook: the rows are read again.
void BM_NachImport(benchmark::State& state) {
    messe(state, nullptr, [](Fenster& f) {
        f.liste.logbuchGeaendert();
        f.liste.FuelleQSOListe();
    });
}

} // namespace

#define LISTE(name) BENCHMARK(name)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)

LISTE(BM_BodenLesenUndTeilen);
LISTE(BM_BodenZeilenScan);
LISTE(BM_Oeffnen);
LISTE(BM_WiederOeffnen);
LISTE(BM_Suchen);
LISTE(BM_SortierenCall);
LISTE(BM_SortierenDatum);
LISTE(BM_ZumEndeRollen);
LISTE(BM_Ansicht);
LISTE(BM_AnsichtSofort);
LISTE(BM_Speichern);
LISTE(BM_Aendern);
LISTE(BM_NachImport);
LISTE(BM_Loeschen);

int main(int argc, char** argv) {
    return corvina::bench::mainMitWidgets(argc, argv);
}
