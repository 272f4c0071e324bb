// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standings as they are published: the ranked clients with their picks, and every player once,
// taken from a pool and held as the page, the table and the PDF show them. Texts are UTF-8 and
// trimmed of trailing blanks; numbers are the pool's own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/translations.h"
#include "pool/pool_state.h"
#include "publish/week_summary.h"
#include "scoring/scoring.h"

namespace rinkbook {

struct PublishedPick {
    std::string player;
    std::string team;
    int goals = 0;
    int assists = 0;
    int games = 0;
    int points = 0;
    std::string pointsPerGame;  // two decimals
    // The points the pick made at the latest update (the season history's); nothing unknown.
    std::optional<int> week;
    // The pool's own spelling when `player` is the player's full one (display names on); the CSV
    // tables keep it.
    std::string poolPlayer;
    // A goalie's statistics (a pool whose scoring rules weigh them): a pick in goal or with any.
    bool goalie = false;
    int wins = 0;
    int shutouts = 0;
    int otLosses = 0;
};

struct PublishedClient {
    int record = 0;      // the position in the ranked pool, 1 = first
    int place = 0;       // the competition place: 1 + the clients with more points
    bool tied = false;   // the place is shared ("T5")
    std::string anchor;  // "p-" + 8 hex digits: the same for the client all season
    std::string name;
    // The pool's own name when `name` is the participant's display name (display names on); the
    // CSV tables keep it.
    std::string poolName;
    int goals = 0;
    int assists = 0;
    int points = 0;
    int weekPoints = 0;
    std::string change;  // since the previous update: "▲2", "▼1", "–", "new"; empty without one
    // The competition place at each update of the season, the last one now; nothing where the
    // client was not there. Empty without a season history.
    std::vector<std::optional<int>> line;
    std::string lineLabel;  // the line's words ("tied 3rd, up from 5th"), for who cannot see it
    std::vector<PublishedPick> picks;
};

struct PublishedPlayer {
    PublishedPick stats;
    int pickedBy = 0;  // how many pick rows carry this player
};

// A paying place of the prizes and who holds it now; clients tied over several paying places
// share the prizes of all of them in one row.
struct PublishedPrize {
    int place = 0;                     // the first place the row covers
    int lastPlace = 0;                 // the last paying place it covers (a tie: more than `place`)
    std::int64_t cents = 0;            // the prizes of the places covered
    std::vector<std::string> holders;  // the clients in that place now
    std::int64_t shareCents = 0;       // each holder's share, rounded down to the cent
    std::int64_t unsharedCents = 0;    // what the even split leaves over
};

struct PublishedPrizes {
    bool present = false;
    std::string currency;
    std::int64_t potCents = 0;
    std::string note;  // why the pot is what it is ("no participant is marked paid yet")
    std::vector<PublishedPrize> places;
};

struct PublishedStandings {
    std::string poolName;    // the data file's name without its extension
    std::string title;       // the page's heading: the pool's title, else its name
    std::string note;        // the organiser's note under the heading; plain text
    std::string updateDate;  // the pool's date text
    bool hasChange = false;  // there is a previous update to compare with
    std::vector<PublishedClient> clients;
    std::vector<PublishedPlayer> players;  // in the player list's order, most points first
    std::optional<WeekSummary> week;       // the week in words, when told
    PublishedPrizes prizes;
    std::string scoringRules;  // the pool's scoring rules in words (UTF-8); empty without rules
    bool goalieRules = false;  // the rules weigh wins, shutouts or OT losses: their columns show
    // The language its readers read it in: the pool's [pool] language, else the organiser's.
    Language language = Language::English;
};

// The standings of the pool. `earlierPlaces` holds each client's competition place at the
// previous update (index c for client c, index 0 unused; nothing for a client that was not
// there), as the season history follows clients; when no client has one there is no change
// column.
// With `scoring` (a pool with rules), the rules in words and the goalies' statistics.
PublishedStandings CollectStandings(const PoolState& pool,
                                    const std::vector<std::optional<int>>& earlierPlaces = {},
                                    const PoolScoring* scoring = nullptr);

// Sets the change column of `s` from `earlierPlaces`, as CollectStandings does: for standings
// collected before the previous update's places were known.
void SetPlaceChanges(PublishedStandings& s, const std::vector<std::optional<int>>& earlierPlaces);

// The change of place from `earlier` to `now`: "▲2" up two, "▼1" down one, "–" the same, "new" for
// a client without an earlier place.
std::string PlaceChangeText(std::optional<int> earlier, int now);

// The client's anchor on the page: "p-" and the first 8 hex digits of the SHA-256 of the key the
// season history follows it by (its name, its picks' first ten characters sorted, its twin
// number), so a link to it stays good all season.
std::string ClientAnchor(const std::string& latin1Name, const std::string& picksKey, int twin);

// "5th, up from 8th", "5th, down from 2nd", "5th, as before", "5th": a place line in words.
std::string PlaceLineLabel(const std::vector<std::optional<int>>& line, bool tied);

// Latin-1 bytes as UTF-8, trailing blanks dropped.
std::string PublishedText(const std::string& latin1);

}  // namespace rinkbook
