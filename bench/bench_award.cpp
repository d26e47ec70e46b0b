// SPDX-License-Identifier: GPL-3.0-or-later
// The award evaluation reads every line of the logbook at every save. It must
// stay within three times the bare cost of reading the file and splitting it
// into lines, whatever the size of the logbook. This program measures both in
// one run on generated logbooks of 10 000, 100 000 and 1 000 000 lines.
// Every evaluation also gives the award progress (worked and missing); with
// the reasons of every line kept (BM_BeideAwardsMitGruenden) it is to stay
// within 1.2 times BM_BeideAwards, and the 1 000 000 lines under one second.
// An award a user defines with a list of 100 000 calls (BM_EigenerAward) is
// to stay within two times BM_Staysafe.

#include "awardauswertung.h"
#include "awarddefinition.h"
#include "awardregeln.h"
#include "benchboden.h"
#include "benchlogbuecher.h"
#include "benchmain.h"
#include "textfile.h"
#include "textorder.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace corvina;

namespace {

using bench::lesenUndTeilen;
using bench::Logbuecher;

QString logbuchPfad(int zeilen) {
    return QDir(Logbuecher::verzeichnis(zeilen)).filePath(u"logbuch.csv"_qs);
}

void setzeZaehler(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["lines"] = static_cast<double>(state.range(0));
}

// The floor: the whole file read into a list of lines.
void BM_BodenTextFileRead(benchmark::State& state) {
    const QString pfad = logbuchPfad(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto gelesen = TextFile::read(pfad);
        benchmark::DoNotOptimize(gelesen->lines.size());
    }
    setzeZaehler(state);
}

// The floor as the evaluation reads: line by line.
void BM_BodenTextLineReader(benchmark::State& state) {
    lesenUndTeilen(state, logbuchPfad(static_cast<int>(state.range(0))));
    setzeZaehler(state);
}

// With `neuSchreiben` the result files are removed before every run, so each
// run writes them (with the flush to disk an atomic rewrite takes); without,
// the files already hold the result after the first run and stay as they are.
void auswerten(benchmark::State& state, AwardWahl wahl, bool alle, bool neuSchreiben,
               bool mitGruenden = false) {
    AwardEingabe eingabe;
    eingabe.mitGruenden = mitGruenden;
    eingabe.datenverzeichnis = Logbuecher::verzeichnis(static_cast<int>(state.range(0)));
    eingabe.gewaehlt = wahl;
    eingabe.alle = alle;
    eingabe.meinCall = u"DL1ABC"_qs;
    const ToBaender baender;
    const ToModi modi;
    const QDir dir(eingabe.datenverzeichnis);
    for (auto _ : state) {
        if (neuSchreiben) {
            state.PauseTiming();
            for (const char* name : {"stayhomeaward.txt", "staysafeaward.txt", "staysafeaward.adi"}) {
                QFile::remove(dir.filePath(QString::fromLatin1(name)));
            }
            state.ResumeTiming();
        }
        const AwardErgebnis e = AktualisiereStayhome(eingabe, baender, modi);
        if (e.status != AwardErgebnis::Status::Ausgewertet || !e.alleDateienGeschrieben()) {
            state.SkipWithError("evaluation failed");
            break;
        }
        benchmark::DoNotOptimize(e.zusammenfassung->memostayhome.size());
    }
    setzeZaehler(state);
}

void BM_Stayhome(benchmark::State& state) {
    auswerten(state, AwardWahl::Stayhome, false, false);
}

void BM_Staysafe(benchmark::State& state) {
    auswerten(state, AwardWahl::Staysafe, false, false);
}

// Both evaluations, as before and after an import.
void BM_BeideAwards(benchmark::State& state) {
    auswerten(state, AwardWahl::Staysafe, true, false);
}

// Both, with the reason of every line, as the QSO list and view ask.
void BM_BeideAwardsMitGruenden(benchmark::State& state) {
    auswerten(state, AwardWahl::Staysafe, true, false, true);
}

void BM_StayhomeNeuGeschrieben(benchmark::State& state) {
    auswerten(state, AwardWahl::Stayhome, false, true);
}

void BM_StaysafeNeuGeschrieben(benchmark::State& state) {
    auswerten(state, AwardWahl::Staysafe, false, true);
}

// A user's award of the Stay @ Safe shape with 100 000 calls: the special
// stations of the logbook and made-up ones that none of its lines holds.
void BM_EigenerAward(benchmark::State& state) {
    AwardDefinition d;
    d.name = u"Hunderttausend"_qs;
    d.kurzname = u"bench"_qs;
    d.von = AwardRegeln::StaysafeVon();
    d.bis = AwardRegeln::StaysafeBis();
    d.stationen = AwardRegeln::staysafeStationen();
    for (int i = static_cast<int>(d.stationen.size()); i < 100000; ++i) {
        d.stationen.append(u"XX%1LIST"_qs.arg(i, 0, 36).toUpper());
    }
    // As the definition file's reader leaves it.
    sortTextStable(d.stationen);
    d.jeBandUndMode = true;
    d.bestaetigt = true;
    d.modeKlassen = u"ab"_qs;
    d.modeNamen = QStringList{u"FT4"_qs, u"FT8"_qs, u"RTTY"_qs};
    d.textDatei = u"bench.txt"_qs;
    d.adifDatei = u"bench.adi"_qs;
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = Logbuecher::verzeichnis(static_cast<int>(state.range(0)));
    eingabe.meinCall = u"DL1ABC"_qs;
    eingabe.waehle(d);
    const ToBaender baender;
    const ToModi modi;
    for (auto _ : state) {
        const AwardErgebnis e = AktualisiereStayhome(eingabe, baender, modi);
        if (e.status != AwardErgebnis::Status::Ausgewertet || !e.alleDateienGeschrieben()) {
            state.SkipWithError("evaluation failed");
            break;
        }
        benchmark::DoNotOptimize(e.zusammenfassung->memostayhome.size());
    }
    setzeZaehler(state);
}

void groessen(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BodenTextFileRead)->Apply(groessen);
BENCHMARK(BM_BodenTextLineReader)->Apply(groessen);
BENCHMARK(BM_Stayhome)->Apply(groessen);
BENCHMARK(BM_Staysafe)->Apply(groessen);
BENCHMARK(BM_BeideAwards)->Apply(groessen);
BENCHMARK(BM_BeideAwardsMitGruenden)->Apply(groessen);
BENCHMARK(BM_StayhomeNeuGeschrieben)->Apply(groessen);
BENCHMARK(BM_StaysafeNeuGeschrieben)->Apply(groessen);
BENCHMARK(BM_EigenerAward)->Apply(groessen);

int main(int argc, char** argv) {
    return corvina::bench::mainMitFestemHeap(argc, argv);
}
