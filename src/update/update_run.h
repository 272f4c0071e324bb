// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the manual and the internet update share: how a run ended, and the rule that only one
// update runs at a time.

#include <QCoreApplication>
#include <optional>
#include <string_view>

#include "base/progress.h"
#include "platform/dialogs.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_state.h"
#include "scoring/scoring.h"

namespace rinkbook {

enum class UpdateOutcome {
    Refused,    // not started: no pool, another update waiting, or a file that could not be read
    NoDate,     // the date prompt was left empty
    Cancelled,  // the organiser cancelled; the tables are back as the data file holds them
    Completed,  // recomputed, ranked and saved
    Failed,     // recomputing or saving failed; the organiser has been told
};

// Marks an update as running for the life of the scope. A second one is refused with a message.
class UpdateRunningScope {
public:
    explicit UpdateRunningScope(AppContext& app) : app_(app), owns_(!app.updateRunning) {
        app_.updateRunning = true;
    }
    ~UpdateRunningScope() {
        if (owns_) app_.updateRunning = false;
    }
    UpdateRunningScope(const UpdateRunningScope&) = delete;
    UpdateRunningScope& operator=(const UpdateRunningScope&) = delete;

private:
    AppContext& app_;
    bool owns_;
};

// The checks before an update may touch the pool: no other update waiting and a pool open (its
// first pick named). Shows the message and returns false when the update must not start.
bool MayStartUpdate(const AppContext& app, Dialogs& dialogs);

// The pool's scoring rules and goalies' statistics, read in the update's scope; nothing when
// NAME.season or NAME.stats cannot be read (the organiser has been told, and nothing changed).
std::optional<PoolScoring> LoadUpdateScoring(const PoolChangeScope& scope, Dialogs& dialogs);

// The end of every update: the picks scored by the pool's rules (when it has any),
// RecomputeClientTotals, RankClients, SavePool in the update's scope. A failure (a total past
// 32767, a file that cannot be written) is shown; the pool's files then stay as they were.
UpdateOutcome FinishUpdate(PoolState& pool, PoolChangeScope& scope, const PoolChange& kind,
                           Dialogs& dialogs, ProgressSink& progress,
                           const PoolScoring& scoring = {});

// Puts the tables back as the data file holds them, after a cancelled update. Should the file no
// longer read, or hold another pool than the one the update began with, the tables as they stood
// before the update are put back instead, and the organiser is told.
void RestoreTables(PoolState& pool, const PoolState& before, Dialogs& dialogs);

inline QString UpdateBusyText() {
    return QCoreApplication::translate("Update",
                                       "An update is already running.\rFinish or cancel it first.");
}
inline QString NoPoolText() {
    return QCoreApplication::translate("Update", "Open a file first");
}

}  // namespace rinkbook
