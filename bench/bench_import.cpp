// SPDX-License-Identifier: GPL-3.0-or-later
// The ADIF import reads foreign logs of any size in one pass. It must stay
// within five times the bare cost of reading the file and splitting it into
// lines, and its memory must not grow with the file. This program measures
// the floor and the import in one run on generated ADIF files of 10 000,
// 100 000 and 1 000 000 records (the largest about 300 MB), and the peak
// memory of one import of each file in a process of its own.

#include "adifimport.h"
#include "awardregeln.h"
#include "benchmain.h"
#include "dxccprefixtabelle.h"
#include "textfile.h"
#include "tobaender.h"
#include "tomodi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvina;

namespace {

// The generated files, one per size, made on first use and deleted at the end.
class AdifDateien {
public:
    static QString pfad(int saetze) {
        auto& datei = instanz().dateien_[saetze];
        if (datei.isEmpty()) {
            datei = instanz().dir_.filePath(u"log_%1.adi"_qs.arg(saetze));
            schreibe(datei, saetze);
        }
        return datei;
    }

    static QString prefixDatei() { return QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"); }

private:
    static AdifDateien& instanz() {
        static AdifDateien dateien;
        return dateien;
    }

    // Records as current logging programs write them, one per line: about
    // three in a hundred in the award periods, a few special event stations,
    // confirmations and FT4 in the ADIF 3 form among them.
    static void schreibe(const QString& pfad, int saetze) {
        QRandomGenerator rng(20200408);
        const QStringList stationen = AwardRegeln::staysafeStationen();
        const QStringList prefixe{u"DL"_qs, u"OH"_qs, u"G"_qs,  u"F"_qs,  u"I"_qs,  u"EA"_qs, u"K"_qs,
                                  u"W"_qs,  u"JA"_qs, u"VK"_qs, u"SM"_qs, u"PA"_qs, u"ON"_qs, u"OK"_qs,
                                  u"SP"_qs, u"YO"_qs, u"LZ"_qs, u"UA"_qs, u"ZL"_qs, u"PY"_qs};
        struct Mode {
            const char16_t* mode;
            const char16_t* submode;
        };
        const std::array<Mode, 7> modes = {{{u"FT8", nullptr},
                                            {u"MFSK", u"FT4"},
                                            {u"CW", nullptr},
                                            {u"SSB", u"USB"},
                                            {u"RTTY", nullptr},
                                            {u"FM", nullptr},
                                            {u"PSK", u"PSK31"}}};
        const QStringList qsl{u"Y"_qs, u"N"_qs, u"R"_qs, u"V"_qs};
        QFile out(pfad);
        if (!out.open(QIODevice::WriteOnly)) {
            qFatal("cannot write the benchmark ADIF file");
        }
        out.write("Generated log\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:6>BENCH1 <EOH>\r\n");
        QByteArray block;
        for (int i = 0; i < saetze; ++i) {
            const quint32 r = rng.bounded(1000);
            QString call;
            if (r < 5) {
                call = stationen.at(rng.bounded(static_cast<int>(stationen.size())));
            } else {
                call = prefixe.at(rng.bounded(static_cast<int>(prefixe.size()))) +
                       QString::number(rng.bounded(10)) + QString::number(rng.bounded(17576), 26).toUpper();
            }
            // 2015 to 2023; every thirtieth record in the spring of 2020.
            const int jahr = rng.bounded(30) == 0 ? 2020 : 2015 + static_cast<int>(rng.bounded(9));
            const int monat =
                jahr == 2020 ? 4 + static_cast<int>(rng.bounded(4)) : 1 + static_cast<int>(rng.bounded(12));
            const QString datum = u"%1%2%3"_qs.arg(jahr)
                                      .arg(monat, 2, 10, QChar(u'0'))
                                      .arg(1 + rng.bounded(28), 2, 10, QChar(u'0'));
            const QString zeit = u"%1%2%3"_qs.arg(rng.bounded(24), 2, 10, QChar(u'0'))
                                     .arg(rng.bounded(60), 2, 10, QChar(u'0'))
                                     .arg(rng.bounded(60), 2, 10, QChar(u'0'));
            const Mode& m = modes.at(rng.bounded(static_cast<int>(modes.size())));
            const QString freq =
                u"%1.%2"_qs.arg(7 + rng.bounded(22)).arg(rng.bounded(1000), 3, 10, QChar(u'0'));
            QString line;
            const auto feld = [&line](QStringView name, QStringView wert) {
                line += u'<' + name + u':' + QString::number(wert.size()) + u'>' + wert + u' ';
            };
            feld(u"CALL", call);
            feld(u"GRIDSQUARE", u"JO31");
            feld(u"MODE", QStringView(m.mode));
            if (m.submode) {
                feld(u"SUBMODE", QStringView(m.submode));
            }
            feld(u"RST_SENT", u"-10");
            feld(u"RST_RCVD", u"-12");
            feld(u"QSO_DATE", datum);
            feld(u"TIME_ON", zeit);
            feld(u"QSO_DATE_OFF", datum);
            feld(u"TIME_OFF", zeit);
            feld(u"BAND", u"20m");
            feld(u"FREQ", freq);
            feld(u"STATION_CALLSIGN", u"DL1ABC");
            feld(u"MY_GRIDSQUARE", u"JO40");
            feld(u"TX_PWR", u"100");
            feld(u"COMMENT", u"Tnx fer nice QSO es 73");
            if (rng.bounded(4) == 0) {
                feld(u"DXCC", QString::number(1 + rng.bounded(500)));
            }
            feld(u"QSL_RCVD", qsl.at(rng.bounded(static_cast<int>(qsl.size()))));
            line += u"<EOR>\r\n";
            block += line.toLatin1();
            if (block.size() > (1 << 20)) {
                out.write(block);
                block.clear();
            }
        }
        out.write(block);
        if (!out.flush()) {
            qFatal("cannot write the benchmark ADIF file");
        }
    }

    QTemporaryDir dir_;
    std::map<int, QString> dateien_;
};

void setzeZaehler(benchmark::State& state, const QString& pfad) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * QFileInfo(pfad).size());
    state.counters["records"] = static_cast<double>(state.range(0));
}

// The floor: the file's bytes read and split into lines, as the import reads them.
void BM_Boden(benchmark::State& state) {
    const QString pfad = AdifDateien::pfad(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TextLineReader reader;
        reader.open(pfad, true);
        QString line;
        qsizetype n = 0;
        while (reader.readLine(line)) {
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    setzeZaehler(state, pfad);
}

struct ImportUmgebung {
    QTemporaryDir daten;
    DxccPrefixTabelle prefixe;
    ToBaender baender;
    ToModi modi;

    ImportUmgebung() {
        if (prefixe.load(AdifDateien::prefixDatei()) != DxccPrefixTabelle::LoadResult::Loaded) {
            qFatal("cannot read the prefix table");
        }
    }

    // One import into an empty logbook.
    AdifImportErgebnis importiere(const QString& datei) {
        AdifImportEingabe eingabe;
        eingabe.award.datenverzeichnis = daten.path();
        eingabe.datei = datei;
        AwardStand stand;
        return ImportiereAdif(eingabe, stand, prefixe, baender, modi);
    }

    void leere() {
        for (const QString& name : QDir(daten.path()).entryList(QDir::Files)) {
            QFile::remove(QDir(daten.path()).filePath(name));
        }
    }
};

// The whole import of the file into an empty logbook: both evaluations before
// and after, the pass over the file, the sorted logbook written.
void BM_Import(benchmark::State& state) {
    const QString pfad = AdifDateien::pfad(static_cast<int>(state.range(0)));
    ImportUmgebung umgebung;
    for (auto _ : state) {
        state.PauseTiming();
        umgebung.leere();
        state.ResumeTiming();
        const AdifImportErgebnis e = umgebung.importiere(pfad);
        if (e.status != AdifImportErgebnis::Status::Importiert || e.gelesen != state.range(0)) {
            state.SkipWithError("import failed");
            break;
        }
        state.counters["added"] = static_cast<double>(e.hinzugefuegt);
    }
    setzeZaehler(state, pfad);
}

// The peak memory of one import, in a process of its own so that nothing
// else of this program counts: the child imports and ends, the parent reads
// the child's maximum resident set.
void BM_ImportSpitzenspeicher(benchmark::State& state) {
    const QString pfad = AdifDateien::pfad(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const pid_t kind = fork();
        if (kind == 0) {
            ImportUmgebung umgebung;
            const AdifImportErgebnis e = umgebung.importiere(pfad);
            _exit(e.status == AdifImportErgebnis::Status::Importiert ? 0 : 1);
        }
        int status = 0;
        rusage nutzung{};
        if (kind < 0 || wait4(kind, &status, 0, &nutzung) != kind || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("import in a child process failed");
            break;
        }
        state.counters["peak_rss_MB"] = static_cast<double>(nutzung.ru_maxrss) / 1024.0;
        state.counters["file_MB"] = static_cast<double>(QFileInfo(pfad).size()) / (1024.0 * 1024.0);
    }
}

void groessen(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Boden)->Apply(groessen);
BENCHMARK(BM_Import)->Apply(groessen);
BENCHMARK(BM_ImportSpitzenspeicher)->Apply(groessen)->Iterations(1);

int main(int argc, char** argv) {
    return corvina::bench::mainMitFestemHeap(argc, argv);
}
