// SPDX-License-Identifier: GPL-3.0-or-later
// The player list of the largest pool the format allows: 32760 pick rows holding 98 players.

#include <benchmark/benchmark.h>

#include "base/progress.h"
#include "pool_fixture.h"
#include "views/player_list.h"

using namespace rinkbook;

namespace {

void BM_BuildPlayerList(benchmark::State& state) {
    const PoolState original = bench::LargestPool(static_cast<int>(state.range(0)));
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        PoolState pool = original;
        state.ResumeTiming();
        BuildPlayerList(pool, progress);
        benchmark::DoNotOptimize(pool.picks.data());
    }
    state.SetItemsProcessed(state.iterations() * original.pickRowCount.value());
}

}  // namespace

BENCHMARK(BM_BuildPlayerList)->Arg(10)->Arg(234)->Arg(2340)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
