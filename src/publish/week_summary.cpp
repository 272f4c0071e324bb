#include "publish/week_summary.h"

#include <algorithm>

#include "publish/standings.h"

namespace rinkbook {

std::string SourceText(const std::string& source, const std::string& season) {
    if (source.empty()) return {};
    if (source == "league" || source.starts_with("league:")) {
        const std::string named = source.size() > 7 ? source.substr(7) : season;
        return named.empty() ? "league statistics" : "league statistics, " + named;
    }
    // A path or an address: its last part, without a query.
    std::string name = source.substr(0, source.find_first_of("?#"));
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    return name.empty() ? source : name;
}

namespace {

std::vector<WeekMove> BiggestMoves(const std::vector<WeekClient>& clients, bool climbs) {
    std::vector<WeekMove> moves;
    for (const WeekClient& c : clients) {
        if (!c.earlier) continue;
        const int up = c.earlier->number - c.place.number;
        if (climbs ? up > 0 : up < 0)
            moves.push_back({c.client, c.name, c.earlier->number, c.place.number});
    }
    // The biggest first; equal moves keep the pool's order.
    std::stable_sort(moves.begin(), moves.end(), [](const WeekMove& a, const WeekMove& b) {
        return std::abs(a.from - a.to) > std::abs(b.from - b.to);
    });
    if (moves.size() > 3) moves.resize(3);
    return moves;
}

}  // namespace

WeekSummary SummarizeWeek(const PoolState& pool, const SeasonTrack& track,
                          const std::vector<std::string>& shownNames, const std::string& season) {
    WeekSummary w;
    w.date = PublishedText(pool.updateDate);
    w.hasHistory = track.hasHistory;
    const int count = pool.clientCount.value();
    std::vector<int> points;
    for (int c = 1; c <= count; ++c)
        points.push_back(pool.clients[static_cast<std::size_t>(c)].points.value());
    const std::vector<CompetitionPlace> places = CompetitionPlaces(points);
    // The previous update is the one before the latest: the pool stands at the latest.
    const SeasonTrack::Update* previous =
        track.updates.size() >= 2 ? &track.updates[track.updates.size() - 2] : nullptr;
    for (int c = 1; c <= count; ++c) {
        const auto at = static_cast<std::size_t>(c - 1);
        WeekClient client;
        client.client = c;
        client.name = at < shownNames.size()
                          ? shownNames[at]
                          : PublishedText(pool.clients[static_cast<std::size_t>(c)].name);
        client.place = places[at];
        client.points = points[at];
        client.weekPoints = pool.weekPoints(c).value();
        if (previous && at < previous->places.size()) client.earlier = previous->places[at];
        w.clients.push_back(std::move(client));
    }
    if (w.clients.empty()) return w;

    w.leaderPoints = *std::max_element(points.begin(), points.end());
    int next = -1;
    bool hasNext = false;
    for (const WeekClient& c : w.clients) {
        if (c.points == w.leaderPoints) {
            w.leaders.push_back(c.client);
        } else if (!hasNext || c.points > next) {
            next = c.points;
            hasNext = true;
        }
    }
    if (w.leaders.size() == 1 && hasNext) w.lead = w.leaderPoints - next;

    w.bestWeekPoints = w.clients.front().weekPoints;
    for (const WeekClient& c : w.clients)
        w.bestWeekPoints = std::max(w.bestWeekPoints, c.weekPoints);
    for (const WeekClient& c : w.clients)
        if (c.weekPoints == w.bestWeekPoints) w.bestWeek.push_back(c.client);

    if (track.hasHistory) {
        w.climbs = BiggestMoves(w.clients, true);
        w.falls = BiggestMoves(w.clients, false);
    }
    if (track.lastImport.present) {
        w.source = SourceText(track.lastImport.source, season);
        w.notFound = track.lastImport.notFound;
        w.ambiguous = track.lastImport.ambiguous;
    }
    return w;
}

std::vector<std::optional<int>> PlaceLine(const SeasonTrack& track, const WeekSummary& week,
                                          int client) {
    std::vector<std::optional<int>> line;
    const auto at = static_cast<std::size_t>(client - 1);
    for (std::size_t u = 0; u + 1 < track.updates.size(); ++u) {
        const auto& places = track.updates[u].places;
        line.push_back(at < places.size() && places[at] ? std::optional<int>(places[at]->number)
                                                        : std::nullopt);
    }
    if (at < week.clients.size()) line.push_back(week.clients[at].place.number);
    return line;
}

}  // namespace rinkbook
