// SPDX-License-Identifier: GPL-3.0-or-later
// The season history's store: recording an entry (its pair, its clients' standings) and reading
// entries, clients and bytes back.
#include "history/season_history.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <future>
#include <unordered_map>
#include <utility>

#include "base/fields.h"
#include "base/file_io.h"
#include "history/season_history_detail.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"
#include "scoring/scoring.h"

namespace rinkbook {

namespace {
// Gives the messages here the translation context HistoryCore, the same one the pool move uses, so
// both draw on one set of translated texts.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryCore)
};
}  // namespace

using namespace history_detail;

namespace {

// One client's standing as recorded: read from the files, never from the window's memory.
struct Standing {
    // Name and picks are Latin-1 bytes as the data file holds them; together they identify the
    // client from one entry to the next.
    std::string name;
    std::string picks;
    int goals, assists, points;
    // Empty when the week's points fall outside the 16-bit range; it is then stored as NULL, so
    // that an odd total never stops an entry from being recorded.
    std::optional<int> weekPoints;
};
// The clients of the files, read with the pool's own field reader in the data file's record
// order, keeping only what an entry records (the pick tables are not built: this runs on every
// save).
std::vector<Standing> StandingsOf(const PoolBytes& bytes, const QDate& today,
                                  std::string* updateDate) {
    // The result is either the full list of clients or an empty one, never a part of it: a read
    // that fails half-way clears what was gathered.
    std::vector<Standing> rows;
    try {
        // The header has to be parsed first, because the data file is read by the client and pick
        // counts it gives.
        const PoolHeader header = ParsePoolHeader(bytes.header, QStringLiteral("header"), today);
        *updateDate = header.updateDate;
        // The date has been handed out by now, so an entry still carries its update date when the
        // counts are unusable or the data file fails to read. Only a header that cannot be parsed
        // leaves it empty.
        const int clients = header.clientCount.value();
        const int perClient = header.picksPerClient.value();
        if (clients < 1 || perClient < 1) return rows;
        FieldReader reader(bytes.data, QStringLiteral("data"));
        rows.reserve(static_cast<std::size_t>(clients));
        // One slot for each pick, reused from client to client. The loop below overwrites all the
        // slots each time, so nothing carries over from the client before.
        std::vector<std::string> firstTen(static_cast<std::size_t>(perClient));
        for (int c = 1; c <= clients; ++c) {
            Standing s;
            s.name = reader.readText();
            s.goals = reader.readInt16().value();
            s.assists = reader.readInt16().value();
            s.points = reader.readInt16().value();
            // The fourth number of the record is not kept itself; it only serves, with the points,
            // to work out the week's points.
            s.weekPoints = WeekPointsOf(s.points, reader.readInt16().value());
            for (std::string& first : firstTen) {
                // Ten characters are what the follow key is made of. Changing this length would
                // give the clients new keys, and the history would no longer recognise those it
                // already follows.
                first = reader.readText().substr(0, 10);
                // The remaining two texts and four numbers of a pick are read only to move past
                // them: the reader goes strictly forward, so skipping one would shift all that
                // follows.
                for (int field = 0; field < 2; ++field) reader.readText();
                for (int field = 0; field < 4; ++field) reader.readInt16();
            }
            s.picks = JoinFollowedPicks(firstTen);
            rows.push_back(std::move(s));
        }
    } catch (const RinkbookError&) {
        // Files that do not read as a pool are still a state that can be put back.
        rows.clear();
    }
    return rows;
}
}  // namespace

// The suffix must stay the one listed in MovedSideFileSuffixes, or a moved pool would leave its
// history behind.
QString HistoryPathFor(const PoolPaths& pair) {
    return PoolSideFilePath(pair, QStringLiteral("history"));
}

std::optional<PoolBytes> ReadPoolBytes(const PoolPaths& pair) {
    if (!PathExists(pair.headerPath) || !PathExists(pair.dataPath)) return std::nullopt;
    PoolBytes bytes{ReadWholeFile(pair.headerPath), ReadWholeFile(pair.dataPath), std::nullopt};
    // A missing NAME.stats leaves the field unset, which is not the same as an empty file: holds()
    // treats the two as different states.
    if (const QString stats = StatsFilePath(pair); PathExists(stats))
        bytes.stats = ReadWholeFile(stats);
    return bytes;
}
// Works in two stages: parsing and digests come first, outside the transaction, then the pair, the
// entry, its stats and its client rows are written in one transaction. Either all of them are
// there afterwards or none is, and the exception reaches the caller.
qint64 SeasonHistory::record(const Record& r) {
    // The connection is looked up by name; false keeps Qt from opening it here if it is not open.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // The data file is packed on a second thread while this one reads the clients: the two
    // largest parts of the work, side by side.
    std::future<QByteArray> packedData =
        std::async(std::launch::async, [&r] { return Pack(r.bytes->data); });
    std::string updateDate;
    const std::vector<Standing> rows = StandingsOf(*r.bytes, r.today, &updateDate);
    // The digests are of the unpacked bytes, so holds() can compare files with an entry without
    // unpacking anything.
    const QByteArray headerSum = Digest(r.bytes->header);
    const QByteArray dataSum = Digest(r.bytes->data);

    QSqlQuery q(db);
    // The write lock is taken at the start, so two writers queue instead of failing half-way.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) throw ErrorFrom(path_, q.lastError());
    try {
        // The page of the meta table goes into every write-ahead log with the entry (a count of
        // the entries recorded, changed each time: SQLite writes no page for a change to the
        // same value), so that a log copied beside another pool's history always names the pool
        // it came from.
        if (version_ >= 2 &&
            !q.exec(QStringLiteral("INSERT INTO meta (key, value) VALUES ('recorded', 1) ON "
                                   "CONFLICT (key) DO UPDATE SET value = value + 1")))
            throw ErrorFrom(path_, q.lastError());
        // Identical files are stored once. When an undo brings back an earlier state, for example,
        // its entry points at the pair row already there, and only a new combination of header and
        // data adds one.
        q.prepare(
            QStringLiteral("SELECT id FROM pair WHERE header_digest = ? AND data_digest = ?"));
        q.addBindValue(headerSum);
        q.addBindValue(dataSum);
        if (!q.exec()) throw ErrorFrom(path_, q.lastError());
        qint64 pair = 0;
        if (q.next()) {
            pair = q.value(0).toLongLong();
        } else {
            q.prepare(
                QStringLiteral("INSERT INTO pair (header_digest, data_digest, header, data) "
                               "VALUES (?, ?, ?, ?)"));
            q.addBindValue(headerSum);
            q.addBindValue(dataSum);
            q.addBindValue(Pack(r.bytes->header));
            // Waits for the packing thread and passes on any exception it threw. When the pair was
            // known already the packed bytes go unused, but the future's destructor still waits
            // for the thread, so its reference to r never outlives the call.
            q.addBindValue(packedData.get());
            if (!q.exec()) throw ErrorFrom(path_, q.lastError());
            // Must be read before the next insert on this connection, which would replace it.
            pair = q.lastInsertId().toLongLong();
        }
        q.finish();

        q.prepare(
            QStringLiteral("INSERT INTO entry (kind, recorded, update_date, pair, base, undoes, "
                           "restores, report, appdir) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // In a Record 0 means no such entry. It is stored as NULL, and the SELECT lists further
        // down turn it back into 0 with coalesce.
        const auto idOrNull = [](qint64 id) {
            return id == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(id);
        };
        q.addBindValue(QString::fromLatin1(r.kind));
        // Stored as UTC text in whole seconds; EntryFrom relies on this form when it reads the
        // time back.
        q.addBindValue(r.recorded.toUTC().toString(Qt::ISODate));
        q.addBindValue(QString::fromLatin1(updateDate));
        q.addBindValue(pair);
        q.addBindValue(idOrNull(r.base));
        q.addBindValue(idOrNull(r.undoes));
        q.addBindValue(idOrNull(r.restores));
        q.addBindValue(r.report.empty() ? QVariant(QMetaType(QMetaType::QString))
                                        : QVariant(QString::fromUtf8(r.report.data(),
                                                                     qsizetype(r.report.size()))));
        q.addBindValue(r.appdir.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                          : QVariant(r.appdir));
        if (!q.exec()) throw ErrorFrom(path_, q.lastError());
        const qint64 entry = q.lastInsertId().toLongLong();
        // NAME.stats with the pair (a history of the first version, read only, has no table).
        if (r.bytes->stats && version_ >= 2) {
            // Kept by entry and not by pair, because two entries may share the same header and
            // data and still differ in their statistics. The bytes are stored as they are, not
            // packed, and bytesOf reads them back the same way.
            q.prepare(QStringLiteral("INSERT INTO stats (entry, bytes) VALUES (?, ?)"));
            q.addBindValue(entry);
            q.addBindValue(QByteArray::fromStdString(*r.bytes->stats));
            if (!q.exec()) throw ErrorFrom(path_, q.lastError());
        }

        // Without rows the entry stands all the same: its bytes can be put back, it just has no
        // clients to show.
        if (!rows.empty()) {
            // Every followed client is looked up in memory: one read of the (small) follow table
            // instead of a query per client.
            std::unordered_map<std::string, qint64> known;
            QSqlQuery f(db);
            f.setForwardOnly(true);
            if (!f.exec(QStringLiteral("SELECT id, name, picks, twin FROM follow")))
                throw ErrorFrom(path_, f.lastError());
            while (f.next())
                known.emplace(FollowKey(Latin1(f.value(1)), Latin1(f.value(2)), f.value(3).toInt()),
                              f.value(0).toLongLong());
            f.finish();
            QSqlQuery addFollow(db);
            addFollow.prepare(
                QStringLiteral("INSERT INTO follow (name, picks, twin) VALUES (?, ?, ?)"));
            // The rows go 32 to a statement: a statement costs more than a row, and the driver
            // looks up each placeholder by its number, which grows with the statement.
            constexpr std::size_t kBlock = 32;
            // Builds the statement for a given number of rows, seven placeholders to each. The
            // column order here is the order of the bindValue offsets below.
            const auto insertOf = [](std::size_t count) {
                QString sql = QStringLiteral(
                    "INSERT INTO standing (entry, place, follow, goals, assists, points, "
                    "week_points) VALUES ");
                for (std::size_t k = 0; k < count; ++k)
                    sql += k == 0 ? QStringLiteral("(?,?,?,?,?,?,?)")
                                  : QStringLiteral(",(?,?,?,?,?,?,?)");
                return sql;
            };
            QSqlQuery block(db);
            // The row count the statement is prepared for. With 70 clients the blocks hold 32, 32
            // and 6 rows, so it is prepared twice: once for 32, once for 6.
            std::size_t prepared = 0;
            std::unordered_map<std::string, int> twins;  // clients alike so far in this entry
            for (std::size_t first = 0; first < rows.size(); first += kBlock) {
                const std::size_t count = std::min(kBlock, rows.size() - first);
                if (count != prepared) {
                    block.prepare(insertOf(count));
                    prepared = count;
                }
                for (std::size_t k = 0; k < count; ++k) {
                    const std::size_t i = first + k;
                    const Standing& s = rows[i];
                    // Counts clients with the same name and picks in record order; the -1 keeps
                    // this key apart from those with a real twin number. Three alike get 0, 1 and
                    // 2, and find the same three follow rows in the next entry as long as their
                    // order holds.
                    const int twin = twins[FollowKey(s.name, s.picks, -1)]++;
                    // emplace leaves a known client's id untouched. The 0 is only a placeholder
                    // for a new one, replaced as soon as its follow row has been inserted.
                    auto [it, added] = known.emplace(FollowKey(s.name, s.picks, twin), 0);
                    if (added) {
                        addFollow.bindValue(0, QString::fromLatin1(s.name));
                        addFollow.bindValue(1, QString::fromLatin1(s.picks));
                        addFollow.bindValue(2, twin);
                        // Runs before the block that refers to it, so the follow row exists by the
                        // time a standing row names its id.
                        if (!addFollow.exec()) throw ErrorFrom(path_, addFollow.lastError());
                        it->second = addFollow.lastInsertId().toLongLong();
                    }
                    // The first of this row's seven placeholders: the third row of a block (k = 2)
                    // fills 14 to 20.
                    const int at = static_cast<int>(k) * 7;
                    block.bindValue(at, entry);
                    // Counted over the whole pool, not within the block, and from 1: the first row
                    // of the second block has i = 32 and gets place 33.
                    block.bindValue(at + 1, static_cast<int>(i) + 1);
                    block.bindValue(at + 2, it->second);
                    block.bindValue(at + 3, s.goals);
                    block.bindValue(at + 4, s.assists);
                    block.bindValue(at + 5, s.points);
                    block.bindValue(at + 6, s.weekPoints ? QVariant(*s.weekPoints)
                                                         : QVariant(QMetaType(QMetaType::Int)));
                }
                // A statement used again keeps its old values, so the loop above binds all the
                // placeholders, NULL for missing week points included, before each run.
                if (!block.exec()) throw ErrorFrom(path_, block.lastError());
            }
        }
        if (!q.exec(QStringLiteral("COMMIT"))) throw ErrorFrom(path_, q.lastError());
        return entry;
    } catch (...) {
        // Takes back the entry along with any pair, follow rows and count written with it. The
        // outcome of the rollback is not looked at, so the caller gets the error that caused it.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}
namespace {

// What version 2 added is read as empty from a version-1 file (opened read-only, as it is).
const char kEntryColumns[] =
    "SELECT id, kind, recorded, update_date, coalesce(base, 0), coalesce(undoes, 0), "
    "coalesce(restores, 0), coalesce(report, ''), coalesce(appdir, '') FROM entry";
// Has the same nine columns in the same order as the list above, with empty texts for the last
// two, so that EntryFrom can read either.
const char kEntryColumnsV1[] =
    "SELECT id, kind, recorded, update_date, coalesce(base, 0), coalesce(undoes, 0), "
    "coalesce(restores, 0), '', '' FROM entry";

// Reads by position, so it depends on the column order of the two SELECT lists; a column added to
// one must be added to the other and here. The clients are left empty for the caller to fill.
HistoryEntry EntryFrom(const QSqlQuery& q) {
    HistoryEntry e;
    e.id = q.value(0).toLongLong();
    e.kind = Latin1(q.value(1));
    e.recorded = QDateTime::fromString(q.value(2).toString(), Qt::ISODate);
    // Marks the time as UTC without shifting the clock, in case the stored text names no zone and
    // was taken for local time.
    e.recorded.setTimeSpec(Qt::UTC);
    e.date = Latin1(q.value(3));
    e.base = q.value(4).toLongLong();
    e.undoes = q.value(5).toLongLong();
    e.restores = q.value(6).toLongLong();
    e.report = q.value(7).toString().toStdString();
    e.appdir = q.value(8).toString();
    return e;
}

}  // namespace

// Depends on the version of the file as opened, since a read-only file may stay at the older
// schema and lack the newer columns.
const char* SeasonHistory::EntryColumns() const {
    return version_ >= 2 ? kEntryColumns : kEntryColumnsV1;
}

// The newest entry is the one with the highest id, not the latest recorded time, so a clock set
// back does not change the answer. Nothing for a history without entries.
std::optional<HistoryEntry> SeasonHistory::latest() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QLatin1String(EntryColumns()) + QStringLiteral(" ORDER BY id DESC LIMIT 1")))
        throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return std::nullopt;
    return EntryFrom(q);
}

std::optional<HistoryEntry> SeasonHistory::EntryById(qint64 id) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QLatin1String(EntryColumns()) + QStringLiteral(" WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return std::nullopt;
    return EntryFrom(q);
}

std::optional<HistoryEntry> SeasonHistory::EntryBefore(qint64 id) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QLatin1String(kEntryColumns) +
              QStringLiteral(" WHERE id < ? ORDER BY id DESC LIMIT 1"));
    q.addBindValue(id);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return std::nullopt;
    return EntryFrom(q);
}

// Reads the entries first, then, if asked, all the client rows in one pass, handing each to its
// entry. That takes three queries however long the season is, instead of one for each entry.
std::vector<HistoryEntry> SeasonHistory::entries(bool withClients, StepProgress* progress) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    std::vector<HistoryEntry> out;
    // One read transaction, so the entries and their clients are of one moment even while
    // another program records.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN"))) throw ErrorFrom(path_, q.lastError());
    try {
        q.setForwardOnly(true);
        if (!q.exec(QLatin1String(EntryColumns()) + QStringLiteral(" ORDER BY id")))
            throw ErrorFrom(path_, q.lastError());
        // From entry id to position in the result, as ids need not run without gaps.
        QHash<qint64, std::size_t> index;
        while (q.next()) {
            index.insert(q.value(0).toLongLong(), out.size());
            out.push_back(EntryFrom(q));
        }
        q.finish();
        if (withClients && !out.empty()) {
            // Names are read once by follow id instead of being joined to each standing row, where
            // the same name would come back for each entry.
            QHash<qint64, std::string> names;
            if (!q.exec(QStringLiteral("SELECT id, name FROM follow")))
                throw ErrorFrom(path_, q.lastError());
            while (q.next()) names.insert(q.value(0).toLongLong(), Latin1(q.value(1)));
            q.finish();
            if (!q.exec(QStringLiteral("SELECT entry, place, follow, goals, assists, points, "
                                       "week_points FROM standing ORDER BY entry, place")))
                throw ErrorFrom(path_, q.lastError());
            // Points into the result, which is safe only because no entry is added to it from here
            // on.
            HistoryEntry* current = nullptr;
            qint64 currentId = 0;
            std::size_t done = 0;
            if (progress)
                progress->begin(QT_TRANSLATE_NOOP("Progress", "Reading the season history"),
                                static_cast<int>(out.size()));
            while (q.next()) {
                const qint64 entry = q.value(0).toLongLong();
                // The rows come sorted by entry, so the lookup and the progress step happen once
                // for each entry, when the id changes. Entries without client rows take no step,
                // so the count may end below the total.
                if (current == nullptr || entry != currentId) {
                    auto it = index.constFind(entry);
                    if (it == index.constEnd()) continue;
                    current = &out[*it];
                    currentId = entry;
                    // May throw WorkStopped when the user stops the work; the handler below then
                    // ends the transaction and passes it on.
                    StepEvery(progress, ++done, out.size(), 1);
                }
                HistoryClient c;
                c.place = q.value(1).toInt();
                c.follow = q.value(2).toLongLong();
                c.goals = q.value(3).toInt();
                c.assists = q.value(4).toInt();
                c.points = q.value(5).toInt();
                c.weekPoints = WeekPointsRead(q.value(6));
                c.name = names.value(c.follow);
                current->clients.push_back(std::move(c));
            }
            q.finish();
        }
        // Nothing was written; this only ends the read transaction.
        q.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return out;
}

// Gathers follow ids and points in one pass over the standing table. An entry without client rows
// has no key in the result, so callers must look it up rather than expect it to be there.
std::unordered_map<qint64, std::vector<SeasonHistory::FollowPoints>>
SeasonHistory::pointsOfEntries() {
    // Through SQLite's own API on the driver's connection: a season of the largest pool is some
    // 60000 rows, which cost several times more as QVariants.
    const QVariant handle = QSqlDatabase::database(connection_, false).driver()->handle();
    // The driver hands out its handle as a QVariant holding a sqlite3*. The type name is checked
    // before the cast, so a closed connection or another driver ends in the error below instead of
    // a wild pointer.
    sqlite3* db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                      ? *static_cast<sqlite3* const*>(handle.constData())
                      : nullptr;
    if (!db) throw FileError(path_, 0, Texts::tr("The season history is not open."));
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT entry, follow, points FROM standing ORDER BY entry, place",
                           -1, &statement, nullptr) != SQLITE_OK)
        throw FileError(path_, 0, QString::fromUtf8(sqlite3_errmsg(db)));
    std::unordered_map<qint64, std::vector<FollowPoints>> out;
    std::vector<FollowPoints>* current = nullptr;
    qint64 currentId = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const qint64 entry = sqlite3_column_int64(statement, 0);
        if (current == nullptr || entry != currentId) {
            // Entries of one pool hold about as many clients each.
            const std::size_t before = current ? current->size() : 0;
            // The pointer stays good while the map grows, since an unordered_map does not move its
            // elements when it rehashes.
            current = &out[entry];
            current->reserve(before);
            currentId = entry;
        }
        current->push_back({sqlite3_column_int64(statement, 1), sqlite3_column_int(statement, 2)});
    }
    // Copied before finalize, which may replace SQLite's message. The statement is then released
    // before any throw, as one left open would keep the connection from closing cleanly.
    const QString problem = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    // The loop also ends on an error, and only SQLITE_DONE means that all rows were read; a
    // partial result is never returned.
    if (step != SQLITE_DONE) throw FileError(path_, 0, problem);
    return out;
}

// An unknown entry gives an empty list, the same as an entry recorded without client rows; the two
// cannot be told apart here.
std::vector<HistoryClient> SeasonHistory::clientsOf(qint64 entry) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT place, follow, name, goals, assists, points, week_points FROM "
                       "clients WHERE entry = ? ORDER BY place"));
    q.addBindValue(entry);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    std::vector<HistoryClient> out;
    while (q.next()) {
        HistoryClient c;
        c.place = q.value(0).toInt();
        c.follow = q.value(1).toLongLong();
        c.name = Latin1(q.value(2));
        c.goals = q.value(3).toInt();
        c.assists = q.value(4).toInt();
        c.points = q.value(5).toInt();
        c.weekPoints = WeekPointsRead(q.value(6));
        out.push_back(std::move(c));
    }
    return out;
}

// record() adds follow rows and removes none, so the list may include clients who are no longer in
// the pool.
std::vector<FollowedClient> SeasonHistory::followed() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, name, picks, twin FROM follow ORDER BY id")))
        throw ErrorFrom(path_, q.lastError());
    std::vector<FollowedClient> out;
    while (q.next())
        out.push_back(
            {q.value(0).toLongLong(), Latin1(q.value(1)), Latin1(q.value(2)), q.value(3).toInt()});
    return out;
}

PoolBytes SeasonHistory::bytesOf(qint64 entry) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // The LEFT JOIN keeps an entry that has no stats row, with NULL in its place. The older schema
    // has no such table, so the NULL is selected outright and the code below handles both alike.
    q.prepare(
        version_ >= 2
            ? QStringLiteral("SELECT p.header, p.data, s.bytes FROM entry e JOIN pair p ON "
                             "p.id = e.pair LEFT JOIN stats s ON s.entry = e.id WHERE e.id = ?")
            : QStringLiteral("SELECT p.header, p.data, NULL FROM entry e JOIN pair p ON "
                             "p.id = e.pair WHERE e.id = ?"));
    q.addBindValue(entry);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next())
        throw HistoryError(HistoryError::Reason::Other,
                           QStringLiteral("%1 holds no entry %2.").arg(FileName(path_)).arg(entry));
    // Header and data were packed by record() and are unpacked here; the statistics were stored
    // plain.
    PoolBytes bytes{Unpack(path_, q.value(0).toByteArray(), "header"),
                    Unpack(path_, q.value(1).toByteArray(), "data"), std::nullopt};
    if (!q.value(2).isNull()) bytes.stats = q.value(2).toByteArray().toStdString();
    return bytes;
}

// Compares digests of the header and data, so the stored pair is neither read nor unpacked. An
// unknown entry gives false, where bytesOf throws.
bool SeasonHistory::holds(qint64 entry, const PoolBytes& bytes) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(version_ >= 2
                  ? QStringLiteral("SELECT p.header_digest, p.data_digest, s.bytes FROM entry e "
                                   "JOIN pair p ON p.id = e.pair LEFT JOIN stats s ON "
                                   "s.entry = e.id WHERE e.id = ?")
                  : QStringLiteral("SELECT p.header_digest, p.data_digest, NULL FROM entry e "
                                   "JOIN pair p ON p.id = e.pair WHERE e.id = ?"));
    q.addBindValue(entry);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return false;
    // Statistics absent on both sides count as alike; present on one side only, they do not, even
    // if that file is empty.
    const bool statsAlike =
        q.value(2).isNull() ? !bytes.stats.has_value()
                            : bytes.stats && q.value(2).toByteArray().toStdString() == *bytes.stats;
    return q.value(0).toByteArray() == Digest(bytes.header) &&
           q.value(1).toByteArray() == Digest(bytes.data) && statsAlike;
}
// A sound file gives the single row "ok"; otherwise SQLite returns a row for each problem, joined
// here one to a line.
QString SeasonHistory::integrityCheck() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) throw ErrorFrom(path_, q.lastError());
    QStringList verdict;
    while (q.next()) verdict << q.value(0).toString();
    return verdict.join(QLatin1Char('\n'));
}
}  // namespace rinkbook
