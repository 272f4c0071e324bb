// SPDX-License-Identifier: GPL-3.0-or-later
// A new season from a 1000-player source: the source read into the players' table, "Fill by
// points", and the table as the window shows it (sorted by points, filtered by a name).

#include <benchmark/benchmark.h>

#include "imports/stats_source.h"
#include "season/box_plan.h"
#include "season/season_models.h"
#include "season/season_players.h"
#include "support/season_source.h"

using namespace rinkbook;

namespace {

// Built on the first call and kept in a static, so the benchmarks that need the text share one
// copy, and the returned reference stays valid for the whole run.
const std::string& ThousandPlayerSource() {
    static const std::string json = test::InventedLeagueJson(1000);
    return json;
}

// Parsed once from the same text and handed out as const, so the fill and table benchmarks work on
// identical players and leave the parse out of their loops.
const std::vector<SeasonPlayer>& ThousandPlayers() {
    static const std::vector<SeasonPlayer> players =
        SeasonPlayersFromSource(ReadStatsSource(ThousandPlayerSource(), QStringLiteral("l.json")));
    return players;
}

void BM_ReadSourcePlayers(benchmark::State& state) {
    for (auto _ : state) {
        // Both steps are timed together: reading the JSON into a source, then turning its rows
        // into players.
        std::vector<SeasonPlayer> players = SeasonPlayersFromSource(
            ReadStatsSource(ThousandPlayerSource(), QStringLiteral("l.json")));
        benchmark::DoNotOptimize(players.data());
    }
}
BENCHMARK(BM_ReadSourcePlayers)->Unit(benchmark::kMillisecond);

void BM_FillByPoints(benchmark::State& state) {
    const std::vector<SeasonPlayer>& players = ThousandPlayers();
    for (auto _ : state) {
        // A new plan each pass, so every fill starts from empty boxes. The result is dereferenced
        // directly, which counts on the thousand players yielding a fill.
        BoxPlan plan;
        plan.fill(*FillByPoints(players, kFillPositions));
        benchmark::DoNotOptimize(plan.box(13).data());
    }
}
BENCHMARK(BM_FillByPoints)->Unit(benchmark::kMicrosecond);

void BM_PlayersTableSortAndFilter(benchmark::State& state) {
    const std::vector<SeasonPlayer>& players = ThousandPlayers();
    BoxPlan plan;
    // Boxes are filled before the loop so that hiding placed players has rows to hide.
    plan.fill(*FillByPoints(players, kFillPositions));
    SeasonPlayersModel model(players, plan);
    PlayerFilterModel filter;
    filter.setSourceModel(&model);
    filter.setHidePlaced(true);
    for (auto _ : state) {
        // Sorting by points here and by name below changes the key each time, so neither sort
        // finds its order already in place. Clearing the search in between gives the second sort
        // the full unplaced list again.
        filter.sort(SeasonPlayersModel::Points, Qt::DescendingOrder);
        filter.setSearch(QStringLiteral("aalto"));
        filter.setSearch(QString());
        filter.sort(SeasonPlayersModel::Name, Qt::AscendingOrder);
        benchmark::DoNotOptimize(filter.rowCount());
    }
}
BENCHMARK(BM_PlayersTableSortAndFilter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
