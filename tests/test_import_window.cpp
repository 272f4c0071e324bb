// SPDX-License-Identifier: GPL-3.0-or-later
// The import window (frmimport) and its row chooser (frmimportrow), driven as the organiser drives
// them through the main window: the preview of the shipped sample week, choosing and remembering
// a row, a decrease confirmed or declined, Apply and its summary, Cancel, bad sources, a pool that
// changed underneath, the keyboard, the help topic and the remembered place.

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "help/help_window.h"
#include "imports/import_window.h"
#include "platform/http_client.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "support/league_emulator.h"
#include "support/local_http_server.h"
#include "support/main_window_fixture.h"
#include "support/shots.h"
#include "support/window_driving.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Works the import window through its real controls and checks what the organiser would see and
// what reaches the disk. A Fixture opens the sample pool and keeps the bytes of its files; open()
// brings up the window, preview() reads a source into it, and poolUnchanged() compares the files
// with the kept bytes. Answers to dialogs are queued before the click that raises them, and the
// recorded dialogs are checked afterwards. The two shipped weeks differ where it matters: the
// first makes one player's assists fall, the second makes nobody's fall.
const QString kWeek1 = QStringLiteral("stats-1997-12-21.csv");
const QString kWeek2 = QStringLiteral("stats-1997-12-28.json");

// The pool holds 19 assists for this player and the first week's file gives 18. Several tests lean
// on that pair of numbers.
const QString kDecreaseQuestion = QStringLiteral(
    "1 of the matched players would have fewer goals, assists or games than the pool holds "
    "now:\rFERLAND, ALEX: assists from 19 to 18\r\rApply the import all the same?");

// The main window with the sample pool open, and the import window opened from the Season menu.
struct Fixture {
    Fixture() {
        f.window->show();
        // The file answer has to wait in the queue before the menu entry is triggered, as the open
        // dialog takes it at once. The clear afterwards lets each test count its dialogs from
        // zero.
        f.dialogs.answerFile(f.dir.file("sample.dat"));
        f.trigger("mnuiopen");
        f.dialogs.clear();
        data = f.dir.read("sample.dat");
        header = f.dir.read("sample.def");
        teams = f.dir.read("teams.pik");
    }
    // Gives null when the menu entry brought up no window, or when the window was not exposed in
    // time.
    ImportWindow* open() {
        f.trigger("mnuiimport");
        auto* w = f.window->findChild<ImportWindow*>(QStringLiteral("frmimport"));
        if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
        return w;
    }
    template <typename T>
    T* in(QWidget* w, const char* name) {
        // findChild gives null when no child has both this type and this name, so a control
        // renamed in the window shows up here first.
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // Types the source and presses Enter, as the organiser does.
    void preview(ImportWindow* w, const QString& source) {
        // The box may already hold the last source used, so it is emptied before typing. The
        // preview is made inside the Return key's handling: callers check the table and the labels
        // straight after this returns.
        auto* box = in<QLineEdit>(w, "txtsource");
        box->clear();
        QTest::keyClicks(box, source);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QTableView* table(ImportWindow* w) { return in<QTableView>(w, "gridpreview"); }
    // Reads the model, not the painted table. Column 0 is the player, 1 the team, 10 the source's
    // row and 11 how the match was made.
    QString cell(ImportWindow* w, int row, int column) {
        QAbstractItemModel* m = table(w)->model();
        return m->data(m->index(row, column)).toString();
    }
    // The first cell stands for its row. A row without a colour gives an invalid QColor, which is
    // how a plain row is told.
    QColor colour(ImportWindow* w, int row) {
        QAbstractItemModel* m = table(w)->model();
        return m->data(m->index(row, 0), Qt::BackgroundRole).value<QColor>();
    }
    // The table puts the players who need attention first, so a player's row moves from one
    // preview to the next and has to be looked up by name. The result is -1 when the name is not
    // listed.
    int rowOf(ImportWindow* w, const QString& player) {
        for (int r = 0; r < table(w)->model()->rowCount(); ++r)
            if (cell(w, r, 0) == player) return r;
        return -1;
    }
    // Compares the files byte for byte, but not the pool held in memory. A test that cares about
    // that one compares its picks as well.
    bool poolUnchanged() {
        return f.dir.read("sample.dat") == data && f.dir.read("sample.def") == header &&
               f.dir.read("teams.pik") == teams;
    }

    MainWindowFixture f;
    std::string data, header, teams;
};

}  // namespace

// Each test builds its own main window and sample pool, so none depends on what an earlier one
// applied. The two slots ending in _data supply the rows for the test of the same name.
class ImportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void entryNeedsPool();
    void previewListsWhoNeedsLookingAt();
    void cancelChangesNothing();
    void stoppedReadingChangesNothing();
    void addressOrBrowse();
    void leagueSeason();
    void chooseRememberApply();
    void decreaseDeclinedOrDateLeftEmpty_data();
    void decreaseDeclinedOrDateLeftEmpty();
    void refusedRowsListed();
    void badSources_data();
    void badSources();
    void poolChangedUnderneath();
    void poolInUse();
    void keyboardAlone();
    void enterBeforeAnyPreview();
    void helpTopicAndPlaceRemembered();
};

void ImportWindowTest::entryNeedsPool() {
    // The plain main window is used here, because Fixture would have opened the pool already.
    MainWindowFixture f;
    QAction* entry = f.window->findChild<QAction*>(QStringLiteral("mnuiimport"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("&Import Statistics..."));
    QVERIFY(!entry->isEnabled());
    // Triggering a disabled action does nothing, so no window may appear.
    entry->trigger();
    QVERIFY(!f.window->findChild<ImportWindow*>(QStringLiteral("frmimport")));
    f.dialogs.answerFile(f.dir.file("sample.dat"));
    f.trigger("mnuiopen");
    QVERIFY(entry->isEnabled());
    // A running update shuts the entry even with a pool open, and the entry must come back when
    // the update ends.
    f.app.updateRunning = true;
    QVERIFY(!entry->isEnabled());
    f.app.updateRunning = false;
    QVERIFY(entry->isEnabled());
}

void ImportWindowTest::previewListsWhoNeedsLookingAt() {
    Fixture x;
    ImportWindow* w = x.open();
    QVERIFY(w);
    QVERIFY(!x.in<QPushButton>(w, "btnapply")->isEnabled());
    x.preview(w, x.f.dir.file(kWeek1));
    // The first three counts add up to the players: 54 + 1 + 1 = 56. The decreasing player is one
    // of the 54 matched, not a fourth group.
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("56 players: 54 matched, 1 not found, 1 ambiguous, 1 decreasing  -  "
                            "600 rows read, 0 refused"));
    QCOMPARE(x.table(w)->model()->rowCount(), 56);
    // Those who need the organiser come first, coloured.
    QCOMPARE(x.cell(w, 0, 0), QStringLiteral("GRENIER, TERRY"));
    QCOMPARE(x.cell(w, 0, 11), QStringLiteral("not found"));
    // With no source row found there is no new figure to show, so the cell stays empty.
    QCOMPARE(x.cell(w, 0, 6), QString());
    QCOMPARE(x.colour(w, 0), QColor(255, 205, 205));
    QCOMPARE(x.cell(w, 1, 0), QStringLiteral("CHABOT, ALEX"));
    QCOMPARE(x.cell(w, 1, 11), QStringLiteral("ambiguous: 2 rows"));
    QCOMPARE(x.colour(w, 1), QColor(255, 240, 170));
    QCOMPARE(x.cell(w, 2, 0), QStringLiteral("FERLAND, ALEX"));
    QCOMPARE(x.cell(w, 2, 11), QStringLiteral("exact, only; DECREASE"));
    QCOMPARE(x.colour(w, 2), QColor(255, 220, 160));
    // Row 3 is the first that needs nothing from the organiser, so it has no colour.
    QVERIFY(!x.colour(w, 3).isValid());
    // The traded player: his total row, his new team.
    const int traded = x.rowOf(w, "FERLAND, TERRY");
    // The arrow goes from the pool's team to the source's. The source's row for his total (TOT) is
    // the one taken for his figures.
    QCOMPARE(x.cell(w, traded, 1), QString::fromUtf8("BUF → NYR"));
    QCOMPARE(x.cell(w, traded, 10), QStringLiteral("line 194: FERLAND, TERRY (TOT)"));
    QCOMPARE(x.cell(w, traded, 11), QStringLiteral("exact, total"));
    // The source writes him with an accented letter and the pool without, so the match is labelled
    // "first ten" and not "exact".
    const int andre = x.rowOf(w, "FORTIER, ANDRE");
    QCOMPARE(x.cell(w, andre, 10), QString::fromUtf8("line 207: FORTIER, ANDRÉ (MON)"));
    QCOMPARE(x.cell(w, andre, 11), QStringLiteral("first ten, only"));
    QVERIFY(!x.in<QListWidget>(w, "listrefused")->isVisible());
    QVERIFY(x.in<QPushButton>(w, "btnapply")->isEnabled());
    QVERIFY(x.in<QPushButton>(w, "btnapply")->isDefault());
    // Every text fits its column: nothing is cut.
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 56; ++r) {
            // The width is measured in the table's own font, and 4 pixels of the column are held
            // back. All 12 columns of all 56 rows are tried, so a longer label or a narrower
            // column fails with the text that did not fit.
            const QString text = x.cell(w, r, c);
            QVERIFY2(
                x.table(w)->fontMetrics().horizontalAdvance(text) <= x.table(w)->columnWidth(c) - 4,
                qPrintable(text));
        }
    QVERIFY(x.poolUnchanged());
    Shot(w, "import_preview");
}

void ImportWindowTest::cancelChangesNothing() {
    Fixture x;
    ImportWindow* w = x.open();
    x.preview(w, x.f.dir.file(kWeek1));
    QTest::mouseClick(x.in<QPushButton>(w, "btncancel"), Qt::LeftButton);
    // QTRY_VERIFY keeps events running until the window is gone from the main window's children,
    // instead of expecting that at the moment of the click.
    QTRY_VERIFY(!x.f.window->findChild<ImportWindow*>(QStringLiteral("frmimport")));
    QVERIFY(x.poolUnchanged());
    QVERIFY(!QFile::exists(x.f.dir.file("aliases.txt")));
    QCOMPARE(x.f.dialogs.messages(), QStringList{});
}

// "League statistics" of a season: every page previewed ("598 rows from 6 pages"), applied, the
// choice kept in the pool's NAME.season and the players' ids in NAME.players; the next week finds
// them by id; an empty answer offers nothing to apply.
void ImportWindowTest::leagueSeason() {
    Fixture x;
    LeagueEmulator league;
    QVERIFY(league.running());
    // The emulator is fed the second week's own rows, so the counts below can be set against those
    // of the same week read from a file.
    const QJsonObject sample =
        QJsonDocument::fromJson(QByteArray::fromStdString(x.f.dir.read(kWeek2))).object();
    // The fixture's today is in March 1998: the current season is 1997-1998.
    QJsonObject answer{{"season", 19971998}, {"skaters", sample["data"]}};
    league.setAnswer(answer);
    QtHttpClient http(10'000);
    // The client belongs to the test. It is declared after x and so is destroyed before it, which
    // means nothing may fetch once the test's body has ended.
    x.f.services.http = &http;
    ImportWindow* w = x.open();
    QVERIFY(w);
    QTest::mouseClick(x.in<QRadioButton>(w, "optleague"), Qt::LeftButton);
    QVERIFY(x.in<QRadioButton>(w, "optleague")->isChecked());
    // Choosing the league shuts the box for a file or address, so only one kind of source is in
    // play at a time.
    QVERIFY(!x.in<QLineEdit>(w, "txtsource")->isEnabled());
    auto* seasons = x.in<QComboBox>(w, "cboseason");
    QCOMPARE(seasons->currentText(), QStringLiteral("1997-1998"));
    QCOMPARE(seasons->itemText(1), QStringLiteral("1996-1997"));
    // The service's address, under League Settings: plain http to another machine is refused.
    x.f.dialogs.answerInput(QStringLiteral("http://stats.example.org/skater/summary"));
    QTest::mouseClick(x.in<QPushButton>(w, "btnleaguesettings"), Qt::LeftButton);
    QVERIFY2(x.f.dialogs.messages().value(0).contains("is plain http: only https is taken"),
             qPrintable(x.f.dialogs.messages().value(0)));
    // Drops the refusal, so the check after the preview can expect no message at all.
    x.f.dialogs.clear();
    x.f.dialogs.answerInput(league.skaterUrl());
    QTest::mouseClick(x.in<QPushButton>(w, "btnleaguesettings"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.asked().back().title, QStringLiteral("League Settings"));

    QTest::mouseClick(x.in<QPushButton>(w, "btnpreview"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.messages(), QStringList{});
    // Six requests for six pages: no page is fetched twice, and none is asked for beyond the last.
    QCOMPARE(league.requests().size(), 6);
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("56 players: 54 matched, 1 not found, 1 ambiguous, 0 decreasing  -  "
                            "598 rows from 6 pages, 0 refused"));
    // The pages' bar showed "Page 6 of 6" last and is gone with the preview.
    QCOMPARE(x.in<QProgressBar>(w, "barpages")->format(), QStringLiteral("Page 6 of 6"));
    QVERIFY(!x.in<QProgressBar>(w, "barpages")->isVisible());
    Shot(w, "import_league");
    // This week makes no player's figures fall, so the date is the only thing Apply has to ask
    // for.
    x.f.dialogs.answerInput(QStringLiteral("12-28-1997"));
    QTest::mouseClick(x.in<QPushButton>(w, "btnapply"), Qt::LeftButton);
    QTRY_VERIFY(!x.f.window->findChild<ImportWindow*>(QStringLiteral("frmimport")));
    QVERIFY2(x.f.dialogs.messages().value(0).startsWith("54 players updated"),
             qPrintable(x.f.dialogs.messages().value(0)));
    // The whole file is compared, so a new key or another order of the keys fails here.
    QCOMPARE(x.f.dir.read("sample.season"),
             "[source]\nkind = \"league\"\nseason = \"1997-1998\"\nleague-url = \"" +
                 league.skaterUrl().toStdString() + "\"\n");
    // A line holds the pool's name for the player, the source's name and the league's id. The id
    // is what the next preview matches by.
    QVERIFY(x.f.dir.read("sample.players").find("\"GALLANT, KIRK\",\"Kirk Gallant\",\"8470001\"") !=
            std::string::npos);

    // The next week the window opens on the league's season, and the players match by id.
    x.f.dialogs.clear();
    w = x.open();
    QVERIFY(x.in<QRadioButton>(w, "optleague")->isChecked());
    // The old pointer belongs to the first window, which is gone. It is only compared here, never
    // followed, to show that this is a new window.
    QVERIFY(seasons != x.in<QComboBox>(w, "cboseason"));
    QCOMPARE(x.in<QComboBox>(w, "cboseason")->currentText(), QStringLiteral("1997-1998"));
    QTest::mouseClick(x.in<QPushButton>(w, "btnpreview"), Qt::LeftButton);
    QCOMPARE(x.cell(w, x.rowOf(w, "GALLANT, KIRK"), 11), QStringLiteral("id"));

    // An answer without a row: said so, nothing to apply.
    answer["season"] = 19961997;
    league.setAnswer(answer);
    QTest::mouseClick(x.in<QPushButton>(w, "btnpreview"), Qt::LeftButton);
    QVERIFY2(
        x.in<QLabel>(w, "labcounts")
            ->text()
            .endsWith("\nNothing to apply: the source holds no row that can be used, so the pool "
                      "stays as it is."),
        qPrintable(x.in<QLabel>(w, "labcounts")->text()));
    QVERIFY(!x.in<QPushButton>(w, "btnapply")->isEnabled());
    Shot(w, "import_league_empty");
    w->close();
}

// The source's rows are counted as they are read; Cancel leaves the preview and the pool as they
// were.
void ImportWindowTest::stoppedReadingChangesNothing() {
    Fixture x;
    ImportWindow* w = x.open();
    QVERIFY(w);
    const QString source = ShippedData(QStringLiteral("stats-1997-12-21.csv"));
    int cancelled = 0;
    QTimer cancel;
    // The progress window exists only while the source is being read, so a tick that finds none
    // does nothing. The count shows that at least one tick caught it.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* progress = w->findChild<QProgressDialog*>(QStringLiteral("progress"))) {
            progress->cancel();
            ++cancelled;
        }
    });
    // Started before the preview, which does not return until reading ends; a cancel after that
    // would come too late. With an interval of 0 the timer fires whenever events are handled
    // during the reading.
    cancel.start(0);
    x.preview(w, source);
    // Stopped here so that the second reading below can run to its end.
    cancel.stop();
    QVERIFY(cancelled > 0);
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("Reading stats-1997-12-21.csv was stopped; nothing was changed."));
    // Not even the rows read before the stop are shown: it is a whole preview or none.
    QCOMPARE(x.table(w)->model()->rowCount(), 0);
    QVERIFY(!x.in<QPushButton>(w, "btnapply")->isEnabled());
    QVERIFY(x.f.dialogs.messages().isEmpty());
    QVERIFY(x.poolUnchanged());
    // Read whole, the preview is there.
    x.preview(w, source);
    QVERIFY(x.table(w)->model()->rowCount() > 0);
}

void ImportWindowTest::addressOrBrowse() {
    // A typed address is fetched with the program's HTTP client; a 404 is told as any bad source.
    Fixture x;
    LocalHttpServer server;
    const std::string json = x.f.dir.read(kWeek2);
    // The length is passed along, so the bytes are copied whole whatever they hold.
    server.page = QByteArray(json.data(), static_cast<qsizetype>(json.size()));
    QtHttpClient http(10'000);
    x.f.services.http = &http;
    ImportWindow* w = x.open();
    x.preview(w, server.url("/page"));
    // One preview makes one request; the address is not tried first and then fetched again.
    QCOMPARE(server.requests, QStringList{"/page"});
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("56 players: 54 matched, 1 not found, 1 ambiguous, 0 decreasing  -  "
                            "598 rows read, 0 refused"));
    x.preview(w, server.url("/missing"));
    // The good preview above raised no message, so the only one recorded is the failure's.
    QCOMPARE(x.f.dialogs.messages().size(), 1);
    QVERIFY2(
        x.f.dialogs.messages()[0].startsWith(
            "The statistics could not be read, so nothing was changed.\rFile: " +
            server.url("/missing") + "\rThe address could not be fetched: The site answered 404"),
        qPrintable(x.f.dialogs.messages()[0]));
    // The preview before stays: nothing was read.
    QCOMPARE(x.table(w)->model()->rowCount(), 56);

    // Browse... chooses a file and previews it at once.
    x.f.dialogs.answerFile(x.f.dir.file(kWeek1));
    QTest::mouseClick(x.in<QPushButton>(w, "btnbrowse"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.asked().back().kind, Asked::OpenFile);
    QCOMPARE(x.in<QLineEdit>(w, "txtsource")->text(), x.f.dir.file(kWeek1));
    QCOMPARE(x.table(w)->model()->rowCount(), 56);
    // Both previews have 56 rows, so the count alone cannot show that the table was replaced. The
    // decreasing player in third place can: he falls in the first week's file and not in the
    // second's.
    QCOMPARE(x.cell(w, 2, 0), QStringLiteral("FERLAND, ALEX"));
    QVERIFY(x.poolUnchanged());
    w->close();
}

void ImportWindowTest::chooseRememberApply() {
    Fixture x;
    ImportWindow* w = x.open();
    // Asks for parsed.txt and parspik.txt too, which the summary at the end then reports on.
    x.in<QCheckBox>(w, "chkparsed")->setChecked(true);
    x.preview(w, x.f.dir.file(kWeek1));
    x.table(w)->selectRow(x.rowOf(w, "CHABOT, ALEX"));
    bool seen = false;
    // The watch is set before the click, because the click does not return until the chooser has
    // closed; the lambda has to work the chooser from inside that call. A check that fails in it
    // leaves only the lambda, not the test.
    auto watch = WhenShown(
        QStringLiteral("frmimportrow"),
        [&](QWidget* chooser) {
            // The search starts with the surname alone, so rows with other first names come up as
            // well.
            QCOMPARE(x.in<QLineEdit>(chooser, "txtsearch")->text(), QStringLiteral("CHABOT"));
            auto* rows = x.in<QListWidget>(chooser, "listrows");
            // The two candidates first, then every other row the search finds.
            QVERIFY(rows->item(0)->text().startsWith("line 81    CHABOT, ALEXANDRE"));
            QVERIFY(rows->item(1)->text().startsWith("line 82    CHABOT, ALEXIS"));
            // The first candidate is already selected, so OK alone takes CHABOT, ALEXANDRE.
            QCOMPARE(rows->currentRow(), 0);
            QVERIFY(x.in<QCheckBox>(chooser, "chkremember")->isChecked());
            QVERIFY(x.in<QCheckBox>(chooser, "chkremember")->isEnabled());
            Shot(chooser, "import_choose_row");
            QTest::mouseClick(x.in<QPushButton>(chooser, "btnok"), Qt::LeftButton);
        },
        &seen);
    QTest::mouseClick(x.in<QPushButton>(w, "btnchoose"), Qt::LeftButton);
    // Without this the test could pass over every check in the lambda if the chooser never came
    // up.
    QVERIFY(seen);
    // The choice moves one player from ambiguous to matched: 54 becomes 55 and 1 becomes 0. The
    // decrease is still there to be confirmed.
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("56 players: 55 matched, 1 not found, 0 ambiguous, 1 decreasing  -  "
                            "600 rows read, 0 refused"));
    // The chosen player stays in sight, after the ones still to look at.
    QCOMPARE(x.cell(w, 2, 0), QStringLiteral("CHABOT, ALEX"));
    QCOMPARE(x.cell(w, 2, 1), QString::fromUtf8("ANA → COL"));
    QCOMPARE(x.cell(w, 2, 11), QStringLiteral("chosen"));
    QVERIFY(x.poolUnchanged());

    // Apply asks in this order: the decrease, then the date. Both answers are queued beforehand.
    x.f.dialogs.answerMessage(MsgResult::Yes);  // the decrease
    x.f.dialogs.answerInput(QStringLiteral("12-21-1997"));
    QTest::mouseClick(x.in<QPushButton>(w, "btnapply"), Qt::LeftButton);
    const QStringList messages = x.f.dialogs.messages();
    // messages() holds the question and the summary but not the request for the date; asked()
    // holds that too, in second place.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0], kDecreaseQuestion);
    QCOMPARE(x.f.dialogs.asked()[0].title, QStringLiteral("Import Statistics"));
    QCOMPARE(x.f.dialogs.asked()[0].buttons, MsgButtons::YesNo);
    QCOMPARE(x.f.dialogs.asked()[1].title, QStringLiteral("DATE OF UPDATE"));
    // 55 updated and 1 not found make up the 56 players.
    QCOMPARE(messages[1],
             QStringLiteral("55 players updated, 1 not found: GRENIER, TERRY.\r1 chosen name "
                            "remembered in sample.players for the next import.\rparsed.txt now "
                            "holds 598 players and parspik.txt 98."));
    QTRY_VERIFY(!x.f.window->findChild<ImportWindow*>(QStringLiteral("frmimport")));

    // The files and the open pool agree, and hold the import; the chosen row is the pool's own
    // alias (the program's aliases.txt, which every pool reads, stays as it was).
    QVERIFY(!QFileInfo::exists(x.f.dir.file("aliases.txt")));
    // The third field, where a league import keeps the player's id, is empty here: this choice
    // remembers only a name.
    QCOMPARE(x.f.dir.read("sample.players"),
             std::string("\"CHABOT, ALEX\",\"Alexandre Chabot\",\"\"\r\n"));
    const PoolState saved = OpenPoolFiles(x.f.dir.file("sample.dat"), QDate(1997, 12, 21));
    QCOMPARE(saved.updateDate, std::string("12-21-1997"));
    // The pool read back from disk must equal the one in memory, so that the program goes on with
    // what it saved.
    QVERIFY(saved.picks == x.f.app.pool.picks);
    QVERIFY(saved.clients == x.f.app.pool.clients);
    int chabot = 0;
    // The picks count from 1. The space after ALEX in the name looked for matters: without it a
    // longer first name such as ALEXIS would match too.
    for (int i = 1; i <= saved.pickRowCount.value(); ++i)
        if (saved.picks[i].player.starts_with("CHABOT, ALEX ")) {
            QCOMPARE(saved.picks[i].team, std::string("COL"));
            QCOMPARE(saved.picks[i].goals.value(), 22);
            QCOMPARE(saved.picks[i].assists.value(), 30);
            ++chabot;
        }
    // Two rows of picks name this player, and both must have received the new team and figures.
    QCOMPARE(chabot, 2);

    // The next week's JSON finds him by the remembered name.
    x.f.dialogs.clear();
    w = x.open();
    x.preview(w, x.f.dir.file(kWeek2));
    const int row = x.rowOf(w, "CHABOT, ALEX");
    // The JSON gives one row for the remembered name, so he is matched without being asked about
    // again.
    QCOMPARE(x.cell(w, row, 11), QStringLiteral("alias, only"));
    // Rows of a JSON source are named by item, those of a CSV by line.
    QCOMPARE(x.cell(w, row, 10), QStringLiteral("item 17: CHABOT, ALEXANDRE (COL)"));
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("56 players: 55 matched, 1 not found, 0 ambiguous, 0 decreasing  -  "
                            "598 rows read, 0 refused"));
    w->close();
}

void ImportWindowTest::decreaseDeclinedOrDateLeftEmpty_data() {
    QTest::addColumn<bool>("confirm");
    // With false, the question is answered No and Apply stops there, with one dialog asked. With
    // true, the question is answered Yes and the empty date stops it, with two.
    QTest::newRow("decrease declined") << false;
    QTest::newRow("date left empty") << true;
}

void ImportWindowTest::decreaseDeclinedOrDateLeftEmpty() {
    QFETCH(bool, confirm);
    Fixture x;
    // A copy taken before anything is done. poolUnchanged() looks only at the files, so the pool
    // in memory is compared with this.
    const PoolState before = x.f.app.pool;
    ImportWindow* w = x.open();
    x.preview(w, x.f.dir.file(kWeek1));
    x.f.dialogs.answerMessage(confirm ? MsgResult::Yes : MsgResult::No);
    // Queued in both cases; when the decrease is declined the date is never asked for and this
    // answer goes unused.
    x.f.dialogs.answerInput(QString());
    QTest::mouseClick(x.in<QPushButton>(w, "btnapply"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.messages(), QStringList{kDecreaseQuestion});
    QCOMPARE(x.f.dialogs.asked().size(), confirm ? std::size_t{2} : std::size_t{1});
    // The window stays with its preview; nothing changed.
    QVERIFY(w->isVisible());
    QCOMPARE(x.table(w)->model()->rowCount(), 56);
    QVERIFY(x.poolUnchanged());
    QVERIFY(x.f.app.pool.picks == before.picks);
    QCOMPARE(x.f.app.pool.updateDate, before.updateDate);
    w->close();
}

void ImportWindowTest::refusedRowsListed() {
    Fixture x;
    x.f.dir.write("week.csv",
                  "Player;Team;GP;G;A\r\nKirk Gallant;PIT;41;x;36\r\n;;;;\r\n"
                  "Dale Tanguay;CAR;41;23;99999\r\nRay Brodeur;CGY;36;22;28\r\n");
    ImportWindow* w = x.open();
    x.preview(w, x.f.dir.file("week.csv"));
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("56 players: 1 matched, 55 not found, 0 ambiguous, 0 decreasing  -  "
                            "3 rows read, 2 refused"));
    auto* list = x.in<QListWidget>(w, "listrefused");
    QVERIFY(list->isVisible());
    QCOMPARE(x.in<QLabel>(w, "labrefused")->text(),
             QStringLiteral("&Refused rows (2), not used for any player:"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(),
             QStringLiteral("line 2: goals \"x\" is not a whole number of digits"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("line 4: assists 99999 is above 32767"));
    // Refused rows are no candidates: Gallant and Tanguay are not found.
    QCOMPARE(x.cell(w, x.rowOf(w, "GALLANT, KIRK"), 11), QStringLiteral("not found"));
    Shot(w, "import_refused");
    w->close();
}

void ImportWindowTest::badSources_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("missing") << "none.csv" << QByteArray() << "The file does not exist.";
    QTest::newRow("empty") << "empty.csv" << QByteArray("") << "The file is empty: it holds no header line.";
    // The length 9 is the six letters, two NULs and the last byte. Without it the array would end
    // at the first NUL and the case would no longer hold one.
    QTest::newRow("binary") << "art.csv" << QByteArray("GIF89a\0\0\x01", 9) << "Line 1 holds a NUL character: this is not a text file.";
    QTest::newRow("open quote") << "open.csv" << QByteArray("Player,GP,G,A\r\n\"Kirk,1,1,1\r\n") << "The quote opened on line 2 is never closed.";
    QTest::newRow("no name column") << "noname.csv" << QByteArray("Team;GP;G;A\r\n") << "The file has no name column (Player, Name, Player Name or Skater; or First Name and Last Name), so nothing was read.\rThe header, on line 1, read with \";\" between columns: \"Team\", \"GP\", \"G\", \"A\"";
    QTest::newRow("malformed json") << "bad.json" << QByteArray("{\"data\": [1,}") << "The JSON cannot be read: object is missing after a comma on line 1.";
    // clang-format on
}

void ImportWindowTest::badSources() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Fixture x;
    if (file != QStringLiteral("none.csv"))
        x.f.dir.write(file, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    ImportWindow* w = x.open();
    x.preview(w, x.f.dir.file(file));
    // The whole list is compared: one message, with the opening, the path and the reason each on
    // its own line.
    QCOMPARE(x.f.dialogs.messages(),
             QStringList{QStringLiteral("The statistics could not be read, so nothing was "
                                        "changed.\rFile: ") +
                         x.f.dir.file(file) + QStringLiteral("\r") + reason});
    QCOMPARE(x.f.dialogs.asked()[0].title, QStringLiteral("Import Statistics"));
    QCOMPARE(x.table(w)->model()->rowCount(), 0);
    QVERIFY(!x.in<QPushButton>(w, "btnapply")->isEnabled());
    // The keyboard goes back to the source box, so another source can be typed at once.
    QVERIFY(x.in<QLineEdit>(w, "txtsource")->hasFocus());
    QVERIFY(x.poolUnchanged());
    w->close();
}

void ImportWindowTest::poolChangedUnderneath() {
    Fixture x;
    ImportWindow* w = x.open();
    x.preview(w, x.f.dir.file(kWeek1));
    // Another command changes the pool while the preview waits (as the player editor would).
    for (int i = 1; i <= x.f.app.pool.pickRowCount.value(); ++i)
        if (x.f.app.pool.picks[i].player.starts_with("FERLAND, ALEX")) {
            // Only the pool in memory is changed, not the files, so poolUnchanged() can still hold
            // after the first Apply.
            x.f.app.pool.picks[i].assists = 17;
        }
    // The first Apply stops before it asks for a date, so this answer waits for the second.
    x.f.dialogs.answerInput(QStringLiteral("12-21-1997"));
    QTest::mouseClick(x.in<QPushButton>(w, "btnapply"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.messages(),
             QStringList{QStringLiteral("The pool has changed since the preview was made. Look "
                                        "at the new preview, then Apply again.")});
    // The new preview: with 17 assists in the pool, the source's 18 are no decrease.
    QCOMPARE(x.in<QLabel>(w, "labcounts")->text(),
             QStringLiteral("56 players: 54 matched, 1 not found, 1 ambiguous, 0 decreasing  -  "
                            "600 rows read, 0 refused"));
    QVERIFY(x.poolUnchanged());
    // The new preview shows no decrease, so no question comes up and the queued date is all that
    // is needed. The summary is the second message, after the notice of the change.
    QTest::mouseClick(x.in<QPushButton>(w, "btnapply"), Qt::LeftButton);
    QCOMPARE(x.f.dialogs.messages().size(), 2);
    QVERIFY(
        x.f.dialogs.messages()[1].startsWith("54 players updated, 1 not found: GRENIER, "
                                             "TERRY, 1 ambiguous: CHABOT, ALEX."));
    QVERIFY(!x.poolUnchanged());
}

void ImportWindowTest::poolInUse() {
    // Another program (here a change scope of the test's own) holds the pool's lock: Apply waits
    // its bounded time, says so, and changes nothing; once the lock is free, it applies.
    Fixture x;
    // No waiting for the lock, so Apply gives up at once and the test does not stand still.
    x.f.app.lockWaitMs = 0;
    ImportWindow* w = x.open();
    x.preview(w, x.f.dir.file(kWeek2));
    {
        // Holds the lock until the end of this block. The braces are what free it for the second
        // Apply.
        PoolChangeScope other(DerivePoolPaths(x.f.dir.file("sample.dat")), nullptr);
        QTest::mouseClick(x.in<QPushButton>(w, "btnapply"), Qt::LeftButton);
        QCOMPARE(x.f.dialogs.messages().size(), 1);
        QVERIFY2(x.f.dialogs.messages()[0].startsWith("Nothing was changed.\r"),
                 qPrintable(x.f.dialogs.messages()[0]));
        QVERIFY(x.f.dialogs.messages()[0].contains("is in use by another program"));
        QVERIFY(x.poolUnchanged());
        // The window stays open with its preview, so Apply can be pressed again without reading
        // the source anew.
        QVERIFY(w->isVisible());
    }
    x.f.dialogs.clear();
    // The second week makes no player's figures fall, so only the date is asked for.
    x.f.dialogs.answerInput(QStringLiteral("12-28-1997"));
    QTest::mouseClick(x.in<QPushButton>(w, "btnapply"), Qt::LeftButton);
    QVERIFY(x.f.dialogs.messages().back().startsWith("54 players updated"));
    QVERIFY(!x.poolUnchanged());
}

void ImportWindowTest::keyboardAlone() {
    Fixture x;
    x.f.window->activateWindow();
    // Shortcuts and focus depend on the window being active, so both windows are waited for before
    // keys are sent.
    QVERIFY(QTest::qWaitForWindowActive(x.f.window.get()));
    QTest::keyClick(x.f.window.get(), Qt::Key_I, Qt::ControlModifier);
    auto* w = x.f.window->findChild<ImportWindow*>(QStringLiteral("frmimport"));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* box = x.in<QLineEdit>(w, "txtsource");
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // over the last source offered
    QTest::keyClicks(box, x.f.dir.file(kWeek1));
    QTest::keyClick(box, Qt::Key_Return);
    // The table has the focus on the first player; Down to the ambiguous one, Enter chooses.
    QTRY_VERIFY(x.table(w)->hasFocus());
    // Row 0 is the player not found, so one step down reaches CHABOT, ALEX.
    QTest::keyClick(x.table(w), Qt::Key_Down);
    bool seen = false;
    auto watch = WhenShown(
        QStringLiteral("frmimportrow"),
        [&](QWidget* chooser) {
            auto* search = x.in<QLineEdit>(chooser, "txtsearch");
            QTRY_VERIFY(search->hasFocus());
            // Type to narrow, Down to walk the list, Enter to choose.
            search->selectAll();
            // Typed in small letters against names in capitals: the search takes no notice of
            // case. Of the two candidates only ALEXIS contains it, so one row is left.
            QTest::keyClicks(search, QStringLiteral("alexis"));
            auto* rows = x.in<QListWidget>(chooser, "listrows");
            QCOMPARE(rows->count(), 1);
            QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(rows, Qt::Key_Return);
        },
        &seen);
    // Enter on the table opens the chooser and does not return until it has closed, so the watch
    // had to be set up first.
    QTest::keyClick(x.table(w), Qt::Key_Return);
    QVERIFY(seen);
    const int row = x.rowOf(w, "CHABOT, ALEX");
    QCOMPARE(x.cell(w, row, 10), QStringLiteral("line 82: CHABOT, ALEXIS (DAL)"));
    // Escape leaves the window; nothing was applied.
    QTest::keyClick(x.table(w), Qt::Key_Escape);
    QTRY_VERIFY(!x.f.window->findChild<ImportWindow*>(QStringLiteral("frmimport")));
    QVERIFY(x.poolUnchanged());
}

void ImportWindowTest::enterBeforeAnyPreview() {
    // Tab to the empty table and press Enter, as the organiser may before choosing a source:
    // nothing happens, and the line that says what to do stays.
    Fixture x;
    ImportWindow* w = x.open();
    QVERIFY(w);
    auto* counts = x.in<QLabel>(w, "labcounts");
    // The text is taken from the window instead of being written out here, so its wording can
    // change without breaking the test.
    const QString hint = counts->text();
    QVERIFY(!hint.isEmpty());
    x.table(w)->setFocus();
    QTest::keyClick(x.table(w), Qt::Key_Return);
    QCOMPARE(counts->text(), hint);
    QCOMPARE(x.table(w)->model()->rowCount(), 0);
    // Enter on the empty table must neither open the chooser nor make Apply available.
    QVERIFY(!x.in<QPushButton>(w, "btnapply")->isEnabled());
    QCOMPARE(x.f.dialogs.messages(), QStringList{});
    // The first preview still comes as ever.
    x.preview(w, x.f.dir.file(kWeek1));
    QVERIFY(x.table(w)->model()->rowCount() > 0);
    QVERIFY(counts->text().startsWith(QStringLiteral("56 players: ")));
    QVERIFY(x.poolUnchanged());
}

void ImportWindowTest::helpTopicAndPlaceRemembered() {
    Fixture x;
    ImportWindow* w = x.open();
    w->setGeometry(QRect(QPoint(130, 90), QSize(720, 480)));
    // The geometry is read back, as the window may not take the size and place exactly as asked.
    // The reopened window is compared with what it really had.
    const QRect placed = w->geometry();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1);
    HelpWindow* help = nullptr;
    // The help window is looked for among the top-level windows by its name. The cast gives null
    // if that name belongs to another class, and the check below then fails.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("vovuhelp")) help = qobject_cast<HelpWindow*>(top);
    QVERIFY(help);
    QCOMPARE(help->currentTopic(), QStringLiteral("import"));
    Shot(help, "import_help");
    help->close();
    x.preview(w, x.f.dir.file(kWeek1));
    w->close();
    // The first window has to be gone before the next open(), or the search by name could find the
    // old one.
    QTRY_VERIFY(!x.f.window->findChild<ImportWindow*>(QStringLiteral("frmimport")));
    // Opened again: where it was, as large, with the last source offered.
    w = x.open();
    QCOMPARE(w->geometry(), placed);
    QCOMPARE(x.in<QLineEdit>(w, "txtsource")->text(), x.f.dir.file(kWeek1));
    w->close();
}

// Widgets need a full application object, so this test uses QTEST_MAIN and not the form without a
// GUI.
QTEST_MAIN(ImportWindowTest)
#include "test_import_window.moc"
