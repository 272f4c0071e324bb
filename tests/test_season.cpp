// SPDX-License-Identifier: GPL-3.0-or-later
// A whole season of a pool, run through the real program's windows as the organiser runs it, with
// the shipped sample data: the first statistics page downloaded and parsed, the picks file laid
// out, a pool of four clients made and two appended, the pool opened, a manual update on the
// number pad, a later page downloaded and the internet update run from it, the grid, the
// standings pages and the single-client view looked at, one player fixed in the editor, and the
// three reports saved as PDF, then the edit and the internet update undone. After each step the
// files on disk are compared byte for byte with tests/data/season/, which derive.py there works
// out from the inputs by the files' own rules, and the season history's latest entry holds them.
//
// The steps are the test's slots, run in order on one program directory; a step that fails skips
// the steps after it.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <set>
#include <span>

#include "history/history_recorder.h"
#include "history/history_window.h"
#include "history/season_history.h"
#include "internet/parser_window.h"
#include "platform/dialup.h"
#include "platform/http_client.h"
#include "pool/parsed_file.h"
#include "pool/pool_files.h"
#include "support/local_http_server.h"
#include "support/main_window_fixture.h"
#include "support/pdf_text.h"
#include "support/shots.h"
#include "support/window_driving.h"
#include "update/internet_update_window.h"
#include "update/stats_entry_window.h"
#include "views/player_stats_window.h"
#include "views/standings_window.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// ---- The organiser's choices (derive.py holds the same) ---------------------------------------

// The builder's list is alphabetical; the organiser clicks every sixth entry from the top.
constexpr int kBuilderStep = 6;

struct NewClient {
    const char* name;  // as typed: the window turns it into capitals
    const char* rows;  // the row clicked in each of the 14 boxes
};
const NewClient kFirstFour[] = {{"west wing", "01234560123456"},
                                {"o'hara & sons", "65432106543210"},
                                {"the icemen", "00112233445566"},
                                {"lucie roy", "33333333333333"}};
const NewClient kAppended[] = {{"dan o'neil", "12121212121212"},
                               {"sue mackenzie", "01234560123456"}};  // the same picks as WEST WING

const QString kManualDate = QStringLiteral("03-22-1998");
const QString kInternetDate = QStringLiteral("03-29-1998");

const QString kDisconnectQuestion = QStringLiteral(
    "Do you want to Disconnect ?\n\rIf you have a cable modem\n\ror want to stay online click no.");
const QString kNoPrinter = QStringLiteral(
    "No printer is installed.\rThe report will be saved as a PDF file: choose the name of the "
    "file.");

std::string Season(const char* name) {
    return ReadBytes(TestData(QStringLiteral("season/") + QLatin1String(name)));
}

class NoDialUp final : public DialUp {
public:
    void hangUpAll() override {}
};

struct SeasonFixture : MainWindowFixture {
    SeasonFixture() {
        services.http = &http;
        services.dialUp = &dialUp;
        app.changeObserver = &history;
    }
    QStringList historyReports;
    SteppingClock historyClock{QDate(1998, 3, 29),
                               QDateTime(QDate(1998, 3, 29), QTime(20, 0), Qt::UTC), 0};
    HistoryRecorder history{[this](const QString& m) { historyReports << m; }, historyClock};
    QtHttpClient http{30000};  // patient enough for a run under valgrind
    NoDialUp dialUp;
    LocalHttpServer server;

    void click(QWidget* w, const char* name) {
        QTest::mouseClick(Child<QPushButton>(w, name), Qt::LeftButton);
    }
    template <typename T>
    T* find(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // The answers of this step start from an empty record.
    void newStep() {
        QCOMPARE(dialogs.unexpected(), 0);
        dialogs.clear();
    }
    // The files of the pool as the step must leave them.
    void expectPool(const char* fixture) {
        QCOMPARE(dir.read(QStringLiteral("west.dat")),
                 Season((fixture + std::string(".dat")).c_str()));
        QCOMPARE(dir.read(QStringLiteral("west.def")),
                 Season((fixture + std::string(".def")).c_str()));
    }
    // The season history's entries so far, by kind; the latest holds the pool's files as they are.
    void expectHistory(const QStringList& kinds) {
        QCOMPARE(historyReports, QStringList());
        const PoolPaths pair = DerivePoolPaths(dir.file(QStringLiteral("west.dat")));
        SeasonHistory season(HistoryPathFor(pair), false);
        QStringList recorded;
        for (const HistoryEntry& e : season.entries(false))
            recorded << QString::fromStdString(e.kind);
        QCOMPARE(recorded, kinds);
        QCOMPARE(season.bytesOf(season.latest()->id), *ReadPoolBytes(pair));
    }
    QString address() const { return server.url("/page") + QStringLiteral("\r\n"); }
    // The parser window's Start, with the page served; the organiser stays online.
    void downloadAndParse(const std::string& page, bool typeAddress) {
        server.page = QByteArray::fromStdString(page);
        trigger("mnuiparsefile");
        auto* parser = find<ParserWindow>("parser");
        QVERIFY(parser && QTest::qWaitForWindowExposed(parser));
        if (typeAddress) Child<QPlainTextEdit>(parser, "Text2")->setPlainText(address());
        QCOMPARE(parser->address(), address());
        dialogs.answerMessage(MsgResult::No);
        click(parser, "Command1");
        QCOMPARE(dialogs.messages(), QStringList{kDisconnectQuestion});
        QCOMPARE(dir.read(QStringLiteral("CBSstats.txt")),
                 "\"" + page + "\",\"" + address().toStdString() + "\"\r\n");
        QCOMPARE(dir.read(QStringLiteral("url.txt")), "\"" + address().toStdString() + "\"\r\n");
    }
    // One client in GETPICK: a row of every box, the name, Next.
    void enterClient(QWidget* getpick, const NewClient& client) {
        for (int b = 0; b < 14; ++b)
            ClickRow(Child<QListWidget>(getpick, qPrintable(QStringLiteral("lpicks(%1)").arg(b))),
                     client.rows[b] - '0');
        QTest::keyClicks(Child<QLineEdit>(getpick, "txtclientname"),
                         QString::fromLatin1(client.name));
        click(getpick, "btn1");
    }
    // The Create menu's command runs GETPICK modally: every client entered, then Save (Append).
    void enterClients(const char* action, std::span<const NewClient> clients) {
        bool seen = false;
        auto watch = WhenShown(
            QStringLiteral("GETPICK"),
            [&](QWidget* w) {
                for (const NewClient& c : clients) enterClient(w, c);
                Shot(w, action);
                click(w, "btn3");
            },
            &seen);
        trigger(action);
        QVERIFY(seen);
    }
    // Fields first .. first + count - 1 of a standings page, joined by blanks.
    QString pageLine(QWidget* page, int first, int count) {
        QStringList texts;
        for (int k = first; k < first + count; ++k)
            texts << Child<QLabel>(page, qPrintable(QStringLiteral("Label(%1)").arg(k)))->text();
        return texts.join(QLatin1Char(' ')).simplified();
    }
    // The pool files and the parsed files of the program directory, to show that a step which
    // only looks leaves them alone.
    std::vector<std::string> snapshot() {
        std::vector<std::string> files;
        for (const char* name :
             {"west.dat", "west.def", "parsed.txt", "parspik.txt", "pickfile.pik"})
            files.push_back(dir.read(QString::fromLatin1(name)));
        return files;
    }
};

// Page 1's goals, assists and games of a pick, looked up by its name as the pool stores it.
struct PageStats {
    int goals, assists, games;
};
PageStats StatsOnPage(const std::vector<ParsedRecord>& page, const QString& player) {
    for (const ParsedRecord& r : page)
        if (QString::fromLatin1(r.name).startsWith(player))
            return {int(r.goals), int(r.assists), int(r.games)};
    qFatal("%s is not on the page", qPrintable(player));
}

// What a view or report must show: the lines of report_lines.txt that carry one of the tags, in
// their order there, without the tag.
QStringList ReportLines(const QStringList& tags) {
    QStringList lines;
    for (const QString& line :
         QString::fromLatin1(Season("report_lines.txt")).split(QLatin1Char('\n'))) {
        const QString tag = line.section(QLatin1Char(' '), 0, 0);
        if (tags.contains(tag.mid(1, tag.size() - 2))) lines << line.mid(tag.size() + 1);
    }
    return lines;
}
QStringList ReportLines(const QString& tag) {
    return ReportLines(QStringList{tag});
}

}  // namespace

class SeasonTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void parseTheFirstPage();
    void layOutThePicksFile();
    void makeAPoolOfFour();
    void appendTwoClients();
    void openThePool();
    void manualUpdateOnTheNumberPad();
    void parseALaterPage();
    void internetUpdate();
    void lookAtTheGridPagesAndOneClient();
    void fixAPlayerInTheEditor();
    void printTheThreeReports();
    void undoTheEditAndTheInternetUpdate();

private:
    std::unique_ptr<SeasonFixture> f_ = std::make_unique<SeasonFixture>();
    bool failed_ = false;
};

void SeasonTest::init() {
    if (failed_) QSKIP("an earlier step of the season failed");
    f_->newStep();
}

void SeasonTest::cleanup() {
    failed_ = failed_ || QTest::currentTestFailed();
}

void SeasonTest::parseTheFirstPage() {
    // The address typed into the window; the page is the one the sample data was parsed from.
    f_->downloadAndParse(Season("page1.txt"), true);
    QCOMPARE(f_->dir.read(QStringLiteral("parsed.txt")), Season("parsed1.txt"));
    QCOMPARE(f_->dir.read(QStringLiteral("parspik.txt")), Season("parspik1.txt"));
    QTRY_VERIFY(!f_->find<ParserWindow>("parser"));
}

void SeasonTest::layOutThePicksFile() {
    f_->trigger("mnuinewpick");
    auto* builder = f_->find<QWidget>("Form1");
    QVERIFY(builder && QTest::qWaitForWindowExposed(builder));
    f_->click(builder, "Command2");  // Start
    QPointer<QWidget> open(builder);
    auto* available = Child<QListWidget>(builder, "List1");
    for (int k = 0; k < 98; ++k) {
        QCOMPARE(Child<QLabel>(builder, "Label2")->text(), QString::number(98 - k));
        ClickRow(available, kBuilderStep * k);
    }
    QCOMPARE(f_->dialogs.messages(), QStringList{QStringLiteral("File Updated")});
    QTRY_VERIFY(!open);
    QCOMPARE(f_->dir.read(QStringLiteral("pickfile.pik")), Season("pickfile.pik"));
}

void SeasonTest::makeAPoolOfFour() {
    f_->dialogs.answerInput(QStringLiteral("4"));
    f_->dialogs.answerFile(f_->dir.file(QStringLiteral("west.dat")));
    f_->enterClients("mnuimakepool", kFirstFour);
    QCOMPARE(f_->dialogs.messages(), QStringList());
    f_->expectPool("west_new");
    f_->expectHistory({"new pool"});
    QVERIFY(!f_->app.pool.isOpen());
}

void SeasonTest::appendTwoClients() {
    f_->dialogs.answerFile(f_->dir.file(QStringLiteral("west.dat")));
    f_->dialogs.answerInput(QStringLiteral("2"));
    f_->enterClients("mnuiappend", kAppended);
    QCOMPARE(
        f_->dialogs.messages(),
        QStringList{QStringLiteral("You must reopen this file \rto be able to see the append.")});
    f_->expectPool("west_append");
    f_->expectHistory({"new pool", "append"});
}

void SeasonTest::openThePool() {
    f_->dialogs.answerFile(f_->dir.file(QStringLiteral("west.dat")));
    f_->trigger("mnuiopen");
    QVERIFY(f_->app.pool.isOpen());
    QCOMPARE(f_->app.pool.clientCount.value(), 6);
    QCOMPARE(f_->app.pool.clients[5].name, std::string("DAN O'NEIL"));
    QCOMPARE(f_->dialogs.messages(), QStringList());
    f_->expectPool("west_append");
    f_->expectHistory({"new pool", "append"});
}

void SeasonTest::manualUpdateOnTheNumberPad() {
    // The organiser reads each asked player's goals, assists and games off the first page and
    // taps them on the number pad: goals, Next, assists, Next, games, Next. A 0 for goals or
    // assists is confirmed with Yes.
    const std::vector<ParsedRecord> page =
        ParseParsedRecords(Season("parsed1.txt"), QStringLiteral("parsed1.txt"));
    f_->dialogs.answerInput(kManualDate);
    QStringList asked;
    QTimer organiser;
    QObject::connect(&organiser, &QTimer::timeout, [&] {
        auto* w = f_->find<StatsEntryWindow>("frmupdate");
        if (!w || !w->isVisible() || w->isDone()) return;
        const QString player = Child<QLabel>(w, "Labplayer")->text();
        asked << player;
        const PageStats s = StatsOnPage(page, player);
        if (s.goals == 0) f_->dialogs.answerMessage(MsgResult::Yes);
        if (s.assists == 0) f_->dialogs.answerMessage(MsgResult::Yes);
        for (int value : {s.goals, s.assists, s.games}) {
            for (QChar digit : QString::number(value))
                f_->click(
                    w,
                    qPrintable(QStringLiteral("btnnumpad(%1)").arg((digit.digitValue() + 9) % 10)));
            f_->click(w, "btnEnter");
        }
    });
    organiser.start(0);
    f_->trigger("mnuiupdate");
    organiser.stop();
    // Every player of the pool once (each is picked with one team).
    std::set<std::string> players;
    for (int i = 1; i <= f_->app.pool.pickRowCount.value(); ++i)
        players.insert(f_->app.pool.picks[i].player);
    QCOMPARE(asked.size(), int(players.size()));
    QCOMPARE(asked.removeDuplicates(), 0);
    for (const QString& text : f_->dialogs.messages())
        QVERIFY2(text.startsWith(QStringLiteral("You entered 0 for ")), qPrintable(text));
    QTRY_VERIFY(!f_->find<StatsEntryWindow>("frmupdate"));
    f_->expectPool("west_manual");
    f_->expectHistory({"new pool", "append", "manual update"});
}

void SeasonTest::parseALaterPage() {
    // A week on: more games and points, some players traded, some gone from the page. The window
    // shows the address of the first download.
    const std::string pool = f_->dir.read(QStringLiteral("west.dat"));
    f_->downloadAndParse(Season("page2.txt"), false);
    QCOMPARE(f_->dir.read(QStringLiteral("parsed.txt")), Season("parsed2.txt"));
    QCOMPARE(f_->dir.read(QStringLiteral("parspik.txt")), Season("parspik2.txt"));
    QCOMPARE(f_->dir.read(QStringLiteral("west.dat")), pool);
}

void SeasonTest::internetUpdate() {
    f_->trigger("mnuiintupdate");
    auto* w = f_->find<InternetUpdateWindow>("internetupdate");
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    f_->dialogs.answerInput(kInternetDate);
    f_->click(w, "Command1");  // Start
    QTRY_VERIFY(!f_->find<InternetUpdateWindow>("internetupdate"));
    QCOMPARE(f_->dialogs.messages(), QStringList());
    f_->expectPool("west_internet");
    f_->expectHistory({"new pool", "append", "manual update", "internet update"});
}

void SeasonTest::lookAtTheGridPagesAndOneClient() {
    const std::vector<std::string> before = f_->snapshot();
    const PoolState expected =
        OpenPoolFiles(TestData(QStringLiteral("season/west_internet.dat")), f_->clock.today());

    // The grid: the players, best first, each once; filling it leaves the files alone.
    f_->trigger("mnuiplayersstats");
    auto* grid = f_->find<PlayerStatsWindow>("frmhock");
    QVERIFY(grid && QTest::qWaitForWindowExposed(grid));
    QAbstractItemModel* cells = Child<QTableView>(grid, "MSFlexGrid2")->model();
    QStringList shown;
    for (int r = 1; r < cells->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 5; ++c) row << cells->index(r, c).data().toString();
        shown << row.join(QLatin1Char(' ')).simplified();
    }
    QCOMPARE(shown, ReportLines(QStringLiteral("grid")));
    Shot(grid, "season-frmhock");
    grid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The standings pages, client by client in ranking order, as the fixture pool holds them.
    f_->trigger("mnuiclientstats");
    auto* pages = f_->find<StandingsWindow>("frmplstats");
    QVERIFY(pages && QTest::qWaitForWindowExposed(pages));
    for (int c = 1; c <= 6; ++c) {
        const ClientRow& client = expected.clients[c];
        QCOMPARE(Child<QLabel>(pages, "Label(0)")->text(), QString::fromLatin1(client.name));
        QCOMPARE(pages->surface().printed().back().text,
                 QStringLiteral("DATE %1 Players Standing  %2 ").arg(kInternetDate).arg(c));
        QCOMPARE(f_->pageLine(pages, 1, 4), QStringLiteral("%1 %2 %3 %4")
                                                .arg(client.goals.value())
                                                .arg(client.assists.value())
                                                .arg(client.points.value())
                                                .arg(expected.weekPoints(c).value()));
        for (int k = 0; k < 14; ++k) {
            const PickRow& p = expected.picks[expected.firstPickRow(c) + k];
            QCOMPARE(
                f_->pageLine(pages, 5 + 7 * k, 6),
                QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(QString::fromLatin1(p.player).simplified(), QString::fromLatin1(p.team))
                    .arg(p.goals.value())
                    .arg(p.assists.value())
                    .arg(p.games.value())
                    .arg(p.points.value()));
        }
        if (c == 1) Shot(pages, "season-frmplstats");
        f_->click(pages, "btnnext");
    }
    QVERIFY(!pages->isVisible());

    // One client, chosen in the main window's list.
    QComboBox* choice = f_->window->clientChoice();
    f_->trigger("mnuisingleplayer");
    QVERIFY(!choice->isHidden());
    QCOMPARE(choice->itemText(3), QString::fromLatin1(expected.clients[4].name));
    emit choice->activated(3);
    QCOMPARE(Child<QLabel>(pages, "Label(0)")->text(),
             QString::fromLatin1(expected.clients[4].name));
    QCOMPARE(Child<QLabel>(pages, "Label(4)")->text(),
             QString::number(expected.weekPoints(4).value()));
    pages->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f_->snapshot(), before);
    QCOMPARE(f_->dialogs.messages(), QStringList());
}

void SeasonTest::fixAPlayerInTheEditor() {
    // The organiser finds that a player's goals were short by two: double-click on him in the
    // grid, correct the goals, OK, and no other player to edit.
    const QString fix = ReportLines(QStringLiteral("edit")).front();  // "NAME goals assists games"
    const QString name = fix.section(QLatin1Char(' '), 0, -4);
    f_->trigger("mnuiplayersstats");
    auto* grid = f_->find<PlayerStatsWindow>("frmhock");
    QVERIFY(grid && QTest::qWaitForWindowExposed(grid));
    auto* view = Child<QTableView>(grid, "MSFlexGrid2");
    int row = -1;
    for (int r = 0; r < view->model()->rowCount() && row < 0; ++r)
        if (view->model()->index(r, 0).data().toString().trimmed() == name) row = r;
    QVERIFY(row >= 0);
    const QModelIndex cell = view->model()->index(row, 0);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    QCOMPARE(Child<QLineEdit>(grid, "Textname")->text().trimmed(), name);
    QLineEdit* goals = Child<QLineEdit>(grid, "TextGoal");
    QCOMPARE(goals->text().toInt() + 2, fix.section(QLatin1Char(' '), -3, -3).toInt());
    goals->clear();
    QTest::keyClicks(goals, fix.section(QLatin1Char(' '), -3, -3));
    QCOMPARE(Child<QLineEdit>(grid, "TextAssists")->text(), fix.section(QLatin1Char(' '), -2, -2));
    QCOMPARE(Child<QLineEdit>(grid, "Textgame")->text(), fix.section(QLatin1Char(' '), -1));
    f_->dialogs.answerMessage(MsgResult::Ok);
    f_->dialogs.answerMessage(MsgResult::No);  // Edit another: no
    f_->click(grid, "btnok");
    QCOMPARE(f_->dialogs.messages(),
             (QStringList{QStringLiteral(" Updated"), QStringLiteral("Edit another")}));
    QVERIFY(!grid->isVisible());
    f_->expectPool("west_edited");
    f_->expectHistory({"new pool", "append", "manual update", "internet update", "edit"});
}

void SeasonTest::printTheThreeReports() {
    // No printer is installed: each report is saved as a PDF file that the organiser names.
    struct Report {
        const char* action;
        const char* file;
        int pages;
        QString heading;
        QStringList tags;  // of the lines of report_lines.txt it shows, in their order
    };
    const Report reports[] = {
        {"mnuipClients",
         "clients.pdf",
         3,  // two clients to a page
         QStringLiteral("DATE ") + kInternetDate,
         {QStringLiteral("client"), QStringLiteral("pick")}},
        {"mnuipClientsonly",
         "clients_only.pdf",
         1,
         QStringLiteral("POOL PLAYER'S STANDINGS AS OF ") + kInternetDate,
         {QStringLiteral("client")}},
        {"mnuipplayersstats",
         "players.pdf",
         1,  // the fourteen best
         QStringLiteral("HOCKEY PLAYER'S STANDINGS AS OF ") + kInternetDate,
         {QStringLiteral("player")}},
    };
    const std::vector<std::string> before = f_->snapshot();
    for (const Report& r : reports) {
        f_->dialogs.clear();
        f_->dialogs.answerMessage(MsgResult::Ok);
        const QString pdf = f_->dir.file(QString::fromLatin1(r.file));
        f_->dialogs.answerFile(pdf);
        f_->trigger(r.action);
        QCOMPARE(f_->dialogs.messages(), QStringList{kNoPrinter});
        if (qEnvironmentVariableIsSet("RINKBOOK_SHOTS"))  // for looking at
            QFile::copy(pdf, qEnvironmentVariable("RINKBOOK_SHOTS") + QStringLiteral("/season-") +
                                 QString::fromLatin1(r.file));
        QCOMPARE(PdfPages(pdf), r.pages);
        const QString text = PdfText(pdf, {QStringLiteral("-raw")}).simplified();
        QVERIFY2(text.contains(r.heading),
                 qPrintable(QString::fromLatin1(r.file) + QStringLiteral(": ") + text.left(300)));
        qsizetype at = 0;
        for (const QString& line : ReportLines(r.tags)) {
            at = text.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(QString::fromLatin1(r.file) +
                                         QStringLiteral(" lacks, or has out of order: ") + line));
        }
    }
    QCOMPARE(f_->snapshot(), before);
    QCOMPARE(f_->dialogs.unexpected(), 0);
}

void SeasonTest::undoTheEditAndTheInternetUpdate() {
    // Season > Undo Last Change, twice: the edit, then the internet update, each taken back to
    // the files before it, byte for byte, and the open pool read again from them.
    f_->dialogs.answerMessage(MsgResult::Yes);
    f_->trigger("mnuiundo");
    f_->expectPool("west_internet");
    f_->dialogs.answerMessage(MsgResult::Yes);
    f_->trigger("mnuiundo");
    f_->expectPool("west_manual");
    QCOMPARE(f_->dialogs.messages(),
             (QStringList{QStringLiteral("Undo the edit of ") + kInternetDate +
                              QStringLiteral("? The pool goes back to its state of ") +
                              kInternetDate + QStringLiteral("."),
                          QStringLiteral("Undo the internet update of ") + kInternetDate +
                              QStringLiteral("? The pool goes back to its state of ") +
                              kManualDate + QStringLiteral(".")}));
    QCOMPARE(f_->app.pool.updateDate, kManualDate.toStdString());
    f_->expectHistory(
        {"new pool", "append", "manual update", "internet update", "edit", "undo", "undo"});

    // The season in its window: every entry, the undone ones in grey.
    f_->trigger("mnuihistory");
    auto* history = f_->find<HistoryWindow>("frmhistory");
    QVERIFY(history && QTest::qWaitForWindowExposed(history));
    QCOMPARE(Child<QTableView>(history, "tblentries")->model()->rowCount(), 7);
    QCOMPARE(history->table().clientCount(), std::size_t(6));
    Shot(history, "season-frmhistory");
    history->close();
}

QTEST_MAIN(SeasonTest)
#include "test_season.moc"
