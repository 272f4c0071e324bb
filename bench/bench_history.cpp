// The season history on the largest pool: what recording adds to a save, and the query the
// history window runs for a season of 40 entries.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <random>

#include "history/history_recorder.h"
#include "history/season_history.h"
#include "pool/pool_change.h"
#include "pool/pool_files.h"
#include "pool_fixture.h"

using namespace rinkbook;

namespace {

// The largest pool saved in a temporary folder, with a season of `entries` recorded changes.
struct SeasonOnDisk {
    explicit SeasonOnDisk(int entries) : pool(bench::LargestPool()) {
        pool.headerPath = dir.path() + QStringLiteral("/big.def");
        pool.dataPath = dir.path() + QStringLiteral("/big.dat");
        pair = {pool.headerPath, pool.dataPath};
        SavePool(pool);
        for (int k = 0; k < entries; ++k) {
            nextWeek();
            recorder.beforeChange(pair);
            SavePool(pool);
            recorder.afterCommit(pair, change_kind::kManualUpdate);
        }
    }
    // Every client's first pick scores: new bytes, new totals.
    void nextWeek() {
        for (int c = 1; c <= pool.clientCount.value(); ++c) {
            PickRow& p = pool.picks[static_cast<std::size_t>(pool.firstPickRow(c))];
            p.goals += Int16(1);
            p.points += Int16(1);
            ClientRow& client = pool.clients[static_cast<std::size_t>(c)];
            client.prevPoints = client.points;
            client.points += Int16(static_cast<int>(rng() % 3));
        }
        pool.updateDate = "week " + std::to_string(++week);
    }
    QTemporaryDir dir;
    PoolState pool;
    PoolPaths pair;
    std::mt19937 rng{12};
    int week = 0;
    int failures = 0;
    HistoryRecorder recorder{[this](const QString&) { ++failures; }};
};

// afterCommit: the new state recorded (the history opened, the pair read, hashed and packed,
// 2340 client rows written in one transaction, the file closed).
void BM_RecordEntry(benchmark::State& state) {
    SeasonOnDisk season(1);
    for (auto _ : state) {
        state.PauseTiming();
        season.nextWeek();
        season.recorder.beforeChange(season.pair);
        SavePool(season.pool);
        state.ResumeTiming();
        season.recorder.afterCommit(season.pair, change_kind::kManualUpdate);
    }
    if (season.failures != 0) state.SkipWithError("the history was not recorded");
}

// beforeChange: the pair read and compared with the latest entry (nothing to record).
void BM_CheckBeforeChange(benchmark::State& state) {
    SeasonOnDisk season(1);
    for (auto _ : state) season.recorder.beforeChange(season.pair);
    if (season.failures != 0) state.SkipWithError("the history was not read");
}

// What the history window reads: every entry with every client's place and points.
void BM_QuerySeason(benchmark::State& state) {
    SeasonOnDisk season(static_cast<int>(state.range(0)));
    const QString path = HistoryPathFor(season.pair);
    for (auto _ : state) {
        SeasonHistory history(path, false);
        std::vector<HistoryEntry> entries = history.entries(true);
        benchmark::DoNotOptimize(entries.data());
    }
}

}  // namespace

BENCHMARK(BM_RecordEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckBeforeChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuerySeason)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt's SQL driver is a plugin, found through the application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
