// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/import_match.h"

#include <QCoreApplication>
#include <algorithm>
#include <unordered_map>

#include "imports/player_names.h"

namespace rinkbook {

namespace {

// The rows of the source in the order of their names (of a name, in source order) and by player
// id, built once per match: an index a row, so that a large source costs little more to match.
class SourceIndex {
public:
    // Keeps a reference to the source, so the source must outlive the index and its rows must not
    // change meanwhile: both tables hold positions in source.rows.
    explicit SourceIndex(const StatsSource& source) : source_(source) {
        byName_.resize(source.rows.size());
        // Starts as 0, 1, 2 and so on. The stable sort then leaves rows of equal name in rising
        // index, which is what lets named() promise source order.
        for (std::size_t k = 0; k < byName_.size(); ++k) byName_[k] = static_cast<int>(k);
        std::stable_sort(byName_.begin(), byName_.end(),
                         [&](int a, int b) { return name(a) < name(b); });
        // Rows with no positive id stay out, so looking up an id of 0 finds nothing rather than
        // some row that has no id.
        for (std::size_t k = 0; k < source.rows.size(); ++k)
            if (source.rows[k].playerId > 0) byId_.emplace_back(source.rows[k].playerId, k);
        // Of two rows with one id, the first.
        std::stable_sort(byId_.begin(), byId_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // The row of a player id, or -1.
    int ofId(qint64 id) const {
        // Finds the first entry whose id is not below the one sought. That entry may belong to a
        // larger id or be the end, hence the test that follows.
        auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                                   [](const auto& e, qint64 v) { return e.first < v; });
        return it == byId_.end() || it->first != id ? -1 : static_cast<int>(it->second);
    }
    const StatsSource& source() const { return source_; }
    // The rows of a name, in source order.
    std::vector<int> named(std::string_view name) const {
        // The name must be equal as a whole. A name no row bears gives two equal iterators and so
        // an empty vector.
        auto [from, to] = Range(name, false);
        return {from, to};
    }
    // The rows whose first ten characters are those of name, in source order.
    std::vector<int> firstTen(std::string_view name) const {
        // "JOHN SMITHSON" is cut to "JOHN SMITH", exactly ten characters, and then finds "JOHN
        // SMITH", "JOHN SMITHE" and "JOHN SMITHSON" alike. A shorter name is left whole, as substr
        // stops at the end.
        name = name.substr(0, 10);
        // A name of ten characters or more starts each such row; a shorter one is all of it.
        auto [from, to] = Range(name, name.size() == 10);
        std::vector<int> rows(from, to);
        // A prefix range spans several names and so comes in order of name. Sorting the indices
        // restores the source order that callers rely on.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

private:
    std::string_view name(int k) const { return source_.rows[static_cast<std::size_t>(k)].name(); }
    // Gives the half-open stretch of byName_ whose names equal key or, with prefix, start with it.
    // Cutting every name to the key's length keeps the sorted order, so the binary search still
    // works on the cut names.
    std::pair<std::vector<int>::const_iterator, std::vector<int>::const_iterator> Range(
        std::string_view key, bool prefix) const {
        auto from = std::lower_bound(byName_.begin(), byName_.end(), key,
                                     [&](int k, std::string_view v) { return name(k) < v; });
        // Searching on from the lower bound is enough, since no earlier name can match. With
        // prefix, a longer name counts as equal to the key, so the end falls after the last name
        // that starts with it.
        auto to = std::upper_bound(from, byName_.end(), key, [&](std::string_view v, int k) {
            return v < (prefix ? name(k).substr(0, v.size()) : name(k));
        });
        return {from, to};
    }
    const StatsSource& source_;
    std::vector<int> byName_;
    std::vector<std::pair<qint64, std::size_t>> byId_;
};

// Tries the steps in order and returns at the first that finds a row, writing the step to *how,
// which must not be null. When none finds a row the result is empty and *how is FirstTen, so
// callers must test the vector, not the word.
std::vector<int> Candidates(const std::string& poolName, const SourceIndex& index,
                            const AliasTable& aliases, const PlayerIds& ids, MatchHow* how) {
    const auto id = ids.find(poolName);
    // -1 covers both a player with no remembered id and an id that this source lacks. Either way
    // the later steps go on without it.
    const int idRow = id == ids.end() ? -1 : index.ofId(id->second);
    // An alias whose name is not in the source is passed over, and the id and the pool's own name
    // are still tried. An alias that does find rows beats an id pointing at some other row.
    if (auto alias = aliases.find(poolName); alias != aliases.end()) {
        if (const std::vector<int> rows = index.named(alias->second); !rows.empty()) {
            // The alias and the remembered id agree (a row matched before by its first ten
            // characters, or chosen by hand): the id names the one player, of several rows of
            // the alias's name too.
            if (idRow >= 0 && std::find(rows.begin(), rows.end(), idRow) != rows.end()) {
                *how = MatchHow::Id;
                return {idRow};
            }
            *how = MatchHow::Alias;
            return rows;
        }
    }
    // The row is taken whatever name it bears, so a player whose spelling changed in the source is
    // still found.
    if (idRow >= 0) {
        *how = MatchHow::Id;
        return {idRow};
    }
    if (std::vector<int> rows = index.named(poolName); !rows.empty()) {
        *how = MatchHow::Exact;
        return rows;
    }
    *how = MatchHow::FirstTen;
    // For a name under ten characters this looks up the whole name again, which the exact step has
    // just failed to find, so it comes back empty.
    return index.firstTen(poolName);
}

// The team a matched row gives the player: its current team, or for a season-total row that of
// the last other candidate naming one; cut to three characters; empty when there is none.
std::string TeamWritten(const StatsSource& source, const std::vector<int>& candidates, int row) {
    const SourceRow& r = source.rows[static_cast<std::size_t>(row)];
    std::string team = r.currentTeam();
    // With a total row as the match and candidates for "AAA" and then "BBB", the answer is "BBB",
    // the later in source order. If no other candidate names a team, the total row's own is kept.
    if (r.seasonTotal)
        for (int k : candidates)
            if (k != row && !source.rows[static_cast<std::size_t>(k)].currentTeam().empty())
                team = source.rows[static_cast<std::size_t>(k)].currentTeam();
    return team.substr(0, 3);
}

// The one candidate that the rows hold, when exactly one passes the test.
template <typename Test>
int Single(const StatsSource& source, const std::vector<int>& candidates, Test test) {
    // Doubles as the "seen one already" flag. If candidates 4 and 7 both pass, the second gives
    // -1, just as when none passes, and the caller moves on to its next test.
    int found = -1;
    for (int k : candidates)
        if (test(source.rows[static_cast<std::size_t>(k)])) {
            if (found >= 0) return -1;
            found = k;
        }
    return found;
}

// Settles one player whose candidates and pool data are already filled in. On an unmatched or
// ambiguous outcome row, team and decrease keep their defaults, so row may be used as an index
// only when the status is Matched.
void Resolve(PlayerMatch& m, const StatsSource& source) {
    const std::vector<int>& c = m.candidates;
    if (c.empty()) {
        m.status = MatchStatus::Unmatched;
        return;
    }
    const std::string& team = m.player.team;
    const char position = PositionLetter(m.player.position);
    // A player without a team matches no row here. Otherwise he would be paired with rows that
    // name no team either.
    auto sameTeam = [&](const SourceRow& r) { return !team.empty() && r.currentTeam() == team; };
    // Each test below assigns row afresh, and a failed one leaves -1, so the order of the branches
    // is the order of preference. With one total row and rows for "AAA" and "BBB", the total wins
    // even if the player's team is "AAA".
    int row = -1;
    if (c.size() == 1) {
        row = c.front();
        m.by = MatchBy::Only;
    } else if ((row = Single(source, c, [](const SourceRow& r) { return r.seasonTotal; })) >= 0) {
        m.by = MatchBy::Total;
    } else if ((row = Single(source, c, sameTeam)) >= 0) {
        m.by = MatchBy::Team;
    } else if ((row = Single(source, c, [&](const SourceRow& r) {
                    return sameTeam(r) && position != '\0' && r.positionLetter() == position;
                })) >= 0) {
        m.by = MatchBy::Position;
    } else {
        // Either no test passed or each was passed by several rows. The candidates stay in m for
        // the organiser to choose from.
        m.status = MatchStatus::Ambiguous;
        return;
    }
    // Two players of one name on two teams are one pool player: when each team's row is another
    // league player, no one row is right for both.
    if (c.size() > 1 && m.player.teams.size() > 1) {
        // Say the pool has the name under "AAA" and "BBB", the chosen row has id 11 and the one
        // "BBB" row has id 22: these are two people, and the match is withdrawn. A traded player's
        // rows share one id and pass.
        const qint64 chosen = source.rows[static_cast<std::size_t>(row)].playerId;
        for (const std::string& t : m.player.teams) {
            const int k =
                Single(source, c, [&](const SourceRow& r) { return r.currentTeam() == t; });
            // No row, or several, for this team tells nothing about who plays there, so the check
            // moves on to the next team.
            if (k < 0) continue;
            const qint64 other = source.rows[static_cast<std::size_t>(k)].playerId;
            // An id that is not positive is unknown and cannot prove a different player.
            if (chosen > 0 && other > 0 && other != chosen) {
                m.status = MatchStatus::Ambiguous;
                return;
            }
        }
    }
    m.status = MatchStatus::Matched;
    m.row = row;
    m.team = TeamWritten(source, c, row);
    m.decrease = IsDecrease(m.player, source.rows[static_cast<std::size_t>(row)]);
}

// Counts again from zero, so it can run after any change to the preview, as ChooseSourceRow does.
// A decreasing player is counted under matched too.
void Count(ImportPreview& preview) {
    preview.matched = preview.unmatched = preview.ambiguous = preview.decreasing = 0;
    for (const PlayerMatch& m : preview.players) {
        switch (m.status) {
            case MatchStatus::Matched:
                ++preview.matched;
                break;
            case MatchStatus::Unmatched:
                ++preview.unmatched;
                break;
            case MatchStatus::Ambiguous:
                ++preview.ambiguous;
                break;
        }
        if (m.status == MatchStatus::Matched && m.decrease) ++preview.decreasing;
    }
}

}  // namespace

// Maps pick rows to players in two steps, stored text to index and normalised name to index, so
// two spellings that normalise alike end up as one player.
std::vector<PoolPlayer> DistinctPoolPlayers(const PoolState& pool) {
    std::vector<PoolPlayer> players;
    // Stored names repeat from client to client: each is normalised once.
    std::unordered_map<std::string, int> ofStored;
    std::unordered_map<std::string, int> ofName;
    const int n = pool.pickRowCount.value();
    // Pick rows are numbered from 1 and slot 0 is skipped. The size test guards against a count
    // larger than the vector: a count of 5 with 4 elements reads rows 1 to 3.
    for (int i = 1; i <= n && i < static_cast<int>(pool.picks.size()); ++i) {
        const PickRow& p = pool.picks[static_cast<std::size_t>(i)];
        int index = -1;
        if (auto it = ofStored.find(p.player); it != ofStored.end()) {
            index = it->second;
        } else {
            std::string name = NormalisePlayerName(QString::fromLatin1(p.player));
            // A field that normalises to nothing is no player. Its index stays -1, and that is
            // remembered below too, so repeats of it cost only a lookup.
            if (!name.empty()) {
                // The index is the position the new player is about to take. If the name is known,
                // nothing is added and the earlier index comes back.
                auto [at, added] = ofName.emplace(name, static_cast<int>(players.size()));
                if (added) {
                    PoolPlayer player;
                    player.name = std::move(name);
                    player.stored = p.player;
                    player.team = FoldCode(QString::fromLatin1(p.team).trimmed());
                    player.position = p.position;
                    player.goals = p.goals;
                    player.assists = p.assists;
                    player.games = p.games;
                    player.points = p.points;
                    players.push_back(std::move(player));
                }
                index = at->second;
            }
            ofStored.emplace(p.player, index);
        }
        if (index >= 0) {
            PoolPlayer& player = players[static_cast<std::size_t>(index)];
            player.rows.push_back(i);
            // Done for every row, not just the first, because Resolve needs all the teams a name
            // appears under.
            const std::string team = FoldCode(QString::fromLatin1(p.team).trimmed());
            if (!team.empty() &&
                std::find(player.teams.begin(), player.teams.end(), team) == player.teams.end())
                player.teams.push_back(team);
        }
    }
    return players;
}

// Returns the English word and only marks it for translation. The report writes it as it is, while
// the preview translates it under "MatchWord"; a changed word changes both.
const char* MatchHowWord(MatchHow how) {
    switch (how) {
        case MatchHow::Alias:
            return QT_TRANSLATE_NOOP("MatchWord", "alias");
        case MatchHow::Id:
            return QT_TRANSLATE_NOOP("MatchWord", "id");
        case MatchHow::Exact:
            return QT_TRANSLATE_NOOP("MatchWord", "exact");
        case MatchHow::FirstTen:
            return QT_TRANSLATE_NOOP("MatchWord", "first ten");
        case MatchHow::Chosen:
            return QT_TRANSLATE_NOOP("MatchWord", "chosen");
    }
    return "";
}

const char* MatchByWord(MatchBy by) {
    switch (by) {
        case MatchBy::Only:
            return QT_TRANSLATE_NOOP("MatchWord", "only");
        case MatchBy::Total:
            return QT_TRANSLATE_NOOP("MatchWord", "total");
        case MatchBy::Team:
            return QT_TRANSLATE_NOOP("MatchWord", "team");
        case MatchBy::Position:
            return QT_TRANSLATE_NOOP("MatchWord", "position");
        case MatchBy::Chosen:
            return QT_TRANSLATE_NOOP("MatchWord", "chosen");
    }
    return "";
}

std::vector<int> FindCandidates(const std::string& poolName, const StatsSource& source,
                                const AliasTable& aliases, MatchHow* how, const PlayerIds& ids) {
    // Sorts the whole source for this one name. For many names MatchPool shares a single index
    // instead.
    const SourceIndex index(source);
    MatchHow found = MatchHow::Exact;
    std::vector<int> rows = Candidates(poolName, index, aliases, ids, &found);
    // The caller may pass null when the step is of no interest. Candidates itself always gets a
    // real target.
    if (how) *how = found;
    return rows;
}

ImportPreview MatchPool(const PoolState& pool, const StatsSource& source, const AliasTable& aliases,
                        const PlayerIds& ids, const GoalieTable& goalies) {
    const SourceIndex index(source);
    ImportPreview preview;
    for (PoolPlayer& player : DistinctPoolPlayers(pool)) {
        // Must come before Resolve, whose decrease test compares wins, shutouts and overtime
        // losses with these values.
        if (auto it = goalies.find(player.name); it != goalies.end()) player.goalie = it->second;
        PlayerMatch m;
        // Reads the player's name, so it has to run before the player is moved into the match.
        m.candidates = Candidates(player.name, index, aliases, ids, &m.how);
        m.player = std::move(player);
        Resolve(m, source);
        preview.players.push_back(std::move(m));
    }
    Count(preview);
    return preview;
}

void ChooseSourceRow(ImportPreview& preview, const StatsSource& source, std::size_t player,
                     int sourceRow) {
    // Both at() calls throw on an index out of range, and both come before the first write, so a
    // bad choice leaves the preview as it was.
    PlayerMatch& m = preview.players.at(player);
    const SourceRow& row = source.rows.at(static_cast<std::size_t>(sourceRow));
    // A chosen total row takes its team from the other rows of the same name, as a matched one
    // does from its other candidates.
    std::vector<int> sameName;
    // The match's own candidates would not do, as the organiser may choose a row that is not among
    // them.
    for (std::size_t k = 0; k < source.rows.size(); ++k)
        if (source.rows[k].name() == row.name()) sameName.push_back(static_cast<int>(k));
    m.status = MatchStatus::Matched;
    m.how = MatchHow::Chosen;
    m.by = MatchBy::Chosen;
    m.row = sourceRow;
    m.team = TeamWritten(source, sameName, sourceRow);
    m.decrease = IsDecrease(m.player, row);
    Count(preview);
}

bool IsDecrease(const PoolPlayer& player, const SourceRow& row) {
    // A row with 0 games against a pool value of 1 is therefore no fall (1 < 1 is false), but
    // against 2 it is.
    const int games = row.games == 0 ? 1 : row.games.value();
    return row.goals < player.goals || row.assists < player.assists ||
           games < player.games.value() || row.wins < player.goalie.wins ||
           row.shutouts < player.goalie.shutouts || row.otLosses < player.goalie.otLosses;
}

// Makes the same six comparisons as IsDecrease and must be changed together with it. The words
// must also equal those in kOrder, or DecreaseWords will not find them.
std::vector<std::string> FallenStatistics(const PoolPlayer& player, const SourceRow& row) {
    std::vector<std::string> fell;
    const int games = row.games == 0 ? 1 : row.games.value();
    if (row.goals < player.goals) fell.emplace_back("goals");
    if (row.assists < player.assists) fell.emplace_back("assists");
    if (games < player.games.value()) fell.emplace_back("games");
    if (row.wins < player.goalie.wins) fell.emplace_back("wins");
    if (row.shutouts < player.goalie.shutouts) fell.emplace_back("shutouts");
    if (row.otLosses < player.goalie.otLosses) fell.emplace_back("OT losses");
    return fell;
}

std::string DecreaseWords(const ImportPreview& preview, const StatsSource& source) {
    // Fixes the order of the words, whichever player's fall is met first.
    static const char* const kOrder[] = {"goals", "assists",  "games",
                                         "wins",  "shutouts", "OT losses"};
    std::vector<std::string> fell;
    for (const PlayerMatch& m : preview.players) {
        if (m.status != MatchStatus::Matched || !m.decrease || m.row < 0) continue;
        for (std::string& what :
             FallenStatistics(m.player, source.rows[static_cast<std::size_t>(m.row)]))
            if (std::find(fell.begin(), fell.end(), what) == fell.end())
                fell.push_back(std::move(what));
    }
    const bool goalie = std::any_of(fell.begin(), fell.end(), [](const std::string& what) {
        return what == "wins" || what == "shutouts" || what == "OT losses";
    });
    // Without a goalie's fall the words stay those the tool has always printed.
    if (!goalie)
        return QCoreApplication::translate("DecreaseWords", "goals, assists or games")
            .toStdString();
    // The words themselves, for the language shown (the source's kOrder keeps the English).
    static const char* const kShown[] = {QT_TRANSLATE_NOOP("DecreaseWords", "goals"),
                                         QT_TRANSLATE_NOOP("DecreaseWords", "assists"),
                                         QT_TRANSLATE_NOOP("DecreaseWords", "games"),
                                         QT_TRANSLATE_NOOP("DecreaseWords", "wins"),
                                         QT_TRANSLATE_NOOP("DecreaseWords", "shutouts"),
                                         QT_TRANSLATE_NOOP("DecreaseWords", "OT losses")};
    QStringList ordered;
    // The two arrays run in parallel: position k must mean the same statistic in both.
    for (std::size_t k = 0; k < std::size(kOrder); ++k)
        if (std::find(fell.begin(), fell.end(), kOrder[k]) != fell.end())
            ordered << QCoreApplication::translate("DecreaseWords", kShown[k]);
    if (ordered.size() < 2) return ordered.join(QString()).toStdString();
    // Taken off in a statement of its own so that the join below no longer holds it. Goals, games
    // and wins give "goals, games or wins".
    const QString last = ordered.takeLast();
    return QCoreApplication::translate("DecreaseWords", "%1 or %2")
        .arg(ordered.join(QStringLiteral(", ")), last)
        .toStdString();
}

std::string CandidateLabel(const SourceRow& row) {
    return std::string(row.name()) + " (" + row.teamLabel() + ")";
}

}  // namespace rinkbook
