// SPDX-License-Identifier: GPL-3.0-or-later
// The view windows as the organiser drives them: the player grid and its editor, the standings
// pages, the single-client choice, and frmhock's surface as the ranking's progress sink.

#include <QtTest/qtestspontaneevent.h>

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "mail/people.h"
#include "platform/services.h"
#include "pool/pool_files.h"
#include "pool/totals.h"
#include "shell/main_window.h"
#include "shell/picture_button_widget.h"
#include "support/fixed_platform.h"
#include "support/main_window_fixture.h"
#include "support/pool_builder.h"
#include "support/scripted_dialogs.h"
#include "support/shots.h"
#include "support/temp_appdir.h"
#include "support/window_driving.h"
#include "views/player_stats_window.h"
#include "views/print_preview_commands.h"
#include "views/standings_window.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

struct Fixture : MainWindowFixture {
    Fixture() : MainWindowFixture(QSize(1280, 1024)) {}

    void open(const QString& name) {
        dialogs.answerFile(dir.file(name));
        window->openPool();
        QVERIFY(app.pool.isOpen());
    }
    // Writes a pool of the given clients (name, then player texts with points) and opens it.
    void openPool(
        const std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>>&
            clients) {
        PoolBuilder pool(static_cast<int>(clients.size()),
                         static_cast<int>(clients.front().second.size()));
        pool.date("03-15-1998");
        for (std::size_t c = 0; c < clients.size(); ++c)
            pool.name(static_cast<int>(c) + 1, clients[c].first);
        pool.picks([&clients](PickRow& p, const PickAt& at) {
                const auto& [player, points] = clients[static_cast<std::size_t>(at.client - 1)]
                                                   .second[static_cast<std::size_t>(at.k - 1)];
                p.player = player;
                p.position = "C ";
                p.goals = points / 2;
                p.assists = points - points / 2;
                p.games = 10;
                p.points = points;
            })
            .totals()
            .save(dir, QStringLiteral("small"));
        open(QStringLiteral("small.dat"));
    }
    void trigger(const char* action) {
        window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }
    PlayerStatsWindow* frmhock() {
        return window->findChild<PlayerStatsWindow*>(QStringLiteral("frmhock"));
    }
    StandingsWindow* frmplstats() {
        return window->findChild<StandingsWindow*>(QStringLiteral("frmplstats"));
    }
    QStringList gridRow(int row) {
        QAbstractItemModel* m = Child<QTableView>(frmhock(), "MSFlexGrid2")->model();
        QStringList cells;
        for (int col = 0; col < m->columnCount(); ++col)
            cells << m->index(row, col).data().toString();
        return cells;
    }
    void doubleClickCell(int row, int col) {
        auto* grid = Child<QTableView>(frmhock(), "MSFlexGrid2");
        if (!QTest::qWaitForWindowExposed(frmhock())) qFatal("frmhock not shown");
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    QString pageField(int k) {
        return Child<QLabel>(frmplstats(),
                             QStringLiteral("Label(%1)").arg(k).toLatin1().constData())
            ->text();
    }
    QString lastHeading() {
        const auto& printed = frmplstats()->surface().printed();
        return printed.empty() ? QString() : printed.back().text;
    }
    // The pool's tables as its files hold them.
    PoolState onDisk() { return OpenPoolFiles(app.pool.dataPath, clock.today()); }
    // For looking at the windows: RINKBOOK_SHOTS saves a picture of the window; RINKBOOK_HOLD_MS
    // keeps the main window and this one on a real display for a screenshot of the whole screen.
    void saveShot(QWidget* w, const char* name) {
        Shot(w, QString::fromLatin1(name));
        const int hold = qEnvironmentVariableIntValue("RINKBOOK_HOLD_MS");
        if (hold > 0) {
            window->showMaximized();
            if (w != window.get()) {
                w->show();
                w->raise();
            }
            QTest::qWait(hold);
        }
    }
};

void DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using Picks = std::vector<std::pair<std::string, int>>;

}  // namespace

class ViewsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void gridShowsEachPlayerOnceAndRestoresTables();
    void gridModelKeepsTheRulesOfItemModels();
    void gridRefillAfterDataFileFails();
    void gridWaitsForRunningUpdate();
    void statsSurfaceIsFrmhocksSurface();
    void editorFindsAndUpdatesEveryRow();
    void editorRenameKeepsTheParticipantsAddresses();
    void editorErrorsChangeNothing();
    void editorYesKeepsPanelOpen();
    void editorFindsEveryListedPlayer();
    void previewWaitsForTheUpdate();
    void pendingEditEnds_data();
    void pendingEditEnds();
    void gridFollowsTheOpenPool_data();
    void gridFollowsTheOpenPool();
    void updateOfNoRowStoresNothing();
    void cancelHidesEditCancelUnloads();
    void pagingWithNext();
    void pagingAfterCancelAndCloseBox();
    void pageOfPoolWithFewerPicks();
    void pageWeekPointsOverflowNamesClient();
    void singleClientChoiceWithDuplicateNames();
};

void ViewsWindowsTest::gridShowsEachPlayerOnceAndRestoresTables() {
    Fixture f;
    f.openPool({{"ANN", Picks{{"GRETSKY, WAYNE", 123}, {"HOWE, GORDIE", 7}, {"ORR, BOBBY", 45}}},
                {"BOB", Picks{{"HOWE, GORDIE", 7}, {"Orr, Bobby", 12}, {"GRETSKY, WAYNE", 123}}}});
    const PoolState before = f.app.pool;
    QTest::mouseClick(f.window->picture(2), Qt::LeftButton);
    PlayerStatsWindow* w = f.frmhock();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("RINKBOOK"));
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    // No close box: a close from the window manager (its menu, Alt+F4) is refused; only its
    // buttons and the program close it.
    // (Delivered straight to the window: sendEvent would clear the window manager's mark.)
    QCloseEvent fromWindowManager;
    QSpontaneKeyEvent::setSpontaneous(&fromWindowManager);
    static_cast<QObject*>(w)->event(&fromWindowManager);
    QVERIFY(!fromWindowManager.isAccepted());
    QCloseEvent fromProgram;
    static_cast<QObject*>(w)->event(&fromProgram);
    QVERIFY(fromProgram.isAccepted());
    QVERIFY(Child<QFrame>(w, "Frame1")->isHidden());
    QVERIFY(Child<QPushButton>(w, "btncancel")->isEnabled());
    QCOMPARE(Child<QLabel>(w, "Labfilename")->text(), f.dir.file(QStringLiteral("small.dat")));
    QLabel* title = Child<QLabel>(w, "LabStandings");
    QVERIFY(!title->isHidden());
    QCOMPARE(title->text(), QStringLiteral("HOCKEY PLAYER'S STANDINGS AS OF 03-15-1998"));
    QCOMPARE(Child<QTableView>(w, "MSFlexGrid2")->model()->rowCount(), 5);
    QCOMPARE(f.gridRow(0),
             (QStringList{"Player", "Goals", "Assist", "Games", "Points", "APPG", ""}));
    QCOMPARE(f.gridRow(1), (QStringList{"GRETSKY, WAYNE", "61", "62", "10", "123", "12.3", ""}));
    QCOMPARE(f.gridRow(2), (QStringList{"ORR, BOBBY", "22", "23", "10", " 45", "4.50", ""}));
    QCOMPARE(f.gridRow(3), (QStringList{"Orr, Bobby", " 6", " 6", "10", " 12", "1.20", ""}));
    QCOMPARE(f.gridRow(4), (QStringList{"HOWE, GORDIE", " 3", " 4", "10", " 7", "0.70", ""}));
    QTableView* grid = Child<QTableView>(w, "MSFlexGrid2");
    QCOMPARE(grid->columnWidth(0), 200);
    QCOMPARE(grid->columnWidth(5), 67);
    QCOMPARE(grid->font().bold(), true);
    QCOMPARE(grid->font().pointSizeF(), 9.75);
    // The "Sorting" line is gone once the grid is filled; the tables hold the data file again.
    QVERIFY(w->surface().printed().empty());
    QVERIFY(f.app.pool.picks == before.picks);
    QVERIFY(f.app.pool.clients == before.clients);
    QVERIFY(f.dialogs.messages().isEmpty());
}

// Qt's model tester watches the grid's model through a fill, a refill of another pool and an
// editor's update; it fails the test on any broken rule (indexes, parents, counts, roles, resets).
void ViewsWindowsTest::gridModelKeepsTheRulesOfItemModels() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiplayersstats");
    QAbstractItemModel* model = Child<QTableView>(f.frmhock(), "MSFlexGrid2")->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model->rowCount() > 1);
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Player"));
    QCOMPARE(model->index(1, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignLeft | Qt::AlignTop);
    f.openPool({{"ANN", Picks{{"GRETSKY, WAYNE", 123}, {"HOWE, GORDIE", 7}}}});
    f.trigger("mnuiplayersstats");
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(f.gridRow(2), (QStringList{"HOWE, GORDIE", " 3", " 4", "10", " 7", "0.70", ""}));
    f.doubleClickCell(2, 0);
    Child<QLineEdit>(f.frmhock(), "TextGoal")->setText(QStringLiteral("5"));
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerMessage(MsgResult::Yes);
    Child<QPushButton>(f.frmhock(), "btnok")->click();
    f.trigger("mnuiplayersstats");
    QCOMPARE(f.gridRow(2), (QStringList{"HOWE, GORDIE", " 5", " 4", "10", " 9", "0.90", ""}));
}

void ViewsWindowsTest::gridRefillAfterDataFileFails() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    const PoolState before = f.app.pool;
    QFile::remove(f.app.pool.dataPath);
    f.trigger("mnuiplayersstats");
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages().front().startsWith(
        QStringLiteral("The pool could not be read back from its data file.\r")));
    // Not the thinned-out list: the pool stays whole, as it was.
    QVERIFY(f.app.pool.picks == before.picks);
    QVERIFY(f.app.pool.clients == before.clients);
}

void ViewsWindowsTest::gridWaitsForRunningUpdate() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.app.updateRunning = true;
    f.app.pool.picks[1].goals = 99;  // an update's change, not yet saved
    f.trigger("mnuiplayersstats");
    QCOMPARE(f.dialogs.messages(), QStringList{"Please finish the update that is running first."});
    QCOMPARE(f.app.pool.picks[1].goals.value(), 99);
    QVERIFY(!f.frmhock() || !f.frmhock()->isVisible());
}

void ViewsWindowsTest::statsSurfaceIsFrmhocksSurface() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    QVERIFY(!f.frmhock());
    // Ranking prints on frmhock's surface even when the window has never been shown.
    RankClients(f.app.pool, f.window->statsSurface());
    PlayerStatsWindow* w = f.frmhock();
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->surface().printed().size(), std::size_t(6));
    QCOMPARE(w->surface().printed().back().text, QStringLiteral("Sorting 6"));
    QCOMPARE(w->surface().printed()[1].at.x(), 0);
    QVERIFY(w->surface().printed()[1].at.y() > w->surface().printed()[0].at.y());
    RecomputeClientTotals(f.app.pool, f.window->statsSurface());
    QVERIFY(w->surface().printed().empty());

    // After the Edit panel's Cancel has unloaded it, the next print loads it afresh.
    f.trigger("mnuiplayersstats");
    Child<QPushButton>(f.frmhock(), "Command2")->click();
    DeleteClosedWindows();
    QVERIFY(!f.frmhock());
    f.window->statsSurface().printLine("Sorting 1");
    QVERIFY(f.frmhock());
    QCOMPARE(f.frmhock()->surface().printed().size(), std::size_t(1));
}

void ViewsWindowsTest::editorFindsAndUpdatesEveryRow() {
    Fixture f;
    f.openPool({{"ANN", Picks{{"LEMIEUX, MARIO", 30}, {"LEMIEUX, CLAUDE", 5}}},
                {"BOB", Picks{{"HOWE, GORDIE", 7}, {"LEMIEUX, MARIO", 30}}},
                {"CAROL", Picks{{"LEMIEUX, MARIO", 30}, {"ORR, BOBBY", 1}}}});
    f.trigger("mnuiplayersstats");
    PlayerStatsWindow* w = f.frmhock();
    QCOMPARE(f.gridRow(1).front(), QStringLiteral("LEMIEUX, MARIO"));
    f.doubleClickCell(1, 0);
    QVERIFY(!Child<QFrame>(w, "Frame1")->isHidden());
    QCOMPARE(Child<QLineEdit>(w, "Textname")->text(), QStringLiteral("LEMIEUX, MARIO"));
    QCOMPARE(Child<QLineEdit>(w, "TextGoal")->text(), QStringLiteral("15"));
    QCOMPARE(Child<QLineEdit>(w, "TextAssists")->text(), QStringLiteral("15"));
    QCOMPARE(Child<QLineEdit>(w, "Textgame")->text(), QStringLiteral("10"));
    QCOMPARE(w->editor().editStep, EditStep::Update);

    // A new name, exactly as typed; 0 games stored as 1.
    QLineEdit* name = Child<QLineEdit>(w, "Textname");
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Lemieux, Mario"));
    Child<QLineEdit>(w, "TextGoal")->setText(QStringLiteral("20"));
    Child<QLineEdit>(w, "TextAssists")->setText(QStringLiteral("21"));
    Child<QLineEdit>(w, "Textgame")->setText(QStringLiteral("0"));
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerMessage(MsgResult::No);
    QTest::mouseClick(Child<QPushButton>(w, "btnok"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), (QStringList{" Updated", "Edit another"}));
    const Asked& again = f.dialogs.asked().back();
    QCOMPARE(again.title, QStringLiteral("Edit Player"));
    QCOMPARE(again.buttons, MsgButtons::YesNo);
    QCOMPARE(again.icon, MsgIcon::Information);
    QCOMPARE(again.defaultButton, MsgResult::No);
    QCOMPARE(f.dialogs.asked()[f.dialogs.asked().size() - 2].title, QStringLiteral("Rinkbook"));
    QVERIFY(!w->isVisible());
    QCOMPARE(w->editor().editStep, EditStep::Find);

    // Saved: every row of the player changed, the other LEMIEUX kept his own, totals follow,
    // the clients keep their order.
    const PoolState disk = f.onDisk();
    QVERIFY(disk.picks == f.app.pool.picks);
    QVERIFY(disk.clients == f.app.pool.clients);
    for (int i : {1, 4, 5}) {
        QCOMPARE(disk.picks[i].player, std::string("Lemieux, Mario"));
        QCOMPARE(disk.picks[i].points.value(), 41);
        QCOMPARE(disk.picks[i].games.value(), 1);
        QCOMPARE(f.app.pool.picks[i].appg, 41.0f);
    }
    QCOMPARE(disk.picks[2].player, std::string("LEMIEUX, CLAUDE"));
    QCOMPARE(disk.picks[2].points.value(), 5);
    QCOMPARE((QList<int>{disk.clients[1].points.value(), disk.clients[2].points.value(),
                         disk.clients[3].points.value()}),
             (QList<int>{46, 48, 42}));
    QCOMPARE(disk.clients[1].name, std::string("ANN"));
}

// The participants' file finds its clients by their picks' names: a player renamed in the editor
// re-keys it in the same save, so every client keeps its address (and a pool without the file
// gets none).
void ViewsWindowsTest::editorRenameKeepsTheParticipantsAddresses() {
    Fixture f;
    f.openPool({{"ANN", Picks{{"LEMIEUX, MARIO", 30}, {"ORR, BOBBY", 1}}},
                {"ANN", Picks{{"LEMIEUX, MARIO", 30}, {"ORR, BOBBY", 1}}},
                {"BOB", Picks{{"HOWE, GORDIE", 7}, {"ORR, BOBBY", 1}}}});
    const PoolPaths pair{f.app.pool.headerPath, f.app.pool.dataPath};
    const QString path = PeoplePath(pair);
    auto rename = [&](const QString& from, const QString& to) {
        f.trigger("mnuiplayersstats");
        PlayerStatsWindow* w = f.frmhock();
        for (int row = 1; row <= 3; ++row)
            if (f.gridRow(row).front() == from) f.doubleClickCell(row, 0);
        QLineEdit* name = Child<QLineEdit>(w, "Textname");
        QCOMPARE(name->text(), from);
        name->clear();
        QTest::keyClicks(name, to);
        f.dialogs.answerMessage(MsgResult::Ok);
        f.dialogs.answerMessage(MsgResult::No);
        QTest::mouseClick(Child<QPushButton>(w, "btnok"), Qt::LeftButton);
        QCOMPARE(f.dialogs.messages().mid(f.dialogs.messages().size() - 2),
                 (QStringList{" Updated", "Edit another"}));
    };
    // A rename in a pool without the file makes none.
    rename("HOWE, GORDIE", "HOWE, GORD");
    QVERIFY(!QFile::exists(path));

    // Two clients alike but for their place (twins), and one renamed to be their player.
    std::vector<Person> people = PeopleOfPool(f.app.pool, {});
    people[1].address = "ann1@example.org";
    people[2].address = "ann2@example.org";
    people[3].address = "bob@example.org";
    people[3].displayName = "Bob H.";
    SavePeople(path, {people[1], people[2], people[3]});
    rename("LEMIEUX, MARIO", "MARIO LEMIEUX");
    rename("ORR, BOBBY", "BOBBY ORR");

    const PoolState disk = f.onDisk();
    QCOMPARE(QString::fromLatin1(disk.picks[1].player), QString("MARIO LEMIEUX"));
    const std::vector<Person> after = PeopleOfPool(disk, ReadPeople(path));
    QCOMPARE(after[1].address, QString("ann1@example.org"));
    QCOMPARE(after[2].address, QString("ann2@example.org"));
    QCOMPARE(after[3].address, QString("bob@example.org"));
    QCOMPARE(after[3].displayName, QString("Bob H."));
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
}

void ViewsWindowsTest::editorErrorsChangeNothing() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    const std::string fileBefore = f.dir.read(QStringLiteral("sample.dat"));
    f.trigger("mnuiplayersstats");
    PlayerStatsWindow* w = f.frmhock();
    // A heading cell is searched like a name.
    f.doubleClickCell(0, 1);
    QCOMPARE(f.dialogs.messages(), QStringList{"Player not found."});
    QCOMPARE(w->editor().editStep, EditStep::Find);
    // Four letters find nothing unless a text is exactly those four.
    Child<QLineEdit>(w, "Textname")->setText(QStringLiteral("cote"));
    Child<QPushButton>(w, "btnok")->click();
    QCOMPARE(f.dialogs.messages().size(), 2);
    QCOMPARE(w->editor().editStep, EditStep::Find);
    // Five small letters find the capitals.
    Child<QLineEdit>(w, "Textname")->setText(QStringLiteral("cote,"));
    Child<QPushButton>(w, "btnok")->click();
    QCOMPARE(w->editor().editStep, EditStep::Update);
    QCOMPARE(Child<QLineEdit>(w, "Textname")->text(),
             QStringLiteral("COTE, TRAVIS               "));
    const PoolState before = f.app.pool;
    struct Case {
        const char* box;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"TextGoal", QString(), QStringLiteral("Please type a number in the Goals box.")},
        {"TextAssists", QStringLiteral("many"),
         QStringLiteral("Please type a number in the Assists box.")},
        {"Textgame", QStringLiteral("99999"),
         QStringLiteral("The number in the Games box must lie between -32768 and 32767.")},
        {"Textname", QStringLiteral("CO\"TE"),
         QStringLiteral("A player's name cannot hold a double quote (\").")},
    };
    for (const Case& c : cases) {
        const QString keep = Child<QLineEdit>(w, c.box)->text();
        Child<QLineEdit>(w, c.box)->setText(c.text);
        f.dialogs.clear();
        Child<QLineEdit>(w, c.box)->setFocus();
        QTest::keyClick(Child<QLineEdit>(w, c.box), Qt::Key_Return);  // Return in a box presses OK
        QCOMPARE(f.dialogs.messages(), QStringList{c.message});
        QCOMPARE(w->editor().editStep, EditStep::Update);
        Child<QLineEdit>(w, c.box)->setText(keep);
    }
    Child<QLineEdit>(w, "TextGoal")->setText(QStringLiteral("32000"));
    Child<QLineEdit>(w, "TextAssists")->setText(QStringLiteral("800"));
    f.dialogs.clear();
    Child<QPushButton>(w, "btnok")->click();
    QCOMPARE(f.dialogs.messages(),
             QStringList{"Goals plus assists must make between -32768 and 32767 points."});
    // The client totals would pass 32767: refused, the rows put back.
    Child<QLineEdit>(w, "TextGoal")->setText(QStringLiteral("16383"));
    Child<QLineEdit>(w, "TextAssists")->setText(QStringLiteral("16384"));
    f.dialogs.clear();
    Child<QPushButton>(w, "btnok")->click();
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY2(f.dialogs.messages().front().endsWith(QStringLiteral("\rNothing was changed.")),
             qPrintable(f.dialogs.messages().join(QLatin1Char('|'))));
    QVERIFY(f.app.pool.picks == before.picks);
    QVERIFY(f.app.pool.clients == before.clients);
    QCOMPARE(f.dir.read(QStringLiteral("sample.dat")), fileBefore);
}

void ViewsWindowsTest::editorYesKeepsPanelOpen() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiplayersstats");
    PlayerStatsWindow* w = f.frmhock();
    // Double-clicking a second player while the first one's values are shown finds the second.
    f.doubleClickCell(1, 0);
    const QString first = Child<QLineEdit>(w, "Textname")->text();
    f.doubleClickCell(2, 0);
    const QString second = Child<QLineEdit>(w, "Textname")->text();
    QVERIFY(first != second);
    QCOMPARE(second, f.gridRow(2).front());
    Child<QLineEdit>(w, "TextGoal")->setText(QStringLiteral("1"));
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerMessage(MsgResult::Yes);
    Child<QPushButton>(w, "btnok")->click();
    QVERIFY(w->isVisible());
    QVERIFY(!Child<QFrame>(w, "Frame1")->isHidden());
    for (const char* box : {"Textname", "TextGoal", "TextAssists", "Textgame"})
        QVERIFY(Child<QLineEdit>(w, box)->text().isEmpty());
    QCOMPARE(w->editor().editStep, EditStep::Find);
    // What " Updated" reported is already in the files: a later Cancel or refill loses nothing.
    const PoolState disk = f.onDisk();
    QVERIFY(disk.picks == f.app.pool.picks);
    int changed = 0;
    for (int i = 1; i <= disk.pickRowCount.value(); ++i)
        if (QString::fromLatin1(disk.picks[i].player) == second) {
            QCOMPARE(disk.picks[i].goals.value(), 1);
            ++changed;
        }
    QVERIFY(changed >= 1);
    Child<QPushButton>(w, "Command2")->click();
    DeleteClosedWindows();
    f.trigger("mnuiplayersstats");
    QCOMPARE(f.onDisk().picks, f.app.pool.picks);
    // From the keyboard: Return on a cell finds that cell's player.
    QTableView* grid = Child<QTableView>(f.frmhock(), "MSFlexGrid2");
    QVERIFY(QTest::qWaitForWindowExposed(f.frmhock()));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(3, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!Child<QFrame>(f.frmhock(), "Frame1")->isHidden());
    QCOMPARE(Child<QLineEdit>(f.frmhock(), "Textname")->text(), f.gridRow(3).front());
    QCOMPARE(f.frmhock()->editor().editStep, EditStep::Update);
    f.doubleClickCell(1, 0);
    f.saveShot(f.frmhock(), "frmhock");
}

void ViewsWindowsTest::editorFindsEveryListedPlayer() {
    // The sample pool holds players who share their first five characters (CHABOT, ALEX after
    // CHABOT, BRIAN): a double-click on any row finds the player of that row.
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiplayersstats");
    PlayerStatsWindow* w = f.frmhock();
    const int rows = Child<QTableView>(w, "MSFlexGrid2")->model()->rowCount();
    QVERIFY(rows > 50);
    bool sawChabotAlex = false;
    for (int r = 1; r < rows; ++r) {
        const QString listed = f.gridRow(r).front();
        sawChabotAlex = sawChabotAlex || listed.startsWith(QStringLiteral("CHABOT, ALEX"));
        f.doubleClickCell(r, 0);
        QCOMPARE(Child<QLineEdit>(w, "Textname")->text(), listed);
        QCOMPARE(QString::fromLatin1(w->editor().foundPlayer), listed);
    }
    QVERIFY(sawChabotAlex);
    QVERIFY(f.dialogs.messages().isEmpty());
}

// While an update waits for its entries the Season menu stays usable; its Print Preview would
// undo the update's changes (the players report reloads the tables), so it waits too.
void ViewsWindowsTest::previewWaitsForTheUpdate() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.app.updateRunning = true;
    f.trigger("mnuipreview");
    QCOMPARE(f.dialogs.messages(),
             QStringList{QStringLiteral("Please finish the update that is running first.")});
}

void ViewsWindowsTest::pendingEditEnds_data() {
    QTest::addColumn<QString>("event");
    // clang-format off
    QTest::newRow("another pool opened") << "open";
    QTest::newRow("an update starts") << "update starts";
    QTest::newRow("an update ends") << "update ends";
    QTest::newRow("the pool replaced (undo, import)") << "replaced";
    QTest::newRow("the players report reloads") << "players report";
    QTest::newRow("the players report previewed") << "players preview";
    // clang-format on
}

void ViewsWindowsTest::pendingEditEnds() {
    // A player found and not yet stored belongs to the pool as it stood at the find: whatever
    // replaces or reloads that pool ends the edit, and OK can store nothing into another pool.
    QFETCH(QString, event);
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    QVERIFY(QFile::copy(f.dir.file(QStringLiteral("sample.dat")),
                        f.dir.file(QStringLiteral("other.dat"))));
    QVERIFY(QFile::copy(f.dir.file(QStringLiteral("sample.def")),
                        f.dir.file(QStringLiteral("other.def"))));
    f.trigger("mnuiplayersstats");
    PlayerStatsWindow* w = f.frmhock();
    // A player found while an update waits (the grid was open before it began).
    if (event == QStringLiteral("update ends")) f.app.updateRunning = true;
    f.doubleClickCell(1, 0);
    QCOMPARE(w->editor().editStep, EditStep::Update);
    Child<QLineEdit>(w, "TextGoal")->setText(QStringLiteral("99"));
    if (event == QStringLiteral("open")) {
        f.open(QStringLiteral("other.dat"));
    } else if (event == QStringLiteral("update starts")) {
        f.app.updateRunning = true;
        f.app.updateRunning = false;
    } else if (event == QStringLiteral("update ends")) {
        f.app.updateRunning = false;
    } else if (event == QStringLiteral("replaced")) {
        f.window->poolReplaced();
    } else if (event == QStringLiteral("players preview")) {
        QTemporaryDir out;
        QPrinter printer;
        printer.setOutputFileName(out.filePath(QStringLiteral("preview.pdf")));
        QVERIFY(DrawPreviewReport(*f.window, PreviewReport::PlayersStats, printer));
    } else {
        f.dialogs.answerMessage(MsgResult::Ok);  // no printer: a PDF file
        f.dialogs.answerFile(QString());         // whose choice is cancelled
        f.trigger("mnuipplayersstats");
    }
    QCOMPARE(w->editor().editStep, EditStep::Find);
    QVERIFY(w->editor().foundPlayer.empty());
    QVERIFY(Child<QFrame>(w, "Frame1")->isHidden());
    for (const char* box : {"Textname", "TextGoal", "TextAssists", "Textgame"})
        QVERIFY(Child<QLineEdit>(w, box)->text().isEmpty());
    // OK now only searches: nothing is stored anywhere.
    const std::string sample = f.dir.read(QStringLiteral("sample.dat"));
    const std::string other = f.dir.read(QStringLiteral("other.dat"));
    f.dialogs.clear();
    Child<QPushButton>(w, "btnok")->click();
    QCOMPARE(f.dialogs.messages(), QStringList{"Player not found."});
    QCOMPARE(f.dir.read(QStringLiteral("sample.dat")), sample);
    QCOMPARE(f.dir.read(QStringLiteral("other.dat")), other);
}

void ViewsWindowsTest::gridFollowsTheOpenPool_data() {
    QTest::addColumn<QString>("event");
    // clang-format off
    QTest::newRow("another pool opened") << "open";
    QTest::newRow("the pool replaced (undo, import)") << "replaced";
    // clang-format on
}

void ViewsWindowsTest::gridFollowsTheOpenPool() {
    // A player grid left open lists the pool its edits are stored in, and names it as Current
    // File: it never shows one pool while a double-click edits another.
    QFETCH(QString, event);
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiplayersstats");
    PlayerStatsWindow* w = f.frmhock();
    const std::string top = f.gridRow(1).front().toStdString();
    QVERIFY(top.size() > 7);
    // The pool as it is next: its top player renamed, written to its files.
    PoolState next = f.app.pool;
    for (int i = 1; i <= next.pickRowCount.value(); ++i)
        if (next.picks[i].player.compare(0, top.size(), top) == 0)
            next.picks[i].player.replace(0, 7, "RENAMED");
    if (event == QStringLiteral("open")) {
        next.headerPath = f.dir.file(QStringLiteral("other.def"));
        next.dataPath = f.dir.file(QStringLiteral("other.dat"));
        SavePool(next);
        f.open(QStringLiteral("other.dat"));
    } else {
        SavePool(next);
        f.app.pool = next;
        f.window->poolReplaced();
    }
    QVERIFY(w->isVisible());
    QCOMPARE(Child<QLabel>(w, "Labfilename")->text(), f.app.pool.dataPath);
    const QString listed = f.gridRow(1).front();
    QVERIFY2(listed.startsWith(QStringLiteral("RENAMED")), qPrintable(listed));
    f.doubleClickCell(1, 0);
    QCOMPARE(Child<QLineEdit>(w, "Textname")->text(), listed);
}

void ViewsWindowsTest::updateOfNoRowStoresNothing() {
    // The rows of the player found no longer carry his name (renamed in memory since the find):
    // the Update step says so and stores nothing, never " Updated".
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiplayersstats");
    PlayerStatsWindow* w = f.frmhock();
    f.doubleClickCell(1, 0);
    const std::string found = w->editor().foundPlayer;
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i)
        if (f.app.pool.picks[i].player == found) f.app.pool.picks[i].player = found + "X";
    const PoolState before = f.app.pool;
    const std::string fileBefore = f.dir.read(QStringLiteral("sample.dat"));
    Child<QLineEdit>(w, "TextGoal")->setText(QStringLiteral("99"));
    Child<QPushButton>(w, "btnok")->click();
    QCOMPARE(f.dialogs.messages().size(), 1);
    QCOMPARE(f.dialogs.messages().front(),
             QStringLiteral("No pick row holds ") + QString::fromLatin1(found).trimmed() +
                 QStringLiteral(" any more; nothing was stored.\rFind the player again."));
    QCOMPARE(w->editor().editStep, EditStep::Find);
    QVERIFY(f.app.pool.picks == before.picks);
    QVERIFY(f.app.pool.clients == before.clients);
    QCOMPARE(f.dir.read(QStringLiteral("sample.dat")), fileBefore);
}

void ViewsWindowsTest::cancelHidesEditCancelUnloads() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiplayersstats");
    QPointer<PlayerStatsWindow> w = f.frmhock();
    const int rows = Child<QTableView>(w, "MSFlexGrid2")->model()->rowCount();
    QVERIFY(rows > 1 && rows <= 1 + 6 * 14);
    Child<QPushButton>(w, "btncancel")->click();
    DeleteClosedWindows();
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    QCOMPARE(Child<QTableView>(w, "MSFlexGrid2")->model()->rowCount(),
             rows);  // kept until the next fill
    f.trigger("mnuiplayersstats");
    QVERIFY(w->isVisible());
    f.doubleClickCell(1, 0);
    Child<QPushButton>(w, "Command2")->click();
    DeleteClosedWindows();
    QVERIFY(!w);
    f.trigger("mnuiplayersstats");
    QVERIFY(f.frmhock());
    QVERIFY(f.frmhock()->isVisible());
    QCOMPARE(f.frmhock()->editor().editStep, EditStep::Find);
}

void ViewsWindowsTest::pagingWithNext() {
    Fixture f;
    f.openPool({{"ANN", Picks{{"A1", 9}, {"A2", 1}}},
                {"BOB", Picks{{"B1", 5}, {"B2", 2}}},
                {"CAROL", Picks{{"C1", 3}, {"C2", 3}}},
                {"DAVE", Picks{{"D1", 1}, {"D2", 0}}}});
    QTest::mouseClick(f.window->picture(1), Qt::LeftButton);
    StandingsWindow* w = f.frmplstats();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("RINKBOOK Player's Statistics"));
    QCOMPARE(f.pageField(0), QStringLiteral("ANN"));
    QCOMPARE(f.lastHeading(), QStringLiteral("DATE 03-15-1998 Players Standing  1 "));
    QCOMPARE(w->surface().printed().back().at, QPoint(13, 3));
    QCOMPARE(f.pageField(5), QStringLiteral("A1"));
    QCOMPARE(f.pageField(11), QStringLiteral("0.90"));
    QCOMPARE(f.pageField(12), QStringLiteral("A2"));
    QCOMPARE(f.pageField(19), QString());  // this pool has two picks a client
    QPushButton* next = Child<QPushButton>(w, "btnnext");
    QVERIFY(next->isVisible());
    for (const char* name : {"BOB", "CAROL", "DAVE"}) {
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(f.pageField(0), QString::fromLatin1(name));
    }
    QCOMPARE(f.lastHeading(), QStringLiteral("DATE 03-15-1998 Players Standing  4 "));
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(f.frmplstats(), w);  // hidden, still loaded
    f.trigger("mnuiclientstats");
    QCOMPARE(f.frmplstats(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(f.pageField(0), QStringLiteral("ANN"));
    f.saveShot(w, "frmplstats");
}

void ViewsWindowsTest::pagingAfterCancelAndCloseBox() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiclientstats");
    Child<QPushButton>(f.frmplstats(), "btnnext")->click();
    QCOMPARE(f.pageField(0), QString::fromLatin1(f.app.pool.clients[2].name));
    // Cancel unloads the window and starts again at client 1.
    Child<QPushButton>(f.frmplstats(), "btncancel")->click();
    DeleteClosedWindows();
    QVERIFY(!f.frmplstats());
    f.trigger("mnuiclientstats");
    QCOMPARE(f.pageField(0), QString::fromLatin1(f.app.pool.clients[1].name));
    // The close box unloads it too, but the next showing goes on with the following client.
    Child<QPushButton>(f.frmplstats(), "btnnext")->click();
    f.frmplstats()->close();
    DeleteClosedWindows();
    QVERIFY(!f.frmplstats());
    f.trigger("mnuiclientstats");
    QCOMPARE(f.pageField(0), QString::fromLatin1(f.app.pool.clients[3].name));
    // A fresh window's 14 rows are all filled by a pool of 14 picks a client.
    QCOMPARE(f.pageField(96),
             QString::fromLatin1(f.app.pool.picks[f.app.pool.lastPickRow(3)].player));
}

void ViewsWindowsTest::pageOfPoolWithFewerPicks() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.trigger("mnuiclientstats");
    QVERIFY(!f.pageField(96).isEmpty());
    // A pool of 2 picks a client shown in the same window blanks the rows it does not have.
    f.openPool({{"ANN", Picks{{"A1", 9}, {"A2", 1}}}, {"BOB", Picks{{"B1", 5}, {"B2", 2}}}});
    f.trigger("mnuiclientstats");
    QCOMPARE(f.pageField(0), QStringLiteral("BOB"));
    QCOMPARE(f.pageField(12), QStringLiteral("B2"));
    for (int k = 19; k < 103; ++k) QCOMPARE(f.pageField(k), QString());
    QVERIFY(Child<QLabel>(f.frmplstats(), "labmore")->isHidden());
}

void ViewsWindowsTest::pageWeekPointsOverflowNamesClient() {
    Fixture f;
    f.open(QStringLiteral("sample.dat"));
    f.app.pool.clients[1].points = 30000;
    f.app.pool.clients[1].prevPoints = -5000;
    f.trigger("mnuiclientstats");
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY2(f.dialogs.messages().front().startsWith(
                 QStringLiteral("Overflow: the week points of client 1, ") +
                 QString::fromLatin1(f.app.pool.clients[1].name).trimmed()),
             qPrintable(f.dialogs.messages().front()));
    // Never a wrapped number: the field stays empty, the rest of the page is there.
    QCOMPARE(f.pageField(4), QString());
    QCOMPARE(f.pageField(3), QStringLiteral("30000"));
}

void ViewsWindowsTest::singleClientChoiceWithDuplicateNames() {
    Fixture f;
    f.openPool({{"ANN", Picks{{"A1", 9}}}, {"BOB", Picks{{"B1", 5}}}, {"ANN", Picks{{"C1", 3}}}});
    QComboBox* combo = f.window->clientChoice();
    QVERIFY(combo->isHidden());
    f.trigger("mnuisingleplayer");
    QVERIFY(!combo->isHidden());
    QCOMPARE(combo->currentText(), QStringLiteral("Pick a choice."));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"ANN", "BOB", "ANN"}));
    f.saveShot(f.window.get(), "combo1.png");
    // Chosen by keyboard: down to the third entry, the second ANN.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY(combo->isHidden());  // the first Down already chose the first ANN
    StandingsWindow* w = f.frmplstats();
    QVERIFY(w);
    QCOMPARE(f.pageField(0), QStringLiteral("ANN"));
    QVERIFY(!Child<QPushButton>(w, "btnnext")->isVisible());
    // A window just created prints its heading at the top left corner.
    QCOMPARE(w->surface().printed().back().at, QPoint(0, 0));

    f.trigger("mnuisingleplayer");
    QVERIFY(!combo->isHidden());
    emit combo->activated(2);
    QCOMPARE(f.pageField(0), QStringLiteral("ANN"));
    QCOMPARE(f.pageField(5), QStringLiteral("A1"));  // the first ANN, not the third client
    QCOMPARE(f.lastHeading(), QStringLiteral("DATE 03-15-1998 Players Standing  1 "));
    // The next heading goes on the line below the one before.
    QVERIFY(w->surface().printed().back().at.y() > 0);
    // The page window is modeless and no window kept above the main one: the main window stays
    // usable while a page is open.
    QCOMPARE(w->windowType(), Qt::Window);
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QVERIFY(!w->windowHandle()->transientParent());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(f.window->isEnabled());
    emit combo->activated(1);
    QCOMPARE(f.pageField(0), QStringLiteral("BOB"));
    // The page's place is untouched: All Client Stats still starts at client 1, Next shown again.
    f.trigger("mnuiclientstats");
    QCOMPARE(f.pageField(5), QStringLiteral("A1"));
    QVERIFY(Child<QPushButton>(w, "btnnext")->isVisible());
    // With that page open, a client chosen in Combo1: its heading goes on the line below the one
    // Next printed.
    const int nextHeadingY = w->surface().printed().back().at.y();
    f.trigger("mnuisingleplayer");
    emit combo->activated(1);
    QCOMPARE(f.frmplstats(), w);
    QCOMPARE(f.pageField(0), QStringLiteral("BOB"));
    QCOMPARE(f.lastHeading(), QStringLiteral("DATE 03-15-1998 Players Standing  2 "));
    QVERIFY(w->surface().printed().back().at.y() > nextHeadingY);
    QVERIFY(!Child<QPushButton>(w, "btnnext")->isVisible());
}

QTEST_MAIN(ViewsWindowsTest)
#include "test_views_windows.moc"
