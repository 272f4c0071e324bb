// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/season_track.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unordered_map>

#include "history/season_history.h"
#include "mail/people.h"
#include "pool/pool_change.h"
#include "pool/pool_files.h"

namespace rinkbook {

namespace {

// Turns a pool's season history into the places and week points that the published standings show.
// ReadSeasonTrack matches today's clients to the ids the history follows them by, then walks the
// entries once, ranks the points of an update and files the places in today's client order. The
// last update it accepts also supplies the import report, and the state that update was made on
// supplies the picks' week points.
std::string Utf8(const QJsonValue& v) {
    return v.toString().toStdString();
}

// The follow id of each of the pool's clients (index c - 1; 0 for one the history has not met),
// by name, picks and the order among clients alike in both, as the history follows them.
std::vector<qint64> FollowIds(SeasonHistory& history, const PoolState& pool) {
    // One text per key, the name's length first so that no two keys read alike.
    const auto keyOf = [](const std::string& name, const std::string& picks, int twin) {
        // Name "Al" with picks "XY" and twin 1 gives "2:1:AlXY", while name "AlX" with picks "Y"
        // gives "3:1:AlXY"; without the length both would end in the same text.
        std::string key = std::to_string(name.size()) + ':' + std::to_string(twin) + ':';
        key.reserve(key.size() + name.size() + picks.size());
        key += name;
        key += picks;
        return key;
    };
    const std::vector<FollowedClient> followed = history.followed();
    std::unordered_map<std::string, qint64> followOf;
    followOf.reserve(followed.size());
    for (const FollowedClient& f : followed) followOf.emplace(keyOf(f.name, f.picks, f.twin), f.id);
    const std::vector<ClientKey> keys = ClientKeys(pool);
    std::vector<qint64> ids;
    ids.reserve(keys.size());
    // Client numbers start at 1, so keys[0] is passed over and client c lands at ids[c - 1].
    for (std::size_t c = 1; c < keys.size(); ++c) {
        const auto it = followOf.find(keyOf(keys[c].name, keys[c].picks, keys[c].twin));
        ids.push_back(it == followOf.end() ? 0 : it->second);
    }
    return ids;
}

// Each of today's pick rows' points less the same player's in `before` (index r; 0 unused).
std::vector<std::optional<int>> PickWeek(const PoolState& pool, const PoolState& before) {
    std::unordered_map<std::string, int> pointsBefore;
    // A player picked by several clients has several rows; emplace keeps the first row's points
    // and ignores the others.
    for (std::size_t r = 1; r < before.picks.size(); ++r)
        pointsBefore.emplace(before.picks[r].player, before.picks[r].points.value());
    // Sized like pool.picks so that both share the index r. A player with 41 points now and 38
    // before gets 3; a correction downwards gives a negative number, and a newcomer's slot stays
    // empty.
    std::vector<std::optional<int>> week(pool.picks.size());
    for (std::size_t r = 1; r < pool.picks.size(); ++r) {
        const auto it = pointsBefore.find(pool.picks[r].player);
        if (it != pointsBefore.end()) week[r] = pool.picks[r].points.value() - it->second;
    }
    return week;
}

}  // namespace

ImportReportSummary ParseImportReport(const std::string& json) {
    ImportReportSummary r;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())));
    // Empty or malformed text ends here with `present` false. Past this point a missing key or a
    // value of another type reads as an empty text or list, so an incomplete report still gives
    // what it has.
    if (!doc.isObject()) return r;
    const QJsonObject o = doc.object();
    r.present = true;
    r.source = Utf8(o[QStringLiteral("source")]);
    // These elements are plain names, while those of the two lists below are objects with the name
    // under "player".
    for (const QJsonValue v : o[QStringLiteral("unmatched")].toArray())
        r.notFound.push_back(Utf8(v));
    for (const QJsonValue v : o[QStringLiteral("ambiguous")].toArray())
        r.ambiguous.push_back(Utf8(v.toObject()[QStringLiteral("player")]));
    for (const QJsonValue v : o[QStringLiteral("matched")].toArray())
        if (v.toObject()[QStringLiteral("decrease")].toBool())
            r.decreased.push_back(Utf8(v.toObject()[QStringLiteral("player")]));
    return r;
}

SeasonTrack ReadSeasonTrack(const PoolState& pool, bool pickWeeks) {
    SeasonTrack track;
    const QString path = HistoryPathFor({pool.headerPath, pool.dataPath});
    if (!QFileInfo::exists(path)) return track;
    SeasonHistory history(path, false);
    track.hasHistory = true;
    const std::vector<HistoryEntry> all = history.entries(false);
    const std::vector<bool> stands = EntriesThatStand(all);
    const std::vector<qint64> ids = FollowIds(history, pool);
    const auto clientsOf = history.pointsOfEntries();
    // A named empty list lets `clients` below bind by reference in both cases, without copying the
    // points of an update.
    const std::vector<SeasonHistory::FollowPoints> none;
    // Points into `all`, which must stay unchanged for as long as this is used after the loop.
    const HistoryEntry* latest = nullptr;
    // Each followed client's index among the pool's clients, looked up once a standing.
    std::unordered_map<qint64, std::size_t> columnOf;
    columnOf.reserve(ids.size());
    // Unmet clients all carry 0, so they are kept out of the lookup and their places stay empty.
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (ids[k] != 0) columnOf.emplace(ids[k], k);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const HistoryEntry& e = all[i];
        if (!stands[i] || !IsUpdateKind(e.kind)) continue;
        latest = &e;
        const auto found = clientsOf.find(e.id);
        const std::vector<SeasonHistory::FollowPoints>& clients =
            found == clientsOf.end() ? none : found->second;
        std::vector<int> points;
        points.reserve(clients.size());
        for (const SeasonHistory::FollowPoints& c : clients) points.push_back(c.points);
        // Ranked over all the clients the update had, including those since gone, so places read
        // as they did then: 50, 50 and 40 points give 1, 1 and 3 even if one of the leaders has
        // left.
        const std::vector<CompetitionPlace> places = CompetitionPlaces(points);
        SeasonTrack::Update update;
        update.date = e.date;
        update.places.assign(ids.size(), std::nullopt);
        for (std::size_t k = 0; k < clients.size(); ++k)
            if (const auto it = columnOf.find(clients[k].follow); it != columnOf.end())
                update.places[it->second] = places[k];
        track.updates.push_back(std::move(update));
    }
    if (latest && !latest->report.empty()) track.lastImport = ParseImportReport(latest->report);
    // A base of 0 means there is no earlier state to count from. `pickWeek` then stays an empty
    // vector, as it does after a failed read below, so check its size before indexing by pick row.
    if (pickWeeks && latest && latest->base != 0) {
        try {
            const PoolBytes bytes = history.bytesOf(latest->base);
            const PoolPaths pair{pool.headerPath, pool.dataPath};
            const PoolState before =
                PoolFromFiles(pair, {bytes.header, bytes.data}, QDate::currentDate());
            track.pickWeek = PickWeek(pool, before);
        } catch (const RinkbookError&) {
            // A state that no longer reads as a pool tells no pick's week; the rest stands.
        }
    }
    return track;
}

}  // namespace rinkbook
