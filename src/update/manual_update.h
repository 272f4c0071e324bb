// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manual update: the pool's picks walked team by team, each distinct player's goals, assists
// and games asked once and copied to his later picks, then totals, ranking and save.

#include <optional>
#include <string>
#include <vector>

#include "base/progress.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "pool/pool_state.h"
#include "update/update_run.h"

namespace rinkbook {

// One player's statistics as the entry window hands them over.
struct StatEntry {
    Int16 goals;
    Int16 assists;
    Int16 games;
};

// Asks the organiser for one player's statistics (the entry window; a script in tests). Nothing
// when the organiser cancelled.
class StatEntrySource {
public:
    virtual ~StatEntrySource() = default;
    virtual std::optional<StatEntry> ask(const std::string& player,
                                         const std::string& teamFullName) = 0;
};

// Walks the teams in order and, within a team, the pick rows in pool order; every row not yet
// filled is asked for and its answer copied to the later rows of the same player. Rows of a team
// not in the list keep their statistics. False when the organiser cancelled (the tables then hold
// what was entered so far; the caller restores them).
bool WalkTeams(PoolState& pool, const std::vector<std::string>& teams, StatEntrySource& source);

// The whole command on app.pool: week base, date, walk, then recompute, rank and save; a cancel
// reloads the tables from the data file and saves nothing. The teams file is read before anything
// changes, so a missing or empty one ends the command with a message and no change.
UpdateOutcome ManualUpdate(AppContext& app, Dialogs& dialogs, const Clock& clock,
                           StatEntrySource& source, ProgressSink& progress);

}  // namespace rinkbook
