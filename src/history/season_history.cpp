#include "history/season_history.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <utility>

#include "pool/pool_change.h"
#include "pool/pool_state.h"

namespace rinkbook {

namespace {

// The tables of schema version 1.
//   pair      the bytes of both files, each a qCompress block (4-byte big-endian length, then a
//             zlib stream), with their SHA-256 sums; states that recur (an undo) share one row.
//   entry     one per recorded change; base/undoes/restores link it to earlier entries.
//   follow    one per client followed through the season (name, sorted first-ten picks, twin).
//   standing  one per client of an entry: its place (its record's position) and totals.
// The view `clients` joins the last two for anyone who queries the file by hand.
const char* const kSchemaV1[] = {
    "CREATE TABLE pair ("
    " id INTEGER PRIMARY KEY,"
    " header_sha256 BLOB NOT NULL, data_sha256 BLOB NOT NULL,"
    " header BLOB NOT NULL, data BLOB NOT NULL,"
    " UNIQUE (header_sha256, data_sha256))",
    "CREATE TABLE entry ("
    " id INTEGER PRIMARY KEY,"
    " kind TEXT NOT NULL,"
    " recorded TEXT NOT NULL,"
    " update_date TEXT NOT NULL,"
    " pair INTEGER NOT NULL REFERENCES pair(id),"
    " base INTEGER REFERENCES entry(id),"
    " undoes INTEGER REFERENCES entry(id),"
    " restores INTEGER REFERENCES entry(id))",
    "CREATE TABLE follow ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL, picks TEXT NOT NULL, twin INTEGER NOT NULL,"
    " UNIQUE (name, picks, twin))",
    "CREATE TABLE standing ("
    " entry INTEGER NOT NULL REFERENCES entry(id),"
    " place INTEGER NOT NULL,"
    " follow INTEGER NOT NULL REFERENCES follow(id),"
    " goals INTEGER NOT NULL, assists INTEGER NOT NULL,"
    " points INTEGER NOT NULL, week_points INTEGER NOT NULL,"
    " PRIMARY KEY (entry, place)) WITHOUT ROWID",
    "CREATE VIEW clients AS"
    " SELECT s.entry, s.place, f.name, s.goals, s.assists, s.points, s.week_points, s.follow"
    " FROM standing s JOIN follow f ON f.id = s.follow",
};

// SQLite's primary result codes that mean the file is not a sound database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

HistoryError ErrorFrom(const QString& path, const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (ok && (code == kSqliteCorrupt || code == kSqliteNotADb))
        return HistoryError(HistoryError::Reason::Damaged,
                            QStringLiteral("%1 is damaged (%2).").arg(FileName(path), text));
    if (ok && (code == kSqliteBusy || code == kSqliteLocked))
        return HistoryError(
            HistoryError::Reason::Busy,
            QStringLiteral("%1 is in use by another program; it was waited for %2 seconds.")
                .arg(FileName(path))
                .arg(SeasonHistory::kBusyTimeoutMs / 1000));
    return HistoryError(HistoryError::Reason::Other,
                        QStringLiteral("%1: %2.").arg(FileName(path), text));
}

QString Text(std::string_view latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

std::string Latin1(const QVariant& v) {
    const QByteArray b = v.toString().toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QByteArray Sha256(const std::string& bytes) {
    return QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha256);
}

// A fast level: the largest pair packs in a few milliseconds instead of fifty.
QByteArray Pack(const std::string& bytes) {
    return qCompress(reinterpret_cast<const uchar*>(bytes.data()),
                     static_cast<qsizetype>(bytes.size()), 1);
}

std::string Unpack(const QString& path, const QByteArray& packed, const char* which) {
    const QByteArray bytes = qUncompress(packed);
    if (bytes.isEmpty() && !packed.isEmpty() && packed != qCompress(QByteArray(), 1))
        throw HistoryError(HistoryError::Reason::Damaged,
                           QStringLiteral("%1 is damaged (the %2 file of an entry cannot be "
                                          "unpacked).")
                               .arg(FileName(path), QLatin1String(which)));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// One client's standing as recorded: read from the files, never from the window's memory.
struct Standing {
    std::string name;
    std::string picks;
    int goals, assists, points, weekPoints;
};

std::vector<Standing> StandingsOf(const PoolBytes& bytes, const QDate& today,
                                  std::string* updateDate) {
    PoolState pool;
    pool.headerPath = QStringLiteral("header");
    pool.dataPath = QStringLiteral("data");
    std::vector<Standing> rows;
    try {
        const PoolHeader header = ParsePoolHeader(bytes.header, pool.headerPath, today);
        *updateDate = header.updateDate;
        pool.clientCount = header.clientCount;
        pool.picksPerClient = header.picksPerClient;
        if (header.clientCount < 1 || header.picksPerClient < 1) return rows;
        SizePoolTables(pool);
        ParsePoolData(pool, bytes.data, pool.dataPath);
    } catch (const RinkbookError&) {
        // Files that do not read as a pool are still a state that can be put back.
        return rows;
    }
    rows.reserve(static_cast<std::size_t>(pool.clientCount.value()));
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[static_cast<std::size_t>(c)];
        rows.push_back({client.name, FollowedPicks(pool, c), client.goals.value(),
                        client.assists.value(), client.points.value(),
                        client.points.value() - client.prevPoints.value()});
    }
    return rows;
}

QString UniqueAside(const QString& path, const QDateTime& now) {
    const QString stem = path + QStringLiteral(".damaged-") +
                         now.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal")) ||
                    QFileInfo::exists(name + QStringLiteral("-shm"));
         ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

bool IsUpdate(std::string_view kind) {
    return kind == change_kind::kManualUpdate || kind == change_kind::kInternetUpdate ||
           kind == change_kind::kImport;
}

}  // namespace

QString HistoryPathFor(const PoolPaths& pair) {
    const QString& data = pair.dataPath;
    const qsizetype separator =
        std::max(data.lastIndexOf(QLatin1Char('/')), data.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = data.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > separator ? data.left(dot) : data;
    return stem + QStringLiteral(".history");
}

std::optional<PoolBytes> ReadPoolBytes(const PoolPaths& pair) {
    if (!QFileInfo::exists(pair.headerPath) || !QFileInfo::exists(pair.dataPath))
        return std::nullopt;
    return PoolBytes{ReadWholeFile(pair.headerPath), ReadWholeFile(pair.dataPath)};
}

std::string FollowedPicks(const PoolState& pool, int client) {
    std::vector<std::string> firstTen;
    firstTen.reserve(static_cast<std::size_t>(pool.picksPerClient.value()));
    for (int i = pool.firstPickRow(client); i <= pool.lastPickRow(client); ++i)
        firstTen.push_back(pool.picks[static_cast<std::size_t>(i)].player.substr(0, 10));
    std::sort(firstTen.begin(), firstTen.end());
    std::string key;
    for (const std::string& s : firstTen) {
        if (!key.empty()) key += '\t';
        key += s;
    }
    return key;
}

SeasonHistory::SeasonHistory(const QString& path, bool create) : path_(path) {
    static std::atomic<int> counter{0};
    connection_ = QStringLiteral("rinkbook-history-%1").arg(++counter);
    try {
        Open(create);
    } catch (...) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
        throw;
    }
}

SeasonHistory::~SeasonHistory() {
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

void SeasonHistory::Open(bool create) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw HistoryError(HistoryError::Reason::Other,
                           QStringLiteral("Qt's SQLite driver (libqt6sql6-sqlite) is not "
                                          "installed."));
    const QFileInfo info(path_);
    const bool existed = info.exists();
    if (existed && !info.isFile())
        throw HistoryError(HistoryError::Reason::Other,
                           QStringLiteral("%1 is not a regular file.").arg(FileName(path_)));
    if (!existed) {
        if (!create)
            throw HistoryError(HistoryError::Reason::Other,
                               QStringLiteral("%1 does not exist.").arg(FileName(path_)));
        // A write-ahead log left without its database belongs to no database we could make
        // now; replaying it into a fresh file would damage that file.
        for (const char* suffix : {"-wal", "-shm"})
            if (QFileInfo::exists(path_ + QLatin1String(suffix)))
                SetDamagedHistoryAside(path_, QDateTime::currentDateTimeUtc());
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) throw ErrorFrom(path_, db.lastError());
    QSqlQuery q(db);
    // The first read of the file: a file that is not a database fails here.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        throw ErrorFrom(path_, q.lastError());
    const int version = q.value(0).toInt();
    if (version > kSchemaVersion)
        throw HistoryError(
            HistoryError::Reason::Newer,
            QStringLiteral("%1 was written by a newer Rinkbook (its version %2, this one's %3); it "
                           "is left as it is.")
                .arg(FileName(path_))
                .arg(version)
                .arg(kSchemaVersion));
    if (version == 0) {
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            throw ErrorFrom(path_, q.lastError());
        if (q.value(0).toInt() != 0)
            throw HistoryError(
                HistoryError::Reason::Damaged,
                QStringLiteral("%1 is a database, but not a season history.").arg(FileName(path_)));
    }
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) throw ErrorFrom(path_, q.lastError());
    // Each commit reaches the disk before the command goes on, as the pool's own files do.
    if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL"))) throw ErrorFrom(path_, q.lastError());
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys=ON"))) throw ErrorFrom(path_, q.lastError());
    if (version < kSchemaVersion) Migrate(version);
}

// Each step brings the file one version up, in the same transaction as the new user_version, so
// a file is always wholly at one version.
void SeasonHistory::Migrate(int from) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) throw ErrorFrom(path_, q.lastError());
    try {
        // Another program may have brought it up to date while this one waited.
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
            throw ErrorFrom(path_, q.lastError());
        int version = q.value(0).toInt();
        if (version != from && version > kSchemaVersion)
            throw HistoryError(HistoryError::Reason::Newer,
                               QStringLiteral("%1 was written by a newer Rinkbook; it is left as "
                                              "it is.")
                                   .arg(FileName(path_)));
        if (version == 0) {
            for (const char* statement : kSchemaV1)
                if (!q.exec(QString::fromLatin1(statement))) throw ErrorFrom(path_, q.lastError());
            version = 1;
        }
        // Later versions add their step here: if (version == 1) { ...; version = 2; }
        if (!q.exec(QStringLiteral("PRAGMA user_version=%1").arg(version)))
            throw ErrorFrom(path_, q.lastError());
        if (!q.exec(QStringLiteral("COMMIT"))) throw ErrorFrom(path_, q.lastError());
    } catch (...) {
        q.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

qint64 SeasonHistory::record(const Record& r) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    std::string updateDate;
    const std::vector<Standing> rows = StandingsOf(*r.bytes, r.today, &updateDate);
    const QByteArray headerSum = Sha256(r.bytes->header);
    const QByteArray dataSum = Sha256(r.bytes->data);

    QSqlQuery q(db);
    // The write lock is taken at the start, so two writers queue instead of failing half-way.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) throw ErrorFrom(path_, q.lastError());
    try {
        q.prepare(
            QStringLiteral("SELECT id FROM pair WHERE header_sha256 = ? AND data_sha256 = ?"));
        q.addBindValue(headerSum);
        q.addBindValue(dataSum);
        if (!q.exec()) throw ErrorFrom(path_, q.lastError());
        qint64 pair = 0;
        if (q.next()) {
            pair = q.value(0).toLongLong();
        } else {
            q.prepare(
                QStringLiteral("INSERT INTO pair (header_sha256, data_sha256, header, data) "
                               "VALUES (?, ?, ?, ?)"));
            q.addBindValue(headerSum);
            q.addBindValue(dataSum);
            q.addBindValue(Pack(r.bytes->header));
            q.addBindValue(Pack(r.bytes->data));
            if (!q.exec()) throw ErrorFrom(path_, q.lastError());
            pair = q.lastInsertId().toLongLong();
        }
        q.finish();

        q.prepare(
            QStringLiteral("INSERT INTO entry (kind, recorded, update_date, pair, base, undoes, "
                           "restores) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        const auto idOrNull = [](qint64 id) {
            return id == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(id);
        };
        q.addBindValue(Text(r.kind));
        q.addBindValue(r.recorded.toUTC().toString(Qt::ISODate));
        q.addBindValue(Text(updateDate));
        q.addBindValue(pair);
        q.addBindValue(idOrNull(r.base));
        q.addBindValue(idOrNull(r.undoes));
        q.addBindValue(idOrNull(r.restores));
        if (!q.exec()) throw ErrorFrom(path_, q.lastError());
        const qint64 entry = q.lastInsertId().toLongLong();

        if (!rows.empty()) {
            // Every followed client is looked up in memory: one read of the (small) follow table
            // instead of a query per client.
            QHash<QString, qint64> known;
            QSqlQuery f(db);
            f.setForwardOnly(true);
            if (!f.exec(QStringLiteral("SELECT id, name, picks, twin FROM follow")))
                throw ErrorFrom(path_, f.lastError());
            const auto keyOf = [](const QString& name, const QString& picks, int twin) {
                return name + QChar(0) + picks + QChar(0) + QString::number(twin);
            };
            while (f.next())
                known.insert(
                    keyOf(f.value(1).toString(), f.value(2).toString(), f.value(3).toInt()),
                    f.value(0).toLongLong());
            f.finish();
            QSqlQuery addFollow(db);
            addFollow.prepare(
                QStringLiteral("INSERT INTO follow (name, picks, twin) VALUES (?, ?, ?)"));
            QSqlQuery addStanding(db);
            addStanding.prepare(
                QStringLiteral("INSERT INTO standing (entry, place, follow, goals, assists, "
                               "points, week_points) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            QHash<QString, int> seen;  // twins so far in this entry
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const Standing& s = rows[i];
                const QString name = Text(s.name);
                const QString picks = Text(s.picks);
                const QString twinKey = name + QChar(0) + picks;
                const int twin = seen.value(twinKey, 0);
                seen.insert(twinKey, twin + 1);
                const QString key = keyOf(name, picks, twin);
                qint64 follow = known.value(key, 0);
                if (follow == 0) {
                    addFollow.bindValue(0, name);
                    addFollow.bindValue(1, picks);
                    addFollow.bindValue(2, twin);
                    if (!addFollow.exec()) throw ErrorFrom(path_, addFollow.lastError());
                    follow = addFollow.lastInsertId().toLongLong();
                    known.insert(key, follow);
                }
                addStanding.bindValue(0, entry);
                addStanding.bindValue(1, static_cast<int>(i) + 1);
                addStanding.bindValue(2, follow);
                addStanding.bindValue(3, s.goals);
                addStanding.bindValue(4, s.assists);
                addStanding.bindValue(5, s.points);
                addStanding.bindValue(6, s.weekPoints);
                if (!addStanding.exec()) throw ErrorFrom(path_, addStanding.lastError());
            }
        }
        if (!q.exec(QStringLiteral("COMMIT"))) throw ErrorFrom(path_, q.lastError());
        return entry;
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

namespace {

const char kEntryColumns[] =
    "SELECT id, kind, recorded, update_date, coalesce(base, 0), coalesce(undoes, 0), "
    "coalesce(restores, 0) FROM entry";

HistoryEntry EntryFrom(const QSqlQuery& q) {
    HistoryEntry e;
    e.id = q.value(0).toLongLong();
    e.kind = Latin1(q.value(1));
    e.recorded = QDateTime::fromString(q.value(2).toString(), Qt::ISODate);
    e.recorded.setTimeSpec(Qt::UTC);
    e.date = Latin1(q.value(3));
    e.base = q.value(4).toLongLong();
    e.undoes = q.value(5).toLongLong();
    e.restores = q.value(6).toLongLong();
    return e;
}

}  // namespace

std::optional<HistoryEntry> SeasonHistory::latest() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QLatin1String(kEntryColumns) + QStringLiteral(" ORDER BY id DESC LIMIT 1")))
        throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return std::nullopt;
    return EntryFrom(q);
}

std::optional<HistoryEntry> SeasonHistory::EntryById(qint64 id) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QLatin1String(kEntryColumns) + QStringLiteral(" WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return std::nullopt;
    return EntryFrom(q);
}

std::vector<HistoryEntry> SeasonHistory::entries(bool withClients) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    std::vector<HistoryEntry> out;
    // One read transaction, so the entries and their clients are of one moment even while
    // another program records.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN"))) throw ErrorFrom(path_, q.lastError());
    try {
        q.setForwardOnly(true);
        if (!q.exec(QLatin1String(kEntryColumns) + QStringLiteral(" ORDER BY id")))
            throw ErrorFrom(path_, q.lastError());
        QHash<qint64, std::size_t> index;
        while (q.next()) {
            index.insert(q.value(0).toLongLong(), out.size());
            out.push_back(EntryFrom(q));
        }
        q.finish();
        if (withClients && !out.empty()) {
            QHash<qint64, std::string> names;
            if (!q.exec(QStringLiteral("SELECT id, name FROM follow")))
                throw ErrorFrom(path_, q.lastError());
            while (q.next()) names.insert(q.value(0).toLongLong(), Latin1(q.value(1)));
            q.finish();
            if (!q.exec(QStringLiteral("SELECT entry, place, follow, goals, assists, points, "
                                       "week_points FROM standing ORDER BY entry, place")))
                throw ErrorFrom(path_, q.lastError());
            HistoryEntry* current = nullptr;
            qint64 currentId = 0;
            while (q.next()) {
                const qint64 entry = q.value(0).toLongLong();
                if (current == nullptr || entry != currentId) {
                    auto it = index.constFind(entry);
                    if (it == index.constEnd()) continue;
                    current = &out[*it];
                    currentId = entry;
                }
                HistoryClient c;
                c.place = q.value(1).toInt();
                c.follow = q.value(2).toLongLong();
                c.goals = q.value(3).toInt();
                c.assists = q.value(4).toInt();
                c.points = q.value(5).toInt();
                c.weekPoints = q.value(6).toInt();
                c.name = names.value(c.follow);
                current->clients.push_back(std::move(c));
            }
            q.finish();
        }
        q.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return out;
}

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
        c.weekPoints = q.value(6).toInt();
        out.push_back(std::move(c));
    }
    return out;
}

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
    q.prepare(
        QStringLiteral("SELECT p.header, p.data FROM entry e JOIN pair p ON p.id = e.pair "
                       "WHERE e.id = ?"));
    q.addBindValue(entry);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next())
        throw HistoryError(HistoryError::Reason::Other,
                           QStringLiteral("%1 holds no entry %2.").arg(FileName(path_)).arg(entry));
    return {Unpack(path_, q.value(0).toByteArray(), "header"),
            Unpack(path_, q.value(1).toByteArray(), "data")};
}

bool SeasonHistory::holds(qint64 entry, const PoolBytes& bytes) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(
        QStringLiteral("SELECT p.header_sha256, p.data_sha256 FROM entry e JOIN pair p ON "
                       "p.id = e.pair WHERE e.id = ?"));
    q.addBindValue(entry);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return false;
    return q.value(0).toByteArray() == Sha256(bytes.header) &&
           q.value(1).toByteArray() == Sha256(bytes.data);
}

std::optional<UndoStep> SeasonHistory::nextUndo() {
    const std::optional<HistoryEntry> last = latest();
    if (!last) return std::nullopt;
    const std::optional<HistoryEntry> change = EntryById(StateOf(*last));
    if (!change || change->kind == change_kind::kFound || change->base == 0) return std::nullopt;
    const std::optional<HistoryEntry> before = EntryById(change->base);
    if (!before) return std::nullopt;
    return UndoStep{change->id, before->id, change->kind, change->date, before->date};
}

QString SeasonHistory::integrityCheck() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) throw ErrorFrom(path_, q.lastError());
    QStringList verdict;
    while (q.next()) verdict << q.value(0).toString();
    return verdict.join(QLatin1Char('\n'));
}

QString SetDamagedHistoryAside(const QString& path, const QDateTime& now) {
    const QString aside = UniqueAside(path, now);
    // The log first: a log left beside a fresh database would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString from = path + QLatin1String(suffix);
        if (QFileInfo::exists(from) && !QFile::rename(from, aside + QLatin1String(suffix)))
            throw HistoryError(HistoryError::Reason::Other,
                               QStringLiteral("%1 cannot be renamed.").arg(FileName(from)));
    }
    if (!QFileInfo::exists(path)) return {};
    if (!QFile::rename(path, aside))
        throw HistoryError(HistoryError::Reason::Other,
                           QStringLiteral("%1 cannot be renamed.").arg(FileName(path)));
    return aside;
}

std::vector<std::optional<int>> PreviousPlaces(const PoolState& pool) {
    const int clients = pool.clientCount.value();
    std::vector<std::optional<int>> places(static_cast<std::size_t>(std::max(clients, 0)) + 1);
    const QString path = HistoryPathFor({pool.headerPath, pool.dataPath});
    if (!QFileInfo::exists(path)) return places;
    SeasonHistory history(path, false);
    const std::vector<HistoryEntry> all = history.entries(false);
    QHash<qint64, const HistoryEntry*> byId;
    for (const HistoryEntry& e : all) byId.insert(e.id, &e);
    // Walk back from the present state along the changes that stand (undone ones are skipped):
    // the first update met is the latest, the second the previous one.
    qint64 at = all.empty() ? 0 : SeasonHistory::StateOf(all.back());
    int updates = 0;
    qint64 previous = 0;
    while (at != 0 && byId.contains(at)) {
        const HistoryEntry* e = byId.value(at);
        if (IsUpdate(e->kind) && ++updates == 2) {
            previous = e->id;
            break;
        }
        at = e->base;
    }
    if (previous == 0) return places;

    QHash<QString, qint64> followOf;
    for (const FollowedClient& f : history.followed())
        followOf.insert(
            Text(f.name) + QChar(0) + Text(f.picks) + QChar(0) + QString::number(f.twin), f.id);
    QHash<qint64, int> placeOf;
    for (const HistoryClient& c : history.clientsOf(previous)) placeOf.insert(c.follow, c.place);
    QHash<QString, int> seen;
    for (int c = 1; c <= clients; ++c) {
        const QString base = Text(pool.clients[static_cast<std::size_t>(c)].name) + QChar(0) +
                             Text(FollowedPicks(pool, c));
        const int twin = seen.value(base, 0);
        seen.insert(base, twin + 1);
        const qint64 follow = followOf.value(base + QChar(0) + QString::number(twin), 0);
        if (follow != 0 && placeOf.contains(follow))
            places[static_cast<std::size_t>(c)] = placeOf.value(follow);
    }
    return places;
}

}  // namespace rinkbook
