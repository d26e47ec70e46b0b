// SPDX-License-Identifier: GPL-3.0-or-later
// The screen "Award-Stand" shows the progress the last evaluation left; it
// reads no logbook. On a logbook of 1 000 000 lines it must open in well
// under a second. It is measured against the floor of putting the same
// number of plain rows into a list widget and a table of the same size, in
// the same run; the evaluation itself is measured by bench_award.

#include "awardauswertung.h"
#include "awardstandscreen.h"
#include "benchlogbuecher.h"
#include "benchwidgets.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QListWidget>
#include <QTableWidget>

#include <benchmark/benchmark.h>

using namespace corvina;

namespace {

// The stand after the evaluation the program runs at every save.
const AwardStand& stand(int zeilen) {
    static std::map<int, AwardStand> staende;
    auto it = staende.find(zeilen);
    if (it == staende.end()) {
        AwardEingabe eingabe;
        eingabe.datenverzeichnis = bench::Logbuecher::verzeichnis(zeilen);
        eingabe.mitGruenden = true;
        eingabe.dateienSchreiben = false;
        const ToBaender baender;
        const ToModi modi;
        AwardStand neu;
        neu.uebernimm(AktualisiereStayhome(eingabe, baender, modi));
        it = staende.emplace(zeilen, std::move(neu)).first;
    }
    return it->second;
}

int homeZeilen(const StayhomeFortschritt& f) {
    return static_cast<int>(f.dxcc.size() + f.ohneGueltigesDxcc.size() + f.dxccFehlt.size() +
                            f.stationen.size() + f.stationenFehlt.size()) +
           5;
}

void setzeZaehler(benchmark::State& state) {
    state.counters["lines"] = static_cast<double>(state.range(0));
}

// The floor: as many plain rows into a list widget, and a table of the grid's size.
void BM_BodenZeilen(benchmark::State& state) {
    const AwardStand& s = stand(static_cast<int>(state.range(0)));
    const int zeilen = homeZeilen(*s.stayhomeFortschritt());
    QListWidget liste;
    QTableWidget tabelle;
    for (auto _ : state) {
        liste.clear();
        for (int i = 0; i < zeilen; ++i) {
            liste.addItem(QStringLiteral("DL     DL1ABC        06.05.2020 20m   SSB"));
        }
        tabelle.clear();
        tabelle.setRowCount(154);
        tabelle.setColumnCount(13);
        for (int r = 0; r < 154; ++r) {
            for (int c = 0; c < 13; ++c) {
                tabelle.setItem(r, c, new QTableWidgetItem(QStringLiteral("a b")));
            }
        }
        benchmark::DoNotOptimize(liste.count() + tabelle.rowCount());
    }
    setzeZaehler(state);
}

void oeffnen(benchmark::State& state, AwardWahl award) {
    const AwardStand& s = stand(static_cast<int>(state.range(0)));
    AwardStandScreen screen;
    screen.resize(1280, 800);
    for (auto _ : state) {
        screen.zeige(award, s);
        benchmark::DoNotOptimize(screen.gitter().summe);
    }
    setzeZaehler(state);
}

void BM_AwardStandStayhome(benchmark::State& state) {
    oeffnen(state, AwardWahl::Stayhome);
}

void BM_AwardStandStaysafe(benchmark::State& state) {
    oeffnen(state, AwardWahl::Staysafe);
}

void groessen(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BodenZeilen)->Apply(groessen);
BENCHMARK(BM_AwardStandStayhome)->Apply(groessen);
BENCHMARK(BM_AwardStandStaysafe)->Apply(groessen);

int main(int argc, char** argv) {
    return corvina::bench::mainMitWidgets(argc, argv);
}
