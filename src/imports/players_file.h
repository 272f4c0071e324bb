// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// NAME.players beside a pool's pair: per pool player, the name the source spells him by (full
// Unicode) and the league's player id, so that a re-spelled player still updates by id and the
// exported page shows the source's spelling; it is also the pool's own alias file. One record a
// player in the program's field syntax, UTF-8: the normalised pool name (the key), the source's
// spelling (a double quote kept as '), the id as quoted decimal text ("" when none; the field
// syntax's numbers are 16-bit).

#include <QDateTime>
#include <QString>
#include <map>
#include <string>
#include <string_view>

#include "imports/aliases.h"
#include "pool/pool_files.h"
#include "scoring/scoring.h"

namespace rinkbook {

struct PlayerRecord {
    QString spelling;  // as the source wrote the name: "Kirk Gallant"
    qint64 id = 0;     // the league's player id; 0 when none
    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

// By normalised pool name (Latin-1 bytes, as the import's matched.player).
using PlayersTable = std::map<std::string, PlayerRecord>;

QString PlayersFilePath(const PoolPaths& pair);

// Throws FileError naming the file and the record when a record is cut short, a name is empty or
// an id is not decimal digits.
PlayersTable ParsePlayersFile(std::string_view bytes, const QString& fileName);
std::string FormatPlayersFile(const PlayersTable& table);

struct PlayersFile {
    PlayersTable table;
    // Set when the file could not be read: why (the FileError's message). Its records are then
    // unknown, and the next save keeps it aside before it starts a new one.
    QString damaged;
};
// A missing file is an empty table.
PlayersFile LoadPlayersFile(const QString& path);

// Writes the table whole (atomically). A damaged file is first kept aside as
// NAME.players.damaged-YYYYMMDD-HHMMSS (at `now`); returns the text that says so, else empty.
QString SavePlayersFile(const QString& path, const PlayersFile& file, const PlayersTable& table,
                        const QDateTime& now, const CommitFaults& faults = {});

// A record is an alias when its spelling does not normalise to the pool name itself: a row the
// organiser chose by hand, or one matched by its first ten characters.
bool IsAliasRecord(const std::string& poolName, const PlayerRecord& record);

// The league's player id the pool remembers for a normalised pool name.
using PlayerIds = std::map<std::string, qint64>;
PlayerIds IdsOf(const PlayersTable& players);

// What the import matches a pool by besides the names: the aliases (the pool's own over the
// program's) and the remembered ids, read from NAME.players beside the pair.
struct PoolMemory {
    AliasTable aliases;
    PlayerIds ids;
    GoalieTable goalies;  // NAME.stats's (empty when it is missing or cannot be read)
    QString damaged;      // NAME.players could not be read: why (it is then left out)
};
PoolMemory LoadPoolMemory(const PoolPaths& pair, const AliasTable& programAliases);

// The aliases the import matches by: the pool's own (NAME.players) over the program's
// (aliases.txt or the file named instead), which count for the pool names the pool's lack.
AliasTable PoolAliases(const PlayersTable& players, const AliasTable& programAliases);

}  // namespace rinkbook
