// SPDX-License-Identifier: GPL-3.0-or-later
// The band and mode lookups run once per line when an award is evaluated or an
// ADIF file imported; logbooks of a million lines must stay quick.

#include "tlogeingamfkt.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

using namespace corvina;

namespace {

// Built once on first call, so filling the vector stays out of the timed loops; fourteen values
// from 1.84 up to 432.2, each looked up once per iteration.
const std::vector<double>& beispielFrequenzen() {
    static const std::vector<double> freqs = {14.074, 7.074,  3.573,  21.074,  28.074, 1.84,  10.136,
                                              18.1,   24.915, 50.313, 144.174, 432.2,  5.357, 14.5};
    return freqs;
}

// Some of these texts use a decimal comma and some a point, and the last is empty, so the text
// path is timed on both separators and on empty input.
const QStringList& beispielFrequenztexte() {
    static const QStringList texte = {u"14,074"_qs, u"7.074"_qs, u"3,573"_qs,   u"21.074"_qs,
                                      u"28,074"_qs, u"1,84"_qs,  u"144.174"_qs, u""_qs};
    return texte;
}

// Besides common names the list holds " FM " with spaces around it and "2xSSB", so less plain
// inputs are timed along with the ordinary ones.
const QStringList& beispielModi() {
    static const QStringList modi = {u"FT8"_qs,  u"SSB"_qs,   u"CW"_qs,   u"USB"_qs,  u"FT4"_qs,
                                     u"RTTY"_qs, u"2xSSB"_qs, u"JT65"_qs, u" FM "_qs, u"PSK31"_qs};
    return modi;
}

void BM_Freq2Code(benchmark::State& state) {
    // Built before the timed loop, so only the lookups are measured and not the construction.
    const ToBaender baender;
    const auto& freqs = beispielFrequenzen();
    for (auto _ : state) {
        for (double f : freqs) {
            // DoNotOptimize keeps the result alive, so the compiler cannot drop the call as
            // unused.
            benchmark::DoNotOptimize(baender.Freq2Code(f));
        }
    }
    // Items are single lookups, iterations times 14, so the report gives a rate per lookup rather
    // than per pass; size() is unsigned and is cast to match iterations().
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(freqs.size()));
}
BENCHMARK(BM_Freq2Code);

void BM_FreqS2Code(benchmark::State& state) {
    const ToBaender baender;
    const auto& texte = beispielFrequenztexte();
    for (auto _ : state) {
        for (const QString& text : texte) {
            benchmark::DoNotOptimize(baender.FreqS2Code(text));
        }
    }
    // QStringList::size() is already signed, so no cast is needed; each iteration counts 8 items.
    state.SetItemsProcessed(state.iterations() * texte.size());
}
BENCHMARK(BM_FreqS2Code);

void BM_GetModeCode(benchmark::State& state) {
    const ToModi modi;
    const auto& namen = beispielModi();
    for (auto _ : state) {
        for (const QString& name : namen) {
            benchmark::DoNotOptimize(modi.GetModeCode(name));
        }
    }
    state.SetItemsProcessed(state.iterations() * namen.size());
}
BENCHMARK(BM_GetModeCode);

void BM_Code2BandName(benchmark::State& state) {
    // The letters a to w (23) and a trailing space make 24 codes per pass; Code2BandName is
    // static, so no object is built.
    const QString codes = u"abcdefghijklmnopqrstuvw "_qs;
    for (auto _ : state) {
        for (QChar c : codes) {
            benchmark::DoNotOptimize(ToBaender::Code2BandName(c, true));
        }
    }
    state.SetItemsProcessed(state.iterations() * codes.size());
}
BENCHMARK(BM_Code2BandName);

void BM_Mode59(benchmark::State& state) {
    const auto& namen = beispielModi();
    for (auto _ : state) {
        for (const QString& name : namen) {
            // Reset before every call because Mode59 takes the report by reference and may change
            // it; without the reset one call's result would become the next call's input.
            QString rapport = u"599"_qs;
            TLogeingamFkt::Mode59(rapport, name, false);
            benchmark::DoNotOptimize(rapport);
        }
    }
    state.SetItemsProcessed(state.iterations() * namen.size());
}
BENCHMARK(BM_Mode59);

} // namespace

BENCHMARK_MAIN();
