// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Client totals, week bases and the ranking of clients.

#include "base/progress.h"
#include "pool/pool_state.h"

namespace rinkbook {

// Every client's prevPoints := points, so that week points start again from 0.
void SetWeekBase(PoolState& pool);

// Sums each client's picks into its totals and refreshes the points per game of every pick with
// points. A total past 32767 throws OverflowError and leaves every client's totals as they were.
void RecomputeClientTotals(PoolState& pool, ProgressSink& progress);

// Clients by points, best first (a Shell sort with the gaps 1, 4, 13, 40, ... whose tie order is
// part of the pool's behaviour), each client's block of picks carried along; then each client's
// picks by points, descending, with equal points keeping their order.
void RankClients(PoolState& pool, ProgressSink& progress);

}  // namespace rinkbook
