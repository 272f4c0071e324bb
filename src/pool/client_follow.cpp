/*
 * Pairs clients between two states of a pool: FollowKeyOf builds a key from name and picks, and
 * EarlierPlaces looks up each present key among the earlier ones.
 */
#include "pool/client_follow.h"

#include <algorithm>
#include <deque>
#include <map>

namespace rinkbook {

ClientFollowKey FollowKeyOf(const PoolState& pool, int c) {
    ClientFollowKey key;
    key.name = pool.clients[static_cast<std::size_t>(c)].name;
    for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i)
        key.picks.push_back(pool.picks[static_cast<std::size_t>(i)].player.substr(0, 10));
    // Sorting makes the key independent of the order in which the picks are stored.
    std::sort(key.picks.begin(), key.picks.end());
    return key;
}

std::vector<std::optional<int>> EarlierPlaces(const std::vector<ClientPlace>& earlier,
                                              const std::vector<ClientFollowKey>& now) {
    std::vector<const ClientPlace*> byPlace;
    byPlace.reserve(earlier.size());
    for (const ClientPlace& e : earlier) byPlace.push_back(&e);
    std::stable_sort(
        byPlace.begin(), byPlace.end(),
        [](const ClientPlace* a, const ClientPlace* b) { return a->place < b->place; });
    std::map<ClientFollowKey, std::deque<int>> places;
    for (const ClientPlace* e : byPlace) places[e->key].push_back(e->place);
    std::vector<std::optional<int>> result;
    result.reserve(now.size());
    // Each match uses up one place. With one key earlier at places 2 and 7, the first client now
    // gets 2, the second 7 and a third nothing.
    for (const ClientFollowKey& key : now) {
        auto it = places.find(key);
        if (it == places.end() || it->second.empty()) {
            result.emplace_back();
        } else {
            result.emplace_back(it->second.front());
            it->second.pop_front();
        }
    }
    return result;
}

}  // namespace rinkbook
