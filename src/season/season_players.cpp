// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/season_players.h"

#include <QStringList>
#include <algorithm>
#include <map>

#include "imports/player_names.h"
#include "pool/picks_file.h"

namespace rinkbook {

namespace {

std::string Fit(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

SeasonPlayer PlayerOfRow(const SourceRow& row, int index) {
    SeasonPlayer p;
    p.sourceRow = index;
    p.line = row.line;
    p.name = row.name;
    p.spelling = row.spelling.isEmpty() ? QString::fromLatin1(row.name) : row.spelling;
    p.team = row.teamLabel();
    p.position = row.position;
    p.games = row.games.value();
    p.goals = row.goals.value();
    p.assists = row.assists.value();
    p.points = p.goals + p.assists;
    p.playerId = row.playerId > 0 ? std::to_string(row.playerId) : std::string();
    return p;
}

// Ids compare as numbers when both are digits: "99" comes before "100".
bool IdLess(const std::string& a, const std::string& b) {
    if (a.size() != b.size() && !a.empty() && !b.empty()) return a.size() < b.size();
    return a < b;
}

}  // namespace

std::vector<SeasonPlayer> SeasonPlayersFromSource(const StatsSource& source) {
    // The names that have a season-total row: their team rows fold into it.
    std::map<std::string, int> totals;
    for (std::size_t i = 0; i < source.rows.size(); ++i)
        if (source.rows[i].seasonTotal) totals.emplace(source.rows[i].name, static_cast<int>(i));
    std::map<std::string, std::string> lastTeam;
    for (const SourceRow& row : source.rows)
        if (!row.seasonTotal && totals.count(row.name) && !row.currentTeam().empty())
            lastTeam[row.name] = row.currentTeam();

    std::vector<SeasonPlayer> players;
    players.reserve(source.rows.size());
    for (std::size_t i = 0; i < source.rows.size(); ++i) {
        const SourceRow& row = source.rows[i];
        const auto total = totals.find(row.name);
        if (total != totals.end() && total->second != static_cast<int>(i)) continue;
        SeasonPlayer p = PlayerOfRow(row, static_cast<int>(i));
        if (row.seasonTotal) {
            const auto team = lastTeam.find(row.name);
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

bool StrongerPlayer(const SeasonPlayer& a, const SeasonPlayer& b) {
    if (a.points != b.points) return a.points > b.points;
    if (a.goals != b.goals) return a.goals > b.goals;
    if (a.games != b.games) return a.games < b.games;
    if (a.name != b.name) return a.name < b.name;
    if (a.playerId != b.playerId) return IdLess(a.playerId, b.playerId);
    return a.sourceRow < b.sourceRow;
}

std::optional<std::vector<int>> FillByPoints(const std::vector<SeasonPlayer>& players,
                                             const QString& positions, int* eligible) {
    std::vector<int> chosen;
    chosen.reserve(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        const char letter = PositionLetter(players[i].position);
        if (letter != '\0' && positions.contains(QLatin1Char(letter)))
            chosen.push_back(static_cast<int>(i));
    }
    if (eligible) *eligible = static_cast<int>(chosen.size());
    if (chosen.size() < static_cast<std::size_t>(kPicksInFile)) return std::nullopt;
    // Only the best 98 need an order.
    std::partial_sort(chosen.begin(), chosen.begin() + kPicksInFile, chosen.end(),
                      [&](int a, int b) {
                          return StrongerPlayer(players[static_cast<std::size_t>(a)],
                                                players[static_cast<std::size_t>(b)]);
                      });
    chosen.resize(kPicksInFile);
    return chosen;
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
    if (name.empty()) return found;
    for (int i : all)
        if (players.at(static_cast<std::size_t>(i)).name == name) found.push_back(i);
    if (!found.empty()) return found;
    const std::string ten = FirstTen(name);
    for (int i : all)
        if (FirstTen(players.at(static_cast<std::size_t>(i)).name) == ten) found.push_back(i);
    return found;
}

std::optional<QString> ReadPositionLetters(const QString& text) {
    QString letters;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        for (QChar c : part.trimmed().toUpper()) {
            if (!kFillPositions.contains(c)) return std::nullopt;
            if (!letters.contains(c)) letters += c;
        }
    }
    if (letters.isEmpty()) return std::nullopt;
    return letters;
}

}  // namespace rinkbook
