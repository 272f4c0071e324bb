// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/season_players.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <map>

#include "create/client_entry.h"
#include "imports/player_names.h"
#include "pool/picks_file.h"

namespace rinkbook {

namespace {

// Turns the rows of a statistics source into the players a season is laid out from, and picks,
// ranks and looks them up. SeasonPlayersFromSource builds the list; FillByPoints and
// FindPlayersNamed then answer with indexes into that list, so an answer holds only while the list
// keeps its order. Whether two players clash is judged by PoolNameOf, which goes through the
// picks-file entry rather than the full name. Nothing is kept between calls.
std::string Fit(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

SeasonPlayer PlayerOfRow(const SourceRow& row, int index) {
    SeasonPlayer p;
    p.sourceRow = index;
    p.line = row.line;
    p.name = std::string(row.name());
    p.spelling = row.spelling();
    // Messages name the player by his spelling, so the row's name stands in when the source gave
    // none.
    if (p.spelling.isEmpty()) p.spelling = QString::fromLatin1(row.name());
    p.team = row.teamLabel();
    p.position = std::string(row.position());
    p.games = row.games.value();
    p.goals = row.goals.value();
    p.assists = row.assists.value();
    // Points are added up here, so they always agree with the goals and assists beside them.
    p.points = p.goals + p.assists;
    // An id of 0 or below counts as none and becomes empty.
    p.playerId = row.playerId > 0 ? std::to_string(row.playerId) : std::string();
    return p;
}

// Ids compare as numbers when both are digits: "99" comes before "100".
bool IdLess(const std::string& a, const std::string& b) {
    // The shorter id is the smaller number, which holds because std::to_string writes no leading
    // zeros. An empty id falls through to the text comparison and comes first.
    if (a.size() != b.size() && !a.empty() && !b.empty()) return a.size() < b.size();
    return a < b;
}

}  // namespace

std::vector<SeasonPlayer> SeasonPlayersFromSource(const StatsSource& source) {
    // The names that have a season-total row: their team rows fold into it.
    std::map<std::string_view, int> totals;
    // emplace keeps the first total row of a name; a later one does not replace it.
    for (std::size_t i = 0; i < source.rows.size(); ++i)
        if (source.rows[i].seasonTotal) totals.emplace(source.rows[i].name(), static_cast<int>(i));
    // Assignment overwrites, so the last team row with a team wins. With rows MTL, BOS and a
    // total, the total gets BOS.
    std::map<std::string_view, std::string> lastTeam;
    for (const SourceRow& row : source.rows)
        if (!row.seasonTotal && totals.count(row.name()) && !row.currentTeam().empty())
            lastTeam[row.name()] = row.currentTeam();

    std::vector<SeasonPlayer> players;
    players.reserve(source.rows.size());
    for (std::size_t i = 0; i < source.rows.size(); ++i) {
        const SourceRow& row = source.rows[i];
        const auto total = totals.find(row.name());
        // Once a name has a total, only that row passes. If it is row 2, rows 0 and 1 of the name
        // are skipped.
        if (total != totals.end() && total->second != static_cast<int>(i)) continue;
        SeasonPlayer p = PlayerOfRow(row, static_cast<int>(i));
        if (row.seasonTotal) {
            const auto team = lastTeam.find(row.name());
            if (team != lastTeam.end()) p.team = team->second;
        }
        players.push_back(std::move(p));
    }
    return players;
}

std::string SeasonPickEntry(const SeasonPlayer& player) {
    return MakePickEntry(Fit(player.name, 22), Fit(player.team, 3), Fit(player.position, 2));
}

bool EntryCutsName(const SeasonPlayer& player) {
    return player.name.size() > 22;
}

std::string PoolNameOf(const SeasonPlayer& player) {
    // Writing the entry and reading it back applies the same cut the entry itself brings, so no
    // width is repeated here.
    return NormalisePlayerName(
        QString::fromLatin1(PickRowFromEntry(SeasonPickEntry(player)).player));
}

QString SamePoolNameProblem(const SeasonPlayer& player, const SeasonPlayer& placed) {
    if (PoolNameOf(player) != PoolNameOf(placed)) return {};
    return QCoreApplication::translate(
               "NewSeason",
               "%1 (%2) and %3 (%4) would be one player of the pool: the pool keeps the first 17 "
               "characters of a name (%5), and updates both by it. Only one of them can be in "
               "the boxes.")
        .arg(player.spelling, QString::fromLatin1(player.team), placed.spelling,
             QString::fromLatin1(placed.team), QString::fromLatin1(PoolNameOf(player)));
}

// std::sort needs a strict order and does not keep equal elements in place; the source row as last
// resort makes the result the same on every run. At 80 points and 30 goals each, 70 games rank
// before 82.
bool StrongerPlayer(const SeasonPlayer& a, const SeasonPlayer& b) {
    if (a.points != b.points) return a.points > b.points;
    if (a.goals != b.goals) return a.goals > b.goals;
    if (a.games != b.games) return a.games < b.games;
    if (a.name != b.name) return a.name < b.name;
    if (a.playerId != b.playerId) return IdLess(a.playerId, b.playerId);
    return a.sourceRow < b.sourceRow;
}

std::optional<std::vector<int>> FillByPoints(const std::vector<SeasonPlayer>& players,
                                             const QString& positions, int* eligible,
                                             QStringList* leftOut) {
    std::vector<int> chosen;
    chosen.reserve(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        const char letter = PositionLetter(players[i].position);
        // A position without a letter gives '\0' and is never eligible.
        if (letter != '\0' && positions.contains(QLatin1Char(letter)))
            chosen.push_back(static_cast<int>(i));
    }
    std::sort(chosen.begin(), chosen.end(), [&](int a, int b) {
        return StrongerPlayer(players[static_cast<std::size_t>(a)],
                              players[static_cast<std::size_t>(b)]);
    });
    // The stronger of two players of one pool name is the one the boxes get.
    std::map<std::string, int> named;
    std::vector<int> order;
    for (int i : chosen) {
        const SeasonPlayer& p = players[static_cast<std::size_t>(i)];
        // The list is sorted by now, so the first holder of a pool name is the strongest, and `at`
        // leads to him for the message. Clashes are told only until 98 are found, since a weaker
        // player could no longer get a place.
        const auto [at, fresh] = named.emplace(PoolNameOf(p), i);
        if (fresh) {
            order.push_back(i);
        } else if (leftOut && order.size() < static_cast<std::size_t>(kPicksInFile)) {
            *leftOut << SamePoolNameProblem(p, players[static_cast<std::size_t>(at->second)]);
        }
    }
    // Set before the size check, so the caller gets the count on failure too. It is not capped at
    // 98.
    if (eligible) *eligible = static_cast<int>(order.size());
    if (order.size() < static_cast<std::size_t>(kPicksInFile)) return std::nullopt;
    order.resize(kPicksInFile);
    return order;
}

std::vector<int> FindPlayersNamed(const QString& typed, const std::vector<SeasonPlayer>& players,
                                  const std::vector<int>* within) {
    const std::string name = NormalisePlayerName(SourceNameLastFirst(typed));
    std::vector<int> all;
    if (within) {
        all = *within;
    } else {
        all.resize(players.size());
        for (std::size_t i = 0; i < players.size(); ++i) all[i] = static_cast<int>(i);
    }
    std::vector<int> found;
    // An empty name would otherwise match players whose own name is empty.
    if (name.empty()) return found;
    for (int i : all)
        if (players.at(static_cast<std::size_t>(i)).name == name) found.push_back(i);
    // An exact match ends the search. Otherwise "SMITH, JOHN" is shortened to "SMITH, JOH", which
    // also finds "SMITH, JOHNNY".
    if (!found.empty()) return found;
    const std::string ten = FirstTen(name);
    for (int i : all)
        if (FirstTen(players.at(static_cast<std::size_t>(i)).name) == ten) found.push_back(i);
    return found;
}

std::optional<QString> ReadPositionLetters(const QString& text) {
    QString letters;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // "c, L" and "CL" both give "CL", and a repeated letter counts once. A blank inside a
        // part, as in "C L", is an unknown letter and refuses the whole text.
        for (QChar c : part.trimmed().toUpper()) {
            if (!kFillPositions.contains(c)) return std::nullopt;
            if (!letters.contains(c)) letters += c;
        }
    }
    if (letters.isEmpty()) return std::nullopt;
    return letters;
}

}  // namespace rinkbook
