// SPDX-License-Identifier: GPL-3.0-or-later
// The internet update of the largest pool: matching every pick against the parsed page (target
// under 30 ms), then with totals and ranking, the page read, and the save timed apart.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "base/file_io.h"
#include "pool/parsed_file.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "pool_fixture.h"
#include "update/internet_update.h"

using namespace rinkbook;

namespace {

constexpr int kPicksFilePlayers = 98;
constexpr int kClients = 2340;

// Names that differ in their first ten characters, as real pick names mostly do.
std::string PlayerName(int k) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "PLAYER%04d, FIRSTNAME", k);
    std::string name = buffer;
    name.resize(27, ' ');
    return name;
}

// The largest pool, its picks drawn from the 98 players of the picks file.
const PoolState& Pool() {
    static const PoolState pool = [] {
        PoolState p = bench::LargestPool(kClients);
        std::mt19937 rng(98);
        for (int i = 1; i <= p.pickRowCount.value(); ++i)
            p.picks[i].player =
                PlayerName(static_cast<int>(rng() % kPicksFilePlayers)).substr(0, 17);
        return p;
    }();
    return pool;
}

// A page of `records` lines holding the pool's players but two (so some picks stay unmatched and
// are searched for every row), the pool's players placed last.
std::vector<ParsedRecord> Page(int records) {
    std::vector<ParsedRecord> page;
    for (int k = 0; k < records - kPicksFilePlayers; ++k)
        page.push_back({PlayerName(1000 + k), "BOS", "C ", 40, 10, 12, 22});
    for (int k = 0; k < kPicksFilePlayers; ++k)
        page.push_back({PlayerName(k < 2 ? 5000 + k : k), "NYR", "LW", 41, 11, 13, 24});
    return page;
}

// The run on a copy of the pool: week base and matching, then (withRanking) totals and ranking.
void RunUpdate(benchmark::State& state, bool withRanking) {
    const std::vector<ParspikEntry> page =
        ToParspikEntries(Page(static_cast<int>(state.range(0))), QStringLiteral("parspik.txt"));
    NullInternetView view;
    NoKeepAlive keepAlive;
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        PoolState pool = Pool();
        state.ResumeTiming();
        SetWeekBase(pool);
        MatchReport report = MatchPicks(pool, page, view, keepAlive);
        if (withRanking) {
            RecomputeClientTotals(pool, progress);
            RankClients(pool, progress);
        }
        benchmark::DoNotOptimize(report.matchedRows);
        benchmark::DoNotOptimize(pool.clients.data());
    }
    state.SetItemsProcessed(state.iterations() * Pool().pickRowCount.value());
}

// Matching, recompute and rank: the whole internet update but for reading the page and saving.
void BM_InternetUpdateMatch(benchmark::State& state) {
    RunUpdate(state, true);
}
// The matching alone.
void BM_InternetMatchOnly(benchmark::State& state) {
    RunUpdate(state, false);
}

void BM_LoadParspikFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/parspik.txt");
    FieldWriter w;
    for (const ParsedRecord& r : Page(static_cast<int>(state.range(0)))) WriteParsedRecord(w, r);
    WriteFileAtomically({path, w.take()});
    for (auto _ : state) benchmark::DoNotOptimize(LoadParspikFile(path).size());
}

void BM_SaveUpdatedPool(benchmark::State& state) {
    QTemporaryDir dir;
    PoolState pool = Pool();
    pool.headerPath = dir.path() + QStringLiteral("/big.def");
    pool.dataPath = dir.path() + QStringLiteral("/big.dat");
    NullInternetView view;
    NoKeepAlive keepAlive;
    NullProgress progress;
    MatchPicks(pool, ToParspikEntries(Page(1000), QStringLiteral("parspik.txt")), view, keepAlive);
    RecomputeClientTotals(pool, progress);
    RankClients(pool, progress);
    for (auto _ : state) SavePool(pool);
}

}  // namespace

BENCHMARK(BM_InternetUpdateMatch)->Arg(98)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InternetMatchOnly)->Arg(98)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadParspikFile)->Arg(98)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUpdatedPool)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
