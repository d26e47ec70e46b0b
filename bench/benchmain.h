// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main() of the benchmarks that compare work on a file with the bare
// reading of it.

#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace corvina::bench {

// Runs the benchmarks the command line names.
inline int laufe(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The text reader takes buffers of a megabyte and more for every file it
// opens. With the allocator's default thresholds, whether such a buffer comes
// fresh from the system (and is paid for in page faults) depends on what ran
// before in the process, which makes the floor and the work on the file
// incomparable from one run to the next. Both are measured alike with the
// buffers kept in the heap.
inline int mainMitFestemHeap(int argc, char** argv) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    return laufe(argc, argv);
}

} // namespace corvina::bench
