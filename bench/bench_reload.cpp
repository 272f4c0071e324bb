// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the tables back after the player list: the data file read into a copy and compared with
// the pool in memory, against the plain reload it replaces.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "pool/pool_files.h"
#include "pool/pool_reload.h"
#include "pool_fixture.h"

using namespace rinkbook;

namespace {

void BM_RestorePoolTables(benchmark::State& state) {
    QTemporaryDir dir;
    PoolState pool = bench::LargestPool(static_cast<int>(state.range(0)));
    pool.headerPath = dir.path() + QStringLiteral("/big.def");
    pool.dataPath = dir.path() + QStringLiteral("/big.dat");
    SavePool(pool);
    LoadPoolData(pool);  // the tables exactly as the file gives them back
    const std::vector<PickRow> picks = pool.picks;
    for (auto _ : state) {
        if (RestorePoolTables(pool, pool.clients, picks)) state.SkipWithError("file differs");
        benchmark::DoNotOptimize(pool.picks.data());
    }
    state.SetItemsProcessed(state.iterations() * pool.pickRowCount.value());
}

}  // namespace

BENCHMARK(BM_RestorePoolTables)->Arg(10)->Arg(234)->Arg(2340)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
