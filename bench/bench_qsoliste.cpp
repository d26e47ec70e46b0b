// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the QSO list reads every line of the logbook into the list's model.
// It must stay within three times the bare cost of reading the file and
// splitting it into lines. This program measures both in one run on generated
// logbooks of 100 000 and 1 000 000 lines, and the memory the rows keep.

#include "benchboden.h"
#include "benchmain.h"
#include "qsolistescreen.h"
#include "textfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace corvina;

namespace {

// One logbook per size, written once per run: lines of the entry screen with
// every column filled, a remark that grows with the line number.
QString logbuchPfad(int zeilen) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    auto& dir = dirs[zeilen];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QStringList lines;
        lines.reserve(zeilen);
        static const char* const modes[] = {"CW", "SSB", "FT8", "RTTY", "FM"};
        static const char* const freqs[] = {"7,010", "14,074", "3,700", "21,200", "28.074"};
        for (int i = 0; i < zeilen; ++i) {
            lines.append(QStringLiteral("DL%1A%2;%3.05.2020;%4:%5;%6;%7;DL;599;Hans;Musterstadt;JO31;A01;"
                                        "Bemerkung %8;DL1ABC;Y")
                             .arg(i % 10)
                             .arg(i % 9973)
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                             .arg(i % 24, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0'))
                             .arg(QLatin1String(modes[i % 5]), QLatin1String(freqs[i % 5]))
                             .arg(i));
        }
        if (!TextFile::write(dir->filePath(QStringLiteral("logbuch.csv")), lines,
                             TextEncoding::Windows1252)) {
            qFatal("cannot write the benchmark logbook");
        }
    }
    return QDir(dir->path()).filePath(QStringLiteral("logbuch.csv"));
}

void setzeZaehler(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["lines"] = static_cast<double>(state.range(0));
}

// The floor: the file read and split into lines, one line at a time.
void BM_BodenLesenUndTeilen(benchmark::State& state) {
    const QString pfad = logbuchPfad(static_cast<int>(state.range(0)));
    bench::lesenUndTeilen(state, pfad);
    setzeZaehler(state);
}

// Filling the list: every line cut into its six texts and kept in the model.
void BM_QsoListeFuellen(benchmark::State& state) {
    const QString pfad = logbuchPfad(static_cast<int>(state.range(0)));
    double bytesProZeile = 0;
    for (auto _ : state) {
        QsoListeModel modell;
        if (modell.fuelle(pfad) != QsoListe::Status::Gelesen || modell.rowCount() != state.range(0)) {
            state.SkipWithError("the list was not filled");
            break;
        }
        bytesProZeile =
            static_cast<double>(modell.zeilen().speicherBytes()) / static_cast<double>(state.range(0));
        benchmark::DoNotOptimize(modell.rowCount());
    }
    setzeZaehler(state);
    state.counters["bytes/row"] = bytesProZeile;
}

void groessen(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BodenLesenUndTeilen)->Apply(groessen);
BENCHMARK(BM_QsoListeFuellen)->Apply(groessen);

int main(int argc, char** argv) {
    return corvina::bench::mainMitFestemHeap(argc, argv);
}
