// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pool_builder.h"

#include <utility>
#include <vector>

#include "base/progress.h"
#include "pool/pool_files.h"
#include "pool/totals.h"

namespace rinkbook::test {

// Keeps one pool in memory that the chained calls change in place, each returning the builder
// itself. A step acts on the pool as it stands when called, so totals() belongs after the picks()
// whose values it sums. Saving works on a copy, so one builder can write several pools.
PoolBuilder::PoolBuilder(int clients, int perClient) {
    pool_.clientCount = clients;
    pool_.picksPerClient = perClient;
    SizePoolTables(pool_);
    for (int c = 1; c <= clients; ++c)
        pool_.clients[static_cast<std::size_t>(c)].name = "CLIENT " + std::to_string(c);
    // Runs over the whole table, row 0 included, which is why that row is reset afterwards.
    for (PickRow& p : pool_.picks) {
        p.team = "NYR";
        p.games = 1;
    }
    pool_.picks[0] = PickRow{};  // row 0 is no pick
}

PoolBuilder& PoolBuilder::date(std::string updateDate) {
    pool_.updateDate = std::move(updateDate);
    return *this;
}

PoolBuilder& PoolBuilder::name(int client, std::string name) {
    pool_.clients[static_cast<std::size_t>(client)].name = std::move(name);
    return *this;
}

// The place k is counted from the client's first row: if that is row 4, row 5 gets k = 2.
PoolBuilder& PoolBuilder::picks(const std::function<void(PickRow&, const PickAt&)>& fill) {
    for (int c = 1; c <= pool_.clientCount.value(); ++c)
        for (int row = pool_.firstPickRow(c); row <= pool_.lastPickRow(c); ++row)
            fill(pool_.picks[static_cast<std::size_t>(row)],
                 PickAt{c, row - pool_.firstPickRow(c) + 1, row});
    return *this;
}

PoolBuilder& PoolBuilder::totals() {
    NullProgress quiet;
    RecomputeClientTotals(pool_, quiet);
    return *this;
}

PoolBuilder& PoolBuilder::weekBase() {
    SetWeekBase(pool_);
    return *this;
}

PoolState PoolBuilder::save(const TempAppDir& dir, const QString& stem) const {
    PoolState pool = pool_;
    pool.headerPath = dir.file(stem + QStringLiteral(".def"));
    pool.dataPath = dir.file(stem + QStringLiteral(".dat"));
    SavePool(pool);
    return pool;
}

void AppendClientLike(PoolState& pool, int like, const std::string& name) {
    // Both tables are copied before resizing and put back whole at the end, so the result does not
    // depend on what SizePoolTables() leaves in them.
    std::vector<ClientRow> clients = pool.clients;
    std::vector<PickRow> picks = pool.picks;
    const int first = pool.firstPickRow(like);
    const int last = pool.lastPickRow(like);
    pool.clientCount = pool.clientCount + Int16(1);
    SizePoolTables(pool);
    // The standard lets push_back take an element of the same vector, even when it reallocates.
    clients.push_back(clients[static_cast<std::size_t>(like)]);
    clients.back().name = name;
    for (int row = first; row <= last; ++row) picks.push_back(picks[static_cast<std::size_t>(row)]);
    pool.clients = std::move(clients);
    pool.picks = std::move(picks);
}

}  // namespace rinkbook::test
