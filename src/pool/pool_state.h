// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pool in memory: header values, the client table and the pick table (both 1-based, row 0
// unused), and the paths of its two files.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/int16.h"
#include "base/watched_flag.h"

namespace rinkbook {

class PoolChangeObserver;

struct ClientRow {
    std::string name;
    Int16 goals;
    Int16 assists;
    Int16 points;
    Int16 prevPoints;
    friend bool operator==(const ClientRow&, const ClientRow&) = default;
};

struct PickRow {
    std::string player;
    std::string team;
    std::string position;
    Int16 goals;
    Int16 assists;
    Int16 games;
    Int16 points;
    float appg = 0.0f;
    friend bool operator==(const PickRow&, const PickRow&) = default;
};

// What the pool's two files held when this program last read or wrote them, so that a change can
// tell that another program has changed them since.
struct StoredStamp {
    bool known = false;
    std::size_t header = 0;  // hashes of the bytes, for this process only
    std::size_t data = 0;
    friend bool operator==(const StoredStamp&, const StoredStamp&) = default;
};

struct PoolState {
    QString headerPath;
    QString dataPath;
    QString newHeaderPath;
    QString newDataPath;
    std::string updateDate;
    Int16 clientCount;
    Int16 picksPerClient;
    Int16 pickRowCount;
    // clients[1..clientCount] and picks[1..pickRowCount]; element 0 is a blank placeholder so that
    // row numbers are the table's own.
    std::vector<ClientRow> clients;
    std::vector<PickRow> picks;
    // The files as loaded or last saved (not a field of the files themselves).
    StoredStamp stored;

    bool isOpen() const { return !dataPath.isEmpty(); }
    int firstPickRow(int c) const { return (c - 1) * picksPerClient.value() + 1; }
    int lastPickRow(int c) const { return c * picksPerClient.value(); }
    // points - prevPoints of client c, checked like every 16-bit result: a difference outside
    // -32768..32767 throws OverflowError naming the client. The one rule of the page, the reports
    // and the command line.
    Int16 weekPoints(int c) const;
};

// The week's points, points - prevPoints, when they fit in 16 bits; nothing when not.
std::optional<int> WeekPointsOf(int points, int prevPoints);
// "Overflow: the week points of client C, NAME, leave the range -32768 to 32767 (DETAIL)."
QString WeekPointsOverflowText(int client, std::string_view name, const QString& detail);

// pickRowCount := clientCount x picksPerClient (checked) and both tables made anew, blank.
// Throws (and leaves the tables alone) on overflow or a count below 1.
void SizePoolTables(PoolState& pool);

// What lives beside the pool for the life of the process.
struct AppContext {
    PoolState pool;
    QString appDir;           // the program's directory, no trailing separator
    bool appendMode = false;  // true while Append to Pool runs
    // True while a command waits on a window of its own (an update), so that a second cannot start
    // and nothing else changes the pool meanwhile.
    WatchedFlag updateRunning;
    // Told of every committed change of a pool (the season history); none when nobody follows.
    PoolChangeObserver* changeObserver = nullptr;
    // How long a change waits for a pool that another program is changing.
    int lockWaitMs = 10'000;
    // A fixed-name file of the program's directory.
    QString appFile(const QString& name) const { return appDir + QLatin1Char('/') + name; }
    // The shipped files read in place (the help, the artwork): beside the program when it runs
    // from a folder of its own, else the installed ones; the program's directory when not set.
    QString shareDir;
    QString shippedDir() const { return shareDir.isEmpty() ? appDir : shareDir; }
    QString shippedFile(const QString& name) const {
        return shippedDir() + QLatin1Char('/') + name;
    }
};

}  // namespace rinkbook
