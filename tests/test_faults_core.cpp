// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing lost under faults, for the parts that need no window: putting the tables back from a data
// file that may have changed underneath, the PDF file of rinkbook-cli print, and the pool saved by
// rinkbook-cli update, on a disk that fills part way.

#include <QTest>

#include "base/errors.h"
#include "pool/pool_files.h"
#include "pool/pool_reload.h"
#include "support/cli_run.h"
#include "support/disk_full.h"
#include "support/folder_snapshot.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The shipped sample pool, open from a temporary folder.
struct OpenSample {
    OpenSample()
        : pool(OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), QDate(1998, 3, 15))) {}
    TempAppDir dir;
    PoolState pool;
};

}  // namespace

class FaultsCoreTest : public QObject {
    Q_OBJECT
private slots:
    void restoreTakesTheFileThatHoldsThePool();
    void restoreKeepsMemoryWhenTheFileDiffers_data();
    void restoreKeepsMemoryWhenTheFileDiffers();
    void restoreKeepsMemoryWhenTheFileFails();
    void pdfFileOnFullDisk();
    void cliUpdateOnFullDisk();
};

void FaultsCoreTest::restoreTakesTheFileThatHoldsThePool() {
    OpenSample s;
    // What may differ without the file being another pool: games of 0 (read back as 1), points
    // per game (worked out again), and prevPoints moved by an update that ended without a date.
    PoolState memory = s.pool;
    memory.picks[3].games = 0;
    WriteBytes(s.pool.dataPath, FormatPoolData(memory));
    memory.picks[3].appg = 99.0f;
    memory.clients[2].prevPoints = memory.clients[2].points;
    PoolState pool = memory;
    pool.picks[1] = PickRow{};  // taken apart, as the player list leaves it
    QCOMPARE(RestorePoolTables(pool, memory.clients, memory.picks), std::nullopt);
    // The file's own values, as a plain reload gives them.
    PoolState reloaded = memory;
    LoadPoolData(reloaded);
    QVERIFY(pool.picks == reloaded.picks);
    QVERIFY(pool.clients == reloaded.clients);
    QCOMPARE(pool.picks[3].games.value(), 1);
}

void FaultsCoreTest::restoreKeepsMemoryWhenTheFileDiffers_data() {
    QTest::addColumn<int>("field");
    const char* names[] = {"client name",  "client goals", "client assists", "client points",
                           "player",       "team",         "position",       "pick goals",
                           "pick assists", "pick games",   "pick points",    "client order"};
    // clang-format off
    for (int k = 0; k < 12; ++k) QTest::newRow(names[k]) << k;
    // clang-format on
}

void FaultsCoreTest::restoreKeepsMemoryWhenTheFileDiffers() {
    QFETCH(int, field);
    OpenSample s;
    PoolState other = s.pool;
    ClientRow& client = other.clients[2];
    PickRow& pick = other.picks[5];
    switch (field) {
        case 0:
            client.name += "X";
            break;
        case 1:
            client.goals = client.goals + Int16(1);
            break;
        case 2:
            client.assists = client.assists + Int16(1);
            break;
        case 3:
            client.points = client.points + Int16(1);
            break;
        case 4:
            pick.player += "X";
            break;
        case 5:
            pick.team = "XXX";
            break;
        case 6:
            pick.position = "G ";
            break;
        case 7:
            pick.goals = pick.goals + Int16(1);
            break;
        case 8:
            pick.assists = pick.assists + Int16(1);
            break;
        case 9:
            pick.games = pick.games + Int16(1);
            break;
        case 10:
            pick.points = pick.points + Int16(1);
            break;
        default:
            std::swap(other.clients[1], other.clients[2]);
            break;
    }
    WriteBytes(s.pool.dataPath, FormatPoolData(other));
    PoolState pool = s.pool;
    pool.picks[1] = PickRow{};
    QCOMPARE(RestorePoolTables(pool, s.pool.clients, s.pool.picks),
             std::optional<QString>(DataFileChangedText(s.pool.dataPath)));
    QVERIFY(pool.picks == s.pool.picks);
    QVERIFY(pool.clients == s.pool.clients);
}

void FaultsCoreTest::restoreKeepsMemoryWhenTheFileFails() {
    OpenSample s;
    const std::string bytes = ReadBytes(s.pool.dataPath);
    for (const std::string& cut : {std::string(), bytes.substr(0, bytes.size() / 3)}) {
        WriteBytes(s.pool.dataPath, cut);
        PoolState pool = s.pool;
        pool.picks[1] = PickRow{};
        const auto reason = RestorePoolTables(pool, s.pool.clients, s.pool.picks);
        QVERIFY(reason);
        QVERIFY2(reason->contains(s.pool.dataPath), qPrintable(*reason));
        QVERIFY(pool.picks == s.pool.picks);
        QVERIFY(pool.clients == s.pool.clients);
    }
    QFile::remove(s.pool.dataPath);
    PoolState pool = s.pool;
    QVERIFY(RestorePoolTables(pool, s.pool.clients, s.pool.picks));
    QVERIFY(pool.picks == s.pool.picks);
}

void FaultsCoreTest::pdfFileOnFullDisk() {
    // The command-line tool's PDF file, drawn as the window prints, is written whole or not at all.
    TempAppDir dir;
    const QString path = dir.file(QStringLiteral("report.pdf"));
    dir.write(QStringLiteral("report.pdf"), "%PDF-1.4\n% an older report\n");
    const Folder before = Snapshot(dir.path());
    const QStringList args{QStringLiteral("print"),    dir.file(QStringLiteral("sample.dat")),
                           QStringLiteral("--report"), QStringLiteral("clients"),
                           QStringLiteral("--pdf"),    path};
    CliRun run{};
    {
        DiskFull full(300);
        run = RunCliProgram(args);
    }
    VERIFY_FOLDER(before, dir.path());
    QCOMPARE(run.status, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(path + QStringLiteral(" could not be written.")),
             run.err.constData());
    run = RunCliProgram(args);
    QVERIFY2(run.status == 0, run.err.constData());
    QVERIFY(dir.read(QStringLiteral("report.pdf")).starts_with("%PDF"));
}

void FaultsCoreTest::cliUpdateOnFullDisk() {
    // The command-line update saves the pool pair as the windows do.
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    const Folder before = Snapshot(dir.path());
    const QStringList args{QStringLiteral("update"),   pool,
                           QStringLiteral("--appdir"), dir.path(),
                           QStringLiteral("--date"),   QStringLiteral("03-20-1998")};
    CliRun run{};
    {
        DiskFull full(1000);
        run = RunCliProgram(args);
    }
    // The season history notes the pool it found before the change; the pair stays as it was.
    Folder now = Snapshot(dir.path());
    std::erase_if(
        now, [](const auto& f) { return f.first.startsWith(QStringLiteral("sample.history")); });
    QVERIFY2(now == before, qPrintable(Differences(before, now)));
    QCOMPARE(run.status, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(pool), run.err.constData());
    run = RunCliProgram(args);
    QVERIFY2(run.status == 0, run.err.constData());
    QCOMPARE(QString::fromLatin1(OpenPoolFiles(pool, QDate(1998, 3, 15)).updateDate),
             QStringLiteral("03-20-1998"));
}

QTEST_GUILESS_MAIN(FaultsCoreTest)
#include "test_faults_core.moc"
