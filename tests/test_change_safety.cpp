// SPDX-License-Identifier: GPL-3.0-or-later
// The windows beside rinkbook-cli: a manual update keeps the pool locked while the organiser types,
// a change begins by reading what another program saved meanwhile, a pool in use is waited for and
// then refused, every change of the windows is told to the season history's observer, a report is
// never written over the pool, and an update that found nothing says so.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>

#include "base/fields.h"
#include "base/file_lock.h"
#include "create/getpick_window.h"
#include "pool/parsed_file.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/pool_reload.h"
#include "shell/pool_file_watcher.h"
#include "support/cli_run.h"
#include "support/folder_snapshot.h"
#include "support/main_window_fixture.h"
#include "support/window_driving.h"
#include "update/internet_update_window.h"
#include "update/stats_entry_window.h"
#include "views/client_page.h"
#include "views/player_stats_window.h"
#include "views/standings_window.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Keeps both kinds of call as text in one list, so a single comparison checks their number, their
// order and the pool they name. A manual update of sample.dat leaves "before sample.dat", then
// "after sample.dat manual update".
class RecordingObserver final : public PoolChangeObserver {
public:
    // Just the file name is recorded, so the expected list does not depend on the test folder.
    void beforeChange(const PoolPaths& pair) noexcept override {
        calls << QStringLiteral("before ") + QFileInfo(pair.dataPath).fileName();
    }
    void afterCommit(const PoolPaths& pair, const PoolChange& change) noexcept override {
        // A string_view need not end in a zero byte, so its length is passed along with its data.
        const std::string_view kind = StoredText(change.kind);
        calls << QStringLiteral("after ") + QFileInfo(pair.dataPath).fileName() + QLatin1Char(' ') +
                     QString::fromLatin1(kind.data(), qsizetype(kind.size()));
    }
    QStringList calls;
};

// Opens sample.dat in the main window, so a test starts with the pool loaded in app.pool and with
// the same files on disk.
struct Fixture : MainWindowFixture {
    Fixture() {
        window->show();
        // The answer is queued first, because the file dialog comes up inside openPool().
        dialogs.answerFile(dir.file(QStringLiteral("sample.dat")));
        window->openPool();
        // Forgets the dialogs of opening the pool, so the tests can compare exact counts and lists
        // of messages.
        dialogs.clear();
    }
    // Looks the window up on each call and gives null while it does not exist, which the timer
    // below relies on.
    StatsEntryWindow* entryWindow() {
        return window->findChild<StatsEntryWindow*>(QStringLiteral("frmupdate"));
    }
    // Answers every player of a manual update with the same goals, assists and games; `meanwhile`
    // runs once, at the first player, while the update waits for the organiser.
    [[nodiscard]] std::unique_ptr<QTimer> answerEveryPlayer(int goals, int assists, int games,
                                                            std::function<void()> meanwhile = {}) {
        // The caller must keep the timer alive for as long as manualUpdate() runs: destroying it
        // ends the answers and leaves the update waiting.
        auto timer = std::make_unique<QTimer>();
        // The numbers and the callback are captured by value, since the function has returned long
        // before the first tick. The lambda is mutable because it empties its own copy of the
        // callback.
        QObject::connect(timer.get(), &QTimer::timeout, [=, this]() mutable {
            StatsEntryWindow* w = entryWindow();
            // Ticks that come before the entry window is up or after its last player do nothing,
            // so the timer may start before the update does.
            if (!w || !w->isVisible() || w->isDone()) return;
            // The callback is taken out before it is called, so it cannot run a second time even
            // if it lets events through and another tick arrives.
            if (meanwhile) std::exchange(meanwhile, nullptr)();
            Child<QLineEdit>(w, QStringLiteral("txtgoal"))->setText(QString::number(goals));
            Child<QLineEdit>(w, QStringLiteral("txtassist"))->setText(QString::number(assists));
            Child<QLineEdit>(w, QStringLiteral("txtgame"))->setText(QString::number(games));
            QTest::mouseClick(Button(w, QStringLiteral("btnOK")), Qt::LeftButton);
        });
        // With a zero interval the timer fires whenever the event loop has no other events
        // pending, one player to a tick.
        timer->start(0);
        return timer;
    }
    // The date is queued before the call that asks for it. The tests read the files right after
    // this returns, so the update has to be finished by then.
    void manualUpdate(const char* date) {
        dialogs.answerInput(QString::fromLatin1(date));
        window->manualUpdate();
    }
    // Runs the real program against the fixture's files; --appdir is the folder where the tests
    // write parspik.txt. The wait is in seconds and given as text, so "0.5" is half a second.
    CliRun cliUpdate(const char* date, const char* wait = "10") {
        return RunCliProgram({QStringLiteral("update"), dir.file(QStringLiteral("sample.dat")),
                              QStringLiteral("--appdir"), dir.path(), QStringLiteral("--date"),
                              QString::fromLatin1(date), QStringLiteral("--wait"),
                              QString::fromLatin1(wait)});
    }
    // Reads the files afresh, so a check sees what was saved and not what the window holds in
    // app.pool.
    PoolState onDisk() {
        return OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), clock.today());
    }
};

// Picks the same row in each box, types the name and presses btn1. It returns void because QVERIFY
// leaves the function with a plain return, which ends this helper but not the test that called it.
void EnterOneClient(GetPickWindow& w, int row, const QString& name) {
    w.show();
    // The simulated clicks need a window that is laid out on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int b = 0; b < kBoxes; ++b) ClickRow(List(&w, QStringLiteral("lpicks(%1)").arg(b)), row);
    QTest::keyClicks(Child<QLineEdit>(&w, QStringLiteral("txtclientname")), name);
    QTest::mouseClick(Button(&w, QStringLiteral("btn1")), Qt::LeftButton);
}

}  // namespace

// Each test builds its own Fixture, so none depends on what another did to the pool or on the
// order they run in.
class ChangeSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void manualUpdateHoldsThePool();
    void changeUnderneathIsReadFirst();
    void poolInUseIsWaitedForThenRefused();
    void everyChangeIsToldToTheObserver();
    void reportNeverOverThePool_data();
    void reportNeverOverThePool();
    void internetUpdateThatFindsNothingWarns();
    void windowFollowsAChangeByAnotherProgram();
    void renamePoolTakesItsFiles();
};

// Runs the same command line twice, once from inside the update and once after it. The first must
// fail on the lock and the second must succeed, which shows that the lock is both held and
// released.
void ChangeSafetyTest::manualUpdateHoldsThePool() {
    Fixture f;
    // While the organiser types, a scheduled rinkbook-cli update waits, then gives up: it can
    // neither change the pool underneath nor be overwritten.
    CliRun meanwhile{};
    // The callback fills `meanwhile` by reference while manualUpdate() is still running, so the
    // variable has to be declared before it.
    auto organiser =
        f.answerEveryPlayer(50, 40, 30, [&] { meanwhile = f.cliUpdate("CLI", "0.5"); });
    f.manualUpdate("03-16-1998");
    // Status 1 is a failure of the work itself. The program named as the holder is this test.
    QCOMPARE(meanwhile.status, 1);
    QVERIFY2(meanwhile.err.contains("is in use by another program (test_change_safety"),
             meanwhile.err.constData());
    // Read before the second command line runs, because that one replaces the date 03-16-1998 with
    // "CLI".
    const PoolState typed = f.onDisk();
    QCOMPARE(QString::fromLatin1(typed.updateDate), QStringLiteral("03-16-1998"));
    for (int i = 1; i <= typed.pickRowCount.value(); ++i)
        QCOMPARE(typed.picks[i].goals.value(), 50);
    // Once the update is saved the pool is free again.
    const CliRun after = f.cliUpdate("CLI");
    QVERIFY2(after.status == 0, after.err.constData());
    QCOMPARE(QString::fromLatin1(f.onDisk().updateDate), QStringLiteral("CLI"));
}

// The command line changes the files while app.pool still holds the old figures. The manual update
// then has to start from the files and not from memory.
void ChangeSafetyTest::changeUnderneathIsReadFirst() {
    Fixture f;
    // A cron job updates the pool from a newer page while the window has it open.
    FieldWriter page;
    std::set<std::string> written;
    // A player picked by several clients has several rows in the pool, but the page gets one
    // record for him: insert() reports false for a name already written.
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i) {
        const PickRow& p = f.app.pool.picks[i];
        // One more game and three more goals, with points raised by the same three. A row of 40
        // games, 27 goals, 35 assists and 62 points goes on the page as 41, 30, 35 and 65.
        if (written.insert(p.player).second)
            WriteParsedRecord(
                page, {p.player, p.team, p.position, p.games.value() + 1.0, p.goals.value() + 3.0,
                       p.assists.value() + 0.0, p.points.value() + 3.0});
    }
    f.dir.write(QStringLiteral("parspik.txt"), page.take());
    const CliRun cron = f.cliUpdate("CRON");
    QVERIFY2(cron.status == 0, cron.err.constData());
    const PoolState fromCron = f.onDisk();
    // Makes sure the files now differ from the window's tables; otherwise there would be nothing
    // to read again and the checks below would prove nothing.
    QVERIFY(
        !SameStoredTables(fromCron.clients, fromCron.picks, f.app.pool.clients, f.app.pool.picks));
    auto organiser = f.answerEveryPlayer(50, 40, 30);
    f.manualUpdate("03-16-1998");
    // The organiser is told, the files are read again before the update begins, and its week base
    // is what the cron job saved: nothing of the cron job's is overwritten, nothing typed is lost.
    QCOMPARE(f.dialogs.messages(), QStringList{ChangedUnderneathText(f.app.pool)});
    const PoolState saved = f.onDisk();
    // Clients are matched by name, since their places in the two states need not agree.
    for (int c = 1; c <= saved.clientCount.value(); ++c) {
        int before = 0;
        for (int k = 1; k <= fromCron.clientCount.value(); ++k)
            if (fromCron.clients[k].name == saved.clients[c].name)
                before = fromCron.clients[k].points.value();
        // A client the command line left with 500 points must now have 500 as prevPoints, whatever
        // points the typed figures give.
        QCOMPARE(saved.clients[c].prevPoints.value(), before);
    }
    for (int i = 1; i <= saved.pickRowCount.value(); ++i)
        QCOMPARE(saved.picks[i].goals.value(), 50);
}

// A second holder of the lock in this same process is enough: the refusal must come without a
// question, a changed file or an update left marked as running.
void ChangeSafetyTest::poolInUseIsWaitedForThenRefused() {
    Fixture f;
    // 300 milliseconds keep the test short while the wait still takes place.
    f.app.lockWaitMs = 300;
    const Folder before = Snapshot(f.dir.path());
    // Holds the lock until the end of the test. The null pointer means that no observer is told of
    // this scope.
    PoolChangeScope other({f.app.pool.headerPath, f.app.pool.dataPath}, nullptr);
    f.window->manualUpdate();
    QCOMPARE(f.dialogs.messages().size(), 1);
    const QString text = f.dialogs.messages().front();
    QVERIFY2(
        text.startsWith(QStringLiteral("Nothing was changed.\rThe pool ") + f.app.pool.dataPath +
                        QStringLiteral(" is in use by another program (test_change_safety")),
        qPrintable(text));
    QCOMPARE(f.dialogs.asked().size(), std::size_t(1));  // no date was asked
    QVERIFY(!f.app.updateRunning);
    Folder now = Snapshot(f.dir.path());
    // The lock is still held here, so its file is in the folder; it is the one difference allowed.
    now.erase(QStringLiteral("sample.lock"));
    QVERIFY2(now == before, qPrintable(Differences(before, now)));
}

// Makes five changes by five routes and compares the whole list at the end. The order matters,
// because the append needs the west.dat that the step before it creates.
void ChangeSafetyTest::everyChangeIsToldToTheObserver() {
    Fixture f;
    RecordingObserver observer;
    // The application gets a plain pointer, so the observer must outlive the last change made
    // here.
    f.app.changeObserver = &observer;
    {
        // The block ends the timer before the next window opens.
        auto organiser = f.answerEveryPlayer(5, 4, 3);
        f.manualUpdate("03-16-1998");
    }
    // The internet update, from the shipped page.
    f.window->internetUpdate();
    auto* internet = f.window->findChild<InternetUpdateWindow*>(QStringLiteral("internetupdate"));
    // The date is asked for inside the click, so its answer is queued first.
    f.dialogs.answerInput(QStringLiteral("03-17-1998"));
    QTest::mouseClick(Button(internet, QStringLiteral("Command1")), Qt::LeftButton);
    // The player editor: a player found in the grid, his goals corrected.
    f.trigger("mnuiplayersstats");
    auto* stats = f.window->findChild<PlayerStatsWindow*>(QStringLiteral("frmhock"));
    QVERIFY(QTest::qWaitForWindowExposed(stats));
    auto* grid = Child<QTableView>(stats, QStringLiteral("MSFlexGrid2"));
    // visualRect() gives a usable cell only once the window is laid out, hence the wait above.
    // Rows count from 0 here, so this is the second one.
    const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    // Checks that the double click brought up an existing player before his goals are typed over.
    QCOMPARE(stats->editor().editStep, EditStep::Update);
    Child<QLineEdit>(stats, QStringLiteral("TextGoal"))->setText(QStringLiteral("77"));
    // Both answers are queued ahead of the click that brings up the dialogs.
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerMessage(MsgResult::No);
    QTest::mouseClick(Button(stats, QStringLiteral("btnok")), Qt::LeftButton);
    // A new pool, and one client appended to it.
    const PicksTable table = LoadPicksTable(f.dir.file(QStringLiteral("pickfile.pik")));
    {
        f.dialogs.answerInput(QStringLiteral("1"));
        // The paths are empty because the pool has no files yet; the name west.dat comes from the
        // file dialog answered below.
        GetPickWindow w(f.app, f.services, table, PoolPaths{}, 0);
        QVERIFY(w.load());
        EnterOneClient(w, 0, QStringLiteral("anna"));
        f.dialogs.answerFile(f.dir.file(QStringLiteral("west.dat")));
        QTest::mouseClick(Button(&w, QStringLiteral("btn3")), Qt::LeftButton);
    }
    {
        // The window is built directly here, so the test sets the append mode itself and takes it
        // back at the end of the block.
        f.app.appendMode = true;
        f.dialogs.answerInput(QStringLiteral("1"));
        GetPickWindow w(f.app, f.services, table,
                        DerivePoolPaths(f.dir.file(QStringLiteral("west.dat"))), 1);
        QVERIFY(w.load());
        // Another row and another name keep this client apart from the first.
        EnterOneClient(w, 1, QStringLiteral("zoe"));
        f.dialogs.answerMessage(MsgResult::Ok);
        QTest::mouseClick(Button(&w, QStringLiteral("btn3")), Qt::LeftButton);
        f.app.appendMode = false;
    }
    // The comparison is exact: an extra call, a missing "after" or a wrong kind of change fails
    // it.
    const QStringList expected{"before sample.dat", "after sample.dat manual update",
                               "before sample.dat", "after sample.dat internet update",
                               "before sample.dat", "after sample.dat edit",
                               "before west.dat",   "after west.dat new pool",
                               "before west.dat",   "after west.dat append"};
    QVERIFY2(observer.calls == expected, qPrintable(observer.calls.join(QStringLiteral(" | "))));
    // Two clients in the file show that the append kept the first one.
    QCOMPARE(
        OpenPoolFiles(f.dir.file(QStringLiteral("west.dat")), f.clock.today()).clientCount.value(),
        2);
}

// Three names belong to the pool, and the fourth exists but is no regular file.
void ChangeSafetyTest::reportNeverOverThePool_data() {
    QTest::addColumn<QString>("target");
    // clang-format off
    QTest::newRow("the data file") << "sample.dat";
    QTest::newRow("the header") << "sample.def";
    QTest::newRow("the season history") << "sample.history";
    QTest::newRow("a FIFO") << "fifo.pdf";
    // clang-format on
}

void ChangeSafetyTest::reportNeverOverThePool() {
    QFETCH(QString, target);
    Fixture f;
    // Made before the snapshot, so it is in both listings. Opening a FIFO for writing waits for a
    // reader, so a report that tried it would hang.
    QVERIFY(::mkfifo(QFile::encodeName(f.dir.file(QStringLiteral("fifo.pdf"))).constData(), 0644) ==
            0);
    const Folder before = Snapshot(f.dir.path());
    f.dialogs.answerMessage(MsgResult::Ok);  // no printer: the report goes to a PDF file
    f.dialogs.answerFile(f.dir.file(target));
    f.trigger("mnuipClients");
    // The first message is the one about the printer, the second the refusal, which is why back()
    // is examined.
    QCOMPARE(f.dialogs.messages().size(), 2);
    const Asked& refusal = f.dialogs.asked().back();
    // The reason stands between the file name and the last line and may differ by target, so only
    // the two ends are compared.
    QVERIFY2(refusal.text.startsWith(QStringLiteral("The report was not written.\rFile: ") +
                                     f.dir.file(target) + QLatin1Char('\r')),
             qPrintable(refusal.text));
    QVERIFY(refusal.text.endsWith(QStringLiteral("\rChoose another name.")));
    QCOMPARE(refusal.icon, MsgIcon::Exclamation);
    VERIFY_FOLDER(before, f.dir.path());
}

void ChangeSafetyTest::internetUpdateThatFindsNothingWarns() {
    Fixture f;
    // An empty page holds no player, so no row of the pool can match.
    f.dir.write(QStringLiteral("parspik.txt"), "");
    f.window->internetUpdate();
    auto* internet = f.window->findChild<InternetUpdateWindow*>(QStringLiteral("internetupdate"));
    f.dialogs.answerInput(QStringLiteral("03-17-1998"));
    f.dialogs.answerMessage(MsgResult::Ok);
    QTest::mouseClick(Button(internet, QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(),
             QStringList{NothingMatchedText(f.dir.file(QStringLiteral("parspik.txt")))});
    QCOMPARE(f.dialogs.asked().back().icon, MsgIcon::Exclamation);
    // Saved as an update always is: the date, and no week points.
    const PoolState saved = f.onDisk();
    QCOMPARE(QString::fromLatin1(saved.updateDate), QStringLiteral("03-17-1998"));
    // Week points are points less prevPoints. A client with 500 points must now have 500 as the
    // base too, which gives 0.
    for (int c = 1; c <= saved.clientCount.value(); ++c) QCOMPARE(saved.weekPoints(c).value(), 0);
}

void ChangeSafetyTest::windowFollowsAChangeByAnotherProgram() {
    // A scheduled import changes the pool while the window shows it: the window reads it again
    // and says so; the open page shows the new numbers, its heading line printed once.
    Fixture f;
    f.window->allClientStats();
    auto* standings = f.window->findChild<StandingsWindow*>(QStringLiteral("frmplstats"));
    QVERIFY(standings && standings->isVisible());
    // Kept to show later that the refresh did not print the heading a second time.
    const std::size_t printed = standings->surface().printed().size();
    QLabel* goals = Child<QLabel>(standings, QStringLiteral("Label(1)"));
    const QString goalsBefore = goals->text();
    // Kirk Gallant stands in the sample pool with 27 goals, 35 assists and 62 points in 40 games;
    // this row takes him to 40, 45 and 85 in 45, so the goals on the open page have to change.
    f.dir.write(QStringLiteral("week.csv"),
                "Player;Team;Pos;GP;G;A;PTS\r\nKirk Gallant;PIT;LW;45;40;45;85\r\n");
    const CliRun r = RunCliProgram({"import", f.dir.file("week.csv"), f.dir.file("sample.dat"),
                                    "--appdir", f.dir.path(), "--date", "12-21-1997"});
    QVERIFY2(r.status == 0, r.err.constData());
    // The window learns of the change through its event loop, so this keeps events running until
    // the new date appears, for ten seconds at most.
    QTRY_COMPARE_WITH_TIMEOUT(f.app.pool.updateDate, std::string("12-21-1997"), 10000);
    QVERIFY2(f.window->statusBar()->currentMessage().contains(
                 QStringLiteral("changed by another program")),
             qPrintable(f.window->statusBar()->currentMessage()));
    QCOMPARE(goals->text(), QString::fromLatin1(ClientPageTexts(f.app.pool, 1).fields[1]));
    QVERIFY(goals->text() != goalsBefore);
    QCOMPARE(standings->surface().printed().size(), printed);
    // The news goes to the status bar alone; a dialog would interrupt the organiser.
    QCOMPARE(f.dialogs.messages(), QStringList());
    // The window's own save is not taken for another program's.
    f.window->statusBar()->clearMessage();
    std::unique_ptr<QTimer> answers = f.answerEveryPlayer(1, 1, 1);
    f.manualUpdate("12-28-1997");
    // Twice the watcher's quiet time gives a mistaken report the chance to appear before the empty
    // status bar is checked.
    QTest::qWait(2 * PoolFileWatcher::kQuietMs);
    QCOMPARE(f.window->statusBar()->currentMessage(), QString());
    QCOMPARE(f.onDisk().updateDate, std::string("12-28-1997"));
}

void ChangeSafetyTest::renamePoolTakesItsFiles() {
    Fixture f;
    // A further file beside the pool, to show that it moves along with the header and the data.
    f.dir.write(QStringLiteral("sample.season"), "[pool]\n");
    f.dialogs.answerFile(f.dir.file(QStringLiteral("renamed.dat")));
    f.trigger("mnuirename");
    QCOMPARE(f.dialogs.messages(), QStringList());
    QCOMPARE(f.app.pool.dataPath, f.dir.file(QStringLiteral("renamed.dat")));
    for (const char* moved : {"renamed.def", "renamed.dat", "renamed.season"})
        QVERIFY2(QFileInfo::exists(f.dir.file(QString::fromLatin1(moved))), moved);
    // The old name must be gone: the files are moved, not copied.
    QVERIFY(!QFileInfo::exists(f.dir.file(QStringLiteral("sample.dat"))));
    QVERIFY(f.window->statusBar()->currentMessage().contains(QStringLiteral("renamed.dat")));
    // A name that is taken: refused, said so, and the pool stays where it is.
    f.dir.write(QStringLiteral("taken.def"), "1,1,\"x\"\r\n");
    // Only taken.def exists, not taken.dat, so the refusal has to look at the header's name as
    // well as at the name chosen.
    f.dialogs.answerFile(f.dir.file(QStringLiteral("taken.dat")));
    f.trigger("mnuirename");
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY2(f.dialogs.messages().front().startsWith(QStringLiteral("The pool was not renamed.")),
             qPrintable(f.dialogs.messages().front()));
    QCOMPARE(f.app.pool.dataPath, f.dir.file(QStringLiteral("renamed.dat")));
    QVERIFY(QFileInfo::exists(f.dir.file(QStringLiteral("renamed.dat"))));
}

// The windows need the QApplication that this macro creates. The .moc file is included because the
// class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ChangeSafetyTest)
#include "test_change_safety.moc"
