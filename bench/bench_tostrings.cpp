// SPDX-License-Identifier: GPL-3.0-or-later
// The field readers run for every field of every line of a logbook (a million
// lines must stay quick) and for every field of every record of an ADIF import.

#include "tostrings.h"

#include <QString>

#include <benchmark/benchmark.h>

using namespace corvina;

namespace {

// Fourteen fields split by semicolons, matching the columns 1 to 14 that allColumns reads; built
// once so building the string is not timed.
const QString& logbookLine() {
    static const QString line =
        u"DL1ABC;20.04.2020;14:05;SSB;14,200;DL;59;Hans;Musterstadt;JO31AA;A01;Stay home;DL9XYZ;Y"_qs;
    return line;
}

// The same fourteen values, each in double quotes, so the quoted case can be set against the plain
// one.
const QString& quotedLine() {
    static const QString line =
        u"\"DL1ABC\";\"20.04.2020\";\"14:05\";\"SSB\";\"14,200\";\"DL\";\"59\";\"Hans\";\"Musterstadt\";"
        u"\"JO31AA\";\"A01\";\"Stay home\";\"DL9XYZ\";\"Y\""_qs;
    return line;
}

// One record of <NAME:length>value tags closed by <EOR>; the COMMENT value, double spaces
// included, is exactly its stated 25 characters.
const QString& adifRecord() {
    static const QString line =
        u"<CALL:6>KG4LKY <GRIDSQUARE:4>EM87 <MODE:3>FT8 <RST_SENT:3>+03 <RST_RCVD:3>-11 "
        u"<QSO_DATE:8>20230407 <TIME_ON:6>185930 <QSO_DATE_OFF:8>20230407 <TIME_OFF:6>190030 <BAND:3>10M "
        u"<FREQ:9>28.076249 <STATION_CALLSIGN:6>KK7KNB <MY_GRIDSQUARE:6>CN85QN <TX_PWR:3>50W "
        u"<COMMENT:25>FT8  SENT: +03  RCVD: -11 <OPERATOR:5>STEVE <EOR>"_qs;
    return line;
}

// Every column is read once per iteration, so the reported rate is the mean cost over all fourteen
// fields of the line.
void allColumns(benchmark::State& state, const QString& line) {
    for (auto _ : state) {
        for (int column = 1; column <= 14; ++column) {
            benchmark::DoNotOptimize(ToStrings::FindeWertCSV(column, line, true));
        }
    }
    state.SetItemsProcessed(state.iterations() * 14);
}

void BM_FindeWertCSV_plain(benchmark::State& state) {
    allColumns(state, logbookLine());
}
BENCHMARK(BM_FindeWertCSV_plain);

void BM_FindeWertCSV_quoted(benchmark::State& state) {
    allColumns(state, quotedLine());
}
BENCHMARK(BM_FindeWertCSV_quoted);

// Same line and columns as the plain case but through FindeWertCSVView, so the two rates can be
// compared directly.
void BM_FindeWertCSVView_plain(benchmark::State& state) {
    const QString& line = logbookLine();
    for (auto _ : state) {
        for (int column = 1; column <= 14; ++column) {
            benchmark::DoNotOptimize(ToStrings::FindeWertCSVView(column, line));
        }
    }
    state.SetItemsProcessed(state.iterations() * 14);
}
BENCHMARK(BM_FindeWertCSVView_plain);

void BM_FindeWertADIF(benchmark::State& state) {
    const QString& line = adifRecord();
    // Six of these names occur in the record and four (DXCC, QSL_RCVD, NAME, QTH) do not, so
    // searches that find nothing are timed as well as hits.
    const QString names[] = {u"CALL"_qs, u"QSO_DATE"_qs, u"TIME_ON"_qs,  u"MODE"_qs, u"FREQ"_qs,
                             u"BAND"_qs, u"DXCC"_qs,     u"QSL_RCVD"_qs, u"NAME"_qs, u"QTH"_qs};
    for (auto _ : state) {
        for (const QString& name : names) {
            benchmark::DoNotOptimize(ToStrings::FindeWertADIF(name, line));
        }
    }
    // The 10 must match the length of names; adding a name without changing it skews the rate.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FindeWertADIF);

void BM_Str2Double(benchmark::State& state) {
    // Values with comma and with point decimals, plus a null QString as the empty case.
    const QString texts[] = {u"14,074"_qs, u"7.0745"_qs, u"144,174"_qs, u"3,5"_qs, QString()};
    for (auto _ : state) {
        for (const QString& text : texts) {
            benchmark::DoNotOptimize(ToStrings::Str2Double(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_Str2Double);

void BM_StrWidth(benchmark::State& state) {
    // With ++i % 100000 the value cycles through 0 to 99999, at most five digits, and changes on
    // every call, so the compiler cannot fold the call into a constant.
    int i = 0;
    for (auto _ : state) {
        // No items are set here; with one call per iteration the time per iteration is the time
        // per call.
        benchmark::DoNotOptimize(ToStrings::Str(++i % 100000, 6));
    }
}
BENCHMARK(BM_StrWidth);

} // namespace

BENCHMARK_MAIN();
