// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pool's two files: the header (.def) and the data file (.dat).

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "pool/pool_state.h"

namespace rinkbook {

struct PoolPaths {
    QString headerPath;
    QString dataPath;
};

// The chosen file is the data file; its header is the ".def" beside it, matched without regard to
// case when the data file is there (the exact-case one when several: "def" written like the
// chosen extension, WEST.DAT with WEST.DEF, then WEST.def, then any other case). A name whose
// extension is not "dat" in any case pairs as NAME.def and NAME.dat; "*.dat" (a cancelled dialog)
// as "*.def" and "*.dat".
PoolPaths DerivePoolPaths(const QString& chosenName);
// The pair of the name a pool file dialog returned; nothing when it was left without a choice (it
// then returns the empty text, or the file name it started with, "*.dat").
std::optional<PoolPaths> ChoosePoolPaths(const QString& chosenName);
// The filter of the pool file dialogs.
inline QString PoolFileFilter() {
    return QStringLiteral("Data(*.dat)|*.dat");
}

struct PoolHeader {
    Int16 clientCount;
    Int16 picksPerClient;
    std::string updateDate;
};

// A header holding only the two counts takes today's date in the mm-dd-yyyy form.
PoolHeader ParsePoolHeader(std::string_view bytes, const QString& fileName, const QDate& today);
PoolHeader LoadPoolHeader(const QString& path, const QDate& today);

// Reads the data file's records into the tables, which must be sized already. The tables change
// only when the whole file has been read: a failure leaves them as they were. A data file that
// holds more than the header counts is refused (a later save would drop the clients past the
// count), with both counts named.
void ParsePoolData(PoolState& pool, std::string_view bytes, const QString& fileName);
void LoadPoolData(PoolState& pool);

std::string FormatPoolHeader(const PoolState& pool);
std::string FormatPoolData(const PoolState& pool);
// The client record and the pick records of one client, as the data file holds them.
void AppendClientRecords(std::string& out, const ClientRow& client, const PickRow* picks,
                         int count);

// The bytes of both files as one pair.
struct PoolFiles {
    std::string header;
    std::string data;
};
// Both texts, made before anything touches the disk: a text that cannot be stored throws
// FileError naming the data file.
PoolFiles FormatPoolFiles(const PoolState& pool);
// The stamp of a pair's bytes (StoredStamp).
StoredStamp StampOf(const PoolFiles& files);

// Where a pool's lock and commit record lie: beside its data file (a link's target, so that every
// name of the pool shares them), NAME.lock and NAME.commit.
struct PoolSideFiles {
    QString lockPath;
    QString recordPath;
};
PoolSideFiles PoolSideFilesOf(const PoolPaths& pair);

// The path of the side file NAME.<suffix> beside the pair's data file (NAME.history, NAME.season,
// NAME.players ...): the data file's name without its extension, then the suffix. A name's bytes
// that are no UTF-8 (a Latin-1 name) are spelt %XX, so that every program finds the file under one
// name (SQLite and Qt's settings take names as UTF-8).
// WEST.DAT beside another pool WEST.dat (a file system that tells case apart) has side files of
// its own, WEST%2EDAT.history ...: WEST.dat keeps the plain names.
QString PoolSideFilePath(const PoolPaths& pair, const QString& suffix);
// For WEST.DAT beside WEST.dat: the plain path both shared before (WEST.history), where a history
// of WEST.DAT's may still lie; nothing for every other pool.
std::optional<QString> SideFilePathSharedWithCaseSibling(const PoolPaths& pair,
                                                         const QString& suffix);
// A pool's side files left under the spelling of an earlier version (a % of the name standing
// for itself) take their names of now, where those are free; at every open and change.
void RenameSideFilesSpeltBefore(const PoolPaths& pair);

// Reads the pair as one (never the header of one save beside the data file of another), finishing
// a save that a crash left, and removes stale temporaries from the pool's folder.
PoolFiles ReadPoolPair(const PoolPaths& pair);

// The Open sequence on a pair's bytes: LoadPoolHeader, SizePoolTables, LoadPoolData into a fresh
// pool that carries the bytes' stamp. Throws on any failure, so a half-read pool never reaches the
// caller.
PoolState PoolFromFiles(const PoolPaths& pair, const PoolFiles& files, const QDate& today);

// The whole Open sequence into a fresh pool: DerivePoolPaths, then the pair read as one and
// PoolFromFiles.
PoolState OpenPoolFiles(const QString& chosenName, const QDate& today);

// Writes both files as one pair, in a change of its own that nobody follows (tests and
// benchmarks). The program's commands save through their PoolChangeScope.
void SavePool(const PoolState& pool, const CommitFaults& faults = {});

}  // namespace rinkbook
