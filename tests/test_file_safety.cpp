// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing lost, nothing hangs, for the files: the pair committed as one through a crash or a
// failure at any step, the lock around every change and the observer told inside it, reads that
// refuse what is not a regular file, writes through links that keep a file's permissions, and the
// command line's refusals and exit codes.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "internet/stats_download.h"
#include "pool/parsed_file.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "support/cli_run.h"
#include "support/folder_snapshot.h"
#include "support/pool_builder.h"
#include "support/temp_appdir.h"
#include "update/team_table.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

const QDate kToday(1998, 3, 15);

// Runs `work` in a child process, which ends (as a killed process does, nothing cleaned up) where
// `work` calls Crash(); returns the child's process number, which no longer runs.
pid_t InChild(const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            work();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}
[[noreturn]] void Crash() {
    ::_exit(9);
}

// The pair of a folder's pool as bytes, header first.
std::pair<std::string, std::string> Pair(const TempAppDir& dir, const QString& name) {
    return {dir.read(name + QStringLiteral(".def")), dir.read(name + QStringLiteral(".dat"))};
}

// What a save leaves in a folder when it is cut short: temporaries (hidden files, of this version
// or an earlier one), a commit record, a lock.
QStringList Leftovers(const QString& folder) {
    QStringList out;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.startsWith(QLatin1Char('.')) || name.endsWith(QStringLiteral(".commit")) ||
            name.endsWith(QStringLiteral(".lock")))
            out << name;
    return out;
}

// The pool's folder as PoolFolder leaves it.
Folder PoolFolderOf(Folder files) {
    std::erase_if(files, [](const auto& f) {
        return f.first.contains(QStringLiteral(".history")) ||
               f.first.endsWith(QStringLiteral(".lock"));
    });
    return files;
}

// A folder's files but the season history's (which notes the pool it finds before a change) and a
// lock still held.
Folder PoolFolder(const QString& path) {
    Folder files = Snapshot(path);
    std::erase_if(files, [](const auto& f) {
        return f.first.contains(QStringLiteral(".history")) ||
               f.first.endsWith(QStringLiteral(".lock"));
    });
    return files;
}

class RecordingObserver final : public PoolChangeObserver {
public:
    void beforeChange(const PoolPaths& pair) noexcept override {
        // The lock is held: nobody else may take it now.
        FileLock other(PoolSideFilesOf(pair).lockPath);
        calls << QStringLiteral("before ") + pair.dataPath +
                     (other.lock(0) ? QStringLiteral(" UNLOCKED") : QString());
    }
    void afterCommit(const PoolPaths& pair, const PoolChange& change) noexcept override {
        const std::string_view kind = StoredText(change.kind);
        FileLock other(PoolSideFilesOf(pair).lockPath);
        calls << QStringLiteral("after ") + pair.dataPath + QLatin1Char(' ') +
                     QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size())) +
                     (other.lock(0) ? QStringLiteral(" UNLOCKED") : QString());
        dataAtCommit = ReadBytes(pair.dataPath);
    }
    QStringList calls;
    std::string dataAtCommit;
};

// A pool of `clients` clients of 14 picks each, every pick a player of the shipped page.
void WriteLargePool(const TempAppDir& dir, const QString& name, int clients) {
    const PoolState sample = OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), kToday);
    PoolBuilder(clients, 14)
        .date("03-01-1998")
        .picks([&sample](PickRow& p, const PickAt& at) {
            const int from = (at.client - 1) % sample.clientCount.value() + 1;
            p = sample.picks[static_cast<std::size_t>(sample.firstPickRow(from) + at.k - 1)];
            p.points = 0;
        })
        .save(dir, name);
}

}  // namespace

class FileSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void crashAtEveryStepLeavesOldOrNew_data();
    void crashAtEveryStepLeavesOldOrNew();
    void failureAtEveryStepLeavesOld_data();
    void failureAtEveryStepLeavesOld();
    void immutableDataFileLeavesOldPair();
    void scopeLocksAndTellsObserver();
    void scopeWithoutCommitChangesNothing();
    void cliUpdateWaitsThenSaysInUse();
    void staleLockIsTakenOver();
    void twoUpdatesAtOnceBothCount();
    void manyUpdatesQueuedAllCount();
    void killedUpdateLeavesOldOrNew();
    void specialFileInPlaceOfInput_data();
    void specialFileInPlaceOfInput();
    void specialFileForSettings();
    void reportNeverOverPoolFiles_data();
    void reportNeverOverPoolFiles();
    void headerCountingFewerClientsIsRefused();
    void writeThrough_data();
    void writeThrough();
    void staleTemporariesAreRemoved();
    void refusedArguments_data();
    void refusedArguments();
    void updateMatchingNothingExitsThree();
    void overflowNamesClientAndFile();
    void latin1FileName();
};

// The steps of a two-file commit and what a crash just before each leaves: the record, once in
// place, decides for the new pair.
void FileSafetyTest::crashAtEveryStepLeavesOldOrNew_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("isNew");
    // clang-format off
    QTest::newRow("writing the header's temporary") << int(CommitStep::WriteTemporary) << 0 << false;
    QTest::newRow("writing the data file's temporary") << int(CommitStep::WriteTemporary) << 1 << false;
    QTest::newRow("keeping the old header") << int(CommitStep::KeepOld) << 0 << false;
    QTest::newRow("keeping the old data file") << int(CommitStep::KeepOld) << 1 << false;
    QTest::newRow("putting the record in place") << int(CommitStep::WriteRecord) << -1 << false;
    QTest::newRow("replacing the header") << int(CommitStep::Replace) << 0 << true;
    QTest::newRow("replacing the data file") << int(CommitStep::Replace) << 1 << true;
    QTest::newRow("removing the record") << int(CommitStep::Finish) << -1 << true;
    // clang-format on
}

void FileSafetyTest::crashAtEveryStepLeavesOldOrNew() {
    QFETCH(int, step);
    QFETCH(int, index);
    QFETCH(bool, isNew);
    TempAppDir dir;
    const auto before = Pair(dir, QStringLiteral("sample"));
    PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), kToday);
    pool.updateDate = "03-21-1998";
    pool.clients[1].name = "CHANGED";
    const PoolFiles next = FormatPoolFiles(pool);
    InChild([&] {
        PoolChangeScope scope({pool.headerPath, pool.dataPath}, nullptr);
        scope.commit(next, ChangeKind::Edit, CommitFaults({}, [&](CommitStep s, int i) {
                         if (int(s) == step && i == index) Crash();
                         return 0;
                     }));
    });
    // The next open finishes what the crash left, whichever way, and removes the leftovers.
    const PoolState opened = OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), kToday);
    const auto after = Pair(dir, QStringLiteral("sample"));
    if (isNew) {
        QCOMPARE(after.first, next.header);
        QCOMPARE(after.second, next.data);
        QCOMPARE(opened.clients[1].name, std::string("CHANGED"));
    } else {
        QCOMPARE(after, before);
    }
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

// A step that fails (a full disk, an immutable file, a folder gone read-only) leaves the old pair
// and nothing else.
void FileSafetyTest::failureAtEveryStepLeavesOld_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("index");
    // clang-format off
    QTest::newRow("writing the header's temporary") << int(CommitStep::WriteTemporary) << 0;
    QTest::newRow("writing the data file's temporary") << int(CommitStep::WriteTemporary) << 1;
    QTest::newRow("keeping the old header") << int(CommitStep::KeepOld) << 0;
    QTest::newRow("keeping the old data file") << int(CommitStep::KeepOld) << 1;
    QTest::newRow("putting the record in place") << int(CommitStep::WriteRecord) << -1;
    QTest::newRow("replacing the header") << int(CommitStep::Replace) << 0;
    QTest::newRow("replacing the data file, the header replaced") << int(CommitStep::Replace) << 1;
    // clang-format on
}

void FileSafetyTest::failureAtEveryStepLeavesOld() {
    QFETCH(int, step);
    QFETCH(int, index);
    TempAppDir dir;
    const Folder before = Snapshot(dir.path());
    PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), kToday);
    pool.clients[1].name = "CHANGED";
    PoolChangeScope scope({pool.headerPath, pool.dataPath}, nullptr);
    QVERIFY_THROWS_EXCEPTION(
        FileError,
        SavePool(pool, scope, ChangeKind::Edit, CommitFaults({}, [&](CommitStep s, int i) {
                     return int(s) == step && i == index ? EPERM : 0;
                 })));
    Folder now = Snapshot(dir.path());
    now.erase(QStringLiteral("sample.lock"));  // the scope's own, still held
    QVERIFY2(now == before, qPrintable(Differences(before, now)));
}

void FileSafetyTest::immutableDataFileLeavesOldPair() {
    TempAppDir dir;
    const QString data = dir.file(QStringLiteral("sample.dat"));
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), data}) != 0)
        QSKIP("this file system cannot make a file immutable");
    const Folder before = Snapshot(dir.path());
    const CliRun r =
        RunCliProgram({QStringLiteral("update"), data, QStringLiteral("--appdir"), dir.path(),
                       QStringLiteral("--date"), QStringLiteral("03-21-1998")});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), data});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("sample.dat") && r.err.contains("immutable"), r.err.constData());
    const Folder now = PoolFolder(dir.path());
    QVERIFY2(now == before, qPrintable(Differences(before, now)));
}

void FileSafetyTest::scopeLocksAndTellsObserver() {
    TempAppDir dir;
    RecordingObserver observer;
    const PoolPaths pair = DerivePoolPaths(dir.file(QStringLiteral("sample.dat")));
    {
        PoolChangeScope scope(pair, &observer);
        QCOMPARE(observer.calls, QStringList{QStringLiteral("before ") + pair.dataPath});
        PoolState pool = PoolFromFiles(pair, scope.read(), kToday);
        pool.clients[2].name = "RENAMED";
        SavePool(pool, scope, ChangeKind::Edit);
        QVERIFY(pool.stored == StampOf({dir.read(QStringLiteral("sample.def")),
                                        dir.read(QStringLiteral("sample.dat"))}));
        // A second change in the same scope is a change of its own.
        pool.clients[3].name = "AGAIN";
        SavePool(pool, scope, ChangeKind::Edit);
    }
    QCOMPARE(observer.calls,
             (QStringList{QStringLiteral("before ") + pair.dataPath,
                          QStringLiteral("after ") + pair.dataPath + QStringLiteral(" edit"),
                          QStringLiteral("after ") + pair.dataPath + QStringLiteral(" edit")}));
    // The observer is told once the new pair is in place.
    QVERIFY(observer.dataAtCommit.find("AGAIN") != std::string::npos);
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

void FileSafetyTest::scopeWithoutCommitChangesNothing() {
    TempAppDir dir;
    const Folder before = Snapshot(dir.path());
    RecordingObserver observer;
    { PoolChangeScope scope(DerivePoolPaths(dir.file(QStringLiteral("sample.dat"))), &observer); }
    QCOMPARE(observer.calls.size(), 1);
    VERIFY_FOLDER(before, dir.path());
}

void FileSafetyTest::cliUpdateWaitsThenSaysInUse() {
    TempAppDir dir;
    const Folder before = Snapshot(dir.path());
    const QString data = dir.file(QStringLiteral("sample.dat"));
    PoolChangeScope holder(DerivePoolPaths(data), nullptr);
    const CliRun r = RunCliProgram({QStringLiteral("update"), data, QStringLiteral("--appdir"),
                                    dir.path(), QStringLiteral("--wait"), QStringLiteral("0.3")});
    QCOMPARE(r.status, 1);
    // The message names the pool and who holds it.
    QVERIFY2(r.err.contains("is in use by another program (test_file_safety, process " +
                            QByteArray::number(QCoreApplication::applicationPid())),
             r.err.constData());
    QVERIFY(r.err.contains(data.toUtf8()));
    Folder now = Snapshot(dir.path());
    now.erase(QStringLiteral("sample.lock"));
    QVERIFY2(now == before, qPrintable(Differences(before, now)));
}

void FileSafetyTest::staleLockIsTakenOver() {
    TempAppDir dir;
    const QString data = dir.file(QStringLiteral("sample.dat"));
    // A program that took the lock and was killed: its lock file stays, its process is gone.
    const pid_t dead = InChild([&] {
        QLockFile lock(dir.file(QStringLiteral("sample.lock")));
        lock.setStaleLockTime(0);
        lock.lock();
        Crash();
    });
    QVERIFY(QFile::exists(dir.file(QStringLiteral("sample.lock"))));
    QVERIFY(::kill(dead, 0) != 0);
    const QStringList update{QStringLiteral("update"),   data,
                             QStringLiteral("--appdir"), dir.path(),
                             QStringLiteral("--wait"),   QStringLiteral("1")};
    CliRun r = RunCliProgram(update);
    QCOMPARE(r.status, 0);
    QCOMPARE(Leftovers(dir.path()), QStringList());
    // Killed in the instant after making the lock file, before writing in it: an empty lock file,
    // which names no holder. A moment later it is taken over too.
    dir.write(QStringLiteral("sample.lock"), "");
    QFile lock(dir.file(QStringLiteral("sample.lock")));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                             QFileDevice::FileModificationTime));
    lock.close();
    r = RunCliProgram(update);
    QVERIFY2(r.status == 0, r.err.constData());
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

void FileSafetyTest::twoUpdatesAtOnceBothCount() {
    TempAppDir dir;
    WriteLargePool(dir, QStringLiteral("large"), 1500);
    const QString data = dir.file(QStringLiteral("large.dat"));
    // Both start together; each takes long enough to overlap the other.
    QProcess first, second;
    const QString cli = qEnvironmentVariable("RINKBOOK_CLI");
    first.start(cli, {QStringLiteral("update"), data, QStringLiteral("--appdir"), dir.path(),
                      QStringLiteral("--date"), QStringLiteral("FIRST")});
    second.start(cli, {QStringLiteral("update"), data, QStringLiteral("--appdir"), dir.path(),
                       QStringLiteral("--date"), QStringLiteral("SECOND")});
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const PoolState pool = OpenPoolFiles(data, kToday);
    // Whichever ran second began from the first one's points: every week's points are 0, and the
    // points come from the page (the first update was not lost).
    QVERIFY(pool.updateDate == "FIRST" || pool.updateDate == "SECOND");
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        QCOMPARE(pool.weekPoints(c).value(), 0);
        QVERIFY(pool.clients[c].points > 0);
    }
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

void FileSafetyTest::manyUpdatesQueuedAllCount() {
    // A cron job's updates queued behind one another: each takes a fraction of a second, so every
    // one gets the lock well within its wait, and none says the pool is in use.
    TempAppDir dir;
    const QString data = dir.file(QStringLiteral("sample.dat"));
    const QString cli = qEnvironmentVariable("RINKBOOK_CLI");
    std::vector<std::unique_ptr<QProcess>> runs;
    QStringList dates;
    for (int i = 1; i <= 16; ++i) {
        dates << QStringLiteral("01-%1-1998").arg(i, 2, 10, QLatin1Char('0'));
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(cli, {QStringLiteral("update"), data, QStringLiteral("--appdir"),
                                 dir.path(), QStringLiteral("--date"), dates.back(),
                                 QStringLiteral("--wait"), QStringLiteral("15")});
    }
    for (auto& run : runs) {
        QVERIFY(run->waitForFinished(60000));
        QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
    }
    const CliRun history = RunCliProgram({QStringLiteral("history"), data});
    QCOMPARE(history.status, 0);
    for (const QString& date : dates)
        QVERIFY2(history.out.contains("internet update, pool date " + date.toLatin1()),
                 qPrintable(date));
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

void FileSafetyTest::killedUpdateLeavesOldOrNew() {
    // The kill loop of scripts/soak.sh, a few rounds: an update killed at a random moment, then
    // the next command sees the old pair or the new one, and nothing left behind.
    TempAppDir dir;
    WriteLargePool(dir, QStringLiteral("large"), 800);
    const QString data = dir.file(QStringLiteral("large.dat"));
    const auto old = Pair(dir, QStringLiteral("large"));
    const QStringList update{QStringLiteral("update"),   data,
                             QStringLiteral("--appdir"), dir.path(),
                             QStringLiteral("--date"),   QStringLiteral("03-21-1998")};
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(RunCliProgram(update).status, 0);
    const qint64 took = std::max<qint64>(timer.elapsed(), 20);
    const auto fresh = Pair(dir, QStringLiteral("large"));
    QVERIFY(fresh != old);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 8; ++round) {
        dir.write(QStringLiteral("large.def"), old.first);
        dir.write(QStringLiteral("large.dat"), old.second);
        QProcess p;
        p.start(qEnvironmentVariable("RINKBOOK_CLI"), update);
        QVERIFY(p.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(took + 1)));
        p.kill();
        p.waitForFinished();
        const CliRun next = RunCliProgram({QStringLiteral("show"), data});
        QVERIFY2(next.status == 0, next.err.constData());
        const auto now = Pair(dir, QStringLiteral("large"));
        QVERIFY(now == old || now == fresh);
        (now == old ? sawOld : sawNew)++;
        // A kill in the instant between making the lock file and writing in it leaves a lock that
        // names no holder. A reader must leave that one (it may be a holder just starting); the
        // next change takes it over (staleLockIsTakenOver). Nothing else may be left.
        QStringList left = Leftovers(dir.path());
        left.removeIf([&dir](const QString& name) {
            return name.endsWith(QStringLiteral(".lock")) && QFileInfo(dir.file(name)).size() == 0;
        });
        QCOMPARE(left, QStringList());
    }
    qInfo("killed updates: %d left the old pair, %d the new", sawOld, sawNew);
}

// Every input file the program reads, and the locks it takes, with a FIFO, an endless device or a
// folder in its place:
// the command ends at once with a message naming the file.
void FileSafetyTest::specialFileInPlaceOfInput_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    const char* kinds[] = {"fifo", "endless", "folder"};
    const std::pair<const char*, const char*> files[] = {
        {"sample.def", "show"},    {"sample.dat", "show"},    {"parspik.txt", "update"},
        {"CBSstats.txt", "parse"}, {"pickfile.pik", "parse"}, {"url.txt", "fetch"},
        {"sample.lock", "update"}, {"CBSstats.lock", "parse"}};
    for (const auto& [file, command] : files)
        for (const char* kind : kinds)
            // clang-format off
            QTest::addRow("%s, %s", file, kind) << QString::fromLatin1(file) << QString::fromLatin1(kind) << QString::fromLatin1(command);
    // clang-format on
}

namespace {
// Puts a FIFO, an endless device (a link to /dev/zero) or a folder where the file was.
void Replace(const QString& path, const QString& kind) {
    QFile::remove(path);
    if (kind == QStringLiteral("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    else if (kind == QStringLiteral("endless"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir().mkdir(path));
}
}  // namespace

void FileSafetyTest::specialFileInPlaceOfInput() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, command);
    TempAppDir dir;
    dir.write(QStringLiteral("url.txt"), "\"http://127.0.0.1:9/page\"\r\n");
    Replace(dir.file(file), kind);
    QStringList args{command};
    if (command == QStringLiteral("show") || command == QStringLiteral("update"))
        args << dir.file(QStringLiteral("sample.dat"));
    if (command != QStringLiteral("show")) args << QStringLiteral("--appdir") << dir.path();
    const CliRun r = RunCliProgram(args, 20000);
    QVERIFY2(r.finished, "the command hung on the file");
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(dir.file(file).toUtf8()), r.err.constData());
    QVERIFY2(r.err.contains(kind == QStringLiteral("folder") ? "This is a folder, not a file."
                                                             : "This is not a regular file."),
             r.err.constData());
}

void FileSafetyTest::specialFileForSettings() {
    // The settings read by the windows: the team list and the host of the built-in address.
    TempAppDir dir;
    for (const QString& kind : {QStringLiteral("fifo"), QStringLiteral("endless")}) {
        Replace(dir.file(QStringLiteral("teams.pik")), kind);
        QVERIFY_THROWS_EXCEPTION(FileError, LoadTeamsFile(dir.file(QStringLiteral("teams.pik"))));
        Replace(dir.file(QStringLiteral("stathost.txt")), kind);
        QCOMPARE(StatsHost(dir.path()), BuiltInStatsHost());
    }
    // A file that claims to be small is still read no further than its bound.
    QVERIFY_THROWS_EXCEPTION(FileError, ReadWholeFile(QStringLiteral("/dev/zero"), 1000));
}

// print --pdf never writes over a file of the pool it prints, nor over what is not a file.
void FileSafetyTest::reportNeverOverPoolFiles_data() {
    QTest::addColumn<QString>("target");
    // clang-format off
    QTest::newRow("the data file") << "sample.dat";
    QTest::newRow("the header") << "sample.def";
    QTest::newRow("the lock") << "sample.lock";
    QTest::newRow("the history") << "sample.history";
    QTest::newRow("the commit record") << "sample.commit";
    QTest::newRow("a link to the data file") << "link.pdf";
    QTest::newRow("a hard link to the header") << "hard.pdf";
    QTest::newRow("a FIFO") << "fifo.pdf";
    QTest::newRow("a folder") << "folder.pdf";
    QTest::newRow("a device") << "device.pdf";
    // clang-format on
}

void FileSafetyTest::reportNeverOverPoolFiles() {
    QFETCH(QString, target);
    TempAppDir dir;
    QVERIFY(
        QFile::link(dir.file(QStringLiteral("sample.dat")), dir.file(QStringLiteral("link.pdf"))));
    QVERIFY(::link(QFile::encodeName(dir.file(QStringLiteral("sample.def"))).constData(),
                   QFile::encodeName(dir.file(QStringLiteral("hard.pdf"))).constData()) == 0);
    QVERIFY(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("fifo.pdf"))).constData(), 0644) ==
            0);
    QVERIFY(QDir().mkdir(dir.file(QStringLiteral("folder.pdf"))));
    // A device of its own (the system's /dev/null would be at stake): a null device, as root may
    // make one anywhere.
    if (target == QStringLiteral("device.pdf") &&
        ::mknod(QFile::encodeName(dir.file(target)).constData(), S_IFCHR | 0666, makedev(1, 3)) !=
            0)
        QSKIP("no device can be made here");
    const Folder before = Snapshot(dir.path());
    const QString path = dir.file(target);
    const CliRun r = RunCliProgram(
        {QStringLiteral("print"), dir.file(QStringLiteral("sample.dat")),
         QStringLiteral("--report"), QStringLiteral("clients"), QStringLiteral("--pdf"), path},
        20000);
    QVERIFY2(r.finished, "print hung on its target");
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(path.toUtf8()), r.err.constData());
    VERIFY_FOLDER(before, dir.path());
}

void FileSafetyTest::headerCountingFewerClientsIsRefused() {
    TempAppDir dir;
    dir.write(QStringLiteral("sample.def"), "5,14,\"12-14-1997\"\r\n");  // the data file holds 6
    const Folder before = Snapshot(dir.path());
    const QString data = dir.file(QStringLiteral("sample.dat"));
    for (const QStringList& args :
         {QStringList{QStringLiteral("show"), data},
          QStringList{QStringLiteral("update"), data, QStringLiteral("--appdir"), dir.path()}}) {
        const CliRun r = RunCliProgram(args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("counts 5 clients, but the data file holds 6"), r.err.constData());
        QCOMPARE(PoolFolder(dir.path()), before);
    }
}

// A write replaces what the name stands for: through a link to its target, keeping the file's
// mode, owner and group; never a file without write permission; a name as long as the folder
// allows.
void FileSafetyTest::writeThrough_data() {
    QTest::addColumn<QString>("setup");
    // clang-format off
    QTest::newRow("linked data file") << "link";
    QTest::newRow("read-only data file") << "0444";
    QTest::newRow("mode, owner and group") << "owner";
    QTest::newRow("a name of 248 characters") << "long";
    QTest::newRow("a name as long as the folder allows") << "longest";
    // clang-format on
}

void FileSafetyTest::writeThrough() {
    QFETCH(QString, setup);
    TempAppDir dir;
    QString name = QStringLiteral("sample");
    QString realData;
    if (setup == QStringLiteral("link")) {
        // The data file lives in a folder of its own; the pool's folder holds a link to it.
        QVERIFY(QDir().mkdir(dir.file(QStringLiteral("real"))));
        realData = dir.file(QStringLiteral("real/sample.dat"));
        QVERIFY(QFile::rename(dir.file(QStringLiteral("sample.dat")), realData));
        QVERIFY(
            QFile::link(QStringLiteral("real/sample.dat"), dir.file(QStringLiteral("sample.dat"))));
    } else if (setup == QStringLiteral("0444")) {
        QFile::setPermissions(dir.file(QStringLiteral("sample.dat")),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    } else if (setup == QStringLiteral("owner")) {
        QVERIFY(::chown(QFile::encodeName(dir.file(QStringLiteral("sample.dat"))).constData(), 1234,
                        5678) == 0 ||
                ::geteuid() != 0);
        QVERIFY(::chmod(QFile::encodeName(dir.file(QStringLiteral("sample.dat"))).constData(),
                        0640) == 0);
    } else {
        name = QString(setup == QStringLiteral("long") ? 244 : 251, QLatin1Char('p'));
        QFile::rename(dir.file(QStringLiteral("sample.dat")),
                      dir.file(name + QStringLiteral(".dat")));
        QFile::rename(dir.file(QStringLiteral("sample.def")),
                      dir.file(name + QStringLiteral(".def")));
    }
    const QString data = dir.file(name + QStringLiteral(".dat"));
    struct stat before {};
    ::stat(QFile::encodeName(data).constData(), &before);
    const std::string oldData = ReadBytes(data);
    const CliRun r =
        RunCliProgram({QStringLiteral("update"), data, QStringLiteral("--appdir"), dir.path(),
                       QStringLiteral("--date"), QStringLiteral("03-21-1998")});
    if (setup == QStringLiteral("0444")) {
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("read-only"), r.err.constData());
        QCOMPARE(ReadBytes(data), oldData);
        QCOMPARE(Leftovers(dir.path()), QStringList());
        return;
    }
    QVERIFY2(r.status == 0, r.err.constData());
    QVERIFY(ReadBytes(data) != oldData);
    QCOMPARE(Leftovers(dir.path()), QStringList());
    struct stat after {};
    ::stat(QFile::encodeName(data).constData(), &after);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (setup == QStringLiteral("link")) {
        QVERIFY(QFileInfo(dir.file(QStringLiteral("sample.dat"))).isSymLink());
        QVERIFY(ReadBytes(realData).find("03-21-1998") == std::string::npos);  // the data file
        QCOMPARE(Leftovers(dir.file(QStringLiteral("real"))), QStringList());
    }
}

void FileSafetyTest::staleTemporariesAreRemoved() {
    TempAppDir dir;
    const pid_t dead = InChild([] {});
    const QString deadMark = QStringLiteral(".~rb%1-").arg(dead);
    const QString liveMark = QStringLiteral(".~rb%1-").arg(QCoreApplication::applicationPid());
    dir.write(QStringLiteral(".sample.dat") + deadMark + QStringLiteral("AbC123"),
              std::string(1000, 'x'));
    dir.write(QStringLiteral(".sample.def") + liveMark + QStringLiteral("AbC123"), "being written");
    dir.write(QStringLiteral(".parsed.txt") + deadMark + QStringLiteral("xYz789"),
              "left by a parse");
    // A name that only looks like one is not the program's.
    dir.write(QStringLiteral(".notes.~rb12-short"), "mine");
    QCOMPARE(RunCliProgram({QStringLiteral("show"), dir.file(QStringLiteral("sample.dat"))}).status,
             0);
    QStringList left = QDir(dir.path()).entryList(QDir::Hidden | QDir::Files);
    left = left.filter(QStringLiteral(".~rb"));
    QCOMPARE(left,
             (QStringList{QStringLiteral(".notes.~rb12-short"),
                          QStringLiteral(".sample.def") + liveMark + QStringLiteral("AbC123")}));
}

void FileSafetyTest::refusedArguments_data() {
    QTest::addColumn<QStringList>("args");
    const QString pool = QStringLiteral("POOL");
    // clang-format off
    QTest::newRow("update --appdir=") << QStringList{"update", pool, "--appdir="};
    QTest::newRow("parse --appdir empty") << QStringList{"parse", "--appdir", ""};
    QTest::newRow("fetch --appdir=") << QStringList{"fetch", "--appdir="};
    QTest::newRow("--date with a line break") << QStringList{"update", pool, "--date", "03-21\n1998"};
    QTest::newRow("--date with a tab") << QStringList{"update", pool, "--date", "03-21\t1998"};
    QTest::newRow("--date with a control character") << QStringList{"update", pool, "--date", "03-21\x01"};
    QTest::newRow("--wait below 0") << QStringList{"update", pool, "--wait", "-1"};
    QTest::newRow("--timeout 0") << QStringList{"fetch", "--timeout", "0"};
    QTest::newRow("--timeout not a number") << QStringList{"fetch", "--timeout", "soon"};
    // clang-format on
}

void FileSafetyTest::refusedArguments() {
    QFETCH(QStringList, args);
    TempAppDir dir;
    const Folder before = Snapshot(dir.path());
    args.replaceInStrings(QStringLiteral("POOL"), dir.file(QStringLiteral("sample.dat")));
    const CliRun r = RunCliProgram(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.startsWith("rinkbook-cli: ") && r.err.endsWith(" --help)\n") &&
                 r.err.count('\n') == 1,
             r.err.constData());
    VERIFY_FOLDER(before, dir.path());
}

void FileSafetyTest::updateMatchingNothingExitsThree() {
    TempAppDir dir;
    dir.write(QStringLiteral("parspik.txt"), "");
    const QString data = dir.file(QStringLiteral("sample.dat"));
    const CliRun r =
        RunCliProgram({QStringLiteral("update"), data, QStringLiteral("--appdir"), dir.path(),
                       QStringLiteral("--date"), QStringLiteral("03-21-1998")});
    QCOMPARE(r.status, 3);
    QVERIFY2(r.err.contains("No pick of the pool was found in " +
                            dir.file(QStringLiteral("parspik.txt")).toUtf8()),
             r.err.constData());
    // Saved all the same, as the update always is: the date, and every week's points 0.
    const PoolState pool = OpenPoolFiles(data, kToday);
    QCOMPARE(QString::fromLatin1(pool.updateDate), QStringLiteral("03-21-1998"));
    for (int c = 1; c <= pool.clientCount.value(); ++c) QCOMPARE(pool.weekPoints(c).value(), 0);
}

void FileSafetyTest::overflowNamesClientAndFile() {
    TempAppDir dir;
    const QString data = dir.file(QStringLiteral("sample.dat"));
    PoolState pool = OpenPoolFiles(data, kToday);
    // Two players of the first client score 20000 points each on the page.
    FieldWriter page;
    for (int k = 0; k < 2; ++k) {
        const PickRow& p = pool.picks[static_cast<std::size_t>(pool.firstPickRow(1) + k)];
        WriteParsedRecord(page, {p.player, p.team, p.position, 40, 10000, 10000, 20000});
    }
    dir.write(QStringLiteral("parspik.txt"), page.take());
    const Folder before = Snapshot(dir.path());
    const CliRun r =
        RunCliProgram({QStringLiteral("update"), data, QStringLiteral("--appdir"), dir.path()});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("the totals of client 1 (" +
                            QByteArray::fromStdString(pool.clients[1].name)),
             r.err.constData());
    QVERIFY2(r.err.contains(data.toUtf8()), r.err.constData());
    QCOMPARE(PoolFolder(dir.path()), PoolFolderOf(before));
}

void FileSafetyTest::latin1FileName() {
    TempAppDir dir;
    // caf\xe9.dat: a name made on a system that writes Latin-1, which is no UTF-8.
    const QByteArray stem = QFile::encodeName(dir.path()) + "/caf\xe9.";
    QVERIFY(::rename(QFile::encodeName(dir.file(QStringLiteral("sample.dat"))).constData(),
                     (stem + "dat").constData()) == 0);
    QVERIFY(::rename(QFile::encodeName(dir.file(QStringLiteral("sample.def"))).constData(),
                     (stem + "def").constData()) == 0);
    auto run = [&](const QString& verbAndOptions) {
        QProcess p;
        // The shell hands over the name's bytes exactly.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" %1").arg(verbAndOptions),
                 qEnvironmentVariable("RINKBOOK_CLI")});
        p.waitForFinished(30000);
        return std::make_pair(p.exitCode(), p.readAllStandardError());
    };
    const QString name = QStringLiteral("\"$(printf '%1/caf\\351.dat')\"").arg(dir.path());
    auto shown = run(QStringLiteral("show ") + name);
    QVERIFY2(shown.first == 0, shown.second.constData());
    auto updated = run(QStringLiteral("update ") + name + QStringLiteral(" --appdir ") +
                       dir.path() + QStringLiteral(" --date 03-21-1998"));
    QVERIFY2(updated.first == 0, updated.second.constData());
    // The season history follows the pool under such a name too.
    QVERIFY2(!updated.second.contains("could not be recorded"), updated.second.constData());
    QProcess history;
    history.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" history ") + name,
                   qEnvironmentVariable("RINKBOOK_CLI")});
    history.waitForFinished(30000);
    const QByteArray listed = history.readAllStandardOutput();
    QVERIFY2(history.exitCode() == 0, history.readAllStandardError().constData());
    QVERIFY2(listed.contains("update, pool date 03-21-1998"), listed.constData());
    std::string bytes;
    {
        const int fd = ::open((stem + "def").constData(), O_RDONLY);
        char buffer[256];
        const long n = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        bytes.assign(buffer, static_cast<std::size_t>(std::max(0L, n)));
    }
    QVERIFY(bytes.find("03-21-1998") != std::string::npos);
    QCOMPARE(Leftovers(dir.path()), QStringList());
    // Qt cannot name these files to remove them with the folder.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.path()});
}

QTEST_GUILESS_MAIN(FileSafetyTest)
#include "test_file_safety.moc"
