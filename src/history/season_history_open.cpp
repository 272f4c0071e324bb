// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a season history: its schema and the steps up from older versions, the checks that it
// follows this pool (its meta table, a log beside it), and setting a damaged one aside.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <atomic>

#include "base/platform_file.h"
#include "history/season_history.h"
#include "history/season_history_detail.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryCore)
};
}  // namespace

using namespace history_detail;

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

namespace {
QString HistoryPathTakingBack(const PoolPaths& pair);
}  // namespace

SeasonHistory::SeasonHistory(const PoolPaths& pair, bool create)
    : SeasonHistory(HistoryPathTakingBack(pair), create,
                    os::LastPart(os::NativeName(pair.dataPath))) {}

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
                           Texts::tr("Qt's SQLite driver (libqt6sql6-sqlite) is not "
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
namespace {

// The history of WEST.DAT beside another pool WEST.dat: where the two shared WEST.history, the
// one whose meta names WEST.DAT is taken back under WEST.DAT's own name (its log first), when
// that name is free; WEST.dat keeps a WEST.history of its own.
QString HistoryPathTakingBack(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    const std::optional<QString> shared =
        SideFilePathSharedWithCaseSibling(pair, QStringLiteral("history"));
    if (!shared || os::LinkStatus(os::NativeName(path))) return path;
    const std::optional<os::FileStatus> st = os::LinkStatus(os::NativeName(*shared));
    if (!st || st->kind != os::FileStatus::Kind::Regular) return path;
    const bool log = QFileInfo::exists(*shared + QStringLiteral("-wal"));
    const std::optional<Meta> meta = MetaOfCopy(*shared, log);
    if (!meta || meta->pool != os::LastPart(os::NativeName(pair.dataPath))) return path;
    for (const char* end : {"-wal", "-shm", ""}) {
        const QByteArray from = os::NativeName(*shared + QLatin1String(end));
        if (os::LinkStatus(from))
            os::RenameNoReplace(from, os::NativeName(path + QLatin1String(end)));
    }
    return path;
}

}  // namespace

bool HandHistoryToCaseSibling(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    const std::optional<os::FileStatus> st = os::LinkStatus(os::NativeName(path));
    if (!st || st->kind != os::FileStatus::Kind::Regular) return false;
    const std::optional<Meta> meta =
        MetaOfCopy(path, QFileInfo::exists(path + QStringLiteral("-wal")));
    const QByteArray mine = os::LastPart(os::NativeName(pair.dataPath));
    if (!meta || meta->pool.isEmpty() || meta->pool == mine ||
        meta->pool.toLower() != mine.toLower())
        return false;
    const QByteArray native = os::NativeName(pair.dataPath);
    const QString sibling =
        os::NameFromNative(native.left(native.size() - mine.size()) + meta->pool);
    const std::optional<os::FileStatus> ours = os::Status(native);
    const std::optional<os::FileStatus> theirs = os::Status(os::NativeName(sibling));
    if (!ours || !theirs || ours->sameFile(*theirs)) return false;
    const QString to = HistoryPathFor(DerivePoolPaths(sibling));
    if (to == path || os::LinkStatus(os::NativeName(to))) return false;
    for (const char* end : {"-wal", "-shm", ""}) {
        const QByteArray from = os::NativeName(path + QLatin1String(end));
        if (os::LinkStatus(from) &&
            os::RenameNoReplace(from, os::NativeName(to + QLatin1String(end))) != 0)
            return false;
    }
    return true;
}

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
void SeasonHistory::setPoolName(const QByteArray& dataFileName) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(
        QStringLiteral("INSERT INTO meta (key, value) VALUES ('pool', ?) ON CONFLICT (key) "
                       "DO UPDATE SET value = excluded.value"));
    q.addBindValue(dataFileName);
    if (!q.exec()) throw ErrorFrom(path_, q.lastError());
    poolName_ = dataFileName;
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
}  // namespace rinkbook
