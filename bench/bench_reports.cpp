// SPDX-License-Identifier: GPL-3.0-or-later
// The printed reports of the largest pool on the text page model: the work a report does before
// the printer draws (items, tabs, rules, page breaks).

#include <benchmark/benchmark.h>

#include "platform/printer.h"
#include "pool_fixture.h"
#include "views/reports.h"

namespace {

void BM_PrintClientsStats(benchmark::State& state) {
    const rinkbook::PoolState pool = rinkbook::bench::LargestPool();
    for (auto _ : state) {
        rinkbook::TextPrinter printer;
        rinkbook::PrintClientsStats(pool, printer);
        benchmark::DoNotOptimize(printer.pages().size());
    }
}
BENCHMARK(BM_PrintClientsStats)->Unit(benchmark::kMillisecond);

void BM_PrintClientsOnly(benchmark::State& state) {
    const rinkbook::PoolState pool = rinkbook::bench::LargestPool();
    for (auto _ : state) {
        rinkbook::TextPrinter printer;
        rinkbook::PrintClientsOnly(pool, printer);
        benchmark::DoNotOptimize(printer.pages().size());
    }
}
BENCHMARK(BM_PrintClientsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
