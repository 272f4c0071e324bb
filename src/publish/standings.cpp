// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/standings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <unordered_map>

#include "base/latin1_text.h"
#include "base/numbers.h"
#include "mail/people.h"
#include "platform/translations.h"
#include "publish/places.h"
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

std::string ClientAnchor(const std::string& latin1Name, const std::string& picksKey, int twin) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(latin1Name.data(), static_cast<qsizetype>(latin1Name.size())));
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(QByteArrayView(picksKey.data(), static_cast<qsizetype>(picksKey.size())));
    const std::string number = "\n" + std::to_string(twin);
    hash.addData(QByteArrayView(number.data(), static_cast<qsizetype>(number.size())));
    return "p-" + hash.result().toHex().left(8).toStdString();
}

std::string PlaceLineLabel(const std::vector<std::optional<int>>& line, bool tied) {
    if (line.empty() || !line.back()) return {};
    const int now = *line.back();
    const QString place = QString::fromStdString(PlaceOrdinal(now));
    QString label =
        tied ? QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "tied %1"))).arg(place)
             : place;
    if (line.size() >= 2 && line[line.size() - 2]) {
        const int before = *line[line.size() - 2];
        const QString earlier = QString::fromStdString(PlaceOrdinal(before));
        if (before > now)
            label = QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "%1, up from %2")))
                        .arg(label, earlier);
        else if (before < now)
            label = QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "%1, down from %2")))
                        .arg(label, earlier);
        else
            label = QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "%1, as before")))
                        .arg(label);
    }
    return label.toStdString();
}

namespace {

bool PlaysInGoal(const std::string& position) {
    const auto first = position.find_first_not_of(' ');
    return first != std::string::npos && position[first] == 'G';
}

PublishedPick PickOf(const PickRow& row, const PoolScoring* scoring) {
    PublishedPick pick{PublishedText(row.player),
                       PublishedText(row.team),
                       row.goals.value(),
                       row.assists.value(),
                       row.games.value(),
                       row.points.value(),
                       FormatPointsPerGame(row.points.value(), row.games.value()),
                       std::nullopt,
                       {}};
    if (scoring && WeighsGoalies(scoring->rules)) {
        const GoalieStats g = scoring->goalieOf(row.player);
        pick.goalie = g.any() || PlaysInGoal(row.position);
        pick.wins = g.wins.value();
        pick.shutouts = g.shutouts.value();
        pick.otLosses = g.otLosses.value();
    }
    return pick;
}

}  // namespace

PublishedStandings CollectStandings(const PoolState& pool,
                                    const std::vector<std::optional<int>>& earlierPlaces,
                                    const PoolScoring* scoring) {
    PublishedStandings s;
    if (scoring && scoring->rules.hasRules()) {
        // In English here: the standings' own language is set by whoever knows the pool's.
        s.scoringRules = RulesInWordsIn(Language::English, scoring->rules).toStdString();
        s.goalieRules = WeighsGoalies(scoring->rules);
    }
    s.poolName = QFileInfo(pool.dataPath).completeBaseName().toStdString();
    s.title = s.poolName;
    s.updateDate = PublishedText(pool.updateDate);
    const int clients = pool.clientCount.value();

    auto earlier = [&](int c) -> std::optional<int> {
        const auto at = static_cast<std::size_t>(c);
        return at < earlierPlaces.size() ? earlierPlaces[at] : std::nullopt;
    };
    for (int c = 1; c <= clients && !s.hasChange; ++c) s.hasChange = earlier(c).has_value();

    std::vector<int> points;
    for (int c = 1; c <= clients; ++c)
        points.push_back(pool.clients[static_cast<std::size_t>(c)].points.value());
    const std::vector<CompetitionPlace> places = CompetitionPlaces(points);
    const std::vector<ClientKey> keys = ClientKeys(pool);

    s.clients.reserve(static_cast<std::size_t>(clients));
    for (int c = 1; c <= clients; ++c) {
        const ClientRow& row = pool.clients[static_cast<std::size_t>(c)];
        const ClientKey& key = keys[static_cast<std::size_t>(c)];
        PublishedClient client;
        client.record = c;
        client.place = places[static_cast<std::size_t>(c - 1)].number;
        client.tied = places[static_cast<std::size_t>(c - 1)].tied;
        client.anchor = ClientAnchor(key.name, key.picks, key.twin);
        client.name = PublishedText(row.name);
        client.goals = row.goals.value();
        client.assists = row.assists.value();
        client.points = row.points.value();
        client.weekPoints = pool.weekPoints(c).value();  // the one checked rule
        if (s.hasChange) client.change = PlaceChangeText(earlier(c), client.place);
        client.picks.reserve(static_cast<std::size_t>(pool.picksPerClient.value()));
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i)
            client.picks.push_back(PickOf(pool.picks[static_cast<std::size_t>(i)], scoring));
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
        s.players.push_back({PickOf(row, scoring), pickedBy[row.player]});
    }
    return s;
}

}  // namespace rinkbook
