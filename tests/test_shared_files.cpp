// SPDX-License-Identifier: GPL-3.0-or-later
// What several programs share: the files of the program's folder changed by many imports at once,
// and the locks beside the pools, however they were left.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "base/errors.h"
#include "base/file_lock.h"
#include "pool/pool_files.h"
#include "support/cli_run.h"
#include "support/temp_appdir.h"
#include "update/team_table.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// A source that moves one of the sample's players to a team teams.pik does not know.
std::string SourceWithTeam(const QString& code) {
    return "Player;Team;Pos;GP;G;A;PTS\r\nKirk Gallant;" + code.toStdString() +
           ";LW;45;40;45;85\r\n";
}

// Starts `count` rinkbook-cli runs at once and waits for every one; their exit codes.
std::vector<int> RunAtOnce(const std::vector<QStringList>& runs) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& args : runs) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(qEnvironmentVariable("RINKBOOK_CLI"), args);
        if (!processes.back()->waitForStarted()) qFatal("rinkbook-cli did not start");
    }
    std::vector<int> codes;
    for (auto& p : processes) {
        if (!p->waitForFinished(60000)) p->kill();
        p->waitForFinished();
        codes.push_back(p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
    }
    return codes;
}

}  // namespace

class SharedFilesTest : public QObject {
    Q_OBJECT
private slots:
    void parallelImportsKeepEveryTeamCode();
    void writeParsedLeavesNothingBehind();
    void dryRunReportsTheOverflow();
    void teamCodesNotWrittenFailTheImport();
    void lockFilesThatLie_data();
    void lockFilesThatLie();
    void lockKilledAsItWasMadeIsRemoved();
    void namelessLockItsMakerHoldsIsWaitedFor();
};

void SharedFilesTest::parallelImportsKeepEveryTeamCode() {
    // Imports into different pools of one program's folder each add a code to teams.pik: every
    // code lands, whatever their order.
    constexpr int kRuns = 10;
    // scripts/soak.sh asks for many more rounds.
    const int rounds = std::max(2, qEnvironmentVariableIntValue("RINKBOOK_RACE_ROUNDS"));
    for (int round = 0; round < rounds; ++round) {
        TempAppDir dir;
        std::vector<QStringList> runs;
        std::set<std::string> codes;
        for (int k = 0; k < kRuns; ++k) {
            const QString name = QStringLiteral("p%1").arg(k);
            const QString code = QStringLiteral("Q%1").arg(k, 2, 10, QLatin1Char('0'));
            codes.insert(code.toStdString());
            dir.write(name + QStringLiteral(".def"), dir.read(QStringLiteral("sample.def")));
            dir.write(name + QStringLiteral(".dat"), dir.read(QStringLiteral("sample.dat")));
            dir.write(name + QStringLiteral(".csv"), SourceWithTeam(code));
            runs.push_back({"import", dir.file(name + ".csv"), dir.file(name + ".dat"), "--appdir",
                            dir.path(), "--date", "12-21-1997"});
        }
        const std::vector<int> exits = RunAtOnce(runs);
        for (int k = 0; k < kRuns; ++k) QCOMPARE(exits[static_cast<std::size_t>(k)], 0);
        std::set<std::string> known;
        for (const std::string& c : LoadTeamsFile(dir.file("teams.pik"))) known.insert(c);
        for (const std::string& code : codes)
            QVERIFY2(known.count(code),
                     ("lost in round " + std::to_string(round) + ": " + code).c_str());
        QVERIFY(!QFileInfo::exists(dir.file("teams.pik.lock")));
    }
}

void SharedFilesTest::writeParsedLeavesNothingBehind() {
    TempAppDir dir;
    dir.write("week.csv", SourceWithTeam(QStringLiteral("PIT")));
    // What a killed import --write-parsed left: the temporaries of its two files.
    const QStringList stale{".parsed.txt.~rb4194303-abcdef", ".parspik.txt.~rb4194303-ghijkl"};
    for (const QString& t : stale) dir.write(t, "half a file");
    const QStringList import{"import",     dir.file("week.csv"), dir.file("sample.dat"),
                             "--appdir",   dir.path(),           "--date",
                             "12-21-1997", "--write-parsed"};
    CliRun r = RunCliProgram(import);
    QVERIFY2(r.status == 0, r.err.constData());
    for (const QString& t : stale) QVERIFY2(!QFileInfo::exists(dir.file(t)), qPrintable(t));
    // parsed.txt that cannot be written (a FIFO stands there): the import fails for it, the
    // pool's save stands and is said so, and neither parsed file changes.
    QVERIFY(QFile::remove(dir.file("parsed.txt")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.file("parsed.txt")).constData(), 0600), 0);
    const std::string parspik = dir.read("parspik.txt");
    r = RunCliProgram(QStringList(import).replaceInStrings("12-21-1997", "12-28-1997"));
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("is saved; --write-parsed failed"), r.err.constData());
    QCOMPARE(OpenPoolFiles(dir.file("sample.dat"), QDate(2026, 12, 1)).updateDate,
             std::string("12-28-1997"));
    QCOMPARE(dir.read("parspik.txt"), parspik);
    QVERIFY(!QFileInfo(dir.file("parsed.txt")).isFile());
}

void SharedFilesTest::teamCodesNotWrittenFailTheImport() {
    // The teams file cannot take the week's new code (a FIFO stands there): a run unattended
    // must not end as a success with the code lost. It exits 1, saying the pool is saved.
    TempAppDir dir;
    dir.write("week.csv", SourceWithTeam(QStringLiteral("Q07")));
    QFile::remove(dir.file("teams.pik"));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.file("teams.pik")).constData(), 0600), 0);
    const CliRun r = RunCliProgram({"import", dir.file("week.csv"), dir.file("sample.dat"),
                                    "--appdir", dir.path(), "--date", "12-21-1997"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("the pool " + dir.file("sample.dat").toUtf8() +
                            " is saved; its new team codes are not in teams.pik."),
             r.err.constData());
    QCOMPARE(OpenPoolFiles(dir.file("sample.dat"), QDate(2026, 12, 1)).updateDate,
             std::string("12-21-1997"));
    QVERIFY(!QFileInfo(dir.file("teams.pik")).isFile());
}

void SharedFilesTest::dryRunReportsTheOverflow() {
    // A week that would take a client's points past 16 bits: the dry run says so, as the real
    // run does, and both leave the pool as it was.
    TempAppDir dir;
    dir.write("week.csv", "Player;Team;Pos;GP;G;A;PTS\r\nKirk Gallant;PIT;LW;45;32700;60;85\r\n");
    const std::string data = dir.read("sample.dat");
    for (const bool dry : {true, false}) {
        QStringList args{"import",    dir.file("week.csv"), dir.file("sample.dat"),
                         "--appdir",  dir.path(),           "--date",
                         "12-21-1997"};
        if (dry) args << "--dry-run";
        const CliRun r = RunCliProgram(args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Overflow") && r.err.contains("DAN O'NEIL"), r.err.constData());
        QCOMPARE(dir.read("sample.dat"), data);
    }
}

void SharedFilesTest::lockFilesThatLie_data() {
    QTest::addColumn<qint64>("size");     // of the lock file left beside the pool
    QTest::addColumn<qint64>("ageSecs");  // negative: dated ahead of the clock
    // clang-format off
    QTest::newRow("4 GB, an hour old") << (qint64(4) << 30) << qint64(3600);
    QTest::newRow("4 GB, dated tomorrow") << (qint64(4) << 30) << qint64(-86400);
    QTest::newRow("nameless, dated tomorrow") << qint64(0) << qint64(-86400);
    QTest::newRow("nameless, dated a minute ahead") << qint64(0) << qint64(-60);
    // clang-format on
}

void SharedFilesTest::lockFilesThatLie() {
    // A lock no holder stands behind (a crash, then the clock set back; garbage under its name)
    // never blocks the pool, and is never read whole: every verb goes on at once.
    QFETCH(qint64, size);
    QFETCH(qint64, ageSecs);
    TempAppDir dir;
    QFile lock(dir.file("sample.lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QVERIFY(lock.resize(size));  // sparse: no disk space taken
    QVERIFY(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSecs),
                             QFileDevice::FileModificationTime));
    lock.close();
    const QString pool = dir.file("sample.dat");
    const CliRun shown = RunCliProgram({"show", pool, "--format", "csv"}, 20000);
    QVERIFY2(shown.finished, "show read the lock file whole");
    QCOMPARE(shown.status, 0);
    const CliRun updated = RunCliProgram(
        {"update", pool, "--appdir", dir.path(), "--date", "12-21-1997", "--wait", "2"}, 20000);
    QVERIFY2(updated.finished, "update read the lock file whole");
    QVERIFY2(updated.status == 0, updated.err.constData());
    QCOMPARE(OpenPoolFiles(pool, QDate(2026, 12, 1)).updateDate, std::string("12-21-1997"));
    QVERIFY(!QFileInfo::exists(dir.file("sample.lock")));
}

void SharedFilesTest::lockKilledAsItWasMadeIsRemoved() {
    // A program killed between making its lock file and writing its name in it leaves an empty
    // one: the next command, coming at once, judges it when it is old enough instead of leaving
    // it behind.
    TempAppDir dir;
    const QString lockPath = dir.file("sample.lock");
    dir.write("sample.lock", "");
    RemoveStaleLock(lockPath);
    QVERIFY(!QFileInfo::exists(lockPath));
    dir.write("sample.lock", "");
    const CliRun shown = RunCliProgram({"show", dir.file("sample.dat"), "--format", "csv"});
    QCOMPARE(shown.status, 0);
    QVERIFY(!QFileInfo::exists(lockPath));
    // A lock its running holder named stays.
    FileLock held(lockPath);
    QVERIFY(held.lock(0));
    RemoveStaleLock(lockPath);
    QVERIFY(QFileInfo::exists(lockPath));
    QVERIFY(held.locked());
}

void SharedFilesTest::namelessLockItsMakerHoldsIsWaitedFor() {
    // A nameless lock whose maker still holds its system lock (stopped before it wrote its name)
    // is in use: a change waits for it up to its deadline and says so, rather than trying it
    // again and again for ever.
    TempAppDir dir;
    const QString lockPath = dir.file("sample.lock");
    dir.write("sample.lock", "");
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                             QFileDevice::FileModificationTime));
    lock.close();
    const std::string data = dir.read("sample.dat");
    const CliRun updated = RunCliProgram({"update", dir.file("sample.dat"), "--appdir", dir.path(),
                                          "--date", "12-21-1997", "--wait", "1"},
                                         20000);
    ::close(fd);
    QVERIFY2(updated.finished, "update never gave up on the lock");
    QCOMPARE(updated.status, 1);
    QVERIFY2(updated.err.contains("in use"), updated.err.constData());
    QCOMPARE(dir.read("sample.dat"), data);
}

QTEST_GUILESS_MAIN(SharedFilesTest)
#include "test_shared_files.moc"
