// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool_fixture.h"

#include <random>

namespace rinkbook::bench {

PoolState LargestPool(int clients, int perClient) {
    PoolState pool;
    pool.clientCount = clients;
    pool.picksPerClient = perClient;
    pool.updateDate = "12-14-1997";
    SizePoolTables(pool);
    std::mt19937 rng(1997);
    for (int c = 1; c <= clients; ++c) {
        pool.clients[c].name = "CLIENT " + std::to_string(c);
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            PickRow& p = pool.picks[i];
            int player = static_cast<int>(rng() % 98);
            std::string name = "PLAYER NUMBER " + std::to_string(player);
            name.resize(27, ' ');
            p.player = name;
            p.team = "NYR";
            p.position = "C ";
            p.goals = static_cast<int>(rng() % 40);
            p.assists = static_cast<int>(rng() % 50);
            p.games = 1 + static_cast<int>(rng() % 40);
            p.points = p.goals + p.assists;
            p.appg = static_cast<float>(p.points.value()) / static_cast<float>(p.games.value());
        }
    }
    return pool;
}

}  // namespace rinkbook::bench
