// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/pool_reload.h"

#include <QCoreApplication>

#include "base/errors.h"
#include "base/file_io.h"
#include "pool/pool_files.h"

namespace rinkbook {

namespace {
// Puts a pool's tables back from its data file, but only when the file still agrees with the
// copies the caller took beforehand. RestorePoolTables parses the file into a scratch pool and
// SameStoredTables compares the result with those copies. Either the file's rows or the copies
// then end up in the pool, and a returned text means it was the copies.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PoolCore)
};
}  // namespace

namespace {

// Applied to both sides of a comparison, so 0 games in memory equals a 1 read back from the file,
// while 0 against 2 still differs.
Int16 StoredGames(Int16 games) {
    return games == 0 ? Int16(1) : games;
}

bool SameStoredClient(const ClientRow& a, const ClientRow& b) {
    return a.name == b.name && a.goals == b.goals && a.assists == b.assists && a.points == b.points;
}

// appg is not compared: rows that differ only there count as the same, and the file's row is kept.
bool SameStoredPick(const PickRow& a, const PickRow& b) {
    return a.player == b.player && a.team == b.team && a.position == b.position &&
           a.goals == b.goals && a.assists == b.assists && a.points == b.points &&
           StoredGames(a.games) == StoredGames(b.games);
}

}  // namespace

bool SameStoredTables(const std::vector<ClientRow>& clientsA, const std::vector<PickRow>& picksA,
                      const std::vector<ClientRow>& clientsB, const std::vector<PickRow>& picksB) {
    // Must come first, since the loops index both sides by the size of A.
    if (clientsA.size() != clientsB.size() || picksA.size() != picksB.size()) return false;
    for (std::size_t c = 1; c < clientsA.size(); ++c)
        if (!SameStoredClient(clientsA[c], clientsB[c])) return false;
    for (std::size_t i = 1; i < picksA.size(); ++i)
        if (!SameStoredPick(picksA[i], picksB[i])) return false;
    return true;
}

QString DataFileChangedText(const QString& dataPath) {
    return Texts::tr(
               "The data file %1 no longer holds the pool as the program has it: another "
               "program has changed it, or the last save did not complete.")
        .arg(dataPath);
}

std::optional<QString> RestorePoolTables(PoolState& pool, const std::vector<ClientRow>& clients,
                                         const std::vector<PickRow>& picks) {
    // Read into a copy of the sizes, so that a file that fails half way changes nothing here.
    PoolState fromFile;
    // ParsePoolData needs tables already sized, so the counts and vector sizes, row 0 included,
    // are taken from the pool as it stands.
    fromFile.clientCount = pool.clientCount;
    fromFile.picksPerClient = pool.picksPerClient;
    fromFile.pickRowCount = pool.pickRowCount;
    fromFile.clients.resize(pool.clients.size());
    fromFile.picks.resize(pool.picks.size());
    std::optional<QString> reason;
    try {
        ParsePoolData(fromFile, ReadWholeFile(pool.dataPath), pool.dataPath);
        if (!SameStoredTables(fromFile.clients, fromFile.picks, clients, picks))
            reason = DataFileChangedText(pool.dataPath);
    } catch (const RinkbookError& e) {
        // An unreadable file and a failed parse both end here; the pool itself has not been
        // assigned yet.
        reason = e.message();
    }
    if (reason) {
        pool.clients = clients;
        pool.picks = picks;
    } else {
        // The file's rows rather than the equal-looking copies, because they bring the stored
        // prevPoints with them.
        pool.clients = std::move(fromFile.clients);
        pool.picks = std::move(fromFile.picks);
    }
    return reason;
}

}  // namespace rinkbook
