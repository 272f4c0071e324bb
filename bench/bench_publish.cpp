// SPDX-License-Identifier: GPL-3.0-or-later
// The standings of the largest pool the format allows (2340 clients of 14 picks) as a web page and
// as a CSV table: collecting them from the pool, and the whole export as the command runs it.
// The page's size is reported too (its target: under 5 MB).

#include <benchmark/benchmark.h>

#include "pool_fixture.h"
#include "publish/export_standings.h"
#include "publish/standings.h"
#include "publish/standings_html.h"

using namespace rinkbook;

namespace {

// A stand-in for the program's icon, of its size.
const std::string kIcon(400, 'x');

void BM_ExportStandingsHtml(benchmark::State& state) {
    const PoolState pool = bench::LargestPool(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page = FormatStandings(CollectStandings(pool), ExportFormat::Html, kIcon);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_FormatStandingsHtml(benchmark::State& state) {
    const PublishedStandings standings =
        CollectStandings(bench::LargestPool(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const std::string page = FormatStandingsHtml(standings, kIcon);
        benchmark::DoNotOptimize(page.data());
    }
}

void BM_CollectStandings(benchmark::State& state) {
    const PoolState pool = bench::LargestPool(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const PublishedStandings s = CollectStandings(pool);
        benchmark::DoNotOptimize(s.clients.data());
    }
}

void BM_ExportStandingsCsvPicks(benchmark::State& state) {
    const PoolState pool = bench::LargestPool(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string table = FormatStandings(CollectStandings(pool), ExportFormat::CsvPicks);
        benchmark::DoNotOptimize(table.data());
    }
}

}  // namespace

BENCHMARK(BM_ExportStandingsHtml)->Arg(10)->Arg(234)->Arg(2340)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatStandingsHtml)->Arg(2340)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectStandings)->Arg(2340)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportStandingsCsvPicks)->Arg(2340)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
