#include "publish/standings.h"

#include <QFileInfo>
#include <unordered_map>

#include "base/latin1_text.h"
#include "base/numbers.h"
#include "views/player_list.h"

namespace rinkbook {

std::string PublishedText(const std::string& latin1) {
    std::size_t end = latin1.size();
    while (end > 0 && latin1[end - 1] == ' ') --end;
    return Utf8FromLatin1(std::string_view(latin1).substr(0, end));
}

std::string PlaceChangeText(std::optional<int> earlier, int now) {
    if (!earlier) return "new";
    const int up = *earlier - now;
    if (up > 0) return "\u25B2" + std::to_string(up);
    if (up < 0) return "\u25BC" + std::to_string(-up);
    return "\u2013";
}

namespace {

PublishedPick PickOf(const PickRow& row) {
    return {PublishedText(row.player),
            PublishedText(row.team),
            row.goals.value(),
            row.assists.value(),
            row.games.value(),
            row.points.value(),
            FormatPointsPerGame(row.points.value(), row.games.value())};
}

}  // namespace

PublishedStandings CollectStandings(const PoolState& pool,
                                    const std::vector<std::optional<int>>& earlierPlaces) {
    PublishedStandings s;
    s.poolName = QFileInfo(pool.dataPath).completeBaseName().toStdString();
    s.updateDate = PublishedText(pool.updateDate);
    const int clients = pool.clientCount.value();

    auto earlier = [&](int c) -> std::optional<int> {
        const auto at = static_cast<std::size_t>(c);
        return at < earlierPlaces.size() ? earlierPlaces[at] : std::nullopt;
    };
    for (int c = 1; c <= clients && !s.hasChange; ++c) s.hasChange = earlier(c).has_value();

    s.clients.reserve(static_cast<std::size_t>(clients));
    for (int c = 1; c <= clients; ++c) {
        const ClientRow& row = pool.clients[static_cast<std::size_t>(c)];
        PublishedClient client;
        client.place = c;
        client.name = PublishedText(row.name);
        client.goals = row.goals.value();
        client.assists = row.assists.value();
        client.points = row.points.value();
        client.weekPoints = pool.weekPoints(c).value();  // the one checked rule
        if (s.hasChange) client.change = PlaceChangeText(earlier(c), c);
        client.picks.reserve(static_cast<std::size_t>(pool.picksPerClient.value()));
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i)
            client.picks.push_back(PickOf(pool.picks[static_cast<std::size_t>(i)]));
        s.clients.push_back(std::move(client));
    }

    // The player list is built on a copy of the pick table, so the pool itself stays as it is.
    std::unordered_map<std::string, int> pickedBy;
    for (int i = 1; i <= pool.pickRowCount.value(); ++i)
        ++pickedBy[pool.picks[static_cast<std::size_t>(i)].player];
    PoolState list;
    list.pickRowCount = pool.pickRowCount;
    list.picks = pool.picks;
    NullProgress progress;
    BuildPlayerList(list, progress);
    for (int i = 1; i <= list.pickRowCount.value(); ++i) {
        const PickRow& row = list.picks[static_cast<std::size_t>(i)];
        if (IsRemovedRow(row)) continue;
        s.players.push_back({PickOf(row), pickedBy[row.player]});
    }
    return s;
}

}  // namespace rinkbook
