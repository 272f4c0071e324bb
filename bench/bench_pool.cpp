// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, saving, totalling and ranking the largest pool the format allows.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "base/file_io.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "pool_fixture.h"

using namespace rinkbook;

namespace {

// A pool saved in its own temporary folder. The folder is declared first, so it exists before the
// constructor body builds the paths, and it is removed with the object; the files last only as
// long as the benchmark holds it.
struct OnDisk {
    OnDisk(int clients) : pool(bench::LargestPool(clients)) {
        pool.headerPath = dir.path() + QStringLiteral("/big.def");
        pool.dataPath = dir.path() + QStringLiteral("/big.dat");
        SavePool(pool);
    }
    QTemporaryDir dir;
    PoolState pool;
};

void BM_LoadPoolData(benchmark::State& state) {
    OnDisk disk(static_cast<int>(state.range(0)));
    // The copy brings along the two paths, and each pass loads again into this same object.
    PoolState pool = disk.pool;
    for (auto _ : state) {
        LoadPoolData(pool);
        benchmark::DoNotOptimize(pool.picks.data());
    }
    state.SetItemsProcessed(state.iterations() * pool.pickRowCount.value());
}

void BM_SavePool(benchmark::State& state) {
    OnDisk disk(static_cast<int>(state.range(0)));
    // The constructor has already written both files, so every pass saves over existing ones.
    for (auto _ : state) SavePool(disk.pool);
    state.SetItemsProcessed(state.iterations() * disk.pool.pickRowCount.value());
}

void BM_RecomputeAndRank(benchmark::State& state) {
    const PoolState original = bench::LargestPool(static_cast<int>(state.range(0)));
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        // Totals and ranking change the pool in place, so each pass takes a fresh copy while the
        // clock is stopped.
        PoolState pool = original;
        state.ResumeTiming();
        // Same order as in an import: totals first, then ranks.
        RecomputeClientTotals(pool, progress);
        RankClients(pool, progress);
        benchmark::DoNotOptimize(pool.clients.data());
    }
}

}  // namespace

// From 234 to 2340 clients the pool grows tenfold, so a linear cost shows as about ten times the
// time.
BENCHMARK(BM_LoadPoolData)->Arg(10)->Arg(234)->Arg(2340)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePool)->Arg(10)->Arg(234)->Arg(2340)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecomputeAndRank)->Arg(10)->Arg(234)->Arg(2340)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
