// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The floor most benchmarks of work on a logbook are set against.

#include "textfile.h"

#include <benchmark/benchmark.h>

namespace corvina::bench {

// The file at `pfad` read and split into lines, one line at a time.
inline void lesenUndTeilen(benchmark::State& state, const QString& pfad) {
    for (auto _ : state) {
        TextLineReader reader;
        reader.open(pfad);
        QString line;
        qsizetype n = 0;
        while (reader.readLine(line)) {
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

} // namespace corvina::bench
