// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The week in words, as data: who leads and by how much, the biggest climbs and falls, the best
// week, the players the last import did not update, the date and the source; and every client's
// competition place. The page's section#week and the participants' mails each say it their way.

#include <optional>
#include <string>
#include <vector>

#include "pool/pool_state.h"
#include "publish/places.h"
#include "publish/season_track.h"

namespace rinkbook {

struct WeekClient {
    int client = 0;    // the pool's record, 1 = first
    std::string name;  // UTF-8, as shown
    CompetitionPlace place;
    int points = 0;
    int weekPoints = 0;
    // At the previous update (from the history); nothing for a client who was not there.
    std::optional<CompetitionPlace> earlier;
};

struct WeekMove {
    int client = 0;  // the pool's record
    std::string name;
    int from = 0;  // competition places
    int to = 0;
};

struct WeekSummary {
    std::string date;    // the pool's update date
    std::string source;  // "league statistics, 2026-2027", a file's name; empty when unknown
    std::vector<WeekClient> clients;  // every client, in the pool's order
    std::vector<int> leaders;         // records of the clients in first place
    int leaderPoints = 0;
    int lead = 0;  // points ahead of the next client; 0 when first place is shared or alone
    std::vector<WeekMove> climbs;  // at most three, the biggest first, ties in the pool's order
    std::vector<WeekMove> falls;
    std::vector<int> bestWeek;  // records of the clients with the most week points
    int bestWeekPoints = 0;
    std::vector<std::string> notFound;  // players the last import did not update
    std::vector<std::string> ambiguous;
    bool hasHistory = false;  // without one only what the pool itself tells: no moves, no report
};

// The week of the pool as it stands. `shownNames` (UTF-8, index c - 1) replaces the pool's names,
// for the display names; `season` names the league's season for a league import that did not.
WeekSummary SummarizeWeek(const PoolState& pool, const SeasonTrack& track,
                          const std::vector<std::string>& shownNames = {},
                          const std::string& season = {});

// How the page and the mails name an import's source: "league statistics, 2026-2027" for the
// league (`season` when the source names none), else the file's name (the address's last part).
std::string SourceText(const std::string& source, const std::string& season);

// The week in sentences, as the page, the PDF and the mails say it (UTF-8, plain text): the lead,
// the climbs, the falls, the best week, the players not found, the date and the source. A list of
// names longer than `maxNames` (hundreds tied early in a season) names that many and how many
// more: the mails, one for each participant, say it that way.
std::vector<std::string> WeekSentences(const WeekSummary& week,
                                       std::size_t maxNames = static_cast<std::size_t>(-1));
// How many of a list the page and the PDF name: above the standings, a first update's best week
// of 0 points would otherwise name every client of the pool.
constexpr std::size_t kPageWeekNames = 20;

// The track's line of one client: its place at each update before the latest, then its place
// now; nothing where it was not there.
std::vector<std::optional<int>> PlaceLine(const SeasonTrack& track, const WeekSummary& week,
                                          int client);

}  // namespace rinkbook
