// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/season_history.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <future>
#include <unordered_map>
#include <utility>

#include "base/fields.h"
#include "base/file_io.h"
#include "base/platform_file.h"
#include "pool/pool_change.h"
#include "pool/pool_state.h"

namespace rinkbook {

namespace {

// The tables of schema version 1.
//   pair      the bytes of both files, each a qCompress block (4-byte big-endian length, then a
//             zlib stream), with their BLAKE2b-256 digests; states that recur (an undo) share one
//             row.
//   entry     one per recorded change; base/undoes/restores link it to earlier entries.
//   follow    one per client followed through the season (name, sorted first-ten picks, twin).
//   standing  one per client of an entry: its place (its record's position) and totals.
// The view `clients` joins the last two for anyone who queries the file by hand.
const char* const kSchemaV1[] = {
    "CREATE TABLE pair ("
    " id INTEGER PRIMARY KEY,"
    " header_digest BLOB NOT NULL, data_digest BLOB NOT NULL,"
    " header BLOB NOT NULL, data BLOB NOT NULL,"
    " UNIQUE (header_digest, data_digest))",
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

// Schema version 2, one step for everything this version adds:
//   meta      facts about the history itself (key, value): whose pool it follows.
//   run       one per run of the weekly routine: when, how it ended, its steps (JSON), its message.
//   mail      one per message sent to a participant: when, the client's key, the address, the
//             result ("sent", or the server's reason).
//   entry     gains `report` (the import's report as JSON, for the week's summary) and `appdir`
//             (the program directory the change was made with).
//   standing  week_points may be NULL: a week's points outside 16 bits are not stored as a number.
//   stats     the bytes of NAME.stats (the scoring rules in force and the goalies' statistics)
//             as the entry's change left them, for a pool that has the file; kept per entry, as
//             the pair is shared between entries by the pair's bytes alone.
const char* const kSchemaV2[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value BLOB)",
    "CREATE TABLE run ("
    " id INTEGER PRIMARY KEY,"
    " time TEXT NOT NULL, outcome TEXT NOT NULL, steps TEXT NOT NULL, message TEXT NOT NULL)",
    "CREATE TABLE mail ("
    " id INTEGER PRIMARY KEY,"
    " time TEXT NOT NULL, client TEXT NOT NULL, address TEXT NOT NULL, result TEXT NOT NULL)",
    "CREATE TABLE stats (entry INTEGER PRIMARY KEY REFERENCES entry(id), bytes BLOB NOT NULL)",
    "ALTER TABLE entry ADD COLUMN report TEXT",
    "ALTER TABLE entry ADD COLUMN appdir TEXT",
    "DROP VIEW clients",
    "CREATE TABLE standing_v2 ("
    " entry INTEGER NOT NULL REFERENCES entry(id),"
    " place INTEGER NOT NULL,"
    " follow INTEGER NOT NULL REFERENCES follow(id),"
    " goals INTEGER NOT NULL, assists INTEGER NOT NULL,"
    " points INTEGER NOT NULL, week_points INTEGER,"
    " PRIMARY KEY (entry, place)) WITHOUT ROWID",
    "INSERT INTO standing_v2 SELECT entry, place, follow, goals, assists, points, week_points"
    " FROM standing",
    "DROP TABLE standing",
    "ALTER TABLE standing_v2 RENAME TO standing",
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
                .arg(FileName(path),
                     QLocale::c().toString(SeasonHistory::BusyTimeoutMs() / 1000.0)));
    return HistoryError(HistoryError::Reason::Other,
                        QStringLiteral("%1: %2.").arg(FileName(path), text));
}

std::optional<int> WeekPointsRead(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::string Latin1(const QVariant& v) {
    const QByteArray b = v.toString().toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QByteArray Digest(const std::string& bytes) {
    return QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Blake2b_256);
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

// The lookup key of a followed client: its name and twin number, lengths first so no text can
// run into the next, then its picks.
std::string FollowKey(const std::string& name, const std::string& picks, int twin) {
    std::string key = std::to_string(name.size()) + ':' + std::to_string(twin) + ':';
    key.reserve(key.size() + name.size() + picks.size());
    key += name;
    key += picks;
    return key;
}

// One client's standing as recorded: read from the files, never from the window's memory.
struct Standing {
    std::string name;
    std::string picks;
    int goals, assists, points;
    std::optional<int> weekPoints;
};

// The followed-picks key of one client from the first-ten texts of its picks.
std::string JoinFollowedPicks(std::vector<std::string>& firstTen) {
    std::sort(firstTen.begin(), firstTen.end());
    std::string key;
    for (const std::string& s : firstTen) {
        if (!key.empty()) key += '\t';
        key += s;
    }
    return key;
}

// The clients of the files, read with the pool's own field reader in the data file's record
// order, keeping only what an entry records (the pick tables are not built: this runs on every
// save).
std::vector<Standing> StandingsOf(const PoolBytes& bytes, const QDate& today,
                                  std::string* updateDate) {
    std::vector<Standing> rows;
    try {
        const PoolHeader header = ParsePoolHeader(bytes.header, QStringLiteral("header"), today);
        *updateDate = header.updateDate;
        const int clients = header.clientCount.value();
        const int perClient = header.picksPerClient.value();
        if (clients < 1 || perClient < 1) return rows;
        FieldReader reader(bytes.data, QStringLiteral("data"));
        rows.reserve(static_cast<std::size_t>(clients));
        std::vector<std::string> firstTen(static_cast<std::size_t>(perClient));
        for (int c = 1; c <= clients; ++c) {
            Standing s;
            s.name = reader.readText();
            s.goals = reader.readInt16().value();
            s.assists = reader.readInt16().value();
            s.points = reader.readInt16().value();
            s.weekPoints = WeekPointsOf(s.points, reader.readInt16().value());
            for (std::string& first : firstTen) {
                first = reader.readText().substr(0, 10);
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

QString UniqueAside(const QString& path, const QDateTime& now, const QString& why) {
    const QString stem = path + QLatin1Char('.') + why + QLatin1Char('-') +
                         now.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal")) ||
                    QFileInfo::exists(name + QStringLiteral("-shm"));
         ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

}  // namespace

QString HistoryPathFor(const PoolPaths& pair) {
    return PoolSideFilePath(pair, QStringLiteral("history"));
}

std::optional<PoolBytes> ReadPoolBytes(const PoolPaths& pair) {
    if (!PathExists(pair.headerPath) || !PathExists(pair.dataPath)) return std::nullopt;
    return PoolBytes{ReadWholeFile(pair.headerPath), ReadWholeFile(pair.dataPath)};
}

std::string FollowedPicks(const PoolState& pool, int client) {
    std::vector<std::string> firstTen;
    firstTen.reserve(static_cast<std::size_t>(pool.picksPerClient.value()));
    for (int i = pool.firstPickRow(client); i <= pool.lastPickRow(client); ++i)
        firstTen.push_back(pool.picks[static_cast<std::size_t>(i)].player.substr(0, 10));
    return JoinFollowedPicks(firstTen);
}

namespace {
std::atomic<int> busyTimeoutMs{SeasonHistory::kBusyTimeoutMs};
}  // namespace

int SeasonHistory::BusyTimeoutMs() {
    return busyTimeoutMs;
}

void SeasonHistory::SetBusyTimeoutMs(int ms) {
    busyTimeoutMs = ms;
}

SeasonHistory::SeasonHistory(const QString& path, bool create)
    : SeasonHistory(path, create, QByteArray()) {}

SeasonHistory::SeasonHistory(const PoolPaths& pair, bool create)
    : SeasonHistory(HistoryPathFor(pair), create, os::LastPart(os::NativeName(pair.dataPath))) {}

SeasonHistory::SeasonHistory(const QString& path, bool create, const QByteArray& poolName)
    : path_(path), poolName_(poolName) {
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
    if (!poolName_.isEmpty()) {
        const std::optional<os::FileStatus> link = os::LinkStatus(os::NativeName(path_));
        if (link && link->kind == os::FileStatus::Kind::Link)
            throw HistoryError(HistoryError::Reason::Other,
                               QStringLiteral("%1 is a symbolic link; a pool's season history is "
                                              "never kept through one, so that no two pools "
                                              "write into one history.")
                                   .arg(FileName(path_)));
        if (link) CheckLogBeside();
    }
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
    // A history in a folder this user cannot write (a read-only share) is still read. SQLite
    // would make the write-ahead log's -shm beside it, so it is opened read-only, and, while no
    // log is beside it, as a file that nothing changes.
    const bool readOnly = existed && !create && !QFileInfo(info.absolutePath()).isWritable();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (readOnly) {
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QFileInfo::exists(path_ + QStringLiteral("-wal"))
                         ? QStringLiteral("mode=ro")
                         : QStringLiteral("immutable=1"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;"
                                            "QSQLITE_BUSY_TIMEOUT=%1")
                                 .arg(BusyTimeoutMs()));
    } else {
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs()));
    }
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
    version_ = version;
    if (readOnly) {
        // A version-1 file is read as it is: what version 2 adds is then simply absent.
        if (version < 1)
            throw HistoryError(HistoryError::Reason::Other,
                               QStringLiteral("%1 cannot be read here: it needs bringing up to "
                                              "date, and its folder cannot be written.")
                                   .arg(FileName(path_)));
        CheckMeta(true);
        return;
    }
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) throw ErrorFrom(path_, q.lastError());
    // In WAL mode NORMAL keeps the file sound through any crash and leaves out the wait for the
    // disk at each commit; what a power cut takes back is recorded again as found.
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) throw ErrorFrom(path_, q.lastError());
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys=ON"))) throw ErrorFrom(path_, q.lastError());
    if (version < kSchemaVersion) Migrate(version);
    version_ = kSchemaVersion;
    CheckMeta(false);
}

namespace {

constexpr char kMetaPool[] = "pool";
constexpr char kMetaId[] = "id";

struct Meta {
    QByteArray pool;
    QByteArray id;
};

Meta ReadMeta(QSqlDatabase& db) {
    Meta meta;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'meta'")) ||
        !q.next() || q.value(0).toInt() == 0)
        return meta;
    if (!q.exec(QStringLiteral("SELECT key, value FROM meta"))) return meta;
    while (q.next()) {
        const QString key = q.value(0).toString();
        if (key == QLatin1String(kMetaPool)) meta.pool = q.value(1).toByteArray();
        if (key == QLatin1String(kMetaId)) meta.id = q.value(1).toByteArray();
    }
    return meta;
}

// The meta of a copy of the history, alone or with its log: SQLite replays a log into whatever
// database it lies beside, so a log is judged in a folder of our own, never beside the history.
std::optional<Meta> MetaOfCopy(const QString& path, bool withLog) {
    QTemporaryDir dir;
    if (!dir.isValid()) return std::nullopt;
    const QString copy = dir.filePath(QStringLiteral("copy.history"));
    if (!QFile::copy(path, copy)) return std::nullopt;
    if (withLog && !QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal")))
        return std::nullopt;
    static std::atomic<int> counter{0};
    const QString connection = QStringLiteral("rinkbook-history-copy-%1").arg(++counter);
    std::optional<Meta> meta;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(copy);
        if (db.open()) meta = ReadMeta(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return meta;
}

}  // namespace

void SeasonHistory::CheckLogBeside() {
    const QString log = path_ + QStringLiteral("-wal");
    const std::optional<os::FileStatus> st = os::LinkStatus(os::NativeName(log));
    if (!st || st->kind != os::FileStatus::Kind::Regular || st->size == 0) return;
    const std::optional<Meta> alone = MetaOfCopy(path_, false);
    const std::optional<Meta> withLog = MetaOfCopy(path_, true);
    if (!alone || !withLog) return;  // unreadable: the open itself says what is wrong
    const bool otherPool = !withLog->pool.isEmpty() && withLog->pool != poolName_;
    const bool otherHistory =
        !alone->id.isEmpty() && (withLog->id != alone->id || withLog->pool != alone->pool);
    if (otherPool || otherHistory)
        throw HistoryError(
            HistoryError::Reason::Foreign,
            QStringLiteral("%1 has beside it the log of another pool's history%2.")
                .arg(FileName(path_),
                     withLog->pool.isEmpty() || withLog->pool == poolName_
                         ? QString()
                         : QStringLiteral(" (of %1)").arg(os::NameFromNative(withLog->pool))));
}

void SeasonHistory::CheckMeta(bool readOnly) {
    if (poolName_.isEmpty()) return;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const Meta meta = ReadMeta(db);
    if (!meta.pool.isEmpty() && meta.pool != poolName_)
        throw HistoryError(HistoryError::Reason::Foreign,
                           QStringLiteral("%1 follows another pool (%2).")
                               .arg(FileName(path_), os::NameFromNative(meta.pool)));
    if (readOnly || (!meta.pool.isEmpty() && !meta.id.isEmpty())) return;
    // A history made before it named its pool, or just made: it is this pool's from now on.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) throw ErrorFrom(path_, q.lastError());
    const auto set = [&](const char* key, const QByteArray& value) {
        q.prepare(QStringLiteral("INSERT OR IGNORE INTO meta (key, value) VALUES (?, ?)"));
        q.addBindValue(QLatin1String(key));
        q.addBindValue(value);
        if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    };
    try {
        set(kMetaPool, poolName_);
        QByteArray id(16, '\0');
        QRandomGenerator::system()->generate(id.begin(), id.end());
        set(kMetaId, id);
        if (!q.exec(QStringLiteral("COMMIT"))) throw ErrorFrom(path_, q.lastError());
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    // Another program may have named it meanwhile (INSERT OR IGNORE kept its name).
    const Meta now = ReadMeta(db);
    if (!now.pool.isEmpty() && now.pool != poolName_)
        throw HistoryError(HistoryError::Reason::Foreign,
                           QStringLiteral("%1 follows another pool (%2).")
                               .arg(FileName(path_), os::NameFromNative(now.pool)));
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
        if (version == 1) {
            for (const char* statement : kSchemaV2)
                if (!q.exec(QString::fromLatin1(statement))) throw ErrorFrom(path_, q.lastError());
            version = 2;
        }
        // Later versions add their step here: if (version == 2) { ...; version = 3; }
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
    // The data file is packed on a second thread while this one reads the clients: the two
    // largest parts of the work, side by side.
    std::future<QByteArray> packedData =
        std::async(std::launch::async, [&r] { return Pack(r.bytes->data); });
    std::string updateDate;
    const std::vector<Standing> rows = StandingsOf(*r.bytes, r.today, &updateDate);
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
            q.addBindValue(packedData.get());
            if (!q.exec()) throw ErrorFrom(path_, q.lastError());
            pair = q.lastInsertId().toLongLong();
        }
        q.finish();

        q.prepare(
            QStringLiteral("INSERT INTO entry (kind, recorded, update_date, pair, base, undoes, "
                           "restores, report, appdir) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto idOrNull = [](qint64 id) {
            return id == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(id);
        };
        q.addBindValue(QString::fromLatin1(r.kind));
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
                    const int twin = twins[FollowKey(s.name, s.picks, -1)]++;
                    auto [it, added] = known.emplace(FollowKey(s.name, s.picks, twin), 0);
                    if (added) {
                        addFollow.bindValue(0, QString::fromLatin1(s.name));
                        addFollow.bindValue(1, QString::fromLatin1(s.picks));
                        addFollow.bindValue(2, twin);
                        if (!addFollow.exec()) throw ErrorFrom(path_, addFollow.lastError());
                        it->second = addFollow.lastInsertId().toLongLong();
                    }
                    const int at = static_cast<int>(k) * 7;
                    block.bindValue(at, entry);
                    block.bindValue(at + 1, static_cast<int>(i) + 1);
                    block.bindValue(at + 2, it->second);
                    block.bindValue(at + 3, s.goals);
                    block.bindValue(at + 4, s.assists);
                    block.bindValue(at + 5, s.points);
                    block.bindValue(at + 6, s.weekPoints ? QVariant(*s.weekPoints)
                                                         : QVariant(QMetaType(QMetaType::Int)));
                }
                if (!block.exec()) throw ErrorFrom(path_, block.lastError());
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

// What version 2 added is read as empty from a version-1 file (opened read-only, as it is).
const char kEntryColumns[] =
    "SELECT id, kind, recorded, update_date, coalesce(base, 0), coalesce(undoes, 0), "
    "coalesce(restores, 0), coalesce(report, ''), coalesce(appdir, '') FROM entry";
const char kEntryColumnsV1[] =
    "SELECT id, kind, recorded, update_date, coalesce(base, 0), coalesce(undoes, 0), "
    "coalesce(restores, 0), '', '' FROM entry";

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
    e.report = q.value(7).toString().toStdString();
    e.appdir = q.value(8).toString();
    return e;
}

}  // namespace

const char* SeasonHistory::EntryColumns() const {
    return version_ >= 2 ? kEntryColumns : kEntryColumnsV1;
}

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

std::vector<HistoryEntry> SeasonHistory::entries(bool withClients) {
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
                c.weekPoints = WeekPointsRead(q.value(6));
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
        c.weekPoints = WeekPointsRead(q.value(6));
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
        QStringLiteral("SELECT p.header_digest, p.data_digest FROM entry e JOIN pair p ON "
                       "p.id = e.pair WHERE e.id = ?"));
    q.addBindValue(entry);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    if (!q.next()) return false;
    return q.value(0).toByteArray() == Digest(bytes.header) &&
           q.value(1).toByteArray() == Digest(bytes.data);
}

std::optional<UndoStep> SeasonHistory::nextUndo() {
    const std::optional<HistoryEntry> last = latest();
    if (!last) return std::nullopt;
    std::optional<HistoryEntry> change = EntryById(StateOf(*last));
    // A move changes no byte of the pair: undo looks past it to the change before.
    while (change && change->kind == StoredText(ChangeKind::Move)) {
        const std::optional<HistoryEntry> earlier = EntryBefore(change->id);
        if (!earlier) return std::nullopt;
        change = EntryById(StateOf(*earlier));
    }
    if (!change) return std::nullopt;
    qint64 back = change->base;
    if (change->kind == StoredText(ChangeKind::Found)) {
        const std::optional<HistoryEntry> earlier = EntryBefore(change->id);
        back = earlier ? StateOf(*earlier) : 0;
    }
    if (back == 0) return std::nullopt;
    const std::optional<HistoryEntry> before = EntryById(back);
    if (!before) return std::nullopt;
    return UndoStep{change->id,   before->id,   change->kind,
                    change->date, before->date, change->recorded};
}

void SeasonHistory::setPoolName(const QByteArray& dataFileName) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(
        QStringLiteral("INSERT INTO meta (key, value) VALUES ('pool', ?) ON CONFLICT (key) "
                       "DO UPDATE SET value = excluded.value"));
    q.addBindValue(dataFileName);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    poolName_ = dataFileName;
}

QString SeasonHistory::integrityCheck() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) throw ErrorFrom(path_, q.lastError());
    QStringList verdict;
    while (q.next()) verdict << q.value(0).toString();
    return verdict.join(QLatin1Char('\n'));
}

void SeasonHistory::recordMail(const std::vector<MailRow>& rows) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) throw ErrorFrom(path_, db.lastError());
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO mail (time, client, address, result) VALUES (?, ?, ?, ?)"));
    for (const MailRow& r : rows) {
        q.addBindValue(r.time.toUTC().toString(Qt::ISODateWithMs));
        q.addBindValue(r.client);
        q.addBindValue(r.address);
        q.addBindValue(r.result);
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            db.rollback();
            throw ErrorFrom(path_, error);
        }
    }
    if (!db.commit()) throw ErrorFrom(path_, db.lastError());
}

std::vector<SeasonHistory::MailRow> SeasonHistory::mailRows() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT time, client, address, result FROM mail ORDER BY id")))
        throw ErrorFrom(path_, q.lastError());
    std::vector<MailRow> rows;
    while (q.next())
        rows.push_back({QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs),
                        q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

QString SetDamagedHistoryAside(const QString& path, const QDateTime& now, const QString& why) {
    const QString aside = UniqueAside(path, now, why);
    // The log first: a log left beside a fresh database would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString from = path + QLatin1String(suffix);
        if (QFileInfo::exists(from) &&
            os::Rename(os::NativeName(from), os::NativeName(aside + QLatin1String(suffix))) != 0)
            throw HistoryError(HistoryError::Reason::Other,
                               QStringLiteral("%1 cannot be renamed.").arg(FileName(from)));
    }
    if (!QFileInfo::exists(path)) return {};
    if (os::Rename(os::NativeName(path), os::NativeName(aside)) != 0)
        throw HistoryError(HistoryError::Reason::Other,
                           QStringLiteral("%1 cannot be renamed.").arg(FileName(path)));
    return aside;
}

std::vector<bool> EntriesThatStand(const std::vector<HistoryEntry>& entries) {
    QSet<qint64> undone;
    for (const HistoryEntry& e : entries)
        if (e.undoes != 0) undone.insert(e.undoes);
    std::vector<bool> stands(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        stands[i] =
            entries[i].kind != StoredText(ChangeKind::Undo) && !undone.contains(entries[i].id);
    return stands;
}

std::vector<std::optional<int>> PreviousPlaces(const PoolState& pool) {
    const int clients = pool.clientCount.value();
    std::vector<std::optional<int>> places(static_cast<std::size_t>(std::max(clients, 0)) + 1);
    const QString path = HistoryPathFor({pool.headerPath, pool.dataPath});
    if (!QFileInfo::exists(path)) return places;
    SeasonHistory history(PoolPaths{pool.headerPath, pool.dataPath}, false);
    const std::vector<HistoryEntry> all = history.entries(false);
    const std::vector<bool> stands = EntriesThatStand(all);
    // From the latest entry back: the first update that stands is the latest, the second the
    // previous one.
    int updates = 0;
    qint64 previous = 0;
    for (std::size_t i = all.size(); i-- > 0 && previous == 0;)
        if (stands[i] && IsUpdateKind(all[i].kind) && ++updates == 2) previous = all[i].id;
    if (previous == 0) return places;

    std::unordered_map<std::string, qint64> followOf;
    for (const FollowedClient& f : history.followed())
        followOf.emplace(FollowKey(f.name, f.picks, f.twin), f.id);
    QHash<qint64, int> placeOf;
    for (const HistoryClient& c : history.clientsOf(previous)) placeOf.insert(c.follow, c.place);
    std::unordered_map<std::string, int> twins;
    for (int c = 1; c <= clients; ++c) {
        const std::string& name = pool.clients[static_cast<std::size_t>(c)].name;
        const std::string picks = FollowedPicks(pool, c);
        const int twin = twins[FollowKey(name, picks, -1)]++;
        const auto it = followOf.find(FollowKey(name, picks, twin));
        if (it != followOf.end() && placeOf.contains(it->second))
            places[static_cast<std::size_t>(c)] = placeOf.value(it->second);
    }
    return places;
}

}  // namespace rinkbook
