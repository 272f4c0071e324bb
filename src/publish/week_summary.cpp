// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/week_summary.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>

#include "platform/translations.h"
#include "publish/standings.h"

namespace rinkbook {

namespace {

// A sentence of the page's language with its parts put in, all at once (a name holding "%2"
// stays as it is).
std::string Say(const char* text, const std::string& a, const std::string& b = {},
                const std::string& c = {}) {
    // The translation is looked up before the parts go in, since the markers checked below are
    // those of the translated text, not of the English key.
    const QString t = QString::fromStdString(PageText(text));
    const QString qa = QString::fromStdString(a), qb = QString::fromStdString(b),
                  qc = QString::fromStdString(c);
    // The highest marker present picks how many parts are passed: QString warns about an argument
    // without a marker, so a text with only %1 ignores b and c.
    if (t.contains(QLatin1String("%3"))) return t.arg(qa, qb, qc).toStdString();
    if (t.contains(QLatin1String("%2"))) return t.arg(qa, qb).toStdString();
    return t.arg(qa).toStdString();
}

}  // namespace

// Turns an import's source into words for the page. "league" and "league:" both fall back to the
// given season, while "league:playoffs" gives "playoffs", the text after the first seven
// characters. An empty source stays empty, which WeekSentences reads as no source to name.
std::string SourceText(const std::string& source, const std::string& season) {
    if (source.empty()) return {};
    if (source == "league" || source.starts_with("league:")) {
        const std::string named = source.size() > 7 ? source.substr(7) : season;
        return named.empty() ? PageText(QT_TRANSLATE_NOOP("Page", "league statistics"))
                             : Say(QT_TRANSLATE_NOOP("Page", "league statistics, %1"), named);
    }
    // A path or an address: its last part, without a query.
    std::string name = source.substr(0, source.find_first_of("?#"));
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    // Trailing separators are gone by now, otherwise the last part of "stats/week5/" would be
    // empty. Both kinds of slash count, so "stats/week5.csv?x=1" ends as "week5.csv".
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // A source such as "/" has nothing left after the cuts and is shown whole.
    return name.empty() ? source : name;
}

namespace {

// Collects the climbs or the falls, at most three. A smaller number is a better place, so going
// from 5 to 2 gives up = 3, a climb. Clients without an earlier place or with an unchanged one are
// in neither list.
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
    // Cut only after sorting; when moves tie for the third spot, the clients earlier in the pool
    // stay.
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
        // Without a previous update, or when its list is too short for this client, the earlier
        // place stays unset and BiggestMoves passes the client over.
        if (previous && at < previous->places.size()) client.earlier = previous->places[at];
        w.clients.push_back(std::move(client));
    }
    // The maximum and front() below need at least one client.
    if (w.clients.empty()) return w;

    w.leaderPoints = *std::max_element(points.begin(), points.end());
    // Finds the best total below the leaders'. Totals of 90, 84 and 80 give next = 84 and a lead
    // of 6. The flag tells whether next is set, so the -1 is never compared as if it were a total.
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
    // A shared first place, or no one behind the leader, leaves lead as it was.
    if (w.leaders.size() == 1 && hasNext) w.lead = w.leaderPoints - next;

    // Starts from a real client's value instead of 0, so a week in which everyone lost points
    // still has a best.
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

namespace {

std::string MoreText(std::size_t more) {
    return Say(QT_TRANSLATE_NOOP("Page", " and %1 more"), std::to_string(more));
}

// Joins names for a sentence, at most maxNames of them. The numbers in clients start at 1, hence
// the - 1 on lookup.
std::string Names(const WeekSummary& w, const std::vector<int>& clients, std::size_t maxNames) {
    std::string out;
    const std::size_t named = std::min(clients.size(), maxNames);
    for (std::size_t i = 0; i < named; ++i) {
        // " and " comes only before the last of the full list. Three clients with room for all
        // give "A, B and C"; five with maxNames 3 give "A, B, C" and then MoreText adds " and 2
        // more" in English.
        if (i > 0)
            out += i + 1 == clients.size() ? PageText(QT_TRANSLATE_NOOP("Page", " and ")) : ", ";
        out += w.clients[static_cast<std::size_t>(clients[i] - 1)].name;
    }
    if (named < clients.size()) out += MoreText(clients.size() - named);
    return out;
}

// Both 1 and -1 take the singular; 0 takes the plural.
std::string PointsText(int n) {
    return Say(n == 1 || n == -1 ? QT_TRANSLATE_NOOP("Page", "%1 point")
                                 : QT_TRANSLATE_NOOP("Page", "%1 points"),
               std::to_string(n));
}

std::string Moves(const std::vector<WeekMove>& moves) {
    std::string out;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i > 0) out += "; ";
        out += Say(QT_TRANSLATE_NOOP("Page", "%1 (%2 to %3)"), moves[i].name,
                   PlaceOrdinal(moves[i].from), PlaceOrdinal(moves[i].to));
    }
    return out;
}

// Like Names, but for names given as text rather than client numbers, with semicolons between them
// and no "and" before the last.
std::string List(const std::vector<std::string>& names, std::size_t maxNames) {
    std::string out;
    const std::size_t named = std::min(names.size(), maxNames);
    for (std::size_t i = 0; i < named; ++i) out += (out.empty() ? "" : "; ") + names[i];
    if (named < names.size()) out += MoreText(names.size() - named);
    return out;
}

}  // namespace

// Builds the sentences in reading order. With clients present, the lead, the best week and the
// date always get one; climbs, falls and the import's leftovers appear only when their lists have
// entries.
std::vector<std::string> WeekSentences(const WeekSummary& w, std::size_t maxNames) {
    std::vector<std::string> out;
    if (w.clients.empty()) return out;
    const std::string leaders = Names(w, w.leaders, maxNames);
    if (w.leaders.size() == 1)
        out.push_back(w.lead > 0 ? Say(QT_TRANSLATE_NOOP("Page", "%1 leads with %2, %3 ahead."),
                                       leaders, PointsText(w.leaderPoints), PointsText(w.lead))
                                 : Say(QT_TRANSLATE_NOOP("Page", "%1 leads with %2."), leaders,
                                       PointsText(w.leaderPoints)));
    else
        out.push_back(Say(QT_TRANSLATE_NOOP("Page", "%1 share the lead with %2."), leaders,
                          PointsText(w.leaderPoints)));
    if (!w.climbs.empty())
        out.push_back(Say(QT_TRANSLATE_NOOP("Page", "Biggest climbs: %1."), Moves(w.climbs)));
    if (!w.falls.empty())
        out.push_back(Say(QT_TRANSLATE_NOOP("Page", "Biggest falls: %1."), Moves(w.falls)));
    const std::string best = Names(w, w.bestWeek, maxNames);
    if (w.bestWeek.size() == 1)
        out.push_back(Say(QT_TRANSLATE_NOOP("Page", "Best week: %1, %2."), best,
                          PointsText(w.bestWeekPoints)));
    else
        out.push_back(Say(QT_TRANSLATE_NOOP("Page", "Best week: %1, %2 each."), best,
                          PointsText(w.bestWeekPoints)));
    if (!w.notFound.empty())
        out.push_back(
            Say(QT_TRANSLATE_NOOP("Page", "Not found by the last import, so not updated: %1."),
                List(w.notFound, maxNames)));
    if (!w.ambiguous.empty())
        out.push_back(
            Say(QT_TRANSLATE_NOOP("Page", "Not told apart by the last import, so not updated: %1."),
                List(w.ambiguous, maxNames)));
    out.push_back(w.source.empty() ? Say(QT_TRANSLATE_NOOP("Page", "Statistics as of %1."), w.date)
                                   : Say(QT_TRANSLATE_NOOP("Page", "Statistics as of %1, from %2."),
                                         w.date, w.source));
    return out;
}

// One client's place at each update, for drawing over time. Updates without a place for the client
// give an empty entry, so positions still match the updates.
std::vector<std::optional<int>> PlaceLine(const SeasonTrack& track, const WeekSummary& week,
                                          int client) {
    std::vector<std::optional<int>> line;
    line.reserve(track.updates.size());
    const auto at = static_cast<std::size_t>(client - 1);
    // Stops before the latest update, whose place is taken from week below. Written as u + 1 <
    // size() because size() - 1 would wrap around when there are no updates.
    for (std::size_t u = 0; u + 1 < track.updates.size(); ++u) {
        const auto& places = track.updates[u].places;
        line.push_back(at < places.size() && places[at] ? std::optional<int>(places[at]->number)
                                                        : std::nullopt);
    }
    if (at < week.clients.size()) line.push_back(week.clients[at].place.number);
    return line;
}

}  // namespace rinkbook
