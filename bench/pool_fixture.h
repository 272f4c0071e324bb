// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest pool the format allows: 2340 clients of 14 picks (32760 pick rows), with realistic
// names and statistics.

#include "pool/pool_state.h"

namespace rinkbook::bench {

PoolState LargestPool(int clients = 2340, int perClient = 14);

}  // namespace rinkbook::bench
