// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The season history of a pool: NAME.history beside the pair (WEST.dat -> WEST.history), an
// SQLite database with one entry per recorded change. Each entry keeps the exact bytes of both
// pool files, so any recorded state can be put back, and one row per client with its totals and
// its place, so the season can be shown without unpacking a single pool.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "base/progress.h"
#include "pool/pool_files.h"

namespace rinkbook {

QString HistoryPathFor(const PoolPaths& pair);

// The exact bytes of a pool's two files, and of NAME.stats beside them when there is one (a pool
// with scoring rules: the rules its points were computed by and the goalies' statistics, which
// undo must put back with the points).
struct PoolBytes {
    std::string header;
    std::string data;
    std::optional<std::string> stats;
    friend bool operator==(const PoolBytes&, const PoolBytes&) = default;
};

// Both files of the pair as they stand (and NAME.stats when it stands beside them); nothing when
// either of the pair is missing (no pool there yet).
// Throws FileError for a file that is there but cannot be read.
std::optional<PoolBytes> ReadPoolBytes(const PoolPaths& pair);

// A client is followed from entry to entry by its name together with its picks: the first ten
// characters of each pick's player, sorted. Two clients alike in both are told apart by `twin`,
// their order among themselves (0 for the first in the records).
struct FollowedClient {
    qint64 id = 0;
    std::string name;   // Latin-1, as the data file holds it
    std::string picks;  // the sorted first-ten texts joined by tabs
    int twin = 0;
};

struct HistoryClient {
    qint64 follow = 0;  // FollowedClient::id: the same in every entry for the same client
    std::string name;
    int goals = 0;
    int assists = 0;
    int points = 0;
    // Nothing when the week's points left -32768..32767 (stored as NULL: a record never stops a
    // change).
    std::optional<int> weekPoints = 0;
    int place = 0;  // position in the pool's records, 1 = the first record
};

struct HistoryEntry {
    qint64 id = 0;
    std::string kind;    // one of change_kind
    std::string date;    // the pool's update date, as its header holds it
    QDateTime recorded;  // UTC
    // A change: the entry of the state it was made on (0 when undo cannot go back past it).
    qint64 base = 0;
    // An undo: the change it took back and the entry whose state it put back.
    qint64 undoes = 0;
    qint64 restores = 0;
    std::string report;  // the import's report as JSON (UTF-8); empty for other changes
    QString appdir;      // the program directory the change was made with; empty when unknown
    std::vector<HistoryClient> clients;  // by place; filled only when asked for
};

// The next step back: which change is taken back and which recorded state returns.
struct UndoStep {
    qint64 undoes = 0;
    qint64 restores = 0;
    std::string kind;          // of the change taken back
    std::string changeDate;    // the pool's date after that change
    std::string backToDate;    // the pool's date in the state that returns
    QDateTime changeRecorded;  // when the change taken back was recorded (UTC)
    friend bool operator==(const UndoStep&, const UndoStep&) = default;
};

class HistoryError : public RinkbookError {
public:
    enum class Reason { Damaged, Newer, Busy, Foreign, Other };
    HistoryError(Reason reason, const QString& message) : RinkbookError(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// One run of the weekly routine as the run table keeps it.
struct RunRecord {
    QDateTime time;     // UTC
    QString outcome;    // "done", "nothing new", "held", "failed"
    std::string steps;  // JSON: [{"step", "ok", "detail"}]
    QString message;    // the run's one line
};

// One open connection to a history file; closed when destroyed (no file stays open between
// commands). Every method throws HistoryError.
class SeasonHistory {
public:
    static constexpr int kSchemaVersion = 2;
    // How long a history that another program is writing is waited for: kBusyTimeoutMs unless a
    // test sets a shorter wait for the whole process.
    static constexpr int kBusyTimeoutMs = 3000;
    static int BusyTimeoutMs();
    static void SetBusyTimeoutMs(int ms);

    // Opens the file, creating it (and its tables) when `create` is set and it is missing; an
    // older schema is brought up to date. A file that is not a season history, or a damaged
    // one, throws Reason::Damaged; one written by a newer program, Reason::Newer.
    SeasonHistory(const QString& path, bool create);
    // The history of this pool (HistoryPathFor(pair)), which must follow it: its meta table names
    // the pool's data file and holds a random id made with it. A history, or a write-ahead log
    // beside it (read from a private copy first), that names another pool throws Reason::Foreign;
    // a history that is a symbolic link (two pools writing into one) Reason::Other. One that
    // names no pool yet (an older history) is given this pool's name and an id.
    SeasonHistory(const PoolPaths& pair, bool create);
    ~SeasonHistory();
    SeasonHistory(const SeasonHistory&) = delete;
    SeasonHistory& operator=(const SeasonHistory&) = delete;

    const QString& path() const { return path_; }

    struct Record {
        std::string_view kind;    // the kind's stored text
        std::string_view report;  // the import's report as JSON; empty for none
        QString appdir;           // the program directory the change was made with
        const PoolBytes* bytes = nullptr;
        QDateTime recorded;  // UTC
        QDate today;         // the date of a header that holds none
        qint64 base = 0;
        qint64 undoes = 0;
        qint64 restores = 0;
    };
    // Adds one entry in one transaction and returns its id. Files that do not read as a pool are
    // kept all the same, with no client rows.
    qint64 record(const Record& r);

    std::optional<HistoryEntry> latest();
    // Every entry, oldest first; with each entry's clients when withClients, counted on progress
    // entry by entry (throws WorkStopped when it asks to stop; nothing is changed by a read).
    std::vector<HistoryEntry> entries(bool withClients, StepProgress* progress = nullptr);
    std::vector<FollowedClient> followed();
    std::vector<HistoryClient> clientsOf(qint64 entry);
    // Every entry's clients as the season's track needs them, in one read: by entry id, each
    // client's follow id and points, in the entry's order (the names and the other statistics
    // left out, which a whole season of the largest pool makes worth it).
    struct FollowPoints {
        qint64 follow = 0;
        int points = 0;
    };
    std::unordered_map<qint64, std::vector<FollowPoints>> pointsOfEntries();
    // The bytes of an entry's files, unpacked; and whether an entry holds exactly these bytes
    // (NAME.stats too: an entry without it holds none).
    PoolBytes bytesOf(qint64 entry);
    bool holds(qint64 entry, const PoolBytes& bytes);

    // The entry whose state the pool was left in by this one: an undo stands for the state it
    // put back.
    static qint64 StateOf(const HistoryEntry& e) { return e.restores != 0 ? e.restores : e.id; }
    // The next change undo would take back, or nothing (the first entry is as far as undo goes).
    // A found state with an entry before it is a change that was not recorded (a save whose
    // recording a crash cut short, another tool): it is taken back like any other, to the state
    // of the entry before it.
    std::optional<UndoStep> nextUndo();

    // The pool this history follows, by its data file's name (a move of the pool).
    void setPoolName(const QByteArray& dataFileName);

    // PRAGMA integrity_check's verdict ("ok" when sound).
    QString integrityCheck();

    // The weekly routine's runs, oldest first (season_runs.cpp), and the small values it keeps
    // in the meta table; a history of the first version has none.
    void recordRun(const RunRecord& run);
    std::vector<RunRecord> runs();
    std::optional<std::string> metaValue(const std::string& key);
    void setMetaValue(const std::string& key, const std::string& value);
    // The participants' mails: one row per message tried, "sent" or the reason it was not.
    struct MailRow {
        QDateTime time;  // UTC
        QString client;  // the client's key (mail/people: ClientKeyText)
        QString address;
        QString result;
    };
    // Adds the rows in one transaction.
    void recordMail(const std::vector<MailRow>& rows);
    // Every row, oldest first.
    std::vector<MailRow> mailRows();

private:
    SeasonHistory(const QString& path, bool create, const QByteArray& poolName);
    void Open(bool create);
    void CheckLogBeside();
    void CheckMeta(bool readOnly);
    void Migrate(int from);
    std::optional<HistoryEntry> EntryById(qint64 id);
    std::optional<HistoryEntry> EntryBefore(qint64 id);

    const char* EntryColumns() const;

    QString path_;
    QString connection_;
    int version_ = 0;      // of the file as opened (a read-only file may stay at an older one)
    QByteArray poolName_;  // the data file's name as the system holds it; empty: not checked
};

// Moves a damaged history out of the way, never deleting it: NAME.history becomes
// NAME.history.damaged-YYYYMMDD-HHMMSS (a number added when that is taken), its -wal and -shm
// files with it. Returns the new name of the database file (empty when it was missing).
QString SetDamagedHistoryAside(const QString& path, const QDateTime& now,
                               const QString& why = QStringLiteral("damaged"));

// For each entry (oldest first), whether it is a state of the season as it stands: not an undo,
// and not a change that an undo took back.
std::vector<bool> EntriesThatStand(const std::vector<HistoryEntry>& entries);

// The place of each of the pool's clients (1 .. clientCount) at the previous update: of the
// updates that stand, the one before the latest, following clients by name and picks. Nothing for a
// client that was not there then (appended since), and for every client when the history has no
// earlier update. Index 0 is unused. Throws HistoryError.
std::vector<std::optional<int>> PreviousPlaces(const PoolState& pool);

// The key a client is followed by (its picks part): the first ten characters of each of its
// picks' players, sorted, joined by tabs.
std::string FollowedPicks(const PoolState& pool, int client);

}  // namespace rinkbook
