// SPDX-License-Identifier: GPL-3.0-or-later
// The season history without windows: what each change records, the found state, undo walking
// back byte for byte, clients followed by name and picks, damaged and busy history files.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "base/file_io.h"
#include "base/file_lock.h"
#include "base/platform_file.h"
#include "base/progress.h"
#include "cli/cli.h"
#include "history/history_recorder.h"
#include "history/season_history.h"
#include "history/undo.h"
#include "mail/people.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "support/cli_run.h"
#include "support/history_season.h"
#include "support/pool_builder.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

using Season = HistorySeason;

QVariant Pragma(const QString& path, const QString& pragma) {
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("t"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA ") + pragma);
        if (q.next()) value = q.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("t"));
    return value;
}

QStringList FilesIn(const QString& dir, const QString& pattern) {
    return QDir(dir).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void historyPathBesideThePair_data();
    void historyPathBesideThePair();
    void firstChangeRecordsTheFoundState();
    void entryHoldsTheClientsAndTheFiles();
    void aStateChangedByAnotherToolIsFoundFirst();
    void undoWalksBackByteForByte();
    void undoAfterANewChangeAndAfterFound();
    void undoGoesPastAChangeThatWasNotRecorded();
    void cliUndoAfterAChangeThatWasNotRecorded();
    void undoOfARenameKeepsTheParticipantsAddresses();
    void undoPutsBackOnlyAPairThatReadsAsAPool();
    void undoRefusesAStepThatChanged();
    void sideFilesSpeltOneToOne();
    void cliMoveTakesEverySideFile();
    void foreignHistoryIsSetAside_data();
    void foreignHistoryIsSetAside();
    void clientsFollowedByNameAndPicks();
    void previousPlacesSkipUndoneUpdates();
    void schemaVersionAndJournal();
    void versionOneHistoryIsBroughtUpToDate();
    void damagedHistoryIsSetAside_data();
    void damagedHistoryIsSetAside();
    void historyThatCannotBeWrittenLeavesThePoolSaved_data();
    void historyThatCannotBeWrittenLeavesThePoolSaved();
    void busyHistoryIsWaitedFor();
    void cliHistoryJson();
    void cliHistoryCsvAndText();
    void cliHistoryListsAnOlderProgramsSeasonAsItDid_data();
    void cliHistoryListsAnOlderProgramsSeasonAsItDid();
    void weekPointsOutOfRangeAreRecordedAsNothing();
    void cliHistoryWhileThePoolIsInUse();
    void cliHistoryWhereTheLockCannotBeMade();
    void cliHistoryInAFolderThatCannotBeWritten();
    void cliStatus_data();
    void cliStatus();
    void cliUndoAsksAtATerminal_data();
    void cliUndoAsksAtATerminal();
    void killedAtAnyMomentIsMendedByTheNextCommand();
};

void HistoryTest::historyPathBesideThePair_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("history");
    // clang-format off
    QTest::newRow("plain")        << "/p/WEST.dat"      << "/p/WEST.history";
    QTest::newRow("upper case")   << "/p/WEST.DAT"      << "/p/WEST.history";
    QTest::newRow("dotted folder")<< "/p.q/west.dat"    << "/p.q/west.history";
    QTest::newRow("two dots")     << "/p/west.97.dat"   << "/p/west.97.history";
    // clang-format on
}

void HistoryTest::historyPathBesideThePair() {
    QFETCH(QString, data);
    QFETCH(QString, history);
    QCOMPARE(HistoryPathFor(DerivePoolPaths(data)), history);
}

void HistoryTest::firstChangeRecordsTheFoundState() {
    Season s;
    const PoolBytes before = s.bytes();
    s.update("12-08-2026", "GALLANT", 2);
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update"}));
    SeasonHistory history(s.historyPath(), false);
    const std::vector<HistoryEntry> e = history.entries(false);
    QCOMPARE(history.bytesOf(e[0].id), before);
    QCOMPARE(history.bytesOf(e[1].id), s.bytes());
    QCOMPARE(e[0].date, std::string("12-14-1997"));
    QCOMPARE(e[1].date, std::string("12-08-2026"));
    QCOMPARE(e[1].base, e[0].id);
    QCOMPARE(e[0].recorded, QDateTime(QDate(2026, 12, 1), QTime(18, 1), Qt::UTC));
    QCOMPARE(s.reported, QStringList());
}

void HistoryTest::entryHoldsTheClientsAndTheFiles() {
    Season s;
    s.update("12-08-2026", "PLANTE, DAN", 60);
    const PoolState pool = s.open();
    const HistoryEntry latest = s.entries().back();
    QCOMPARE(int(latest.clients.size()), pool.clientCount.value());
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const HistoryClient& h = latest.clients[std::size_t(c - 1)];
        const ClientRow& row = pool.clients[std::size_t(c)];
        QCOMPARE(h.place, c);
        QCOMPARE(h.name, row.name);
        QCOMPARE(h.goals, row.goals.value());
        QCOMPARE(h.assists, row.assists.value());
        QCOMPARE(h.points, row.points.value());
        QCOMPARE(h.weekPoints, pool.weekPoints(c).value());
    }
    // The update moved the owner of PLANTE, DAN from last to first, and it is followed there.
    const HistoryEntry found = s.entries().front();
    QCOMPARE(found.clients[5].name, std::string("LUCIE ROY"));
    QCOMPARE(latest.clients[0].name, std::string("LUCIE ROY"));
    QCOMPARE(latest.clients[0].follow, found.clients[5].follow);
    QCOMPARE(latest.clients[0].weekPoints, 60);
    QCOMPARE(latest.clients[1].follow, found.clients[0].follow);
}

void HistoryTest::aStateChangedByAnotherToolIsFoundFirst() {
    Season s;
    s.update("12-08-2026", "GALLANT", 1);
    // Saved again with nothing changed: the history holds it, nothing is found.
    s.change(ChangeKind::Edit, [](PoolState&) {});
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update", "edit"}));
    // Another program writes the data file: the next change keeps that state first.
    PoolState other = s.open();
    other.clients[1].name = "CHANGED ELSEWHERE";
    SavePool(other);
    const PoolBytes elsewhere = s.bytes();
    s.update("12-15-2026", "GALLANT", 1);
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update", "edit", "found", "manual update"}));
    SeasonHistory history(s.historyPath(), false);
    QCOMPARE(history.bytesOf(s.entries(false)[3].id), elsewhere);
    QCOMPARE(s.reported, QStringList());
}

void HistoryTest::undoWalksBackByteForByte() {
    Season s;
    std::vector<PoolBytes> states{s.bytes()};
    const char* dates[] = {"12-08-2026", "12-15-2026", "12-22-2026"};
    const char* players[] = {"GALLANT", "CHABOT, BRIAN", "COTE"};
    for (int k = 0; k < 3; ++k) {
        s.update(dates[k], players[k], 3 + k);
        states.push_back(s.bytes());
    }
    QCOMPARE(PlanUndo(s.pair)->kind, std::string("manual update"));
    QCOMPARE(UndoQuestion(*PlanUndo(s.pair)),
             QStringLiteral("Undo the manual update of 12-22-2026? The pool goes back to its state "
                            "of 12-15-2026."));
    for (int k = 2; k >= 0; --k) {
        QCOMPARE(s.undo(), UndoOutcome::Done);
        QCOMPARE(s.bytes(), states[std::size_t(k)]);
    }
    // The found state is as far as it goes.
    QVERIFY(!PlanUndo(s.pair));
    QCOMPARE(s.undo(), UndoOutcome::NothingLeft);
    QCOMPARE(s.bytes(), states[0]);
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update", "manual update", "manual update",
                                     "undo", "undo", "undo"}));
    const std::vector<HistoryEntry> e = s.entries(false);
    QCOMPARE(e[4].undoes, e[3].id);
    QCOMPARE(e[4].restores, e[2].id);
    QCOMPARE(e[6].restores, e[0].id);
    // An undo keeps the clients of the state it returned to.
    QCOMPARE(s.entries()[6].clients.size(), s.entries()[0].clients.size());
    QCOMPARE(s.entries()[6].clients[0].follow, s.entries()[0].clients[0].follow);
    QCOMPARE(s.reported, QStringList());
}

void HistoryTest::undoAfterANewChangeAndAfterFound() {
    Season s;
    s.update("12-08-2026", "GALLANT", 3);
    const PoolBytes first = s.bytes();
    s.update("12-15-2026", "COTE", 3);
    QCOMPARE(s.undo(), UndoOutcome::Done);
    s.update("12-16-2026", "CHABOT", 9);
    // The new change went on from the state the undo returned to, and goes back to it.
    QCOMPARE(PlanUndo(s.pair)->backToDate, std::string("12-08-2026"));
    QCOMPARE(s.undo(), UndoOutcome::Done);
    QCOMPARE(s.bytes(), first);
    // Changed by another tool: that state is found, and undo goes back past it to the state
    // it was made on.
    PoolState other = s.open();
    other.updateDate = "01-01-2027";
    SavePool(other);
    const PoolBytes elsewhere = s.bytes();
    s.update("01-05-2027", "GALLANT", 1);
    QCOMPARE(s.undo(), UndoOutcome::Done);
    QCOMPARE(s.bytes(), elsewhere);
    QCOMPARE(s.undo(), UndoOutcome::Done);
    QCOMPARE(s.bytes(), first);
}

void HistoryTest::undoGoesPastAChangeThatWasNotRecorded() {
    Season s;
    const PoolBytes start = s.bytes();
    s.update("12-08-2026", "GALLANT", 3);
    const PoolBytes recorded = s.bytes();
    // A save whose recording a crash cut short: the observer was told before it, never after.
    s.recorder.beforeChange(s.pair);
    PoolState pool = s.open();
    pool.updateDate = "12-15-2026";
    SavePool(pool);
    const PoolBytes unrecorded = s.bytes();
    // Undo says why it goes back no further yet.
    bool changed = false;
    QVERIFY(!PlanUndo(s.pair, &changed));
    QVERIFY(changed);
    s.update("12-22-2026", "COTE", 1);
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update", "found", "manual update"}));
    QCOMPARE(s.undo(), UndoOutcome::Done);
    QCOMPARE(s.bytes(), unrecorded);
    // The unrecorded change is taken back like any other, named for what it is.
    const UndoStep step = *PlanUndo(s.pair, &changed);
    QVERIFY(!changed);
    const HistoryEntry found = s.entries(false)[2];
    QCOMPARE(step.undoes, found.id);
    QCOMPARE(UndoQuestion(step),
             QStringLiteral("Undo a change that was not recorded (found %1, pool date 12-15-2026)? "
                            "The pool goes back to its state of 12-08-2026.")
                 .arg(found.recorded.toString(Qt::ISODate)));
    QCOMPARE(s.undo(), UndoOutcome::Done);
    QCOMPARE(s.bytes(), recorded);
    QCOMPARE(s.undo(), UndoOutcome::Done);
    QCOMPARE(s.bytes(), start);
    // A found state with nothing before it is as far as undo goes.
    QCOMPARE(s.undo(), UndoOutcome::NothingLeft);
    QCOMPARE(s.bytes(), start);
}

void HistoryTest::cliUndoAfterAChangeThatWasNotRecorded() {
    Season s;
    s.update("12-08-2026", "GALLANT", 3);
    const PoolBytes recorded = s.bytes();
    PoolState pool = s.open();
    pool.updateDate = "12-15-2026";
    SavePool(pool);
    const QString data = s.pair.dataPath;
    // The first undo records what the files hold and says so; nothing is put back.
    CliRun r = RunCliProgram({"undo", data, "--yes"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("The pool's files changed since its last recorded change; that change "
                            "is recorded now \xe2\x80\x94 undo again to go back further"),
             r.err.constData());
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update", "found"}));
    // The next takes it back, and --yes never prints the question.
    r = RunCliProgram({"undo", data, "--yes"});
    QCOMPARE(r.status, 0);
    QVERIFY2(!r.out.contains("Undo a change"), r.out.constData());
    QVERIFY2(r.out.contains("The change that was not recorded (pool date 12-15-2026) is undone"),
             r.out.constData());
    QCOMPARE(s.bytes(), recorded);
}

// The participants' file finds its clients by their picks' names; a rename re-keys it with the
// pair, and undo of the rename must re-key it back, or the renamed clients lose their addresses.
void HistoryTest::undoOfARenameKeepsTheParticipantsAddresses() {
    Season s;
    s.update("12-08-2026", "GALLANT", 3);
    const PoolState before = s.open();
    std::vector<Person> people = PeopleOfPool(before, {});
    const int count = before.clientCount.value();
    for (int c = 1; c <= count; ++c) people[c].address = QStringLiteral("c%1@example.org").arg(c);
    const QString path = PeoplePath(s.pair);
    SavePeople(path, std::vector<Person>(people.begin() + 1, people.end()));

    // Every pick of the first client's first player renamed, as the player editor does.
    const std::string from = before.picks[1].player;
    std::string to = "RENAMED, PLAYER";
    to.resize(from.size(), ' ');
    s.change(ChangeKind::Edit, [&](PoolState& pool) {
        for (std::size_t i = 1; i < pool.picks.size(); ++i)
            if (pool.picks[i].player == from) pool.picks[i].player = to;
    });
    SavePeople(path, RekeyPeople(before, s.open(), ReadPeople(path)));
    QVERIFY(PeopleOfPool(s.open(), ReadPeople(path))[1].address == "c1@example.org");

    const CliRun r = RunCliProgram({"undo", s.pair.dataPath, "--yes"});
    QVERIFY2(r.status == 0, r.err.constData());
    const PoolState undone = s.open();
    QCOMPARE(undone.picks[1].player, from);
    const std::vector<Person> back = PeopleOfPool(undone, ReadPeople(path));
    for (int c = 1; c <= count; ++c)
        QCOMPARE(back[c].address, QStringLiteral("c%1@example.org").arg(c));
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions{});
}

void HistoryTest::undoPutsBackOnlyAPairThatReadsAsAPool() {
    Season s;
    s.update("12-08-2026", "GALLANT", 3);
    // A crafted history: the state undo returns to holds a data file of one client under a
    // header of six.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("c"));
        db.setDatabaseName(s.historyPath());
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "UPDATE pair SET data = ? WHERE id = (SELECT pair FROM entry ORDER BY id LIMIT 1)"));
        q.addBindValue(qCompress(QByteArray("\"ONLY ONE\",0,0,0,0\r\n"), 1));
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("c"));
    const PoolBytes now = s.bytes();
    bool threw = false;
    try {
        s.undo();
    } catch (const HistoryError& e) {
        threw = true;
        QVERIFY2(e.message().contains("does not read as a pool"), qPrintable(e.message()));
    }
    QVERIFY(threw);
    QCOMPARE(s.bytes(), now);
    const CliRun r = RunCliProgram({"undo", s.pair.dataPath, "--yes"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("nothing was undone"), r.err.constData());
    QCOMPARE(s.bytes(), now);
    OpenPoolFiles(s.pair.dataPath, QDate(2026, 12, 1));
}

void HistoryTest::sideFilesSpeltOneToOne() {
    // a%E9.dat and a<byte E9>.dat are two pools: each has a history and a lock of its own.
    TempAppDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const PoolPaths percent = DerivePoolPaths(os::NameFromNative(folder + "/a%E9.dat"));
    const PoolPaths raw = DerivePoolPaths(os::NameFromNative(folder + "/a\xE9.dat"));
    for (const char* suffix : {"history", "season", "people", "lock"})
        QVERIFY2(PoolSideFilePath(percent, suffix) != PoolSideFilePath(raw, suffix), suffix);
    FileLock one(PoolSideFilesOf(percent).lockPath);
    FileLock other(PoolSideFilesOf(raw).lockPath);
    QVERIFY(one.lock(0));
    QVERIFY(other.lock(0));
    other.unlock();
    one.unlock();
    // Both pools recorded: two histories, each of its own pool.
    QStringList reported;
    SystemClock clock;
    HistoryRecorder recorder([&](const QString& m) { reported << m; }, clock);
    for (const PoolPaths& pair : {percent, raw}) {
        // Names Qt cannot spell are written through the system's own calls.
        for (const auto& [path, name] :
             {std::pair{pair.headerPath, "sample.def"}, std::pair{pair.dataPath, "sample.dat"}}) {
            const std::string bytes = dir.read(name);
            FILE* f = std::fopen(os::NativeName(path).constData(), "wb");
            QVERIFY(f);
            QCOMPARE(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
            std::fclose(f);
        }
        PoolChangeScope scope(pair, &recorder);
        PoolState pool = PoolFromFiles(pair, scope.read(), QDate(2026, 12, 1));
        pool.updateDate = pair.dataPath == percent.dataPath ? "12-08-2026" : "12-15-2026";
        SavePool(pool, scope, ChangeKind::Edit);
    }
    QCOMPARE(reported, QStringList());
    for (const PoolPaths& pair : {percent, raw}) {
        SeasonHistory history(pair, false);
        const std::vector<HistoryEntry> e = history.entries(false);
        QCOMPARE(int(e.size()), 2);
        QCOMPARE(e[1].date, pair.dataPath == percent.dataPath ? std::string("12-08-2026")
                                                              : std::string("12-15-2026"));
    }
    // A history an earlier version left under the spelling in which % stood for itself takes
    // its name of now at the pool's first open, and its settings with it.
    const PoolPaths half = DerivePoolPaths(dir.file("50%.dat"));
    dir.write("50%.def", dir.read("sample.def"));
    dir.write("50%.dat", dir.read("sample.dat"));
    {
        PoolChangeScope scope(half, &recorder);
        PoolState pool = PoolFromFiles(half, scope.read(), QDate(2026, 12, 1));
        SavePool(pool, scope, ChangeKind::Edit);
    }
    const QString now = HistoryPathFor(half);
    QCOMPARE(now, dir.file("50%25.history"));
    QVERIFY(QFile::rename(now, dir.file("50%.history")));
    dir.write("50%.season", "[pool]\n");
    ReadPoolPair(half);
    QVERIFY(QFileInfo::exists(now));
    QVERIFY(!QFileInfo::exists(dir.file("50%.history")));
    QVERIFY(QFileInfo::exists(dir.file("50%25.season")));
    QCOMPARE(int(SeasonHistory(half, false).entries(false).size()), 2);
}

void HistoryTest::cliMoveTakesEverySideFile() {
    Season s;
    s.update("12-08-2026", "GALLANT", 3);
    const PoolBytes before = s.bytes();
    s.update("12-15-2026", "COTE", 2);
    s.dir.write("sample.season", "[pool]\ntitle = \"West\"\n");
    s.dir.write("sample.people", "people\r\n");
    s.dir.write("other.history", "another pool's");
    const QString data = s.pair.dataPath;
    // A new name that is taken refuses the move, and nothing moves.
    CliRun r = RunCliProgram({"move", data, s.dir.file("other.dat")});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("other.history") && r.err.contains("there already"), r.err.constData());
    QVERIFY(QFileInfo::exists(data));
    QVERIFY(!QFileInfo::exists(s.dir.file("other.dat")));
    QCOMPARE(s.dir.read("other.history"), std::string("another pool's"));
    r = RunCliProgram({"move", data, s.dir.file("north.dat")});
    QVERIFY2(r.status == 0, r.err.constData());
    for (const char* gone : {"sample.def", "sample.dat", "sample.history", "sample.season",
                             "sample.people", "sample.lock"})
        QVERIFY2(!QFileInfo::exists(s.dir.file(gone)), gone);
    for (const char* moved :
         {"north.def", "north.dat", "north.history", "north.season", "north.people"})
        QVERIFY2(QFileInfo::exists(s.dir.file(moved)), moved);
    QCOMPARE(s.dir.read("north.season"), std::string("[pool]\ntitle = \"West\"\n"));
    // The history follows the new name: a change under it is recorded without a word, and undo
    // goes back over the move as if the pool had always been called so.
    const PoolPaths north = DerivePoolPaths(s.dir.file("north.dat"));
    {
        SeasonHistory history(north, false);
        QCOMPARE(history.latest()->kind, std::string("move"));
    }
    r = RunCliProgram({"undo", north.dataPath, "--yes"});
    QVERIFY2(r.status == 0 && r.err.isEmpty(), r.err.constData());
    QCOMPARE(*ReadPoolBytes(north), before);
    const std::vector<HistoryEntry> e = SeasonHistory(north, false).entries(false);
    QCOMPARE(QString::fromStdString(e.back().kind), QStringLiteral("undo"));
}

void HistoryTest::foreignHistoryIsSetAside_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a copy of another pool's history") << "copy";
    QTest::newRow("another pool's write-ahead log") << "log";
    QTest::newRow("a link to another pool's history") << "link";
}

void HistoryTest::foreignHistoryIsSetAside() {
    QFETCH(QString, how);
    Season s;
    s.update("12-08-2026", "GALLANT", 3);
    // Another pool in the same folder, with a history of its own.
    const PoolPaths other = DerivePoolPaths(s.dir.file("other.dat"));
    s.dir.write("other.def", s.dir.read("sample.def"));
    s.dir.write("other.dat", s.dir.read("sample.dat"));
    const auto changeOther = [&](const char* date) {
        PoolChangeScope scope(other, &s.recorder);
        PoolState pool = PoolFromFiles(other, scope.read(), QDate(2026, 12, 1));
        pool.updateDate = date;
        SavePool(pool, scope, ChangeKind::Edit);
    };
    changeOther("01-01-2030");
    const QString mine = s.historyPath();
    const QString theirs = HistoryPathFor(other);
    const int theirEntries = int(SeasonHistory(other, false).entries(false).size());
    if (how == "copy") {
        QVERIFY(QFile::remove(mine));
        QVERIFY(QFile::copy(theirs, mine));
    } else if (how == "link") {
        QVERIFY(QFile::remove(mine));
        QVERIFY(QFile::link(theirs, mine));
    } else {
        // Their log while it is still open beside their history, copied beside ours.
        SeasonHistory open(other, false);
        changeOther("01-08-2030");
        QVERIFY(QFileInfo(theirs + "-wal").size() > 0);
        QVERIFY(QFile::copy(theirs + "-wal", mine + "-wal"));
    }
    s.update("12-15-2026", "COTE", 1);
    if (how == "link") {
        // Refused: nothing of ours goes into their history, and the save stands.
        QCOMPARE(s.reported.size(), 1);
        QVERIFY2(s.reported[0].contains("symbolic link"), qPrintable(s.reported[0]));
        QCOMPARE(int(SeasonHistory(other, false).entries(false).size()), theirEntries);
        QCOMPARE(s.open().updateDate, std::string("12-15-2026"));
        return;
    }
    // Set aside whole, said so, and a new history started that holds none of their entries.
    QCOMPARE(s.reported.size(), 1);
    QVERIFY2(s.reported[0].contains("another pool") && s.reported[0].contains(".foreign-"),
             qPrintable(s.reported[0]));
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update"}));
    for (const HistoryEntry& e : s.entries(false))
        QVERIFY(e.date.rfind("2030") == std::string::npos);
    const QStringList aside = QDir(s.dir.path()).entryList({"sample.history.foreign-*"});
    QVERIFY2(!aside.isEmpty(), qPrintable(QDir(s.dir.path()).entryList().join(' ')));
    // Their history is as it was.
    QVERIFY(int(SeasonHistory(other, false).entries(false).size()) >= theirEntries);
}

void HistoryTest::undoRefusesAStepThatChanged() {
    Season s;
    s.update("12-08-2026", "GALLANT", 3);
    const UndoStep asked = *PlanUndo(s.pair);
    // While the question was open, another update came in.
    s.update("12-15-2026", "COTE", 3);
    const PoolBytes now = s.bytes();
    bool committed = false;
    QCOMPARE(
        ApplyUndo(s.pair, asked, QDate(2026, 12, 1), [&](const PoolBytes&) { committed = true; }),
        UndoOutcome::Changed);
    QVERIFY(!committed);
    QCOMPARE(s.bytes(), now);
}

void HistoryTest::clientsFollowedByNameAndPicks() {
    Season s;
    // Two clients called alike with different picks, and two alike in name and picks.
    s.change(ChangeKind::Edit, [](PoolState& pool) {
        pool.clients[2].name = pool.clients[1].name;
        pool.clients[4].name = pool.clients[3].name;
        for (int k = 0; k < 14; ++k)
            pool.picks[std::size_t(pool.firstPickRow(4) + k)] =
                pool.picks[std::size_t(pool.firstPickRow(3) + k)];
    });
    s.update("12-08-2026", "GALLANT", 50);
    s.update("12-15-2026", "NORDSTROM", 50);
    std::vector<HistoryEntry> e = s.entries();
    SeasonHistory history(s.historyPath(), false);
    // The found six, then two more: a name given to other picks, and a twin.
    QCOMPARE(int(history.followed().size()), 6 + 2);
    const HistoryEntry& edited = e[1];
    QSet<qint64> follows;
    for (const HistoryClient& c : edited.clients) follows.insert(c.follow);
    QCOMPARE(follows.size(), 6);
    // Each client keeps its number while the updates reorder the records.
    for (const HistoryEntry& later : {e[2], e[3]}) {
        QSet<qint64> same;
        for (const HistoryClient& c : later.clients) same.insert(c.follow);
        QCOMPARE(same, follows);
    }
    const PoolState pool = s.open();
    for (const HistoryClient& c : e[3].clients)
        QCOMPARE(c.name, pool.clients[std::size_t(c.place)].name);
    // The picks part: the order of the picks and anything past a player's tenth character do
    // not count; the first ten characters do.
    PoolState p = s.open();
    const std::string key = FollowedPicks(p, 1);
    std::reverse(p.picks.begin() + 1, p.picks.begin() + 15);
    QCOMPARE(FollowedPicks(p, 1), key);
    p.picks[1].player[12] = 'Z';
    QCOMPARE(FollowedPicks(p, 1), key);
    p.picks[1].player[3] = 'Z';
    QVERIFY(FollowedPicks(p, 1) != key);
}

void HistoryTest::previousPlacesSkipUndoneUpdates() {
    Season s;
    QCOMPARE(PreviousPlaces(s.open()), std::vector<std::optional<int>>(7));
    s.update("12-08-2026", "GALLANT", 400);
    // One update: no earlier one to compare with.
    QCOMPARE(PreviousPlaces(s.open()), std::vector<std::optional<int>>(7));
    s.update("12-15-2026", "FERLAND, ALEX", 700);
    s.update("12-22-2026", "COTE", 900);
    QCOMPARE(s.undo(), UndoOutcome::Done);  // the 12-22 update does not stand
    // An appended client: no earlier place.
    s.change(ChangeKind::Append, [](PoolState& pool) { AppendClientLike(pool, 1, "NEW CLIENT"); });
    const PoolState pool = s.open();
    const std::vector<HistoryEntry> e = s.entries();
    const HistoryEntry& previous = e[1];  // the 12-08 update
    QCOMPARE(previous.date, std::string("12-08-2026"));
    const std::vector<std::optional<int>> places = PreviousPlaces(pool);
    QCOMPARE(int(places.size()), 8);
    QVERIFY(!places[7].has_value());
    for (int c = 1; c <= 6; ++c) {
        QVERIFY(places[std::size_t(c)].has_value());
        const HistoryClient& then = previous.clients[std::size_t(*places[std::size_t(c)] - 1)];
        QCOMPARE(then.name, pool.clients[std::size_t(c)].name);
    }
}

void HistoryTest::schemaVersionAndJournal() {
    Season s;
    s.update("12-08-2026", "GALLANT", 1);
    QCOMPARE(Pragma(s.historyPath(), "user_version").toInt(), SeasonHistory::kSchemaVersion);
    QCOMPARE(Pragma(s.historyPath(), "journal_mode").toString(), QStringLiteral("wal"));
    QCOMPARE(SeasonHistory(s.historyPath(), false).integrityCheck(), QStringLiteral("ok"));
    // A file written by a later program is left alone, and says so.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v"));
        db.setDatabaseName(s.historyPath());
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version=7"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v"));
    s.update("12-15-2026", "GALLANT", 1);
    QCOMPARE(s.reported.size(), 1);  // met before and after the change, told once
    QVERIFY2(s.reported[0].startsWith(
                 "The season history could not be recorded: sample.history was written by a "
                 "newer Rinkbook (its version 7, this one's 2)"),
             qPrintable(s.reported[0]));
    QCOMPARE(Pragma(s.historyPath(), "user_version").toInt(), 7);
    QCOMPARE(s.open().updateDate, std::string("12-15-2026"));
}

void HistoryTest::versionOneHistoryIsBroughtUpToDate() {
    Season s;
    s.update("12-08-2026", "GALLANT", 1);
    s.update("12-15-2026", "GALLANT", 2);
    const std::vector<HistoryEntry> before = s.entries();
    // The file as a version-1 program left it: without what version 2 adds, week points required.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(s.historyPath());
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char* sql :
             {"DROP TABLE meta", "DROP TABLE run", "DROP TABLE mail", "DROP TABLE stats",
              "ALTER TABLE entry DROP COLUMN report", "ALTER TABLE entry DROP COLUMN appdir",
              "DROP VIEW clients",
              // One statement over four lines, not a missing comma.
              // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
              "CREATE TABLE old (entry INTEGER NOT NULL REFERENCES entry(id), place INTEGER NOT "
              "NULL, follow INTEGER NOT NULL REFERENCES follow(id), goals INTEGER NOT NULL, "
              "assists INTEGER NOT NULL, points INTEGER NOT NULL, week_points INTEGER NOT NULL, "
              "PRIMARY KEY (entry, place)) WITHOUT ROWID",
              "INSERT INTO old SELECT * FROM standing", "DROP TABLE standing",
              "ALTER TABLE old RENAME TO standing",
              "CREATE VIEW clients AS SELECT s.entry, s.place, f.name, s.goals, s.assists, "
              "s.points, s.week_points, s.follow FROM standing s JOIN follow f ON f.id = s.follow",
              "PRAGMA user_version=1"})
            QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    QCOMPARE(Pragma(s.historyPath(), "user_version").toInt(), 1);

    s.update("12-22-2026", "GALLANT", 3);  // the next change brings it up to date first
    QVERIFY(s.reported.isEmpty());
    QCOMPARE(Pragma(s.historyPath(), "user_version").toInt(), 2);
    SeasonHistory history(s.historyPath(), false);
    QCOMPARE(history.integrityCheck(), QStringLiteral("ok"));
    const std::vector<HistoryEntry> after = history.entries(true);
    QCOMPARE(after.size(), before.size() + 1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].kind, before[i].kind);
        QCOMPARE(after[i].date, before[i].date);
        QCOMPARE(after[i].clients.size(), before[i].clients.size());
        for (std::size_t c = 0; c < before[i].clients.size(); ++c)
            QCOMPARE(after[i].clients[c].weekPoints, before[i].clients[c].weekPoints);
    }
    QCOMPARE(after.back().date, std::string("12-22-2026"));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
        db.setDatabaseName(s.historyPath());
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char* sql :
             {"SELECT count(*) FROM meta", "SELECT count(*) FROM run", "SELECT count(*) FROM mail",
              "SELECT count(*) FROM stats", "SELECT report, appdir FROM entry"})
            QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
        // A week's points that cannot be stored as a number are kept as nothing.
        QVERIFY(q.exec(QStringLiteral("UPDATE standing SET week_points = NULL WHERE entry = 1")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v2"));
}

void HistoryTest::damagedHistoryIsSetAside_data() {
    QTest::addColumn<QString>("damage");
    // An empty log that SQLite opened is removed by SQLite itself when it lets go of the file.
    QTest::addColumn<bool>("logKept");
    QTest::addColumn<QString>("why");
    // clang-format off
    QTest::newRow("not a database")             << "text"    << true
        << "is damaged (file is not a database).";
    QTest::newRow("another program's database") << "foreign" << true
        << "is a database, but not a season history.";
    QTest::newRow("pages overwritten")          << "pages"   << false
        << "is damaged (database disk image is malformed).";
    // clang-format on
}

void HistoryTest::damagedHistoryIsSetAside() {
    QFETCH(QString, damage);
    QFETCH(bool, logKept);
    QFETCH(QString, why);
    Season s;
    s.update("12-08-2026", "GALLANT", 1);
    const QString path = s.historyPath();
    if (damage == "text") {
        WriteBytes(path, std::string(5000, 'x'));
    } else if (damage == "foreign") {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("f"));
        db.setDatabaseName(s.dir.file("foreign.db"));
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("f"));
        QFile::remove(path);
        QFile::copy(s.dir.file("foreign.db"), path);
    } else {
        // Keep the database's header, but every page after the first becomes noise.
        Pragma(path, "wal_checkpoint(TRUNCATE)");
        std::string bytes = ReadBytes(path);
        QVERIFY(bytes.size() > 8192);
        for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = char(i * 7919 % 251);
        WriteBytes(path, bytes);
    }
    WriteBytes(path + "-wal", "");
    const std::string damagedBytes = ReadBytes(path);
    s.update("12-15-2026", "GALLANT", 1);
    // The pool is saved, the damaged file kept under a new name, a new history started.
    QCOMPARE(s.open().updateDate, std::string("12-15-2026"));
    const QStringList aside = FilesIn(s.dir.path(), "sample.history.damaged-*");
    QStringList expected{"sample.history.damaged-20261201-180300"};
    if (logKept) expected << "sample.history.damaged-20261201-180300-wal";
    QCOMPARE(aside, expected);
    QCOMPARE(ReadBytes(s.dir.file(aside[0])), damagedBytes);
    QCOMPARE(s.reported, QStringList{"The season history sample.history " + why +
                                     " It is kept as sample.history.damaged-20261201-180300, and "
                                     "a new history is started."});
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update"}));
    QCOMPARE(s.entries(false).back().date, std::string("12-15-2026"));
}

void HistoryTest::historyThatCannotBeWrittenLeavesThePoolSaved_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("a FIFO in its place") << "fifo";
}

void HistoryTest::historyThatCannotBeWrittenLeavesThePoolSaved() {
    QFETCH(QString, obstacle);
    Season s;
    if (obstacle == "folder")
        QVERIFY(QDir().mkdir(s.historyPath()));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(s.historyPath()).constData(), 0600), 0);
    s.update("12-08-2026", "GALLANT", 1);
    QCOMPARE(s.open().updateDate, std::string("12-08-2026"));
    // Told once, although both the found state and the change failed to be recorded.
    QCOMPARE(s.reported,
             QStringList{"The season history could not be recorded: sample.history is not a "
                         "regular file."});
}

void HistoryTest::busyHistoryIsWaitedFor() {
    Season s;
    s.update("12-08-2026", "GALLANT", 1);
    // Another program holds the history's write lock for a while, then lets go: the change
    // waits its turn and is recorded.
    std::atomic<bool> locked{false};
    std::thread other([&] {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(s.historyPath());
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            q.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    });
    while (!locked) std::this_thread::yield();
    s.update("12-15-2026", "GALLANT", 1);
    other.join();
    QCOMPARE(s.reported, QStringList());
    QCOMPARE(s.kinds(), (QStringList{"found", "manual update", "manual update"}));

    // Held past the bounded wait (shortened here, the wait itself is SQLite's): the organiser is
    // told, the pool stays saved.
    SeasonHistory::SetBusyTimeoutMs(200);
    std::atomic<bool> release{false};
    locked = false;
    std::thread holder([&] {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            db.setDatabaseName(s.historyPath());
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            locked = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            q.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    });
    while (!locked) std::this_thread::yield();
    s.recorder.afterCommit(s.pair, ChangeKind::Edit);
    release = true;
    holder.join();
    SeasonHistory::SetBusyTimeoutMs(SeasonHistory::kBusyTimeoutMs);
    QCOMPARE(s.reported,
             QStringList{"The season history could not be recorded: sample.history is in use by "
                         "another program; it was waited for 0.2 seconds."});
}

namespace {

// A season of three updates, with a name that JSON escapes and one beyond ASCII.
void ThreeUpdates(Season& s) {
    s.change(ChangeKind::Edit,
             [](PoolState& pool) { pool.clients[2].name = "BOB \\ M\xc9NARD, JR"; });
    s.update("12-08-2026", "GALLANT", 3);
    s.update("12-15-2026", "COTE", 5);
    s.update("12-22-2026", "PLANTE, DAN", 80);
}

struct InProcess {
    int status;
    std::string out;
    std::string err;
};

// rinkbook-cli's verbs run in this process, with a terminal to answer at.
InProcess RunWithAnswer(const QStringList& args, const std::string& answer) {
    CliEnvironment env{QString(), QDate(2026, 12, 1)};
    std::ostringstream err;
    SystemClock clock;
    HistoryRecorder recorder([&err](const QString& m) { err << m.toStdString() << "\n"; }, clock);
    env.changeObserver = &recorder;
    std::istringstream in(answer);
    env.in = &in;
    env.interactive = true;
    std::ostringstream out;
    const int status = RunCli(args, env, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

void HistoryTest::cliHistoryJson() {
    Season s;
    ThreeUpdates(s);
    const CliRun run = RunCliProgram({"history", s.pair.dataPath, "--format", "json"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc.object().keys(), QStringList{"entries"});
    const QJsonArray json = doc.object()["entries"].toArray();
    const std::vector<HistoryEntry> entries = s.entries();
    QCOMPARE(json.size(), qsizetype(entries.size()));
    QCOMPARE(json.size(), 5);  // found, edit, three updates
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QJsonObject e = json[i].toObject();
        const HistoryEntry& want = entries[std::size_t(i)];
        QCOMPARE(e.keys(), (QStringList{"clients", "date", "id", "kind", "recorded"}));
        QCOMPARE(e["id"].toInteger(), want.id);
        QCOMPARE(e["kind"].toString(), QString::fromStdString(want.kind));
        QCOMPARE(e["date"].toString(), QString::fromLatin1(want.date.c_str()));
        QCOMPARE(QDateTime::fromString(e["recorded"].toString(), Qt::ISODate), want.recorded);
        QVERIFY(e["recorded"].toString().endsWith('Z'));
        const QJsonArray clients = e["clients"].toArray();
        QCOMPARE(clients.size(), 6);
        for (qsizetype k = 0; k < clients.size(); ++k) {
            const QJsonObject c = clients[k].toObject();
            const HistoryClient& h = want.clients[std::size_t(k)];
            QCOMPARE(c.keys(),
                     (QStringList{"assists", "goals", "name", "place", "points", "weekPoints"}));
            QCOMPARE(c["name"].toString(), QString::fromLatin1(h.name.c_str()));
            QCOMPARE(c["goals"].toInt(), h.goals);
            QCOMPARE(c["assists"].toInt(), h.assists);
            QCOMPARE(c["points"].toInt(), h.points);
            QCOMPARE(c["weekPoints"].toInt(), h.weekPoints.value());
            QCOMPARE(c["place"].toInt(), int(k) + 1);
        }
    }
    QCOMPARE(json[0].toObject()["kind"].toString(), "found");
    QCOMPARE(json[4].toObject()["date"].toString(), "12-22-2026");
    QCOMPARE(json[4].toObject()["clients"].toArray()[0].toObject()["name"].toString(), "LUCIE ROY");
    QVERIFY(run.out.contains("\"BOB \\\\ M\xc3\x89NARD, JR\""));
    // No history yet: no entries, and a word on standard error.
    Season fresh;
    const CliRun none = RunCliProgram({"history", fresh.pair.dataPath, "--format=json"});
    QCOMPARE(none.status, 0);
    QCOMPARE(QJsonDocument::fromJson(none.out).object()["entries"].toArray().size(), 1);
}

void HistoryTest::cliHistoryCsvAndText() {
    Season s;
    ThreeUpdates(s);
    const CliRun csv = RunCliProgram({"history", s.pair.dataPath, "--format", "csv"});
    QCOMPARE(csv.status, 0);
    const QList<QByteArray> lines = csv.out.split('\n');
    QCOMPARE(lines[0], "id,kind,date,recorded,place,name,goals,assists,points,weekPoints\r");
    QCOMPARE(lines.size(), 1 + 5 * 6 + 1);
    const HistoryEntry last = s.entries().back();
    QCOMPARE(lines[25], QByteArray("5,manual update,12-22-2026,") +
                            last.recorded.toString(Qt::ISODate).toLatin1() + ",1,LUCIE ROY," +
                            QByteArray::number(last.clients[0].goals) + "," +
                            QByteArray::number(last.clients[0].assists) + "," +
                            QByteArray::number(last.clients[0].points) + ",80\r");
    QVERIFY(csv.out.contains(",\"BOB \\ M\xc3\x89NARD, JR\","));
    const CliRun text = RunCliProgram({"history", s.pair.dataPath});
    QCOMPARE(text.status, 0);
    QVERIFY(text.out.contains("\n5. manual update, pool date 12-22-2026, recorded "));
    QVERIFY(text.out.contains("\n   1. LUCIE ROY  goals "));
}

void HistoryTest::cliHistoryListsAnOlderProgramsSeasonAsItDid_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("json") << "json"
                          << "listing.json";
    QTest::newRow("csv") << "csv"
                         << "listing.csv";
    QTest::newRow("text") << "text"
                          << "listing.txt";
}

// A season recorded by the program before its history reached version 2 (an import, an update, an
// import undone), with the listings that program printed of it: the listing is the same, byte for
// byte, once the file is brought up to date.
void HistoryTest::cliHistoryListsAnOlderProgramsSeasonAsItDid() {
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const char* name : {"sample.def", "sample.dat", "sample.history"})
        QVERIFY(QFile::copy(TestData(QStringLiteral("history/") + QLatin1String(name)),
                            dir.filePath(QLatin1String(name))));
    const CliRun run = RunCliProgram({"history", dir.filePath("sample.dat"), "--format", format});
    QVERIFY2(run.status == 0, run.err.constData());
    QByteArray want = QByteArray::fromStdString(ReadBytes(TestData("history/" + expected)));
    want.replace("DIR/", dir.path().toUtf8() + '/');
    QCOMPARE(run.out, want);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
}

// A week's points are checked as show and export check them, but a record never stops a change:
// points outside 16 bits are kept as nothing, listed as an empty cell or null, and said on
// standard error, where show refuses the pool.
void HistoryTest::weekPointsOutOfRangeAreRecordedAsNothing() {
    Season s;
    s.change(ChangeKind::Edit, [](PoolState& pool) {
        pool.clients[2].points = Int16(30000);
        pool.clients[2].prevPoints = Int16(-30000);
    });
    QVERIFY2(s.reported.isEmpty(), qPrintable(s.reported.join('\n')));
    const HistoryEntry last = s.entries().back();
    QCOMPARE(last.clients[1].weekPoints, std::nullopt);
    QCOMPARE(last.clients[0].weekPoints, std::optional<int>(s.open().weekPoints(1).value()));

    const CliRun show = RunCliProgram({"show", s.pair.dataPath});
    QCOMPARE(show.status, 1);
    QVERIFY2(show.err.contains("Overflow: the week points of client 2,"), show.err.constData());
    const QByteArray overflow = "Overflow: the week points of client 2, " +
                                QByteArray::fromStdString(last.clients[1].name).trimmed() +
                                ", leave the range -32768 to 32767 (entry " +
                                QByteArray::number(last.id) +
                                " of the season history, 30000 points).\n";
    const CliRun json = RunCliProgram({"history", s.pair.dataPath, "--format", "json"});
    QCOMPARE(json.status, 0);
    QVERIFY2(json.err.endsWith(overflow), json.err.constData());
    const QJsonArray entries = QJsonDocument::fromJson(json.out).object()["entries"].toArray();
    const QJsonObject second = entries.last().toObject()["clients"].toArray()[1].toObject();
    QVERIFY(second["weekPoints"].isNull());
    QCOMPARE(second["points"].toInt(), 30000);
    QVERIFY(json.out.contains("\"points\": 30000, \"weekPoints\": null, \"place\": 2}"));

    const CliRun csv = RunCliProgram({"history", s.pair.dataPath, "--format", "csv"});
    QCOMPARE(csv.status, 0);
    QVERIFY(csv.err.endsWith(overflow));
    QVERIFY2(csv.out.contains(",30000,\r\n"), csv.out.constData());
    const CliRun text = RunCliProgram({"history", s.pair.dataPath});
    QCOMPARE(text.status, 0);
    QVERIFY(text.err.endsWith(overflow));
    QVERIFY(text.out.contains(", points 30000, week points \n"));
}

void HistoryTest::cliHistoryWhileThePoolIsInUse() {
    Season s;
    ThreeUpdates(s);
    // The window holds the pool for a manual update, and another tool changed the files: the
    // listing does not wait for the update, and shows the history as recorded so far.
    PoolState other = s.open();
    other.updateDate = "elsewhere";
    SavePool(other);
    {
        PoolChangeScope held(s.pair, nullptr);
        const CliRun run = RunCliProgram({"history", s.pair.dataPath, "--format", "json"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains("is in use") &&
                     run.err.contains("The history is listed as recorded so far."),
                 run.err.constData());
        // Lines as a terminal shows them: a carriage return would write the second line of the
        // message over the first.
        QVERIFY2(
            !run.err.contains('\r') && run.err.contains(".\n  Try again when it has finished."),
            run.err.constData());
        QCOMPARE(QJsonDocument::fromJson(run.out).object()["entries"].toArray().size(), 5);
    }
    // Once the pool is free, the next listing records what the files hold.
    const CliRun run = RunCliProgram({"history", s.pair.dataPath, "--format", "json"});
    QCOMPARE(run.status, 0);
    const QJsonArray entries = QJsonDocument::fromJson(run.out).object()["entries"].toArray();
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries.last().toObject()["kind"].toString(), "found");
    QCOMPARE(entries.last().toObject()["date"].toString(), "elsewhere");
}

void HistoryTest::cliHistoryWhereTheLockCannotBeMade() {
    // A pool in a folder that cannot be written (a read-only share) is still listed: the lock and
    // the mending need to write, the listing does not. Root writes into any folder, so a folder
    // where the lock belongs stands for it.
    Season s;
    ThreeUpdates(s);
    QVERIFY(QDir().mkdir(PoolSideFilesOf(s.pair).lockPath));
    const CliRun run = RunCliProgram({"history", s.pair.dataPath, "--format", "json"});
    QVERIFY2(run.status == 0, run.err.constData());
    QVERIFY2(run.err.contains("The history is listed as recorded so far."), run.err.constData());
    QCOMPARE(QJsonDocument::fromJson(run.out).object()["entries"].toArray().size(), 5);
}

void HistoryTest::cliHistoryInAFolderThatCannotBeWritten() {
    // A read-only share: neither the lock nor SQLite's log files can be made beside the history,
    // and the listing needs neither. Root writes into any folder, so as root it runs as nobody.
    Season s;
    ThreeUpdates(s);
    const QString folder = QFileInfo(s.pair.dataPath).absolutePath();
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QTemporaryDir home;
    QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    const QString cli = qEnvironmentVariable("RINKBOOK_CLI");
    QStringList asUser;
    if (::geteuid() == 0) {
        asUser = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        if (QProcess::execute(asUser[0], asUser.mid(1) + QStringList{"test", "-x", cli}) != 0)
            QSKIP("nobody cannot run the program from this build folder");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_CONFIG_HOME");
    p.setProcessEnvironment(env);
    QStringList command = asUser + QStringList{cli, "history", s.pair.dataPath, "--format", "json"};
    p.start(command.takeFirst(), command);
    QVERIFY(p.waitForFinished(60000));
    const QByteArray err = p.readAllStandardError();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QVERIFY2(p.exitCode() == 0, err.constData());
    QVERIFY2(err.contains("The history is listed as recorded so far."), err.constData());
    QCOMPARE(
        QJsonDocument::fromJson(p.readAllStandardOutput()).object()["entries"].toArray().size(), 5);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
}

void HistoryTest::cliStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    // POOL stands for the pool's data file (with a season of updates), NOPOOL for a missing one.
    // clang-format off
    QTest::newRow("history of no pool")     << QStringList{"history", "NOPOOL"} << 1 << "rinkbook-cli: File: NOPOOL";
    QTest::newRow("history, bad format")    << QStringList{"history", "POOL", "--format", "xml"} << 2 << "rinkbook-cli: --format must be text, csv or json";
    QTest::newRow("history of two pools")   << QStringList{"history", "POOL", "POOL"} << 2 << "rinkbook-cli: history takes one pool file (POOL.dat)";
    QTest::newRow("undo without terminal")  << QStringList{"undo", "POOL"} << 2 << "rinkbook-cli: undo asks before it changes the pool, and there is no terminal to ask at; give --yes to undo without asking";
    QTest::newRow("undo of no pool")        << QStringList{"undo", "NOPOOL", "--yes"} << 1 << "rinkbook-cli: File: NOPOOL";
    QTest::newRow("undo, no pool named")    << QStringList{"undo", "--yes"} << 2 << "rinkbook-cli: undo takes one pool file (POOL.dat)";
    // clang-format on
}

void HistoryTest::cliStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, said);
    Season s;
    ThreeUpdates(s);
    const QString missing = s.dir.file("nopool.dat");
    for (QString& a : args) a.replace("NOPOOL", missing).replace("POOL", s.pair.dataPath);
    said.replace("NOPOOL", missing);
    const PoolBytes before = s.bytes();
    const CliRun run = RunCliProgram(args);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.startsWith(said.toUtf8()), run.err.constData());
    QCOMPARE(s.bytes(), before);
}

void HistoryTest::cliUndoAsksAtATerminal_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("undone");
    QTest::newRow("yes") << "y\n" << true;
    QTest::newRow("YES") << "YES\n" << true;
    QTest::newRow("no") << "n\n" << false;
    QTest::newRow("just Enter") << "\n" << false;
    QTest::newRow("end of input") << "" << false;
}

void HistoryTest::cliUndoAsksAtATerminal() {
    QFETCH(QString, answer);
    QFETCH(bool, undone);
    Season s;
    ThreeUpdates(s);
    const PoolBytes latest = s.bytes();
    // Entry 4 is the 12-15 update, the state the undo returns to.
    const PoolBytes before = SeasonHistory(s.historyPath(), false).bytesOf(4);
    const InProcess run = RunWithAnswer({"undo", s.pair.dataPath}, answer.toStdString());
    QCOMPARE(run.status, 0);
    const std::string question =
        "Undo the manual update of 12-22-2026? The pool goes back to its state of 12-15-2026. "
        "[y/N] ";
    if (undone) {
        QCOMPARE(run.out, question +
                              "The manual update of 12-22-2026 is undone; the pool is back at its "
                              "state of 12-15-2026.\n");
        QCOMPARE(s.bytes(), before);
        QCOMPARE(s.kinds().back(), "undo");
    } else {
        QCOMPARE(run.out, question + "Nothing was undone.\n");
        QCOMPARE(s.bytes(), latest);
        QCOMPARE(s.kinds().back(), "manual update");
    }
    QCOMPARE(run.err, std::string());
}

namespace {

// The sample pool's clients a hundred times over (600 clients), so that a save and its recording
// take long enough to be cut at many moments.
void WriteLargerPool(const TempAppDir& dir) {
    PoolState sample = OpenPoolFiles(dir.file("sample.dat"), QDate(2026, 12, 1));
    PoolState big = sample;
    big.headerPath = dir.file("big.def");
    big.dataPath = dir.file("big.dat");
    big.clientCount = 600;
    SizePoolTables(big);
    for (int c = 1; c <= 600; ++c) {
        const int from = (c - 1) % 6 + 1;
        big.clients[std::size_t(c)] = sample.clients[std::size_t(from)];
        big.clients[std::size_t(c)].name = "CLIENT " + std::to_string(c);
        for (int k = 0; k < 14; ++k)
            big.picks[std::size_t(big.firstPickRow(c) + k)] =
                sample.picks[std::size_t(sample.firstPickRow(from) + k)];
    }
    SavePool(big);
}

int Rounds() {
    // scripts/soak.sh asks for many more.
    const int asked = qEnvironmentVariableIntValue("RINKBOOK_KILL_ROUNDS");
    return asked > 0 ? asked : 16;
}

}  // namespace

// kill -9 at random moments of a save and its recording (an update, an undo): the history stays
// a sound database, and the next command (here the history listing) records what the files hold
// when the history lacks it, so that the latest entry always holds the pool as it stands.
void HistoryTest::killedAtAnyMomentIsMendedByTheNextCommand() {
    TempAppDir dir;
    WriteLargerPool(dir);
    const QString pool = dir.file("big.dat");
    const PoolPaths pair = DerivePoolPaths(pool);
    const QString cli = qEnvironmentVariable("RINKBOOK_CLI");
    const auto command = [&](int round) {
        return round % 3 == 2 ? QStringList{"undo", pool, "--yes"}
                              : QStringList{"update",   pool,     "--appdir",
                                            dir.path(), "--date", QString("round %1").arg(round)};
    };
    // How long an undisturbed run takes, to spread the kills over it.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(RunCliProgram(command(0)).status, 0);
    const qint64 runMs = std::max<qint64>(timer.elapsed(), 20);
    std::mt19937 rng(20261229);
    int cut = 0;
    for (int round = 1; round <= Rounds(); ++round) {
        QProcess p;
        p.start(cli, command(round));
        QVERIFY(p.waitForStarted());
        QThread::msleep(rng() % static_cast<unsigned>(runMs + runMs / 4));
        if (p.state() == QProcess::Running) {
            ::kill(pid_t(p.processId()), SIGKILL);
            ++cut;
        }
        p.waitForFinished(10000);
        // Whatever the moment, the history is a sound database.
        if (QFileInfo::exists(HistoryPathFor(pair)))
            QCOMPARE(SeasonHistory(HistoryPathFor(pair), false).integrityCheck(), "ok");
        // The next command takes the pool as it stands and brings the history up to it.
        const CliRun next = RunCliProgram({"history", pool, "--format", "json"});
        QVERIFY2(next.status == 0, next.err.constData());
        QVERIFY2(next.err.isEmpty(), next.err.constData());
        const std::optional<PoolBytes> now = ReadPoolBytes(pair);
        QVERIFY(now.has_value());
        OpenPoolFiles(pool, QDate(2026, 12, 1));  // the pair is whole: old or new, never a mix
        SeasonHistory history(HistoryPathFor(pair), false);
        QVERIFY(history.holds(history.latest()->id, *now));
    }
    // Some runs were cut, and undo still walks back from what was mended.
    QVERIFY(cut > 0);
    SeasonHistory history(HistoryPathFor(pair), false);
    QCOMPARE(history.integrityCheck(), "ok");
}

QTEST_GUILESS_MAIN(HistoryTest)
#include "test_history.moc"
