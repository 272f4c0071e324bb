// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool_fixture.h"

#include <random>

namespace rinkbook::bench {

// Makes benchmark input in memory: a filled pool, and spreadsheet text grown to a wanted size.
// Each call seeds its own generator with a constant, so repeated calls with the same arguments
// give the same data and timings stay comparable. Client totals and ranking are left to the
// caller.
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
            // At least one game, so the average below never divides by zero: 20 goals and 30
            // assists in 25 games give 50 points and 2.0.
            p.games = 1 + static_cast<int>(rng() % 40);
            p.points = p.goals + p.assists;
            p.appg = static_cast<float>(p.points.value()) / static_cast<float>(p.games.value());
        }
    }
    return pool;
}

std::string CsvOfSize(std::size_t bytes) {
    std::mt19937 rng(1221);
    std::string csv = "Player;Team;Pos;GP;G;A;PTS\r\n";
    const char* teams[] = {"NYR", "BOS", "MTL", "TOR", "PIT", "SEA", "VGK", "LAK"};
    const char* positions[] = {"C", "L", "R", "D"};
    // The size is tested before each row, so the text can pass the wanted size by its last
    // addition; a size of 0 gives the header alone.
    for (int row = 0; csv.size() < bytes; ++row) {
        if (row % 40 == 39) csv += "Player;Team;Pos;GP;G;A;PTS\r\n";
        const int games = 1 + static_cast<int>(rng() % 82);
        const int goals = static_cast<int>(rng() % 50);
        const int assists = static_cast<int>(rng() % 60);
        std::string name = (row % 7 == 0 ? "\"J\xC3\xA9r\xC3\xB4me " : "Player ") +
                           std::to_string(row) + (row % 7 == 0 ? "\"" : "");
        csv += name + ';' + teams[rng() % 8] + ';' + positions[rng() % 4] + ';' +
               std::to_string(games) + ';' + std::to_string(goals) + ';' + std::to_string(assists) +
               ';' + std::to_string(goals + assists) + "\r\n";
    }
    return csv;
}

}  // namespace rinkbook::bench
