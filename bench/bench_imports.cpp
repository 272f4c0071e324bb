// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics import: reading a CSV source (linear in its size, shown from 1 to 10 MB), the peak
// memory of reading a large CSV or JSON source, and the whole apply of the largest pool (2340
// clients x 14) against a 1000-row source — matching, recompute, rank and save — under 50 ms.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "imports/import_apply.h"
#include "imports/import_match.h"
#include "imports/stats_source.h"
#include "pool/pool_change_scope.h"
#include "pool/totals.h"
#include "pool_fixture.h"

using namespace rinkbook;

namespace {

void BM_ReadCsvSource(benchmark::State& state) {
    const std::string csv = bench::CsvOfSize(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        StatsSource source = ReadStatsSource(csv, QStringLiteral("week.csv"));
        benchmark::DoNotOptimize(source.rows.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(csv.size()));
    state.SetComplexityN(static_cast<std::int64_t>(csv.size()));
}

// The same players as the league service's JSON: {"data": [{...}, ...]}.
std::string JsonOfSize(std::size_t bytes) {
    std::mt19937 rng(1221);
    std::string json = "{\"data\": [";
    for (int row = 0; json.size() < bytes; ++row) {
        const int goals = static_cast<int>(rng() % 50);
        json += std::string(row ? "," : "") + "{\"skaterFullName\": \"Player " +
                std::to_string(row) + "\", \"teamAbbrevs\": \"BOS\", \"positionCode\": \"C\", " +
                "\"gamesPlayed\": 40, \"goals\": " + std::to_string(goals) + ", \"assists\": 12}\n";
    }
    return json + "]}";
}

// A CSV none of whose rows can be used (games "x1"): each is refused with its reason.
std::string RefusedCsvOfSize(std::size_t bytes) {
    std::string csv = "Player;Team;Pos;GP;G;A\r\n";
    for (int row = 0; csv.size() < bytes; ++row)
        csv += "Player " + std::to_string(row) + ";BOS;C;x" + std::to_string(row % 10) + ";1;2\r\n";
    return csv;
}

// The process's resident memory now and at its highest since the last reset, in bytes.
long long ProcStatusBytes(const char* key) {
    long long kib = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(key);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, n) == 0) kib = std::atoll(line + n);
        std::fclose(f);
    }
    return kib * 1024;
}
// Freed memory is handed back first, so that what an earlier benchmark left in the allocator
// does not hide the next one's peak.
void ResetPeakMemory() {
    ::malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// What reading a source of range(0) MB costs in memory beyond the source's bytes themselves: the
// peak of the process while it reads, as a multiple of the source's size (the import's bound is
// 4 for a CSV, 10 for JSON). range(1): 0 CSV, 1 JSON, 2 a CSV of refused rows.
void BM_ReadSourcePeakMemory(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string bytes = state.range(1) == 0   ? bench::CsvOfSize(size)
                              : state.range(1) == 1 ? JsonOfSize(size)
                                                    : RefusedCsvOfSize(size);
    double peak = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const long long before = ProcStatusBytes("VmRSS:");
        {
            StatsSource source = ReadStatsSource(bytes, QStringLiteral("week"));
            benchmark::DoNotOptimize(source.rows.data());
        }
        peak = std::max(peak, static_cast<double>(ProcStatusBytes("VmHWM:") - before));
    }
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["peak_per_source_byte"] = peak / static_cast<double>(bytes.size());
    state.SetLabel(state.range(1) == 0 ? "csv" : state.range(1) == 1 ? "json" : "csv, refused");
}

// A source of 1000 rows holding the 98 players of the largest pool (as "PLAYER NUMBER k") among
// others; a few traded players with their total rows.
StatsSource Source1000() {
    std::string csv = "First,Last,Team,Pos,GP,G,A\n";
    for (int k = 0; k < 98; ++k) {
        const std::string name = ",PLAYER NUMBER " + std::to_string(k);
        if (k % 10 == 0) {
            csv.append(name).append(",TOT,C,41,20,30\n");
            csv.append(name).append(",BOS,C,20,10,10\n");
            csv.append(name).append(",NYR,C,21,10,20\n");
        } else {
            csv += name + ",NYR,C,41," + std::to_string(40 + k % 7) + ",50\n";
        }
    }
    for (int k = 0; k < 1000 - 98 - 20; ++k)
        csv += "Other,Skater" + std::to_string(k) + ",SEA,D,30,3,4\n";
    StatsSource source = ReadStatsSource(csv, QStringLiteral("week.csv"));
    if (source.rows.size() != 1000) throw std::logic_error("the source must hold 1000 rows");
    return source;
}

// Every import step from the read source on: match, week base, rows, recompute, rank and save
// (both files written and put in place).
void BM_ImportLargestPool(benchmark::State& state) {
    QTemporaryDir dir;
    PoolState pool = bench::LargestPool();
    pool.headerPath = dir.path() + QStringLiteral("/big.def");
    pool.dataPath = dir.path() + QStringLiteral("/big.dat");
    const PoolState original = pool;
    const StatsSource source = Source1000();
    ImportOptions options;
    options.appDir = dir.path();
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        pool = original;
        state.ResumeTiming();
        // Every step an import takes: the pool's lock, the match, the apply, the commit.
        PoolChangeScope scope(PoolPaths{pool.headerPath, pool.dataPath}, nullptr);
        const ImportPreview preview = MatchPool(pool, source, {});
        const ImportResult result =
            ApplyImport(pool, preview, source, "12-21-1997", options, progress, scope);
        benchmark::DoNotOptimize(result.playersUpdated);
    }
    state.SetItemsProcessed(state.iterations() * pool.pickRowCount.value());
}

// The matching alone, for the preview the window shows.
void BM_MatchLargestPool(benchmark::State& state) {
    const PoolState pool = bench::LargestPool();
    const StatsSource source = Source1000();
    for (auto _ : state) {
        const ImportPreview preview = MatchPool(pool, source, {});
        if (preview.matched != 98) state.SkipWithError("every player of the pool must match");
        benchmark::DoNotOptimize(preview.matched);
    }
}

}  // namespace

BENCHMARK(BM_ReadCsvSource)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadSourcePeakMemory)
    ->Args({16, 0})
    ->Args({64, 0})
    ->Args({16, 1})
    ->Args({64, 1})
    ->Args({64, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLargestPool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchLargestPool)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
