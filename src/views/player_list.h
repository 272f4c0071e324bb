// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of distinct players of a pool, most points first, built in place on the pick table.

#include <vector>

#include "base/progress.h"
#include "pool/pool_state.h"

namespace rinkbook {

// Leaves each distinct player text once in the pick table (repeats become removed rows: empty
// player and team, zero statistics), the rows in descending points. Ties come out as this exact
// Shell sort (gaps 1, 4, 13, ...) leaves them. The caller restores the table with LoadPoolData.
void BuildPlayerList(PoolState& pool, ProgressSink& progress);

// The rows of the pick table that BuildPlayerList would keep, in the list's order, found without
// moving any row: for those who read the list and leave the table as it is.
std::vector<int> PlayerListRows(const PoolState& pool);

inline bool IsRemovedRow(const PickRow& row) {
    return row.player.empty();
}

}  // namespace rinkbook
