// SPDX-License-Identifier: GPL-3.0-or-later
// A new season through its window and its two command-line verbs: the wizard driven by keys and
// clicks from a league answer to the new pool opened, the drag through the boxes' drop handler,
// make-pool against the picks entry window for the same choices, and the verbs' refusals.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "create/client_entry.h"
#include "create/getpick_window.h"
#include "imports/stats_source.h"
#include "mail/people.h"
#include "platform/http_client.h"
#include "pool/picks_file.h"
#include "pool/pool_files.h"
#include "season/box_plan.h"
#include "season/new_season_window.h"
#include "season/participants.h"
#include "season/season_files.h"
#include "season/season_models.h"
#include "season/season_players.h"
#include "support/cli_run.h"
#include "support/league_emulator.h"
#include "support/main_window_fixture.h"
#include "support/season_source.h"
#include "support/shots.h"
#include "support/window_driving.h"
#include "update/team_table.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

QString BoxesHeader() {
    QString h = "Name,Email,Display Name,Paid";
    for (int b = 1; b <= kBoxes; ++b) h += QString(",Box %1").arg(b);
    return h + "\n";
}

// Eight participants: numbers and names mixed, one long name, one name twice, addresses.
QString EightParticipants(const Offer& offer) {
    QString csv = BoxesHeader();
    const QStringList names = {
        "Anna Lee", "bob", "Chantal Beauchemin-Ouellette", "Dev", "Elle", "Frank", "bob", "Gwen"};
    for (int c = 0; c < names.size(); ++c) {
        csv += QString("%1,%2,,%3")
                   .arg(names[c])
                   .arg(c % 2 ? "" : QString("p%1@example.org").arg(c))
                   .arg(c % 3 ? "yes" : "");
        for (int b = 0; b < kBoxes; ++b) {
            const int place = (c + b) % 7;
            // Every third cell by the player's name, the others by the number in the box.
            csv += "," + ((c + b) % 3 == 0 ? offer.players[std::size_t(b * 7 + place)].spelling
                                           : QString::number(place + 1));
        }
        csv += "\n";
    }
    return csv;
}

NewSeasonWindow* OpenWizard(MainWindowFixture& f) {
    f.trigger("mnuinewseason");
    auto* w = f.window->findChild<NewSeasonWindow*>("frmnewseason");
    if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
}

void Next(QWizard* w) {
    QTest::mouseClick(w->button(QWizard::NextButton), Qt::LeftButton);
}

std::vector<SeasonPlayer> Players(int n) {
    return SeasonPlayersFromSource(ReadStatsSource(InventedLeagueJson(n), "league.json"));
}

QListWidget* Box(QWidget* w, int b) {
    return List(w, QStringLiteral("lpicks(%1)").arg(b));
}

}  // namespace

class NewSeasonTest : public QObject {
    Q_OBJECT
private slots:
    void wizardByKeysAndClicks();
    void leagueSeasonChosenInTheWindow();
    void aBoxOfGoaliesScoredByTheRules();
    void aSeasonWithoutParticipants();
    void dragThroughDropHandler();
    void refusalsInTheWindow();
    void makePoolAsThePicksEntryWrites();
    void makePoolRefuses_data();
    void makePoolRefuses();
    void pickfileVerb();
    void poolTeamsFile();
};

void NewSeasonTest::wizardByKeysAndClicks() {
    MainWindowFixture f(QSize(1280, 1024));
    f.clock.set(QDate(2026, 9, 20));
    f.dir.write("league.json", InventedLeagueJson(400));
    const std::string samplePool = f.dir.read("sample.dat");
    NewSeasonWindow* w = OpenWizard(f);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("New Season"));

    // Page 1: the source read, the table sorted and filtered.
    auto* source = Child<QLineEdit>(w, "txtsource");
    source->setFocus();
    QTest::keyClicks(source, f.dir.file("league.json"));
    QTest::keyClick(source, Qt::Key_Return);
    QCOMPARE(w->players().size(), std::size_t(400));
    QVERIFY(Label(w, "labsource")->text().startsWith("400 players read from"));
    auto* table = Child<QTableView>(w, "gridplayers");
    QAbstractItemModel* view = table->model();
    QCOMPARE(view->rowCount(), 400);
    // Most points first.
    const int top = view->index(0, SeasonPlayersModel::Points).data().toInt();
    for (int r = 1; r < view->rowCount(); ++r)
        QVERIFY(view->index(r, SeasonPlayersModel::Points).data().toInt() <= top);
    Child<QComboBox>(w, "cmbposition")->setCurrentIndex(5);  // G
    QVERIFY(view->rowCount() > 0 && view->rowCount() < 100);
    for (int r = 0; r < view->rowCount(); ++r)
        QCOMPARE(view->index(r, SeasonPlayersModel::Position).data().toString(), QString("G"));
    Child<QComboBox>(w, "cmbposition")->setCurrentIndex(0);
    QTest::keyClicks(Child<QLineEdit>(w, "txtsearch"), "aalto");
    QCOMPARE(view->rowCount(), 30);  // every first name with that last name
    Child<QLineEdit>(w, "txtsearch")->clear();
    table->sortByColumn(SeasonPlayersModel::Name, Qt::AscendingOrder);
    QVERIFY(view->index(0, 0).data().toString().endsWith("Aalto"));
    Next(w);

    // Page 2: Fill by points, then a change by keys: Delete in box 3, Enter adds the best one
    // left back into box 3.
    QCOMPARE(w->currentPage()->objectName(), QString("pageboxes"));
    QVERIFY(!w->button(QWizard::NextButton)->isEnabled());
    QTest::mouseClick(Button(w, "btnfill"), Qt::LeftButton);
    QVERIFY(w->plan().complete());
    QVERIFY(w->button(QWizard::NextButton)->isEnabled());
    const BoxRange first = RangeOf(w->plan(), 0, w->players());
    QCOMPARE(Label(w, "labbox(0)")->text(), "Box &1: " + BoxRangeText(first));
    QVERIFY(RangeOf(w->plan(), 13, w->players()).highest <= first.lowest);
    Shot(w, "newseason-boxes");
    auto* box3 = Child<QListView>(w, "lstbox(2)");
    box3->setFocus();
    box3->setCurrentIndex(box3->model()->index(6, 0));
    const int removed = w->plan().box(2)[6];
    QTest::keyClick(box3, Qt::Key_Delete);
    QCOMPARE(w->plan().box(2).size(), std::size_t(6));
    QVERIFY(!w->button(QWizard::NextButton)->isEnabled());
    auto* available = Child<QTableView>(w, "gridavailable");
    Child<QComboBox>(w, "cmbtargetbox")->setCurrentIndex(2);
    available->setFocus();
    available->setCurrentIndex(available->model()->index(0, 0));
    const int best = available->currentIndex().data(SeasonPlayersModel::kPlayerRole).toInt();
    QCOMPARE(best, removed);  // the strongest player not in a box is the one just taken out
    QTest::keyClick(available, Qt::Key_Return);
    QCOMPARE(w->plan().box(2).back(), removed);
    QVERIFY(w->plan().complete());
    // Up moves within the box.
    box3->setFocus();
    box3->setCurrentIndex(box3->model()->index(6, 0));
    QTest::mouseClick(Button(w, "btnup"), Qt::LeftButton);
    QCOMPARE(w->plan().box(2)[5], removed);
    const std::vector<int> order = w->plan().order();
    Next(w);

    // Page 3: eight participants from a spreadsheet, one bad row removed.
    QCOMPARE(w->currentPage()->objectName(), QString("pagepicks"));
    const Offer offer = OfferFromPlan(w->plan(), w->players());
    QString csv = EightParticipants(offer);
    csv += "Zed,zed@example.org,,no,Nobody Atall" + QString(",1").repeated(13) + "\n";
    f.dir.write("entries.csv", csv.toStdString());
    f.dialogs.answerFile(f.dir.file("entries.csv"));
    QTest::mouseClick(Button(w, "btnimportcsv"), Qt::LeftButton);
    auto* picks = Child<QTableWidget>(w, "gridpicks");
    QCOMPARE(picks->rowCount(), 9);
    QVERIFY(picks->hasFocus());  // back from the file dialog, at the rows read
    QStringList report;
    for (int i = 0; i < List(w, "lstreport")->count(); ++i)
        report << List(w, "lstreport")->item(i)->text();
    QVERIFY2(report.filter("Row 9 (Zed) refused: box 1: \"Nobody Atall\" is not one of its players")
                     .size() == 1,
             qPrintable(report.join("\n")));
    QVERIFY(report.contains(
        "Row 3: \"Chantal Beauchemin-Ouellette\" is kept as \"CHANTAL BEAUCHEM\" (16 characters)"));
    QVERIFY(report.contains("the name BOB is used by more than one participant"));
    QVERIFY(!w->button(QWizard::NextButton)->isEnabled());
    Shot(w, "newseason-picks");
    picks->setCurrentCell(8, 0);
    QTest::mouseClick(Button(w, "btnremoverow"), Qt::LeftButton);
    QCOMPARE(w->participants().size(), std::size_t(8));
    QVERIFY(w->button(QWizard::NextButton)->isEnabled());
    Next(w);

    // Page 4: review, then write, pickfile.pik replaced after the question.
    QCOMPARE(w->currentPage()->objectName(), QString("pagereview"));
    const QString review = Child<QPlainTextEdit>(w, "txtreview")->toPlainText();
    QVERIFY(review.contains("Box 14 ("));
    QVERIFY(review.contains("the pool gets its own team list"));
    QVERIFY(review.contains("8 participants:"));
    QVERIFY(review.contains("CHANTAL BEAUCHEM  (Chantal Beauchemin-Ouellette)"));
    Shot(w, "newseason-review");
    QVERIFY(!w->button(QWizard::FinishButton)->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(w, "txtpool"), "fall2026");
    f.dialogs.answerMessage(MsgResult::Yes);  // replace pickfile.pik
    QTest::mouseClick(w->button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(f.dialogs.unexpected(), 0);

    const PoolPaths pair = DerivePoolPaths(f.dir.file("fall2026.dat"));
    const std::vector<Participant>& people = w->participants();
    (void)people;
    const std::vector<SeasonPlayer> players = Players(400);
    std::vector<std::string> entries;
    for (int i : order) entries.push_back(SeasonPickEntry(players[std::size_t(i)]));
    QCOMPARE(f.dir.read("pickfile.pik"), FormatPicksFile(entries));
    // The pool the picks entry writes for the same choices: make-pool says so for the same CSV.
    f.dir.write("eight.csv", EightParticipants(offer).toStdString());
    const CliRun run = RunCliProgram(
        {"make-pool", f.dir.file("eight.csv"), f.dir.file("eight.dat"), "--appdir", f.dir.path()});
    QCOMPARE(run.status, 0);
    QCOMPARE(f.dir.read("fall2026.dat"), f.dir.read("eight.dat"));
    QCOMPARE(f.dir.read("fall2026.def"), std::string("8,14,#2026-09-20#\r\n"));
    QVERIFY(f.dir.read("fall2026.players").find("\"8470") != std::string::npos);
    const std::vector<Person> addresses = ReadPeople(f.dir.file("fall2026.people"));
    QVERIFY(!addresses.empty());
    QCOMPARE(addresses[0].address, QString("p0@example.org"));
    QCOMPARE(LoadTeamsFile(f.dir.file("fall2026.teams")), SeasonTeamCodes(players));
    // The new pool is open, ready for its first import; the sample pool was not touched.
    QVERIFY(f.app.pool.isOpen());
    QCOMPARE(f.app.pool.dataPath, pair.dataPath);
    QCOMPARE(f.app.pool.clientCount.value(), 8);
    QCOMPARE(f.dir.read("sample.dat"), samplePool);
}

void NewSeasonTest::leagueSeasonChosenInTheWindow() {
    // Last season's statistics from the league's service (its emulator), chosen in the window.
    LeagueEmulator league;
    QVERIFY(league.running());
    league.setAnswer(QJsonObject{{"season", 20252026}, {"skaters", MadeUpSkaters(150)}});
    MainWindowFixture f(QSize(1280, 1024));
    f.clock.set(QDate(2026, 9, 20));  // 2026-2027 has begun
    QtHttpClient http;
    f.services.http = &http;
    NewSeasonWindow* w = OpenWizard(f);
    QVERIFY(w);
    auto* seasons = Child<QComboBox>(w, "cmbleagueseason");
    QStringList listed;
    for (int i = 0; i < seasons->count(); ++i) listed << seasons->itemText(i);
    QCOMPARE(listed, QStringList({"2026-2027", "2025-2026", "2024-2025"}));
    QVERIFY(Child<QRadioButton>(w, "optfile")->isChecked());
    Child<QLineEdit>(w, "txtleagueurl")->setText(league.skaterUrl());
    // By keys: one season down in the list chooses the league's way, and Read reads it.
    seasons->setFocus();
    QTest::keyClick(seasons, Qt::Key_Down);
    QCOMPARE(seasons->currentText(), QString("2025-2026"));
    QVERIFY(Child<QRadioButton>(w, "optleague")->isChecked());
    QTest::mouseClick(Button(w, "btnread"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList());
    QCOMPARE(w->players().size(), std::size_t(150));
    QVERIFY2(Label(w, "labsource")->text().startsWith("150 players read from league:2025-2026"),
             qPrintable(Label(w, "labsource")->text()));
    const QStringList asked = league.requests();
    QVERIFY(!asked.isEmpty());
    for (const QString& q : asked) QVERIFY2(q.contains("20252026"), qPrintable(q));
    Shot(w, "frmnewseason-league");
    // The playoffs of that season are asked for as the service numbers them (game type 3).
    Child<QComboBox>(w, "cmbleaguegames")->setCurrentIndex(1);
    QTest::mouseClick(Button(w, "btnread"), Qt::LeftButton);
    QVERIFY2(league.requests().last().contains("gameTypeId%3D3") ||
                 league.requests().last().contains("gameTypeId=3"),
             qPrintable(league.requests().last()));
    // Typing a file's name goes back to the file's way.
    QTest::keyClicks(Child<QLineEdit>(w, "txtsource"), "x");
    QVERIFY(Child<QRadioButton>(w, "optfile")->isChecked());
}

namespace {

// The league's goalie report: n goalies "Goalie01 Keeper" of team GGG, no points of their own.
QJsonArray MadeUpGoalies(int n, int wins, int shutouts) {
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(
            QJsonObject{{"playerId", 8479001 + i},
                        {"goalieFullName",
                         QStringLiteral("Goalie%1 Keeper").arg(i + 1, 2, 10, QLatin1Char('0'))},
                        {"teamAbbrevs", "GGG"},
                        {"positionCode", "G"},
                        {"gamesPlayed", 20},
                        {"goals", 0},
                        {"assists", 0},
                        {"wins", wins + i},
                        {"shutouts", shutouts},
                        {"otLosses", QJsonValue::Null}});
    return rows;
}

// n skaters whose pool names all differ ("LEE, ANN7"), as the boxes need.
QJsonArray ShortNamedSkaters(int n) {
    QJsonArray rows = MadeUpSkaters(n);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows[i].toObject();
        row["skaterFullName"] = QStringLiteral("Ann%1 Lee").arg(i + 1);
        rows[i] = row;
    }
    return rows;
}

}  // namespace

// The wizard offers the league's goalies (its goalie report) beside the skaters; the organiser
// lays box 14 with goalies by keys, makes the pool, sets the rules "win 2, shutout 2" and imports
// the next season's first week: the goalies' picks count their wins and shutouts.
void NewSeasonTest::aBoxOfGoaliesScoredByTheRules() {
    LeagueEmulator league;
    QVERIFY(league.running());
    league.setAnswer(QJsonObject{{"season", 20252026},
                                 {"skaters", ShortNamedSkaters(150)},
                                 {"goalies", MadeUpGoalies(9, 20, 3)}});
    MainWindowFixture f(QSize(1280, 1024));
    f.clock.set(QDate(2026, 9, 20));
    QtHttpClient http;
    f.services.http = &http;
    NewSeasonWindow* w = OpenWizard(f);
    QVERIFY(w);
    Child<QLineEdit>(w, "txtleagueurl")->setText(league.skaterUrl());
    auto* seasons = Child<QComboBox>(w, "cmbleagueseason");
    seasons->setFocus();
    QTest::keyClick(seasons, Qt::Key_Down);  // 2025-2026, from the league
    QVERIFY(Child<QRadioButton>(w, "optleague")->isChecked());
    QTest::mouseClick(Button(w, "btnread"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages(), QStringList());
    QCOMPARE(w->players().size(), std::size_t(159));
    bool askedGoalies = false;
    for (const QString& r : league.requests()) askedGoalies |= r.contains("/goalie/summary");
    QVERIFY(askedGoalies);
    QAbstractItemModel* view = Child<QTableView>(w, "gridplayers")->model();
    Child<QComboBox>(w, "cmbposition")->setCurrentIndex(5);  // G
    QCOMPARE(view->rowCount(), 9);
    QVERIFY(view->index(0, SeasonPlayersModel::Name).data().toString().contains("Keeper"));
    Child<QComboBox>(w, "cmbposition")->setCurrentIndex(0);
    Next(w);

    // Filled by points the goalies (no points of their own) are left out; box 14 is emptied by
    // Delete and laid with seven of them from the available players, shown by position.
    QTest::mouseClick(Button(w, "btnfill"), Qt::LeftButton);
    QVERIFY2(f.dialogs.messages().isEmpty(), qPrintable(f.dialogs.messages().join("|")));
    auto* box14 = Child<QListView>(w, "lstbox(13)");
    box14->setFocus();
    for (int k = 0; k < 7; ++k) {
        box14->setCurrentIndex(box14->model()->index(0, 0));
        QTest::keyClick(box14, Qt::Key_Delete);
    }
    QVERIFY(w->plan().box(13).empty());
    Child<QComboBox>(w, "cmbavailableposition")->setCurrentIndex(5);  // G
    Child<QComboBox>(w, "cmbtargetbox")->setCurrentIndex(13);
    auto* available = Child<QTableView>(w, "gridavailable");
    QCOMPARE(available->model()->rowCount(), 9);
    available->setFocus();
    for (int k = 0; k < 7; ++k) {
        available->setCurrentIndex(available->model()->index(0, 0));
        QTest::keyClick(available, Qt::Key_Return);
    }
    QVERIFY(w->plan().complete());
    for (int player : w->plan().box(13))
        QCOMPARE(w->players()[std::size_t(player)].position, std::string("G"));
    Shot(w, "newseason-goalies");
    Next(w);

    const Offer offer = OfferFromPlan(w->plan(), w->players());
    f.dir.write("entries.csv", EightParticipants(offer).toStdString());
    f.dialogs.answerFile(f.dir.file("entries.csv"));
    QTest::mouseClick(Button(w, "btnimportcsv"), Qt::LeftButton);
    QCOMPARE(w->participants().size(), std::size_t(8));
    Next(w);
    QTest::keyClicks(Child<QLineEdit>(w, "txtpool"), "goalies");
    f.dialogs.answerMessage(MsgResult::Yes);  // replace pickfile.pik
    QTest::mouseClick(w->button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(f.dialogs.unexpected(), 0);
    const QString pool = f.dir.file("goalies.dat");
    QVERIFY(QFile::exists(pool));

    // Every client has one goalie among his picks, from box 14, who plays in goal.
    const PoolState made = OpenPoolFiles(pool, QDate(2026, 9, 20));
    for (int c = 1; c <= made.clientCount.value(); ++c) {
        int goalies = 0;
        for (int k = 0; k < made.picksPerClient.value(); ++k) {
            const PickRow& pick = made.picks[std::size_t(made.firstPickRow(c) + k)];
            if (!QString::fromLatin1(pick.player).contains("KEEPER")) continue;
            ++goalies;
            QCOMPARE(QString::fromLatin1(pick.position).trimmed(), QString("G"));
        }
        QCOMPARE(goalies, 1);
    }
    const CliRun rules = RunCliProgram({"rules", pool, "--win", "2", "--shutout", "2"});
    QVERIFY2(rules.status == 0, rules.err.constData());
    league.setAnswer(QJsonObject{{"season", 20262027},
                                 {"skaters", ShortNamedSkaters(150)},
                                 {"goalies", MadeUpGoalies(9, 2, 1)}});
    const CliRun week =
        RunCliProgram({"import", "league:2026-2027", pool, "--league-url", league.skaterUrl(),
                       "--date", "10-20-2026", "--appdir", f.dir.path(), "--allow-decrease"});
    QVERIFY2(week.status == 0, week.err.constData());
    const CliRun shown = RunCliProgram({"show", pool, "--format", "json"});
    int goaliePicks = 0;
    for (const QJsonValue c : QJsonDocument::fromJson(shown.out).object()["clients"].toArray())
        for (const QJsonValue v : c.toObject()["picks"].toArray()) {
            const QJsonObject p = v.toObject();
            if (!p["player"].toString().contains("KEEPER")) continue;
            ++goaliePicks;
            // GoalieNN: 2 + (NN - 1) wins and 1 shutout, 2 points each.
            const int n = p["player"].toString().section("GOALIE", 1).left(2).toInt();
            QCOMPARE(p["wins"].toInt(), 2 + n - 1);
            QCOMPARE(p["shutouts"].toInt(), 1);
            QCOMPARE(p["points"].toInt(), 2 * (2 + n - 1) + 2 * 1);
        }
    QCOMPARE(goaliePicks, 8);
}

void NewSeasonTest::aSeasonWithoutParticipants() {
    // The boxes laid out, nobody's picks yet: a pool needs at least one client (none opens), so
    // Write keeps the boxes as pickfile.pik, after a question, and makes no pool; the picks entry
    // then makes the pool from it. (Before, the window ended the program here.)
    MainWindowFixture f(QSize(1280, 1024));
    f.clock.set(QDate(2026, 9, 20));
    f.dir.write("league.json", InventedLeagueJson(200));
    const std::string samplePool = f.dir.read("sample.dat");
    NewSeasonWindow* w = OpenWizard(f);
    QVERIFY(w);
    // Browse...: back from the file dialog, the table read has the focus.
    f.dialogs.answerFile(f.dir.file("league.json"));
    QTest::mouseClick(Button(w, "btnbrowse"), Qt::LeftButton);
    QCOMPARE(w->players().size(), std::size_t(200));
    QVERIFY(Child<QTableView>(w, "gridplayers")->hasFocus());
    Next(w);
    QTest::mouseClick(Button(w, "btnfill"), Qt::LeftButton);
    const std::vector<std::string> entries = PlanEntries(w->plan(), w->players());
    Next(w);
    QCOMPARE(w->currentPage()->objectName(), QString("pagepicks"));
    QVERIFY(w->button(QWizard::NextButton)->isEnabled());  // the page is optional
    Next(w);
    QTest::keyClicks(Child<QLineEdit>(w, "txtpool"), "empty");
    // Said No first: nothing written, the wizard stays.
    const std::string oldPicks = f.dir.read("pickfile.pik");
    f.dialogs.answerMessage(MsgResult::No);
    QTest::mouseClick(w->button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(f.dir.read("pickfile.pik"), oldPicks);
    QVERIFY(w->isVisible());
    f.dialogs.answerMessage(MsgResult::Yes);
    f.dialogs.answerMessage(MsgResult::Ok);
    QTest::mouseClick(w->button(QWizard::FinishButton), Qt::LeftButton);
    QCOMPARE(f.dialogs.unexpected(), 0);
    QVERIFY2(f.dialogs.messages().last().contains("Create > Make New Pool"),
             qPrintable(f.dialogs.messages().join(" | ")));
    QCOMPARE(f.dir.read("pickfile.pik"), FormatPicksFile(entries));
    QVERIFY(!QFile::exists(f.dir.file("empty.dat")));
    QVERIFY(!QFile::exists(f.dir.file("empty.def")));
    // No pool is opened, and the sample pool is as it was.
    QCOMPARE(f.app.pool.dataPath, QString());
    QCOMPARE(f.dir.read("sample.dat"), samplePool);
}

void NewSeasonTest::dragThroughDropHandler() {
    MainWindowFixture f(QSize(1280, 1024));
    f.dir.write("league.json", InventedLeagueJson(200));
    NewSeasonWindow* w = OpenWizard(f);
    QVERIFY(w);
    Child<QLineEdit>(w, "txtsource")->setText(f.dir.file("league.json"));
    QVERIFY(w->readSource());
    Next(w);
    auto* available = Child<QTableView>(w, "gridavailable");
    QAbstractItemModel* table = available->model();
    const auto dragFromTable = [&](int row) {
        const QModelIndex index = table->index(row, 0);
        return std::unique_ptr<QMimeData>(table->mimeData({index}));
    };
    BoxModel& box1 = w->boxModel(0);
    BoxModel& box5 = w->boxModel(4);
    // Seven dropped from the table into box 1, each at the end.
    std::vector<int> dropped;
    for (int k = 0; k < 7; ++k) {
        const int player = table->index(0, 0).data(SeasonPlayersModel::kPlayerRole).toInt();
        auto data = dragFromTable(0);
        QVERIFY(box1.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
        box1.dropMimeData(data.get(), Qt::MoveAction, -1, -1, {});
        dropped.push_back(player);
    }
    QCOMPARE(w->plan().box(0), dropped);
    QCOMPARE(table->rowCount(), 200 - 7);  // placed players leave the table
    QCOMPARE(Child<QLabel>(w, "labplaced")->text(), QString("7 of 98 placed"));
    // An eighth is refused with the message; the box is unchanged.
    auto eighth = dragFromTable(0);
    QVERIFY(!box1.dropMimeData(eighth.get(), Qt::MoveAction, -1, -1, {}));
    QVERIFY(f.dialogs.messages().back().startsWith("Box 1 holds seven players already"));
    QCOMPARE(w->plan().box(0).size(), std::size_t(7));
    // A player of a box dropped again from elsewhere: one box only.
    auto again = std::make_unique<QMimeData>();
    again->setData(kPlayerMime, PlayerDragBytes(dropped[3], -1, -1));
    QVERIFY(!box5.dropMimeData(again.get(), Qt::MoveAction, -1, -1, {}));
    QVERIFY(f.dialogs.messages().back().endsWith(
        "is in box 1 already. A player can be in one box only."));
    // From box 1 to box 5, and within box 1 onto the first row.
    auto move = std::unique_ptr<QMimeData>(box1.mimeData({box1.index(2, 0)}));
    box5.dropMimeData(move.get(), Qt::MoveAction, -1, -1, {});
    QCOMPARE(w->plan().box(4), std::vector<int>{dropped[2]});
    QCOMPARE(w->plan().box(0).size(), std::size_t(6));
    auto within = std::unique_ptr<QMimeData>(box1.mimeData({box1.index(5, 0)}));
    box1.dropMimeData(within.get(), Qt::MoveAction, -1, -1, box1.index(0, 0));
    QCOMPARE(w->plan().box(0).front(), dropped[6]);
    // Anything else is no player.
    QMimeData text;
    text.setText("AALTO, CAL");
    QVERIFY(!box1.canDropMimeData(&text, Qt::MoveAction, -1, -1, {}));
    QVERIFY(!box1.dropMimeData(&text, Qt::MoveAction, -1, -1, {}));
}

void NewSeasonTest::refusalsInTheWindow() {
    MainWindowFixture f(QSize(1280, 1024));
    NewSeasonWindow* w = OpenWizard(f);
    QVERIFY(w);
    // A source that cannot be read, and one with too few players for 14 boxes.
    Child<QLineEdit>(w, "txtsource")->setText(f.dir.file("missing.json"));
    QVERIFY(!w->readSource());
    QVERIFY(
        f.dialogs.messages().back().startsWith("The source could not be read; nothing changed."));
    f.dir.write("small.json", InventedLeagueJson(60));
    Child<QLineEdit>(w, "txtsource")->setText(f.dir.file("small.json"));
    QVERIFY(w->readSource());
    QVERIFY(
        Label(w, "labsource")->text().endsWith("fewer than the 98 that 14 boxes of seven need."));
    QVERIFY(!w->button(QWizard::NextButton)->isEnabled());
    // Fill by points without enough players of the positions chosen.
    f.dir.write("league.json", InventedLeagueJson(300));
    Child<QLineEdit>(w, "txtsource")->setText(f.dir.file("league.json"));
    QVERIFY(w->readSource());
    Next(w);
    for (const char* name : {"chkfillc", "chkfilll", "chkfillr", "chkfilld"})
        QTest::mouseClick(Child<QAbstractButton>(w, name), Qt::LeftButton);
    QTest::mouseClick(Button(w, "btnfill"), Qt::LeftButton);
    QVERIFY(
        f.dialogs.messages().back().contains("players of the positions chosen (G), fewer than"));
    QCOMPARE(w->plan().placed(), 0);
}

void NewSeasonTest::makePoolAsThePicksEntryWrites() {
    MainWindowFixture f;
    const QDate today = QDate::currentDate();
    f.clock.set(today);
    const PicksTable table = LoadPicksTable(f.dir.file("pickfile.pik"));
    const Offer offer = OfferFromPicksTable(table);
    // Three clients: by numbers, by names, a long lower-case name, and two of one name.
    struct Client {
        QString name;
        std::array<int, kBoxes> places;
    };
    std::vector<Client> clients = {{"wayne's world pool party", {}}, {"ann", {}}, {"ann", {}}};
    for (int c = 0; c < 3; ++c)
        for (int b = 0; b < kBoxes; ++b)
            clients[std::size_t(c)].places[std::size_t(b)] = (3 * c + b) % 7;
    QString csv = "Client";
    for (int b = 14; b >= 1; --b) csv += QString(",Box %1").arg(b);
    csv += "\n";
    for (const Client& c : clients) {
        csv += c.name;
        for (int b = kBoxes - 1; b >= 0; --b) {
            const int place = c.places[std::size_t(b)];
            const std::string& entry = table.entries[std::size_t(b * 7 + place)];
            csv +=
                "," + (b % 2 ? QString::number(place + 1)
                             : "\"" + QString::fromLatin1(entry.substr(0, 22)).trimmed().toLower() +
                                   "\"");
        }
        csv += "\n";
    }
    f.dir.write("entries.csv", csv.toStdString());
    const CliRun run = RunCliProgram(
        {"make-pool", f.dir.file("entries.csv"), f.dir.file("cli.dat"), "--appdir", f.dir.path()});
    QVERIFY2(run.status == 0, run.err.constData());
    QVERIFY2(run.err.contains("\"wayne's world pool party\" is kept as \"WAYNE'S WORLD PO\""),
             run.err.constData());
    QVERIFY(run.err.contains("the name ANN is used by more than one participant"));

    // The same choices clicked in the picks entry window, in box order.
    f.dialogs.answerInput("3");
    GetPickWindow getpick(f.app, f.services, table, PoolPaths{}, 0);
    QVERIFY(getpick.load());
    getpick.show();
    QVERIFY(QTest::qWaitForWindowExposed(&getpick));
    for (const Client& c : clients) {
        for (int b = 0; b < kBoxes; ++b) {
            const QString entry =
                QString::fromLatin1(table.entries[std::size_t(b * 7 + c.places[std::size_t(b)])]);
            const QList<QListWidgetItem*> rows =
                Box(&getpick, b)->findItems(entry, Qt::MatchExactly);
            QVERIFY(!rows.isEmpty());
            ClickRow(Box(&getpick, b), Box(&getpick, b)->row(rows.front()));
        }
        QTest::keyClicks(getpick.findChild<QLineEdit*>("txtclientname"), c.name);
        f.dialogs.answerMessage(MsgResult::Ok);  // the name's 17 characters, when it is longer
        QTest::mouseClick(Button(&getpick, "btn1"), Qt::LeftButton);
    }
    f.dialogs.answerFile(f.dir.file("window.dat"));
    QTest::mouseClick(Button(&getpick, "btn3"), Qt::LeftButton);
    QVERIFY(QFile::exists(f.dir.file("window.dat")));
    QCOMPARE(f.dir.read("cli.dat"), f.dir.read("window.dat"));
    QCOMPARE(f.dir.read("cli.def"), f.dir.read("window.def"));
}

void NewSeasonTest::makePoolRefuses_data() {
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("error");
    QString good = "Name";
    for (int b = 1; b <= kBoxes; ++b) good += QString(",Box %1").arg(b);
    const QString header = good + "\n";
    const QString ones = QString(",1").repeated(kBoxes);
    // clang-format off
    QTest::newRow("unknown player")  << header + "ann" + ones + "\nbob,Nobody Atall" + QString(",2").repeated(13) + "\n"
                                     << "line 3 (bob): box 1: \"Nobody Atall\" is not one of its players";
    QTest::newRow("a box left empty") << header + "ann" + ones + "\nbob," + QString(",2").repeated(13) + "\n"
                                     << "line 3 (bob): box 1 is left empty";
    QTest::newRow("bad address")     << "Name,Email" + good.mid(4) + "\nann,ann@" + ones + "\n"
                                     << "the address \"ann@\" has no domain after the @";
    QTest::newRow("no Box 14")       << header.left(header.lastIndexOf(',')) + "\nann" + ones.left(26) + "\n"
                                     << "The header has no column \"Box 14\"";
    QTest::newRow("no participant")  << header << "holds no participant";
    QTest::newRow("quote open")      << header + "\"ann" + ones + "\n" << "entries.csv";
    // clang-format on
}

void NewSeasonTest::makePoolRefuses() {
    QFETCH(QString, csv);
    QFETCH(QString, error);
    TempAppDir dir;
    dir.write("entries.csv", csv.toStdString());
    const CliRun run = RunCliProgram(
        {"make-pool", dir.file("entries.csv"), dir.file("new.dat"), "--appdir", dir.path()});
    QCOMPARE(run.status, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
    QVERIFY(!QFile::exists(dir.file("new.dat")));
    QVERIFY(!QFile::exists(dir.file("new.def")));
    QVERIFY(!QFile::exists(dir.file("new.people")));
}

void NewSeasonTest::pickfileVerb() {
    TempAppDir dir;
    dir.write("league.json", InventedLeagueJson(300));
    const std::vector<SeasonPlayer> players = Players(300);
    BoxPlan plan;
    plan.fill(*FillByPoints(players, "CLR"));
    CliRun run = RunCliProgram({"pickfile", dir.file("league.json"), "--fill-by-points",
                                "--positions", "C,L,R", "--out", dir.file("p.pik")});
    QCOMPARE(run.status, 0);
    QCOMPARE(dir.read("p.pik"), FormatPicksFile(PlanEntries(plan, players)));
    QVERIFY(run.out.contains("Box 14: "));

    // The same boxes from a spreadsheet, a row a player: the same file.
    QString rows = "Box,Player\n";
    for (int b = 0; b < kBoxes; ++b)
        for (int i : plan.box(b))
            rows += QString("%1,%2\n").arg(b + 1).arg(players[std::size_t(i)].spelling);
    dir.write("boxes.csv", rows.toStdString());
    run = RunCliProgram({"pickfile", dir.file("league.json"), "--boxes", dir.file("boxes.csv"),
                         "--out", dir.file("q.pik")});
    QCOMPARE(run.status, 0);
    QCOMPARE(dir.read("q.pik"), dir.read("p.pik"));

    // Refused: nothing written.
    dir.write("bad.csv", QString(rows).replace("\n14,", "\n13,").toStdString());
    run = RunCliProgram({"pickfile", dir.file("league.json"), "--boxes", dir.file("bad.csv"),
                         "--out", dir.file("r.pik")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("box 13 has more than 7 players"), run.err.constData());
    QVERIFY(!QFile::exists(dir.file("r.pik")));
    run = RunCliProgram({"pickfile", dir.file("league.json"), "--fill-by-points", "--positions",
                         "G", "--out", dir.file("r.pik")});
    QCOMPARE(run.status, 1);
    QVERIFY(!QFile::exists(dir.file("r.pik")));

    // Usage errors.
    const QString src = dir.file("league.json");
    for (const QStringList& args : {QStringList{"pickfile", src, "--fill-by-points"},
                                    QStringList{"pickfile", src, "--out", dir.file("r.pik")},
                                    QStringList{"pickfile", src, "--fill-by-points", "--boxes",
                                                dir.file("boxes.csv"), "--out", dir.file("r.pik")},
                                    QStringList{"pickfile", src, "--boxes", dir.file("boxes.csv"),
                                                "--positions", "C", "--out", dir.file("r.pik")},
                                    QStringList{"pickfile", src, "--fill-by-points", "--positions",
                                                "C,W", "--out", dir.file("r.pik")}}) {
        run = RunCliProgram(args);
        QVERIFY2(run.status == 2, qPrintable(args.join(' ')));
    }
    QVERIFY(!QFile::exists(dir.file("r.pik")));
}

void NewSeasonTest::poolTeamsFile() {
    // A pool with its own team list: the import appends a new code to it, not to teams.pik.
    TempAppDir dir;
    dir.write("league.json", InventedLeagueJson(300));
    CliRun run = RunCliProgram({"pickfile", dir.file("league.json"), "--fill-by-points", "--out",
                                dir.file("pickfile.pik")});
    QCOMPARE(run.status, 0);
    QString csv = "Name";
    for (int b = 1; b <= kBoxes; ++b) csv += QString(",Box %1").arg(b);
    csv += "\nann" + QString(",1").repeated(kBoxes) + "\n";
    dir.write("entries.csv", csv.toStdString());
    run = RunCliProgram(
        {"make-pool", dir.file("entries.csv"), dir.file("fall.dat"), "--appdir", dir.path()});
    QCOMPARE(run.status, 0);
    const std::vector<std::string> codes = SeasonTeamCodes(Players(300));
    dir.write("fall.teams", FormatTeamsFile(codes));
    const std::string teamsPik = dir.read("teams.pik");
    QCOMPARE(TeamsFileFor(dir.path(), DerivePoolPaths(dir.file("fall.dat"))),
             dir.file("fall.teams"));
    QCOMPARE(TeamsFileFor(dir.path(), DerivePoolPaths(dir.file("sample.dat"))),
             dir.file("teams.pik"));

    // Every player of the pool moves to a team of a new code.
    std::string moved = InventedLeagueJson(300);
    for (const std::string& code : codes) {
        const std::string from = "\"teamAbbrevs\":\"" + code + "\"";
        for (std::size_t at = moved.find(from); at != std::string::npos; at = moved.find(from))
            moved.replace(at, from.size(), "\"teamAbbrevs\":\"QCN\"");
    }
    dir.write("moved.json", moved);
    run = RunCliProgram(
        {"import", dir.file("moved.json"), dir.file("fall.dat"), "--appdir", dir.path()});
    QVERIFY2(run.status == 0, run.err.constData());
    std::vector<std::string> expected = codes;
    expected.push_back("QCN");
    QCOMPARE(LoadTeamsFile(dir.file("fall.teams")), expected);
    QCOMPARE(dir.read("teams.pik"), teamsPik);
}

QTEST_MAIN(NewSeasonTest)
#include "test_newseason.moc"
