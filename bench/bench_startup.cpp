// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the open entry screen, against a minimal Qt Widgets program that
// shows one window, measured in the same run on the same platform plugin.

#include "benchwidgets.h"
#include "corvinastart.h"
#include "services.h"
#include "thauptwin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

void warteBis(const std::function<bool()>& fertig) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

bool sichtbar(QWidget& w) {
    return w.windowHandle() != nullptr && w.windowHandle()->isExposed();
}

void BM_MinimalesFenster(benchmark::State& state) {
    for (auto _ : state) {
        QWidget fenster;
        fenster.resize(1024, 768);
        fenster.show();
        warteBis([&] { return sichtbar(fenster); });
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MinimalesFenster)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole start: services, main window, content window with every screen,
// start-up files, award evaluation, entry screen. With `mitPause` the content
// window comes after the program's fixed 100 ms pause behind the first show,
// as in a real start; without it ShowWin runs at once, which measures the
// program's own work.
void starte(benchmark::State& state, bool mitPause) {
    QTemporaryDir datenverzeichnis;
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(datenverzeichnis.path());
    for (auto _ : state) {
        corvina::CorvinaServices services;
        std::unique_ptr<corvina::Thauptwin> hauptwin = corvina::erzeugeHauptfenster();
        hauptwin->resize(1024, 768);
        hauptwin->show();
        if (!mitPause) {
            warteBis([&] { return sichtbar(*hauptwin); });
            if (hauptwin->content() == nullptr) {
                hauptwin->ShowWin();
            }
        }
        warteBis([&] { return hauptwin->content() != nullptr && sichtbar(*hauptwin); });
        QCoreApplication::processEvents();
    }
    QDir::setCurrent(vorher);
}

void BM_CorvinaStart(benchmark::State& state) {
    starte(state, true);
}
BENCHMARK(BM_CorvinaStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CorvinaStartOhnePause(benchmark::State& state) {
    starte(state, false);
}
BENCHMARK(BM_CorvinaStartOhnePause)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return corvina::bench::mainMitWidgets(argc, argv);
}
