// SPDX-License-Identifier: GPL-3.0-or-later
// The season history on the largest pool: what recording adds to a save, and the query the
// history window runs for a season of 40 entries.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "history/season_history.h"
#include "history_fixture.h"
#include "pool/pool_change.h"
#include "pool/pool_files.h"

using namespace rinkbook;

namespace {

using bench::SeasonOnDisk;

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
        season.recorder.afterCommit(season.pair, ChangeKind::ManualUpdate);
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
