// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/update_run.h"

#include <QCoreApplication>

#include "base/errors.h"
#include "pool/pool_files.h"
#include "pool/pool_reload.h"
#include "pool/totals.h"

namespace rinkbook {

// Holds the steps an update goes through around its own work: the check before it starts, the
// reading of the scoring rules, and then either the recomputing and saving or the return to the
// earlier tables. MayStartUpdate must run before an UpdateRunningScope is made, since it would
// otherwise see that scope's own flag and refuse. Failures of type RinkbookError end here as a
// message and a return value; other exceptions pass through to the caller.
bool MayStartUpdate(const AppContext& app, Dialogs& dialogs) {
    if (app.updateRunning) {
        dialogs.message(UpdateBusyText());
        return false;
    }
    const PoolState& pool = app.pool;
    // Row 1 is the first pick, so the table needs two entries before picks[1] may be read.
    if (pool.picks.size() < 2 || pool.picks[1].player.empty()) {
        dialogs.message(NoPoolText());
        return false;
    }
    return true;
}

std::optional<PoolScoring> LoadUpdateScoring(const PoolChangeScope& scope, Dialogs& dialogs) {
    try {
        return LoadPoolScoring(scope.pair());
    } catch (const RinkbookError& e) {
        dialogs.message(
            QCoreApplication::translate("Scoring",
                                        "The pool's scoring rules could not be read, so nothing "
                                        "was updated.\r") +
            e.message());
        return std::nullopt;
    }
}

UpdateOutcome FinishUpdate(PoolState& pool, PoolChangeScope& scope, const PoolChange& kind,
                           Dialogs& dialogs, ProgressSink& progress, const PoolScoring& scoring) {
    try {
        // Order matters: totals build on scored picks, ranks on totals, and saving comes last so
        // that an error in the earlier steps skips it.
        ScoreChange(pool, scoring, scope, progress);
        RecomputeClientTotals(pool, progress);
        RankClients(pool, progress);
        SavePool(pool, scope, kind);
        return UpdateOutcome::Completed;
    } catch (const RinkbookError& e) {
        dialogs.message(
            QCoreApplication::translate(
                "Update", "The update could not be completed; the pool files were not changed.\r") +
            e.message());
        return UpdateOutcome::Failed;
    }
}

void RestoreTables(PoolState& pool, const PoolState& before, Dialogs& dialogs) {
    // A returned reason means the earlier clients and picks were used; without one there is
    // nothing to tell.
    if (auto reason = RestorePoolTables(pool, before.clients, before.picks))
        dialogs.message(
            QCoreApplication::translate(
                "Update",
                "The pool file could not be read again; the values from before the update "
                "were put back.\r") +
            *reason);
}

}  // namespace rinkbook
