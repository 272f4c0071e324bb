#pragma once
// How a client is known from one state of a pool to a later one: by its name together with its
// picks (the first ten characters of each pick's player, sorted), since two clients may share a
// name and the ranking moves every client. The season history and the published standings follow
// clients by this one rule.

#include <optional>
#include <string>
#include <vector>

#include "pool/pool_state.h"

namespace rinkbook {

struct ClientFollowKey {
    std::string name;                // as stored (Latin-1 bytes)
    std::vector<std::string> picks;  // the first ten characters of each pick's player, sorted
    friend bool operator==(const ClientFollowKey&, const ClientFollowKey&) = default;
    friend auto operator<=>(const ClientFollowKey&, const ClientFollowKey&) = default;
};

// The key of client c (1-based) of the pool.
ClientFollowKey FollowKeyOf(const PoolState& pool, int c);

// A client and its place in one state of a pool (its position in the pool's records, 1 = first).
struct ClientPlace {
    ClientFollowKey key;
    int place = 0;
};

// For each client of `now` (given in place order), its place in `earlier`, or nothing for a client
// the earlier state did not hold (an appended one). Clients with the same key are paired in order:
// the first of them now with the first of them then, and so on.
std::vector<std::optional<int>> EarlierPlaces(const std::vector<ClientPlace>& earlier,
                                              const std::vector<ClientFollowKey>& now);

}  // namespace rinkbook
