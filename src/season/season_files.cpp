// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/season_files.h"

#include <map>
#include <set>

#include "base/errors.h"
#include "base/fields.h"
#include "imports/player_names.h"
#include "pool/pool_change_scope.h"

namespace rinkbook {

// Builds the contents of a new season's files and writes them in one commit. PoolPlayerRecords,
// PeopleOfParticipants and SeasonTeamCodes derive side data of the kinds a NewSeason carries;
// NewSeasonFiles turns a NewSeason into paths and bytes, and WriteNewSeason commits those through
// a PoolChangeScope. The pool's header and data must stay first and second in the list, because
// WriteNewSeason picks them out by position.
PlayersTable PoolPlayerRecords(const Offer& offer) {
    PlayersTable table;
    for (int i = 0; i < kPicksInFile; ++i) {
        const std::string& entry = offer.table.entries[static_cast<std::size_t>(i)];
        if (entry.empty()) continue;
        const std::string key =
            NormalisePlayerName(QString::fromLatin1(PickRowFromEntry(entry).player));
        // When two entries shorten to the same key, the first one in the offer keeps it.
        if (key.empty() || table.count(key)) continue;
        const SeasonPlayer& p = offer.players.at(static_cast<std::size_t>(i));
        // A player without an id is recorded with 0.
        table[key] = {p.spelling, p.playerId.empty() ? 0 : std::stoll(p.playerId)};
    }
    return table;
}

std::vector<Person> PeopleOfParticipants(const std::vector<EnteredClient>& clients,
                                         const std::vector<Participant>& participants,
                                         const QDate& today) {
    // The keys from the pool as it will be read back, so that they are the history's own.
    const PoolFiles files = NewPoolFiles(clients, today);
    const std::vector<ClientKey> keys = ClientKeys(PoolFromFiles(
        PoolPaths{QStringLiteral("new.def"), QStringLiteral("new.dat")}, files, today));
    std::vector<Person> people;
    // The first key is not a participant's: participant 0 has keys[1], participant 1 has keys[2].
    // The clients must therefore be in the same order as the participants.
    for (std::size_t c = 0; c < participants.size() && c + 1 < keys.size(); ++c) {
        Person p{keys[c + 1], participants[c].email, participants[c].displayName,
                 participants[c].paid, false};
        if (p.holdsSomething()) people.push_back(std::move(p));
    }
    return people;
}

std::vector<std::string> SeasonTeamCodes(const std::vector<SeasonPlayer>& players) {
    // The set both sorts the codes and drops repeats. Codes that stand for season totals are no
    // team and are left out.
    std::set<std::string> codes;
    for (const SeasonPlayer& p : players)
        if (!p.team.empty() && !IsSeasonTotalCode(p.team)) codes.insert(p.team.substr(0, 3));
    return {codes.begin(), codes.end()};
}

// The test goes one way: codes that only teams.pik has do not count as a difference, so an empty
// season list never differs.
bool TeamsDiffer(const std::vector<std::string>& season, const std::vector<std::string>& teamsPik) {
    const std::set<std::string> known(teamsPik.begin(), teamsPik.end());
    for (const std::string& code : season)
        if (!known.count(code)) return true;
    return false;
}

std::string FormatTeamsFile(const std::vector<std::string>& codes) {
    FieldWriter w;
    for (const std::string& code : codes) w.text(code).endRecord();
    return w.take();
}

std::vector<FileContent> NewSeasonFiles(const NewSeason& season, const QDate& today) {
    std::vector<FileContent> files;
    const PoolFiles pool = NewPoolFiles(season.clients, today);
    files.push_back({season.pair.headerPath, pool.header});
    files.push_back({season.pair.dataPath, pool.data});
    if (!season.players.empty())
        files.push_back({PlayersFilePath(season.pair), FormatPlayersFile(season.players)});
    if (!season.people.empty())
        files.push_back({PeoplePath(season.pair), FormatPeople(season.people), /*ownerOnly=*/true});
    // Here it is the optional that decides, not the content: an empty list that is set still
    // produces a file.
    if (season.teams)
        files.push_back({PoolSideFilePath(season.pair, QStringLiteral("teams")),
                         FormatTeamsFile(*season.teams)});
    if (season.picksFilePath)
        files.push_back({*season.picksFilePath, FormatPicksFile(season.entries)});
    return files;
}

PoolState WriteNewSeason(const NewSeason& season, PoolChangeObserver* observer, int lockWaitMs,
                         const QDate& today, const QString& appDir, const CommitFaults& faults) {
    std::vector<FileContent> files;
    // Only the building of the bytes is inside the try, before the scope exists, so the added
    // "Nothing was written." holds. FileError is caught first to pass on unchanged.
    try {
        files = NewSeasonFiles(season, today);
    } catch (const FileError&) {
        throw;
    } catch (const RinkbookError& e) {
        throw FileError(season.pair.dataPath, 0,
                        e.message() + QStringLiteral(" Nothing was written."));
    }
    PoolChangeScope scope(season.pair, observer, lockWaitMs);
    const PoolFiles pair{files[0].bytes, files[1].bytes};
    // The pair goes in as its own argument, so the side files start at the third element.
    scope.commit(pair, PoolChange(ChangeKind::NewPool, {}, appDir),
                 std::vector<FileContent>(files.begin() + 2, files.end()), faults);
    return PoolFromFiles(season.pair, pair, today);
}

}  // namespace rinkbook
