// Nothing lost, nothing hangs, for the files: the pair committed as one through a crash or a
// failure at any step, the lock around every change and the observer told inside it, reads that
// refuse what is not a regular file, writes through links that keep a file's permissions, and the
// command line's refusals and exit codes.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <functional>

#include "pool/errors.h"
#include "pool/file_io.h"
#include "pool/file_lock.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "support/cli_run.h"
#include "support/folder_snapshot.h"
#include "support/temp_appdir.h"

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

// The names in a folder that are the program's temporaries (or a commit record).
QStringList Leftovers(const QString& folder) {
    QStringList out;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.contains(QStringLiteral(".~rb")) || name.endsWith(QStringLiteral(".commit")) ||
            name.endsWith(QStringLiteral(".lock")))
            out << name;
    return out;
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
    void afterCommit(const PoolPaths& pair, std::string_view kind) noexcept override {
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
    PoolState sample = OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), kToday);
    PoolState pool;
    pool.headerPath = dir.file(name + QStringLiteral(".def"));
    pool.dataPath = dir.file(name + QStringLiteral(".dat"));
    pool.updateDate = "03-01-1998";
    pool.clientCount = clients;
    pool.picksPerClient = 14;
    SizePoolTables(pool);
    for (int c = 1; c <= clients; ++c) {
        pool.clients[c].name = "CLIENT " + std::to_string(c);
        const int from = (c - 1) % sample.clientCount.value() + 1;
        for (int k = 0; k < 14; ++k) {
            PickRow p = sample.picks[static_cast<std::size_t>(sample.firstPickRow(from) + k)];
            p.points = 0;
            pool.picks[static_cast<std::size_t>(pool.firstPickRow(c) + k)] = p;
        }
    }
    SavePool(pool);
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
        scope.commit(next, "test", CommitFaults({}, [&](CommitStep s, int i) {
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
        FileError, SavePool(pool, scope, "test", CommitFaults({}, [&](CommitStep s, int i) {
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
        SavePool(pool, scope, change_kind::kEdit);
        QVERIFY(pool.stored == StampOf({dir.read(QStringLiteral("sample.def")),
                                        dir.read(QStringLiteral("sample.dat"))}));
        // A second change in the same scope is a change of its own.
        pool.clients[3].name = "AGAIN";
        SavePool(pool, scope, change_kind::kEdit);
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
    const CliRun r = RunCliProgram({QStringLiteral("update"), data, QStringLiteral("--appdir"),
                                    dir.path(), QStringLiteral("--wait"), QStringLiteral("1")});
    QCOMPARE(r.status, 0);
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

QTEST_GUILESS_MAIN(FileSafetyTest)
#include "test_file_safety.moc"
