// SPDX-License-Identifier: GPL-3.0-or-later
// The participants' page of the largest pool (2340 clients of 14 picks) at the end of a season of
// weekly updates recorded in its history, with the pool's title, note and prizes: the standings
// collected as the export collects them (the history read for the change of place, the place
// lines and the week in words) and written as the page. Its size is reported too (its target:
// under 5 MB, and under 100 ms for the whole).

#include <benchmark/benchmark.h>

#include "base/file_io.h"
#include "history_fixture.h"
#include "pool/season_settings.h"
#include "publish/export_standings.h"
#include "publish/season_standings.h"
#include "publish/season_track.h"
#include "publish/standings.h"
#include "publish/standings_html.h"

using namespace rinkbook;

namespace {

const std::string kIcon(400, 'x');

// One season for every run of the program: recording it is the slow part.
bench::SeasonOnDisk& Season(int weeks) {
    static std::unique_ptr<bench::SeasonOnDisk> season;
    if (!season || season->week != weeks) {
        season = std::make_unique<bench::SeasonOnDisk>(weeks);
        WriteFileAtomically(
            {SeasonSettingsPath(season->pair),
             "[pool]\ntitle = \"The Largest Pool\"\nnote = \"Fees by Friday.\"\n"
             "[prizes]\nfee = 20\ncurrency = \"CAD\"\nsplits = [50, 25, 15, 10]\n"});
    }
    return *season;
}

void BM_SeasonPage(benchmark::State& state) {
    bench::SeasonOnDisk& season = Season(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page =
            FormatStandings(CollectSeasonStandings(season.pool, nullptr, StandingsFor::Files),
                            ExportFormat::Html, kIcon);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The page alone, from standings collected once.
void BM_FormatSeasonPage(benchmark::State& state) {
    const PublishedStandings standings = CollectSeasonStandings(
        Season(static_cast<int>(state.range(0))).pool, nullptr, StandingsFor::Files);
    for (auto _ : state) {
        const std::string page = FormatStandingsHtml(standings, kIcon);
        benchmark::DoNotOptimize(page.data());
    }
}

// The history read as each client's places at every update: on a thread of its own while the
// standings are collected, it is most of the whole's time.
void BM_SeasonTrack(benchmark::State& state) {
    const bench::SeasonOnDisk& season = Season(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const SeasonTrack track = ReadSeasonTrack(season.pool, false);
        benchmark::DoNotOptimize(track.updates.data());
    }
}

// The standings of the pool alone, without the history and the side files.
void BM_CollectPoolStandings(benchmark::State& state) {
    const bench::SeasonOnDisk& season = Season(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const PublishedStandings standings = CollectStandings(season.pool);
        benchmark::DoNotOptimize(standings.clients.data());
    }
}

}  // namespace

// A season of 26 weekly updates, and one of 52 (a season and its playoffs, updated twice a week).
BENCHMARK(BM_SeasonPage)->Arg(26)->Arg(52)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatSeasonPage)->Arg(26)->Arg(52)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonTrack)->Arg(26)->Arg(52)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectPoolStandings)->Arg(52)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
