#pragma once
// The pool's two files: the header (.def) and the data file (.dat).

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "pool/file_io.h"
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
// only when the whole file has been read: a failure leaves them as they were.
void ParsePoolData(PoolState& pool, std::string_view bytes, const QString& fileName);
void LoadPoolData(PoolState& pool);

std::string FormatPoolHeader(const PoolState& pool);
std::string FormatPoolData(const PoolState& pool);
// The client record and the pick records of one client, as the data file holds them.
void AppendClientRecords(std::string& out, const ClientRow& client, const PickRow* picks,
                         int count);

// Writes both files as a pair: either both are replaced or neither is.
void SavePool(const PoolState& pool, const RawWrite& rawWrite = {});

// The whole Open sequence into a fresh pool: DerivePoolPaths, LoadPoolHeader, SizePoolTables,
// LoadPoolData. Throws on any failure, so a half-read pool never reaches the caller.
PoolState OpenPoolFiles(const QString& chosenName, const QDate& today);

}  // namespace rinkbook
