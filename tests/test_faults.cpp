// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing lost under faults. Every file the program writes is tried with a disk that fills part way
// through the write; the pool's files are changed or removed by another program while the pool is
// open. The old files stay byte for byte, no temporary is left, the organiser is told which file,
// nothing another program wrote is saved over, and the program goes on working.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <optional>
#include <set>

#include "base/fields.h"
#include "create/getpick_window.h"
#include "create/picks_builder_window.h"
#include "internet/parser_window.h"
#include "internet/stats_download.h"
#include "platform/http_client.h"
#include "pool/parsed_file.h"
#include "pool/picks_file.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/pool_reload.h"
#include "support/disk_full.h"
#include "support/folder_snapshot.h"
#include "support/main_window_fixture.h"
#include "support/watched_dialogs.h"
#include "support/window_driving.h"
#include "update/internet_update_window.h"
#include "update/stats_entry_window.h"
#include "views/player_stats_window.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// One message was shown, starting with `start` and naming `file`.
#define VERIFY_MESSAGE(dialogs, index, start, file)                                    \
    do {                                                                               \
        const QStringList all_ = (dialogs).messages();                                 \
        QVERIFY2(all_.size() > (index), qPrintable(all_.join(QStringLiteral(" | ")))); \
        const QString& text_ = all_.at(index);                                         \
        QVERIFY2(text_.startsWith(start), qPrintable(text_));                          \
        QVERIFY2(text_.contains(file), qPrintable(text_));                             \
    } while (false)

// The statistics page as the sample season shipped it: the first field of CBSstats.txt.
std::string ShippedPage() {
    const std::string record = ReadBytes(ShippedData(QStringLiteral("CBSstats.txt")));
    return record.substr(1, record.rfind("\",\"") - 1);
}

// Hands over a page at once, as the real client does once the transfer is complete.
class PageClient final : public HttpClient {
public:
    std::string page;
    HttpFetch fetch(const QString&, const std::function<void(int)>& onState) override {
        onState(kStateResponseCompleted);
        return {true, page, {}};
    }
};

// GETPICK on screen, row `row` of every box chosen, the name typed, Next.
void EnterOneClient(GetPickWindow& w, int row, const QString& name) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int b = 0; b < kBoxes; ++b) ClickRow(List(&w, QStringLiteral("lpicks(%1)").arg(b)), row);
    QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtclientname")), name);
    QTest::mouseClick(Button(&w, "btn1"), Qt::LeftButton);
}

struct Fixture : MainWindowFixture {
    Fixture() {
        window->show();
        dialogs.answerFile(dir.file(QStringLiteral("sample.dat")));
        window->openPool();
        dialogs.clear();
    }
    QString dataPath() const { return app.pool.dataPath; }

    StatsEntryWindow* entryWindow() {
        return window->findChild<StatsEntryWindow*>(QStringLiteral("frmupdate"));
    }
    // Plays the organiser at the entry window of a manual update: every player gets the same
    // goals, assists and games; cancelAt (from 1) presses Cancel at that player instead.
    [[nodiscard]] std::unique_ptr<QTimer> answerEveryPlayer(int goals, int assists, int games,
                                                            int cancelAt = 0) {
        auto timer = std::make_unique<QTimer>();
        auto asked = std::make_shared<int>(0);
        QObject::connect(timer.get(), &QTimer::timeout, [=, this] {
            StatsEntryWindow* w = entryWindow();
            if (!w || !w->isVisible() || w->isDone()) return;
            if (++*asked == cancelAt) {
                QTest::mouseClick(Button(w, "Command1"), Qt::LeftButton);
                return;
            }
            w->findChild<QLineEdit*>(QStringLiteral("txtgoal"))->setText(QString::number(goals));
            w->findChild<QLineEdit*>(QStringLiteral("txtassist"))
                ->setText(QString::number(assists));
            w->findChild<QLineEdit*>(QStringLiteral("txtgame"))->setText(QString::number(games));
            QTest::mouseClick(Button(w, "btnOK"), Qt::LeftButton);
        });
        timer->start(0);
        return timer;
    }
    void manualUpdate(const char* date) {
        dialogs.answerInput(QString::fromLatin1(date));
        window->manualUpdate();
    }

    // parspik.txt: every player of the pool with `more` goals more than the pool holds.
    void writeParspik(int more) {
        FieldWriter page;
        std::set<std::string> written;
        for (int i = 1; i <= app.pool.pickRowCount.value(); ++i) {
            const PickRow& p = app.pool.picks[i];
            if (!written.insert(p.player).second) continue;
            WriteParsedRecord(
                page, {p.player, "TOR", "C ", p.games.value() + 1.0, p.goals.value() + more + 0.0,
                       p.assists.value() + 0.0, p.points.value() + more + 0.0});
        }
        dir.write(QStringLiteral("parspik.txt"), page.take());
    }
    InternetUpdateWindow* internetWindow() {
        return window->findChild<InternetUpdateWindow*>(QStringLiteral("internetupdate"));
    }
    void internetUpdate(const char* date) {
        window->internetUpdate();
        dialogs.answerInput(QString::fromLatin1(date));
        QTest::mouseClick(Button(internetWindow(), "Command1"), Qt::LeftButton);
    }

    PlayerStatsWindow* frmhock() {
        return window->findChild<PlayerStatsWindow*>(QStringLiteral("frmhock"));
    }
    // The grid, then the Edit Player panel on the player of its first row.
    void editFirstPlayer() {
        trigger("mnuiplayersstats");
        auto* grid = frmhock()->findChild<QTableView*>(QStringLiteral("MSFlexGrid2"));
        QVERIFY(QTest::qWaitForWindowExposed(frmhock()));
        const QModelIndex index = grid->model()->index(1, 0);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(frmhock()->editor().editStep, EditStep::Update);
    }
    void setEditGoals(int goals) {
        frmhock()
            ->findChild<QLineEdit*>(QStringLiteral("TextGoal"))
            ->setText(QString::number(goals));
    }
    void pressEditOk() { QTest::mouseClick(Button(frmhock(), "btnok"), Qt::LeftButton); }
    // The rows of the player being edited.
    std::vector<int> editedRows(const std::string& player) const {
        std::vector<int> rows;
        for (int i = 1; i <= app.pool.pickRowCount.value(); ++i)
            if (app.pool.picks[i].player == player) rows.push_back(i);
        return rows;
    }

    // The pool's tables as its files hold them now.
    PoolState onDisk() { return OpenPoolFiles(dataPath(), clock.today()); }
    bool diskHoldsMemory() {
        const PoolState disk = onDisk();
        return disk.updateDate == app.pool.updateDate &&
               SameStoredTables(disk.clients, disk.picks, app.pool.clients, app.pool.picks);
    }
};

const QString kNoPrinter = QStringLiteral(
    "No printer is installed.\rThe report will be saved as a PDF file: choose the name of the "
    "file.");

}  // namespace

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void manualUpdateOnFullDisk();
    void internetUpdateOnFullDisk();
    void editorSaveOnFullDisk();
    void newPoolOnFullDisk();
    void appendOnFullDisk();
    void picksFileOnFullDisk();
    void downloadOnFullDisk_data();
    void downloadOnFullDisk();
    void reportPdfOnFullDisk();

    void dataFileChangedUnderneath_data();
    void dataFileChangedUnderneath();
    void viewKeepsMemoryAfterFailedSave();
};

void FaultsTest::manualUpdateOnFullDisk() {
    Fixture f;
    const Folder before = Snapshot(f.dir.path());
    {
        auto organiser = f.answerEveryPlayer(50, 40, 30);
        DiskFull full(1000);  // the header fits, the data file does not
        f.manualUpdate("03-16-1998");
    }
    VERIFY_FOLDER(before, f.dir.path());
    QCOMPARE(f.dialogs.messages().size(), 1);
    VERIFY_MESSAGE(f.dialogs, 0,
                   "The update could not be completed; the pool files were not changed.\r",
                   f.dataPath());
    // What was typed is still the pool in memory.
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i)
        QCOMPARE(f.app.pool.picks[i].goals.value(), 50);
    QVERIFY(!f.app.updateRunning);

    // Room on the disk again: the same command goes through.
    f.dialogs.clear();
    {
        auto organiser = f.answerEveryPlayer(50, 40, 30);
        f.manualUpdate("03-16-1998");
    }
    QCOMPARE(f.dialogs.messages(), QStringList());
    const PoolState disk = f.onDisk();
    QCOMPARE(QString::fromLatin1(disk.updateDate), QStringLiteral("03-16-1998"));
    for (int i = 1; i <= disk.pickRowCount.value(); ++i) QCOMPARE(disk.picks[i].goals.value(), 50);
    QVERIFY(f.diskHoldsMemory());
}

void FaultsTest::internetUpdateOnFullDisk() {
    Fixture f;
    f.writeParspik(3);
    const PoolState opened = f.app.pool;
    const Folder before = Snapshot(f.dir.path());
    {
        DiskFull full(1000);
        f.internetUpdate("03-17-1998");
    }
    VERIFY_FOLDER(before, f.dir.path());
    QCOMPARE(f.dialogs.messages().size(), 1);
    VERIFY_MESSAGE(f.dialogs, 0,
                   "The update could not be completed; the pool files were not changed.\r",
                   f.dataPath());
    // The matched statistics are in memory (the first row's player has three goals more).
    const std::string first = opened.picks[1].player;
    int matched = 0;
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i)
        if (f.app.pool.picks[i].player == first) {
            QCOMPARE(f.app.pool.picks[i].goals.value(), opened.picks[1].goals.value() + 3);
            ++matched;
        }
    QVERIFY(matched > 0);
    QVERIFY(!f.app.updateRunning);

    // The window keeps only Cancel after a failure; the organiser closes it and starts again.
    QVERIFY(f.internetWindow() && f.internetWindow()->isVisible());
    QVERIFY(!Button(f.internetWindow(), "Command1")->isEnabled());
    QTest::mouseClick(Button(f.internetWindow(), "Command2"), Qt::LeftButton);
    QTRY_VERIFY(f.internetWindow() == nullptr);
    f.dialogs.clear();
    f.writeParspik(0);  // the page as memory holds it now: nothing more to add
    f.internetUpdate("03-17-1998");
    QCOMPARE(f.dialogs.messages(), QStringList());
    QCOMPARE(QString::fromLatin1(f.onDisk().updateDate), QStringLiteral("03-17-1998"));
    QVERIFY(f.diskHoldsMemory());
    for (int i = 1; i <= f.app.pool.pickRowCount.value(); ++i)
        if (f.app.pool.picks[i].player == first)
            QCOMPARE(f.onDisk().picks[i].goals.value(), opened.picks[1].goals.value() + 3);
}

void FaultsTest::editorSaveOnFullDisk() {
    Fixture f;
    f.editFirstPlayer();
    const std::string player = f.frmhock()->editor().foundPlayer;
    const Folder before = Snapshot(f.dir.path());
    f.setEditGoals(77);
    {
        DiskFull full(1000);
        f.pressEditOk();
    }
    VERIFY_FOLDER(before, f.dir.path());
    QCOMPARE(f.dialogs.messages().size(), 1);
    VERIFY_MESSAGE(f.dialogs, 0, "The pool could not be saved.\r", f.dataPath());
    for (int i : f.editedRows(player)) QCOMPARE(f.app.pool.picks[i].goals.value(), 77);
    QVERIFY(f.frmhock()->isVisible());

    // OK again once there is room: saved, then "Edit another" answered No.
    f.dialogs.clear();
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerMessage(MsgResult::No);
    f.pressEditOk();
    QCOMPARE(f.dialogs.messages(), (QStringList{" Updated", "Edit another"}));
    QVERIFY(f.diskHoldsMemory());
    const PoolState disk = f.onDisk();
    QVERIFY(!f.editedRows(player).empty());
    for (int i : f.editedRows(player)) QCOMPARE(disk.picks[i].goals.value(), 77);
}

void FaultsTest::newPoolOnFullDisk() {
    Fixture f;
    const PicksTable table = LoadPicksTable(f.dir.file(QStringLiteral("pickfile.pik")));
    f.dialogs.answerInput(QStringLiteral("1"));
    GetPickWindow w(f.app, f.services, table, PoolPaths{}, 0);
    QVERIFY(w.load());
    EnterOneClient(w, 0, QStringLiteral("anna"));
    f.dialogs.clear();
    // Over an existing pool: the old pair must survive a save that cannot complete.
    const QString target = f.dir.file(QStringLiteral("sample.dat"));
    const Folder before = Snapshot(f.dir.path());
    f.dialogs.answerFile(target);
    {
        DiskFull full(100);
        QTest::mouseClick(Button(&w, "btn3"), Qt::LeftButton);
    }
    VERIFY_FOLDER(before, f.dir.path());
    VERIFY_MESSAGE(f.dialogs, 0, "The pool could not be saved.\r", target);
    QVERIFY(w.isVisible());
    QVERIFY(Button(&w, "btn3")->isEnabled());

    f.dialogs.clear();
    f.dialogs.answerFile(target);
    QTest::mouseClick(Button(&w, "btn3"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    const PoolState made = OpenPoolFiles(target, f.clock.today());
    QCOMPARE(made.clientCount.value(), 1);
    QCOMPARE(made.clients[1].name, std::string("ANNA"));
}

void FaultsTest::appendOnFullDisk() {
    Fixture f;
    const PicksTable table = LoadPicksTable(f.dir.file(QStringLiteral("pickfile.pik")));
    const PoolPaths paths = DerivePoolPaths(f.dir.file(QStringLiteral("sample.dat")));
    const int oldCount = f.app.pool.clientCount.value();
    f.app.appendMode = true;  // as Append to Pool sets it around its window
    f.dialogs.answerInput(QStringLiteral("1"));
    GetPickWindow w(f.app, f.services, table, paths, oldCount);
    QVERIFY(w.load());
    EnterOneClient(w, 1, QStringLiteral("zoe"));
    f.dialogs.clear();
    const Folder before = Snapshot(f.dir.path());
    {
        DiskFull full(1000);  // the header goes first and fits; the longer data file does not
        QTest::mouseClick(Button(&w, "btn3"), Qt::LeftButton);
    }
    VERIFY_FOLDER(before, f.dir.path());
    QCOMPARE(f.dialogs.messages().size(), 1);
    VERIFY_MESSAGE(f.dialogs, 0, "The clients could not be appended.\r", paths.dataPath);
    QVERIFY(w.isVisible());

    f.dialogs.clear();
    QTest::mouseClick(Button(&w, "btn3"), Qt::LeftButton);
    QCOMPARE(
        f.dialogs.messages(),
        QStringList{QStringLiteral("You must reopen this file \rto be able to see the append.")});
    const PoolState grown = OpenPoolFiles(paths.dataPath, f.clock.today());
    QCOMPARE(grown.clientCount.value(), oldCount + 1);
    QCOMPARE(grown.clients[oldCount + 1].name, std::string("ZOE"));
}

void FaultsTest::picksFileOnFullDisk() {
    Fixture f;
    f.window->createNewPickfile();
    auto* b = f.window->findChild<PicksBuilderWindow*>();
    QVERIFY(b);
    QVERIFY(QTest::qWaitForWindowExposed(b));
    QTest::mouseClick(Button(b, "Command2"), Qt::LeftButton);
    QListWidget* list1 = List(b, QStringLiteral("List1"));
    QVERIFY(list1->count() >= 100);
    ClickRow(list1, 0);
    list1->setFocus();
    for (int k = 0; k < 96; ++k) QTest::keyClick(list1, Qt::Key_Down);
    QCOMPARE(b->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    const Folder before = Snapshot(f.dir.path());
    {
        DiskFull full(500);
        QTest::keyClick(list1, Qt::Key_Down);  // the 98th choice writes the file
    }
    VERIFY_FOLDER(before, f.dir.path());
    QCOMPARE(f.dialogs.messages().size(), 1);
    VERIFY_MESSAGE(f.dialogs, 0, "The picks file could not be written.\r",
                   f.dir.file(QStringLiteral("pickfile.pik")));
    QVERIFY(b->isVisible());

    // The last choice taken back and made again, with room on the disk.
    f.dialogs.clear();
    QTest::mouseClick(Button(b, "Command4"), Qt::LeftButton);
    list1->setFocus();
    QTest::keyClick(list1, Qt::Key_Down);
    QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("File Updated")});
    const std::string written = f.dir.read(QStringLiteral("pickfile.pik"));
    QVERIFY(written != before.at(QStringLiteral("pickfile.pik")));
    QCOMPARE(LoadPicksTable(f.dir.file(QStringLiteral("pickfile.pik"))).count, kPicksInFile);
}

void FaultsTest::downloadOnFullDisk_data() {
    QTest::addColumn<QString>("failing");
    // The page and its parsed files are written together, the page first, after the question.
    // clang-format off
    QTest::newRow("url.txt") << "url.txt";
    QTest::newRow("page files, disk full from the start") << "CBSstats.txt";
    QTest::newRow("page files, disk full at the question") << "parsed.txt";
    // clang-format on
}

void FaultsTest::downloadOnFullDisk() {
    QFETCH(QString, failing);
    Fixture f;
    ScriptedDialogs& scripted = f.dialogs;
    WatchedDialogs watched(scripted);
    PageClient http;
    Services services{watched, f.clock, f.screen, f.printer};
    services.http = &http;
    const QString address = QStringLiteral("http://stats.example.net/page");
    // A download that goes through closes the window; the next one opens it anew.
    std::unique_ptr<ParserWindow> w;
    auto start = [&](const QString& typed) {
        if (!w || !w->isVisible()) {
            w = std::make_unique<ParserWindow>(f.app, services);
            w->show();
        }
        w->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->setPlainText(typed);
        w->start();
    };
    // A first download that goes through, so that every file has an old version.
    http.page = ShippedPage();
    scripted.answerMessage(MsgResult::No);
    start(address);
    QCOMPARE(scripted.messages().size(), 1);  // the disconnect question only
    QVERIFY(!w->isVisible());
    scripted.clear();

    // The next page has a player more; for url.txt, the address changes too.
    http.page += "Extra, Player              BOS C   40 +12   40    11  15   26   2\n";
    const QString next =
        failing == QStringLiteral("url.txt") ? address + QStringLiteral("2") : address;
    const Folder expected = Snapshot(f.dir.path());
    std::optional<DiskFull> full;
    if (failing == QStringLiteral("url.txt")) full.emplace(5);
    if (failing == QStringLiteral("CBSstats.txt")) full.emplace(200);
    // The page files are written after the disconnect question: the disk fills there.
    if (failing == QStringLiteral("parsed.txt"))
        watched.onMessage = [&] {
            if (!full) full.emplace(100);
        };
    scripted.answerMessage(MsgResult::No);
    start(next);
    full.reset();
    watched.onMessage = nullptr;
    VERIFY_FOLDER(expected, f.dir.path());
    const bool url = failing == QStringLiteral("url.txt");
    const QString path = f.dir.file(url ? failing : QStringLiteral("CBSstats.txt"));
    const int at = url ? 0 : 1;
    QCOMPARE(scripted.messages().size(), at + 1);
    const char* start_ =
        url ? "The address could not be saved in url.txt.\r" : "The page could not be stored.\r";
    VERIFY_MESSAGE(scripted, at, QString::fromLatin1(start_), path);
    QVERIFY(w->isVisible());
    QVERIFY(Button(w.get(), "Command1")->isEnabled());

    // Start again with room on the disk.
    scripted.clear();
    scripted.answerMessage(MsgResult::No);
    start(next);
    QCOMPARE(scripted.messages().size(), 1);
    QVERIFY(f.dir.read(QStringLiteral("parsed.txt")).find("EXTRA, PLAYER") != std::string::npos);
    QCOMPARE(f.dir.read(QStringLiteral("CBSstats.txt")), FormatRawStatsRecord(http.page, next));
}

void FaultsTest::reportPdfOnFullDisk() {
    Fixture f;
    const QString pdf = f.dir.file(QStringLiteral("report.pdf"));
    f.dir.write(QStringLiteral("report.pdf"), "%PDF-1.4\n% an older report\n");
    const PoolState opened = f.app.pool;
    const Folder before = Snapshot(f.dir.path());
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerFile(pdf);
    {
        DiskFull full(500);
        f.trigger("mnuipClients");
    }
    VERIFY_FOLDER(before, f.dir.path());
    QCOMPARE(f.dialogs.messages().size(), 2);
    QCOMPARE(f.dialogs.messages().at(0), kNoPrinter);
    VERIFY_MESSAGE(f.dialogs, 1, "The report could not be printed.\r", pdf);
    QVERIFY(f.app.pool.picks == opened.picks);

    f.dialogs.clear();
    f.dialogs.answerMessage(MsgResult::Ok);
    f.dialogs.answerFile(pdf);
    f.trigger("mnuipClients");
    QCOMPARE(f.dialogs.messages(), QStringList{kNoPrinter});
    QVERIFY(f.dir.read(QStringLiteral("report.pdf")).starts_with("%PDF"));
}

namespace {

enum Change { Removed, CutShort, OtherPool, OtherValues, HeaderRemoved };
enum Step { Grid, PlayersReport, UpdateCancel, ManualSave, InternetSave, EditorSave, Standings };

void ChangeDataFile(Fixture& f, Change change) {
    const QString path = f.dataPath();
    switch (change) {
        case Removed:
            QVERIFY(QFile::remove(path));
            break;
        case CutShort: {
            const std::string bytes = ReadBytes(path);
            WriteBytes(path, bytes.substr(0, bytes.size() / 2));
            break;
        }
        case OtherPool:
            WriteBytes(path, ReadBytes(TestData(QStringLiteral("two_clients.dat"))));
            break;
        case HeaderRemoved:
            QVERIFY(QFile::remove(f.app.pool.headerPath));
            break;
        case OtherValues: {
            // A pool of the same size that reads well, with other names and numbers.
            PoolState other = f.app.pool;
            other.clients[1].name = "SOMEONE ELSE";
            other.picks[1].goals = other.picks[1].goals + Int16(5);
            WriteBytes(path, FormatPoolData(other));
            break;
        }
    }
}

}  // namespace

void FaultsTest::dataFileChangedUnderneath_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("step");
    const std::pair<const char*, Change> changes[] = {{"removed", Removed},
                                                      {"cut short", CutShort},
                                                      {"other pool", OtherPool},
                                                      {"same size, other values", OtherValues},
                                                      {"header removed", HeaderRemoved}};
    const std::pair<const char*, Step> steps[] = {{"grid", Grid},
                                                  {"players report", PlayersReport},
                                                  {"update cancelled", UpdateCancel},
                                                  {"manual update saved", ManualSave},
                                                  {"internet update saved", InternetSave},
                                                  {"editor saved", EditorSave},
                                                  {"standings pages", Standings}};
    for (const auto& [stepName, step] : steps)
        for (const auto& [changeName, change] : changes)
            // clang-format off
            QTest::addRow("%s, %s", stepName, changeName) << int(change) << int(step);
    // clang-format on
}

void FaultsTest::dataFileChangedUnderneath() {
    QFETCH(int, change);
    QFETCH(int, step);
    Fixture f;
    const PoolState opened = f.app.pool;
    std::string editedPlayer;
    if (step == EditorSave) {
        f.editFirstPlayer();
        editedPlayer = f.frmhock()->editor().foundPlayer;
    }
    ChangeDataFile(f, Change(change));
    Folder changed = Snapshot(f.dir.path());
    switch (Step(step)) {
        case Standings:
            // The pages and the single-client view show the pool in memory; they never read the
            // file.
            f.trigger("mnuiclientstats");
            f.trigger("mnuisingleplayer");
            QVERIFY(f.window->findChild<QWidget*>(QStringLiteral("frmplstats"))->isVisible());
            break;
        case Grid:
            f.trigger("mnuiplayersstats");
            QVERIFY(f.frmhock()->isVisible());
            break;
        case PlayersReport:
            f.dialogs.answerMessage(MsgResult::Ok);
            f.dialogs.answerFile(f.dir.file(QStringLiteral("players.pdf")));
            f.trigger("mnuipplayersstats");
            break;
        case UpdateCancel: {
            auto organiser = f.answerEveryPlayer(50, 40, 30, 3);
            f.manualUpdate("03-16-1998");
            break;
        }
        case ManualSave: {
            auto organiser = f.answerEveryPlayer(50, 40, 30);
            f.manualUpdate("03-16-1998");
            break;
        }
        case InternetSave:
            f.writeParspik(2);
            changed[QStringLiteral("parspik.txt")] = f.dir.read(QStringLiteral("parspik.txt"));
            f.internetUpdate("03-17-1998");
            break;
        case EditorSave:
            f.setEditGoals(77);
            f.dialogs.answerMessage(MsgResult::Ok);
            f.dialogs.answerMessage(MsgResult::No);
            f.pressEditOk();
            break;
    }
    QVERIFY(!f.app.updateRunning);
    if (step == Standings) {
        QVERIFY(f.app.pool.picks == opened.picks);
        QVERIFY(f.app.pool.clients == opened.clients);
        QCOMPARE(f.dialogs.messages(), QStringList());
        VERIFY_FOLDER(changed, f.dir.path());
        return;
    }

    if (change == HeaderRemoved && (step == Grid || step == PlayersReport)) {
        // Only the changes read or write the header: the data file still holds the pool.
        QVERIFY(f.app.pool.picks == opened.picks);
        QVERIFY(f.app.pool.clients == opened.clients);
        QCOMPARE(f.dialogs.messages(),
                 step == PlayersReport ? QStringList{kNoPrinter} : QStringList());
        QVERIFY(!QFile::exists(f.app.pool.headerPath));
        return;
    }
    if (step == Grid || step == PlayersReport) {
        // A view writes nothing and keeps the pool the organiser had; it says why.
        QVERIFY(f.app.pool.picks == opened.picks);
        QVERIFY(f.app.pool.clients == opened.clients);
        Folder expected = changed;
        if (step == PlayersReport) {
            QVERIFY(ReadBytes(f.dir.file(QStringLiteral("players.pdf"))).starts_with("%PDF"));
            expected.erase(QStringLiteral("players.pdf"));
            Folder now = Snapshot(f.dir.path());
            now.erase(QStringLiteral("players.pdf"));
            QVERIFY2(now == expected, qPrintable(Differences(expected, now)));
        } else {
            VERIFY_FOLDER(expected, f.dir.path());
        }
        const int at = step == PlayersReport ? 1 : 0;
        QCOMPARE(f.dialogs.messages().size(), at + 1);
        VERIFY_MESSAGE(f.dialogs, at,
                       QStringLiteral("The pool could not be read back from its data file.\r"),
                       f.dataPath());
        return;
    }

    // A change checks the files first. Files that another program left unreadable stop it before
    // anything is asked or written; the pool in memory and what was typed stay.
    if (change != OtherValues) {
        QCOMPARE(f.dialogs.messages().size(), 1);
        VERIFY_MESSAGE(f.dialogs, 0, QStringLiteral("Nothing was changed.\r"),
                       change == HeaderRemoved ? f.app.pool.headerPath : f.dataPath());
        QVERIFY(f.app.pool.picks == opened.picks);
        QVERIFY(f.app.pool.clients == opened.clients);
        VERIFY_FOLDER(changed, f.dir.path());
        if (step == EditorSave)
            QCOMPARE(f.frmhock()->findChild<QLineEdit*>(QStringLiteral("TextGoal"))->text(),
                     QStringLiteral("77"));
        return;
    }
    // Files that read as the pool, changed: the organiser is told, the pool is read again, and the
    // change is made on what the other program left, which is never saved over.
    QCOMPARE(f.dialogs.messages().front(), ChangedUnderneathText(f.app.pool));
    QCOMPARE(f.dialogs.messages().mid(1),
             step == EditorSave ? (QStringList{" Updated", "Edit another"}) : QStringList());
    const PoolState disk = f.onDisk();
    QCOMPARE(disk.clients[1].name, std::string("SOMEONE ELSE"));
    if (step == UpdateCancel) {
        // Back to what the files hold; only the date typed stays in memory, as after any cancel.
        QVERIFY(SameStoredTables(disk.clients, disk.picks, f.app.pool.clients, f.app.pool.picks));
        VERIFY_FOLDER(changed, f.dir.path());
        return;
    }
    QVERIFY(f.diskHoldsMemory());
    if (step == ManualSave)
        for (int i = 1; i <= disk.pickRowCount.value(); ++i)
            QCOMPARE(disk.picks[i].goals.value(), 50);
    if (step == InternetSave)
        QCOMPARE(QString::fromLatin1(disk.updateDate), QStringLiteral("03-17-1998"));
    if (step == EditorSave)
        for (int i : f.editedRows(editedPlayer)) QCOMPARE(disk.picks[i].goals.value(), 77);
}

void FaultsTest::viewKeepsMemoryAfterFailedSave() {
    // A save that failed leaves the typed values in memory only; the next view must not trade
    // them for the older file.
    Fixture f;
    f.editFirstPlayer();
    const std::string player = f.frmhock()->editor().foundPlayer;
    f.setEditGoals(88);
    {
        DiskFull full(1000);
        f.pressEditOk();
    }
    QCOMPARE(f.dialogs.messages().size(), 1);
    const PoolState typed = f.app.pool;
    f.dialogs.clear();
    QTest::mouseClick(Button(f.frmhock(), "btncancel"), Qt::LeftButton);
    f.trigger("mnuiplayersstats");
    QVERIFY(f.app.pool.picks == typed.picks);
    for (int i : f.editedRows(player)) QCOMPARE(f.app.pool.picks[i].goals.value(), 88);
    QCOMPARE(f.dialogs.messages().size(), 1);
    VERIFY_MESSAGE(f.dialogs, 0, "The pool could not be read back from its data file.\r",
                   DataFileChangedText(f.dataPath()));
}

QTEST_MAIN(FaultsTest)
#include "test_faults.moc"
