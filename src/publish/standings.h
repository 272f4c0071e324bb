#pragma once
// The standings as they are published: the ranked clients with their picks, and every player once,
// taken from a pool and held as the page, the table and the PDF show them. Texts are UTF-8 and
// trimmed of trailing blanks; numbers are the pool's own.

#include <optional>
#include <string>
#include <vector>

#include "pool/pool_state.h"

namespace rinkbook {

struct PublishedPick {
    std::string player;
    std::string team;
    int goals = 0;
    int assists = 0;
    int games = 0;
    int points = 0;
    std::string pointsPerGame;  // two decimals
};

struct PublishedClient {
    int place = 0;  // the position in the ranked pool, 1 = first
    std::string name;
    int goals = 0;
    int assists = 0;
    int points = 0;
    int weekPoints = 0;
    std::string change;  // since the previous update: "▲2", "▼1", "–", "new"; empty without one
    std::vector<PublishedPick> picks;
};

struct PublishedPlayer {
    PublishedPick stats;
    int pickedBy = 0;  // how many pick rows carry this player
};

struct PublishedStandings {
    std::string poolName;    // the data file's name without its extension
    std::string updateDate;  // the pool's date text
    bool hasChange = false;  // there is a previous update to compare with
    std::vector<PublishedClient> clients;
    std::vector<PublishedPlayer> players;  // in the player list's order, most points first
};

// The standings of the pool. `earlierPlaces` holds each client's place at the previous update
// (index c for client c, index 0 unused; nothing for a client that was not there), as the season
// history follows clients; when no client has one there is no change column.
PublishedStandings CollectStandings(const PoolState& pool,
                                    const std::vector<std::optional<int>>& earlierPlaces = {});

// The change of place from `earlier` to `now`: "▲2" up two, "▼1" down one, "–" the same, "new" for
// a client without an earlier place.
std::string PlaceChangeText(std::optional<int> earlier, int now);

// Latin-1 bytes as UTF-8, trailing blanks dropped.
std::string PublishedText(const std::string& latin1);

}  // namespace rinkbook
