// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pools built in memory for the tests, as the program holds one after reading its files: one
// builder, so that each test states only the data it is about.

#include <QString>
#include <functional>
#include <string>

#include "pool/pool_state.h"
#include "support/temp_appdir.h"

namespace rinkbook::test {

// Where a pick row lies: its client, its place among the client's picks (from 1) and its row in
// the pick table (from 1).
struct PickAt {
    int client;
    int k;
    int row;
};

class PoolBuilder {
public:
    // `clients` clients named "CLIENT 1", "CLIENT 2", ... of `perClient` picks each, every pick
    // of one game for NYR, with no player and no points; no date.
    PoolBuilder(int clients, int perClient);
    PoolBuilder& date(std::string updateDate);
    PoolBuilder& name(int client, std::string name);
    // fill(row, where) on every pick row, in the table's order.
    PoolBuilder& picks(const std::function<void(PickRow&, const PickAt&)>& fill);
    // The clients' totals summed from their picks, as an update makes them.
    PoolBuilder& totals();
    // The points the next update starts the week from, as an update leaves them.
    PoolBuilder& weekBase();
    PoolState build() const { return pool_; }
    // Saved as STEM.def and STEM.dat in the folder, as the program saves a pool; the pool saved.
    PoolState save(const TempAppDir& dir, const QString& stem) const;

private:
    PoolState pool_;
};

// One client more at the end, named `name`, with the totals and the picks of client `like`.
void AppendClientLike(PoolState& pool, int like, const std::string& name);

}  // namespace rinkbook::test
