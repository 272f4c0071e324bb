// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest pool the format allows: 2340 clients of 14 picks (32760 pick rows), with realistic
// names and statistics.

#include <cstddef>
#include <string>

#include "pool/pool_state.h"

namespace rinkbook::bench {

PoolState LargestPool(int clients = 2340, int perClient = 14);

// A spreadsheet's export of about `bytes` bytes: invented players, a repeated header every 40
// rows, some quoted names, some accented ones.
std::string CsvOfSize(std::size_t bytes);

}  // namespace rinkbook::bench
