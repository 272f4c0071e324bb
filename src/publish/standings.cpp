// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/standings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "base/latin1_text.h"
#include "base/numbers.h"
#include "mail/people.h"
#include "platform/translations.h"
#include "publish/places.h"
#include "views/player_list.h"

namespace rinkbook {

// Copies a pool's rows into a PublishedStandings, with text trimmed and turned into UTF-8, so that
// what is shown no longer depends on the pool. CollectStandings ranks the clients by points, fills
// each with its picks, has SetPlaceChanges write the moves, and then lists the players with their
// pick counts. SetPlaceChanges reads the places already set, so the clients must be filled in
// before it runs. Rows in the pool count from 1, while the published vectors count from 0.
std::string PublishedText(const std::string& latin1) {
    // Only the space character is trimmed, and only at the end; a text of nothing but spaces comes
    // out empty.
    std::size_t end = latin1.size();
    while (end > 0 && latin1[end - 1] == ' ') --end;
    return Utf8FromLatin1(std::string_view(latin1).substr(0, end));
}

std::string PlaceChangeText(std::optional<int> earlier, int now) {
    // WrittenChange in the columns compares with this exact word to translate it, so the two must
    // change together.
    if (!earlier) return "new";
    // A smaller number is the better place: from 5 to 3 gives 2, a rise, and from 2 to 3 gives -1,
    // whose sign the down arrow replaces.
    const int up = *earlier - now;
    if (up > 0) return "\u25B2" + std::to_string(up);
    if (up < 0) return "\u25BC" + std::to_string(-up);
    return "\u2013";
}

// The hash covers the raw Latin-1 name rather than the text shown, so a display name does not move
// the anchor. Changing the fields, their order or the separators would break links already given
// out.
std::string ClientAnchor(const std::string& latin1Name, const std::string& picksKey, int twin) {
    std::string text;
    text.reserve(latin1Name.size() + picksKey.size() + 8);
    text += latin1Name;
    text += '\n';
    text += picksKey;
    text += '\n';
    text += std::to_string(twin);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                 QCryptographicHash::Sha256);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string anchor = "p-";
    for (int i = 0; i < 4; ++i) {
        // The cast keeps bytes of 128 and up from turning into negative indexes where char is
        // signed. Byte 0xA7 gives 'a' and then '7', and four bytes give the eight digits.
        const auto byte = static_cast<unsigned char>(digest[i]);
        anchor += kHex[byte >> 4];
        anchor += kHex[byte & 15];
    }
    return anchor;
}

std::string PlaceLineLabel(const std::vector<std::optional<int>>& line, bool tied) {
    // The last entry is the current place; without one there is nothing to put in words.
    if (line.empty() || !line.back()) return {};
    const int now = *line.back();
    const QString place = QString::fromStdString(PlaceOrdinal(now));
    QString label =
        tied ? QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "tied %1"))).arg(place)
             : place;
    // Only the update directly before counts: for 5, nothing, 3 the label is just "3rd".
    if (line.size() >= 2 && line[line.size() - 2]) {
        const int before = *line[line.size() - 2];
        const QString earlier = QString::fromStdString(PlaceOrdinal(before));
        // The label may already say "tied", so the results nest: 8 then a shared 5 reads "tied
        // 5th, up from 8th".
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

void SetPlaceChanges(PublishedStandings& s, const std::vector<std::optional<int>>& earlierPlaces) {
    // Client c is s.clients[c - 1].
    const auto earlier = [&](std::size_t c) -> std::optional<int> {
        // A list that is too short, or empty as by default, reads as having no earlier place.
        return c < earlierPlaces.size() ? earlierPlaces[c] : std::nullopt;
    };
    // Settled before any text is written, because without a single earlier place all clients would
    // otherwise read "new". Both fields are overwritten, so a second call with other places
    // replaces the first result.
    s.hasChange = false;
    for (std::size_t c = 1; c <= s.clients.size() && !s.hasChange; ++c)
        s.hasChange = earlier(c).has_value();
    for (std::size_t c = 1; c <= s.clients.size(); ++c)
        s.clients[c - 1].change =
            s.hasChange ? PlaceChangeText(earlier(c), s.clients[c - 1].place) : std::string();
}

namespace {

bool PlaysInGoal(const std::string& position) {
    // Leading blanks are skipped, and a blank position does not count as goal.
    const auto first = position.find_first_not_of(' ');
    return first != std::string::npos && position[first] == 'G';
}

PublishedPick PickOf(const PickRow& row, const PoolScoring* scoring) {
    // Filled by position, so the order must match the fields of PublishedPick; swapping two of the
    // int fields there would still compile and put numbers under the wrong heading.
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
        // Either sign is enough: a goalie without results yet shows zeros, and a player with
        // goalie results counts whatever his position says.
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
    // Only the last extension goes, so "my.pool.dat" becomes "my.pool".
    s.poolName = QFileInfo(pool.dataPath).completeBaseName().toStdString();
    s.title = s.poolName;
    s.updateDate = PublishedText(pool.updateDate);
    const int clients = pool.clientCount.value();

    std::vector<int> points;
    for (int c = 1; c <= clients; ++c)
        points.push_back(pool.clients[static_cast<std::size_t>(c)].points.value());
    // `places` follows `points` and is read at c - 1, whereas `keys` is read at c.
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
        client.picks.reserve(static_cast<std::size_t>(pool.picksPerClient.value()));
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i)
            client.picks.push_back(PickOf(pool.picks[static_cast<std::size_t>(i)], scoring));
        s.clients.push_back(std::move(client));
    }

    SetPlaceChanges(s, earlierPlaces);

    // The player list read in place, so the pool itself stays as it is.
    std::unordered_map<std::string_view, int> pickedBy;
    // The keys view the strings inside `pool`, which must outlive the map. The max keeps a
    // negative count from becoming an enormous size.
    pickedBy.reserve(static_cast<std::size_t>(std::max(pool.pickRowCount.value(), 0)));
    for (int i = 1; i <= pool.pickRowCount.value(); ++i)
        ++pickedBy[pool.picks[static_cast<std::size_t>(i)].player];
    const std::vector<int> listed = PlayerListRows(pool);
    s.players.reserve(listed.size());
    for (const int i : listed) {
        const PickRow& row = pool.picks[static_cast<std::size_t>(i)];
        // Looked up by the pool's own text, as counted above, not the trimmed one: a player on
        // three pick rows appears once here with 3.
        s.players.push_back({PickOf(row, scoring), pickedBy[row.player]});
    }
    return s;
}

}  // namespace rinkbook
