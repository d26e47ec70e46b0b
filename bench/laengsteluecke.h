// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The longest stall of the window's thread, as both the window benchmarks
// and the start probe measure it.

#include <QtGlobal>

#include <algorithm>
#include <ctime>

namespace corvina::bench {

// The CPU time the calling thread has used, in nanoseconds.
inline qint64 threadRechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The longest gap between two heartbeats of the thread that calls schlag():
// elapsed, and in that thread's own CPU time. On a busy machine an elapsed
// gap may be a wait for a core rather than work; the CPU gap tells them apart.
class LaengsteLuecke {
public:
    // Counts from `jetzt` (elapsed nanoseconds) with no gap seen yet.
    void beginne(qint64 jetzt) {
        letzter_ = jetzt;
        letzteRechenzeit_ = threadRechenzeit();
        vergiss();
    }
    // Forgets the gaps seen so far, not the last beat.
    void vergiss() {
        luecke_ = 0;
        rechenzeit_ = 0;
    }
    void schlag(qint64 jetzt) {
        luecke_ = std::max(luecke_, jetzt - letzter_);
        letzter_ = jetzt;
        const qint64 rechenzeit = threadRechenzeit();
        rechenzeit_ = std::max(rechenzeit_, rechenzeit - letzteRechenzeit_);
        letzteRechenzeit_ = rechenzeit;
    }
    qint64 luecke() const { return luecke_; }
    qint64 rechenzeit() const { return rechenzeit_; }

private:
    qint64 letzter_ = 0;
    qint64 letzteRechenzeit_ = 0;
    qint64 luecke_ = 0;
    qint64 rechenzeit_ = 0;
};

} // namespace corvina::bench
