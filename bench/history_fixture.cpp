// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_fixture.h"

#include "pool/pool_change.h"
#include "pool_fixture.h"

namespace rinkbook::bench {

// Saves the pool once as the starting state, then repeats a cycle of changing it in memory, saving
// it and recording the commit.
SeasonOnDisk::SeasonOnDisk(int entries) : pool(LargestPool()) {
    pool.headerPath = dir.path() + QStringLiteral("/big.def");
    pool.dataPath = dir.path() + QStringLiteral("/big.dat");
    pair = {pool.headerPath, pool.dataPath};
    SavePool(pool);
    for (int k = 0; k < entries; ++k) recordWeek();
}

void SeasonOnDisk::nextWeek() {
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        PickRow& p = pool.picks[static_cast<std::size_t>(pool.firstPickRow(c))];
        p.goals += Int16(1);
        p.points += Int16(1);
        ClientRow& client = pool.clients[static_cast<std::size_t>(c)];
        // The old total is kept before a random gain of 0 to 2, drawn apart from the pick's one
        // point.
        client.prevPoints = client.points;
        client.points += Int16(static_cast<int>(rng() % 3));
    }
    pool.updateDate = "week " + std::to_string(++week);
}

void SeasonOnDisk::recordWeek() {
    nextWeek();
    // Must run while the files still hold the previous week, before SavePool replaces them.
    recorder.beforeChange(pair);
    SavePool(pool);
    recorder.afterCommit(pair, ChangeKind::ManualUpdate);
}

}  // namespace rinkbook::bench
