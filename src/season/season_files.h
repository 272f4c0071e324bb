// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a new season as one set: the picks file (when the organiser lets it be replaced), the
// new pool's pair as the picks entry writes it, and the side files beside it: NAME.players (each
// pool player's source spelling and id), NAME.people (each participant's address, display name
// and paid) and NAME.teams (the season's team codes, when they are not those of teams.pik).

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "create/client_entry.h"
#include "imports/players_file.h"
#include "mail/people.h"
#include "pool/pool_change.h"
#include "pool/pool_files.h"
#include "season/participants.h"

namespace rinkbook {

// NAME.players of the offer: each pool player once, keyed by the name the pool will hold (the
// entry's first 17 characters, normalised as the import compares), with the source's spelling and
// the league's id. A name the pool cuts is thereby the alias of its full spelling.
PlayersTable PoolPlayerRecords(const Offer& offer);

// The participants' records of NAME.people for the clients as the pool holds them (each keyed as
// the season history follows it); those who give nothing beyond their name are left out.
std::vector<Person> PeopleOfParticipants(const std::vector<EnteredClient>& clients,
                                         const std::vector<Participant>& participants,
                                         const QDate& today);

// The season's team codes: every current team of the source, in alphabetical order.
std::vector<std::string> SeasonTeamCodes(const std::vector<SeasonPlayer>& players);
// True when a code of the season is missing from teams.pik's codes: the pool then needs its own.
bool TeamsDiffer(const std::vector<std::string>& season, const std::vector<std::string>& teamsPik);
std::string FormatTeamsFile(const std::vector<std::string>& codes);

struct NewSeason {
    PoolPaths pair;
    std::vector<std::string> entries;  // the picks file's 98
    std::vector<EnteredClient> clients;
    PlayersTable players;        // none: no NAME.players is written
    std::vector<Person> people;  // none: no NAME.people is written
    std::optional<std::vector<std::string>> teams;
    std::optional<QString> picksFilePath;  // set: pickfile.pik is replaced too
};

// Every file of the set, with the bytes it gets.
std::vector<FileContent> NewSeasonFiles(const NewSeason& season, const QDate& today);

// Writes the set as one commit under the new pool's lock (a new pool change, the observer told):
// after a failure or a crash every file is as it was, or every file is new. Returns the pool as
// written. appDir: the program directory the change is made with.
PoolState WriteNewSeason(const NewSeason& season, PoolChangeObserver* observer, int lockWaitMs,
                         const QDate& today, const QString& appDir,
                         const CommitFaults& faults = {});

}  // namespace rinkbook
