// SPDX-License-Identifier: GPL-3.0-or-later
// A change of the scoring rules on the largest pool (2340 clients of 14 picks, a goalie in every
// box of seven): every pick scored by the rules and every client total moved, in memory, and the
// whole change with NAME.stats and NAME.season committed beside the pair.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "base/progress.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "pool_fixture.h"
#include "scoring/scoring.h"

using namespace rinkbook;

namespace {

// The largest pool, one pick in seven a goalie with his season's wins, shutouts and OT losses.
struct GoaliePool {
    PoolState pool = bench::LargestPool();
    PoolScoring scoring;
    GoaliePool() {
        scoring.poolName = QStringLiteral("big.dat");
        for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
            PickRow& pick = pool.picks[static_cast<std::size_t>(i)];
            if (i % 7 != 0) continue;
            pick.position = "G ";
            scoring.goalies[PoolPlayerKey(pick.player)] =
                GoalieStats{Int16(10 + i % 25), Int16(i % 6), Int16(i % 4)};
        }
    }
};

ScoringRules WinAndShutout(int win) {
    ScoringRules rules;
    rules.present = true;
    rules.win = win;
    rules.shutout = 2;
    return rules;
}

// Every pick's points from the rules, week points kept, totals and ranking: what a change of
// rules does before it writes anything.
void BM_ScoreLargestPool(benchmark::State& state) {
    const GoaliePool fixture;
    PoolScoring scoring = fixture.scoring;
    scoring.rules = WinAndShutout(2);
    NullProgress progress;
    PoolState pool;
    for (auto _ : state) {
        state.PauseTiming();
        pool = fixture.pool;
        state.ResumeTiming();
        ScorePicks(pool, scoring, true, progress);
        RankClients(pool, progress);
        benchmark::DoNotOptimize(pool.clients[1].points);
    }
    state.SetItemsProcessed(state.iterations() * fixture.pool.pickRowCount.value());
}

// The whole change as the Scoring tab makes it: the pool's lock, the scoring, NAME.stats and
// NAME.season staged, the three files committed with the pair. Each run sets the other rules.
void BM_ChangeRulesLargestPool(benchmark::State& state) {
    QTemporaryDir dir;
    GoaliePool fixture;
    PoolState pool = fixture.pool;
    pool.headerPath = dir.path() + QStringLiteral("/big.def");
    pool.dataPath = dir.path() + QStringLiteral("/big.dat");
    SavePool(pool);
    const PoolPaths pair{pool.headerPath, pool.dataPath};
    StatsFile stats;
    stats.goalies = fixture.scoring.goalies;
    WriteFileAtomically({StatsFilePath(pair), FormatStatsFile(stats)});
    NullProgress progress;
    int win = 1;
    for (auto _ : state) {
        win = win == 1 ? 2 : 1;
        PoolChangeScope scope(pair, nullptr);
        if (!ChangeRules(pool, scope, WinAndShutout(win), progress))
            state.SkipWithError("the rules must change every run");
    }
    state.SetItemsProcessed(state.iterations() * pool.pickRowCount.value());
}

}  // namespace

BENCHMARK(BM_ScoreLargestPool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeRulesLargestPool)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
