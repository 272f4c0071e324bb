// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/manual_update.h"

#include <QCoreApplication>

#include "base/errors.h"
#include "pool/totals.h"
#include "update/team_table.h"
#include "update/update_date.h"

namespace rinkbook {

namespace {

// Row j's answer goes to row j and to every later row of the same player, filled before or not.
void StoreEntry(PoolState& pool, std::vector<bool>& visited, int j, const StatEntry& entry) {
    PickRow& row = pool.picks[j];
    row.goals = entry.goals;
    row.assists = entry.assists;
    row.games = entry.games;
    row.points = entry.goals + entry.assists;
    const int divisor = row.games.value() == 0 ? 1 : row.games.value();
    row.appg = static_cast<float>(row.points.value()) / static_cast<float>(divisor);
    const int n = pool.pickRowCount.value();
    for (int m = j; m <= n; ++m) {
        PickRow& later = pool.picks[m];
        if (later.player != row.player) continue;
        later.goals = row.goals;
        later.assists = row.assists;
        later.games = row.games;
        later.points = row.points;
        visited[static_cast<std::size_t>(m)] = true;
    }
}

}  // namespace

bool WalkTeams(PoolState& pool, const std::vector<std::string>& teams, StatEntrySource& source) {
    const int n = pool.pickRowCount.value();
    std::vector<bool> visited(static_cast<std::size_t>(n) + 1, false);
    for (const std::string& team : teams) {
        for (int j = 1; j <= n; ++j) {
            if (pool.picks[j].team != team || visited[static_cast<std::size_t>(j)]) continue;
            // Copies: the source may run the event loop, and nothing else may touch the pool then,
            // but the labels must not depend on that.
            const std::string player = pool.picks[j].player;
            const std::optional<StatEntry> entry =
                source.ask(player, TeamFullName(pool.picks[j].team));
            if (!entry) return false;
            StoreEntry(pool, visited, j, *entry);
        }
    }
    return true;
}

UpdateOutcome ManualUpdate(AppContext& app, Dialogs& dialogs, const Clock& clock,
                           StatEntrySource& source, ProgressSink& progress) {
    if (!MayStartUpdate(app, dialogs)) return UpdateOutcome::Refused;
    UpdateRunningScope running(app);
    PoolState& pool = app.pool;
    const QString teamsPath = TeamsFileFor(app.appDir, PoolPaths{pool.headerPath, pool.dataPath});
    std::vector<std::string> teams;
    try {
        teams = LoadTeamsFile(teamsPath);
    } catch (const RinkbookError& e) {
        dialogs.message(
            QCoreApplication::translate(
                "Update", "The team list could not be read, so nothing was updated.\r") +
            e.message());
        return UpdateOutcome::Refused;
    }
    // The pool stays locked from here until it is saved or the update cancelled: what the
    // organiser types is never thrown away for a change made underneath.
    const std::unique_ptr<PoolChangeScope> scope =
        BeginPoolChange(app, dialogs, clock.today(), nullptr, &progress);
    if (!scope) return UpdateOutcome::Refused;
    std::optional<PoolScoring> scoring = LoadUpdateScoring(*scope, dialogs);
    if (!scoring) return UpdateOutcome::Refused;
    const PoolState before = pool;
    SetWeekBase(pool);
    if (AskUpdateDate(pool, dialogs, clock).empty()) {
        // No update has begun: a later save must write neither an empty date nor a week base
        // that no update followed.
        pool.updateDate = before.updateDate;
        pool.clients = before.clients;
        return UpdateOutcome::NoDate;
    }
    try {
        CatchUpRules(pool, *scoring, progress);
    } catch (const RinkbookError& e) {
        RestoreTables(pool, before, dialogs);
        dialogs.message(e.message());
        return UpdateOutcome::Failed;
    }
    if (!WalkTeams(pool, teams, source)) {
        RestoreTables(pool, before, dialogs);
        return UpdateOutcome::Cancelled;
    }
    // The history keeps the program directory whose teams file the update walked.
    return FinishUpdate(pool, *scope, PoolChange(ChangeKind::ManualUpdate, {}, app.appDir), dialogs,
                        progress, *scoring);
}

}  // namespace rinkbook
