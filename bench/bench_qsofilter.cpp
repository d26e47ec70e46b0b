// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and ordering QSOs in the list of a million-line logbook: a search
// or filter step must take at most 100 ms and a sort at most a second. Each is
// measured against a plain scan of the same rows held as ordinary strings,
// in the same run, together with the bytes a row of the compact list keeps.

#include "benchmain.h"
#include "qsofilter.h"
#include "textfile.h"
#include "textorder.h"
#include "vorhergearbeitet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

using namespace corvina;

namespace {

constexpr std::array<int, 4> kSuchSpalten{SpalteCall, SpalteName, SpalteQTH, SpalteBemerkung};

// Lines of the entry screen with every column filled; a few names beyond
// ASCII, as German logbooks have them.
QString zeile(int i) {
    static const char* const modes[] = {"CW", "SSB", "FT8", "RTTY", "FM"};
    static const char* const freqs[] = {"7,010", "14,074", "3,700", "21,200", "28.074"};
    static const char16_t* const namen[] = {u"Hans", u"J\u00fcrgen", u"Anna", u"Bj\u00f6rn", u"Peter"};
    return QStringLiteral(
               "DL%1A%2;%3.%4.2020;%5:%6;%7;%8;DL;599;%9;Musterstadt;JO31;A01;Bemerkung %10;DL1ABC;Y")
        .arg(i % 10)
        .arg(i % 9973)
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
        .arg(i % 24, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(modes[i % 5]), QLatin1String(freqs[i % 5]))
        .arg(QString::fromUtf16(namen[i % 5]))
        .arg(i);
}

const QsoListe& liste(int zeilen) {
    static std::map<int, QsoListe> listen;
    QsoListe& l = listen[zeilen];
    if (l.isEmpty()) {
        for (int i = 0; i < zeilen; ++i) {
            l.anhaengen(zeile(i));
        }
        l.squeeze();
    }
    return l;
}

// The same rows as plain strings: the four searched texts and the call.
const std::vector<std::array<QString, 4>>& schlicht(int zeilen) {
    static std::map<int, std::vector<std::array<QString, 4>>> alle;
    auto& v = alle[zeilen];
    if (v.empty()) {
        const QsoListe& l = liste(zeilen);
        v.reserve(static_cast<std::size_t>(zeilen));
        for (int i = 0; i < zeilen; ++i) {
            v.push_back({l.text(i, kSuchSpalten[0]), l.text(i, kSuchSpalten[1]), l.text(i, kSuchSpalten[2]),
                         l.text(i, kSuchSpalten[3])});
        }
    }
    return v;
}

void setzeZaehler(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["lines"] = static_cast<double>(state.range(0));
}

// The floor of a search: every row's four texts looked through once, letter case counting.
void BM_BodenSuche(benchmark::State& state) {
    const auto& zeilen = schlicht(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t treffer = 0;
        for (const auto& texte : zeilen) {
            treffer +=
                std::any_of(texte.begin(), texte.end(),
                            [](const QString& t) { return t.contains(u"rgen 4711", Qt::CaseSensitive); })
                    ? 1
                    : 0;
        }
        benchmark::DoNotOptimize(treffer);
    }
    setzeZaehler(state);
}

void filtere(benchmark::State& state, const QsoFilter& filter) {
    const QsoListe& l = liste(static_cast<int>(state.range(0)));
    const QsoFilterung filterung(filter);
    for (auto _ : state) {
        benchmark::DoNotOptimize(filterung.zeilen(l).size());
    }
    setzeZaehler(state);
    state.counters["bytes/row"] =
        static_cast<double>(l.speicherBytes()) / static_cast<double>(state.range(0));
}

// A search text that most rows do not hold, in call, name, QTH and remark.
void BM_QsoSuche(benchmark::State& state) {
    QsoFilter f;
    f.suchtext = QStringLiteral("rgen 4711");
    filtere(state, f);
}

// A text beyond ASCII: the rows with such names take the slower way.
void BM_QsoSucheUmlaut(benchmark::State& state) {
    QsoFilter f;
    f.suchtext = QStringLiteral("J\u00dcRGEN");
    filtere(state, f);
}

void BM_QsoFilterBandUndZeitraum(benchmark::State& state) {
    QsoFilter f;
    f.band = QChar(u'e');
    f.vonTag = liste(static_cast<int>(state.range(0))).tag(0);
    f.bisTag = f.vonTag + 60;
    filtere(state, f);
}

// The floor of a sort: the rows' calls as plain strings, sorted stably.
void BM_BodenSortierung(benchmark::State& state) {
    const auto& zeilen = schlicht(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<const QString*> calls;
        calls.reserve(zeilen.size());
        for (const auto& texte : zeilen) {
            calls.push_back(&texte[0]);
        }
        state.ResumeTiming();
        std::stable_sort(calls.begin(), calls.end(),
                         [](const QString* a, const QString* b) { return compareText(*a, *b) < 0; });
        benchmark::DoNotOptimize(calls.data());
    }
    setzeZaehler(state);
}

void sortiere(benchmark::State& state, int spalte) {
    const QsoListe& l = liste(static_cast<int>(state.range(0)));
    const std::vector<quint32> alle = QsoFilterung(QsoFilter{}).zeilen(l);
    for (auto _ : state) {
        std::vector<quint32> zeilen = alle;
        SortiereQsoZeilen(l, zeilen, spalte);
        benchmark::DoNotOptimize(zeilen.data());
    }
    setzeZaehler(state);
}

void BM_QsoSortierungCall(benchmark::State& state) {
    sortiere(state, SpalteCall);
}

void BM_QsoSortierungDatum(benchmark::State& state) {
    sortiere(state, SpalteDatum);
}

void BM_QsoSortierungFreq(benchmark::State& state) {
    sortiere(state, SpalteFreq);
}

// What the entry screen does on every keystroke in the call field: the QSOs
// logged with the call so far and whether the QSO would be a duplicate.
void BM_VorherGearbeitet(benchmark::State& state) {
    static VorherGearbeitet gearbeitet;
    if (gearbeitet.size() != state.range(0)) {
        QTemporaryDir dir;
        QStringList lines;
        for (int i = 0; i < state.range(0); ++i) {
            lines.append(zeile(i));
        }
        const QString pfad = dir.filePath(QStringLiteral("logbuch.csv"));
        if (!TextFile::write(pfad, lines, TextEncoding::Utf8Bom) ||
            gearbeitet.lese(pfad) != QsoListe::Status::Gelesen) {
            state.SkipWithError("the logbook was not read");
            return;
        }
    }
    int i = 0;
    for (auto _ : state) {
        const QString call = QStringLiteral("DL%1A%2").arg(i % 10).arg(i % 9973);
        benchmark::DoNotOptimize(gearbeitet.mit(call, 5).size());
        benchmark::DoNotOptimize(gearbeitet.doppelt(call, u"14,074", u"SSB"));
        ++i;
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}

void groessen(benchmark::internal::Benchmark* b) {
    b->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BodenSuche)->Apply(groessen);
BENCHMARK(BM_QsoSuche)->Apply(groessen);
BENCHMARK(BM_QsoSucheUmlaut)->Apply(groessen);
BENCHMARK(BM_QsoFilterBandUndZeitraum)->Apply(groessen);
BENCHMARK(BM_BodenSortierung)->Apply(groessen);
BENCHMARK(BM_QsoSortierungCall)->Apply(groessen);
BENCHMARK(BM_QsoSortierungDatum)->Apply(groessen);
BENCHMARK(BM_QsoSortierungFreq)->Apply(groessen);
BENCHMARK(BM_VorherGearbeitet)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return corvina::bench::mainMitFestemHeap(argc, argv);
}
