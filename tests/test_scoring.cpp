// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring rules: the weighted points, NAME.stats, and every way points are set in a pool with
// rules (the import, the internet update, the manual update, the player editor, a change of the
// rules) against a pool without rules, which must stay as it always was.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "base/errors.h"
#include "imports/import_session.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "pool/season_settings.h"
#include "pool/totals.h"
#include "scoring/scoring.h"
#include "support/cli_run.h"
#include "support/fixed_platform.h"
#include "support/league_emulator.h"
#include "support/pdf_text.h"
#include "support/publish_pools.h"
#include "support/scripted_dialogs.h"
#include "support/temp_appdir.h"
#include "update/manual_update.h"
#include "views/player_editor.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Two clients who both picked one goalie: ALPHA a goalie and a centre, BRAVO the goalie and
// another centre. The points as a pool without rules has them (goals + assists).
QString WriteGoaliePool(const TempAppDir& dir, const QString& name = QStringLiteral("GOAL")) {
    // The four numbers of each pick are goals, assists, games and points, so ALPHA starts at 1 + 9
    // = 10 points and BRAVO at 1 + 4 = 5. The expected week points further down are counted from
    // these starts. The goalie stands in both lists with the same figures, so a change to him has
    // to reach two rows.
    return WriteTestPool(
        dir, name,
        {{"ALPHA",
          0,
          {{"PRICE, CAREY", "MON", 0, 1, 10, 1, " G "}, {"SMITH, JOE", "BOS", 4, 5, 10, 9, " C "}}},
         {"BRAVO",
          0,
          {{"PRICE, CAREY", "MON", 0, 1, 10, 1, " G "},
           {"JONES, BOB", "TOR", 2, 2, 10, 4, " C "}}}});
}

// The week's CSV: the goalie with wins, shutouts and OT losses; the skaters without.
const char* const kWeekCsv =
    "Player,Team,Pos,GP,G,A,W,SO,OTL\r\n"
    "Carey Price,MON,G,30,0,2,17,3,2\r\n"
    "Joe Smith,BOS,C,30,10,12,,,\r\n"
    "Bob Jones,TOR,C,30,5,5,,,\r\n";

// Runs the program's own show command, so the tests see what was saved on disk and not what is
// held in memory. The exit status is not looked at: output that is no JSON object gives an empty
// object, and the callers then find no clients.
QJsonObject ShowJson(const QString& pool) {
    const CliRun run = RunCliProgram({"show", pool, "--format", "json"});
    return QJsonDocument::fromJson(run.out).object();
}

// client -> its picks' points, by player
struct Shown {
    // A number missing from the JSON reads as 0 through toInt, so a check against 0 does not prove
    // that the key was there. Tests that care about the key itself ask contains().
    int points = 0, prevPoints = 0, weekPoints = 0;
    std::map<QString, QJsonObject> picks;
};
// Turns the client and pick arrays into maps, so that a test can look up a client and a player by
// name whatever their order. On a map that is not const, looking up an unknown name with [] adds
// an empty entry, which then shows 0 points.
std::map<QString, Shown> ShowClients(const QString& pool) {
    std::map<QString, Shown> out;
    for (const QJsonValue v : ShowJson(pool).value("clients").toArray()) {
        const QJsonObject c = v.toObject();
        Shown s{c.value("points").toInt(),
                c.value("prevPoints").toInt(),
                c.value("weekPoints").toInt(),
                {}};
        // Names are trimmed so that the lookups work with the bare name, whatever blanks pad it in
        // the output.
        for (const QJsonValue p : c.value("picks").toArray())
            s.picks[p.toObject().value("player").toString().trimmed()] = p.toObject();
        out[c.value("name").toString()] = s;
    }
    return out;
}

// Every import runs with the same date and with the test's own directory as the application
// directory. The extra options go last, after the fixed ones.
CliRun Import(const TempAppDir& dir, const QString& source, const QString& pool,
              const QStringList& more = {}) {
    return RunCliProgram(
        QStringList{"import", source, pool, "--date", "01-02-2027", "--appdir", dir.path()} + more);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The class has no fields, and each test that needs a pool makes its own
// TempAppDir, so no test depends on another or on the order they run in.
class ScoringTest : public QObject {
    Q_OBJECT
private slots:
    void rulesPoints_data();
    void rulesPoints();
    void statsFileRoundTrip();
    void statsFileRefusals_data();
    void statsFileRefusals();
    void rulesInWords();
    void poolWithoutRulesKeepsItsPoints();
    void importScoresGoaliesByTheRules();
    void fallInWinsIsADecrease();
    void overflowNamesThePlayerAndThePool();
    void rulesChangeKeepsWeekPoints();
    void manualUpdateAndEditorScoreByTheRules();
    void rulesWrittenByHandAreCaughtUp();
    void internetUpdateScoresThePagesGoalsAndAssists();
    void goalieSeasonFromTheLeague();
    void previewShowsTheRulesPoints();
    void importReportCarriesGoalieFigures_data();
    void importReportCarriesGoalieFigures();
    void goalieTablesFitThePdf_data();
    void goalieTablesFitThePdf();
};

// Both lists are positional: rulesPoints() reads them by index, so the order given beside the two
// columns has to stay the same in each row.
void ScoringTest::rulesPoints_data() {
    QTest::addColumn<QList<int>>("rules");  // goal, assist, win, shutout, ot-loss
    QTest::addColumn<QList<int>>("stats");  // goals, assists, wins, shutouts, OT losses
    QTest::addColumn<int>("points");        // worked out by hand; -1 with "overflow"
    QTest::addColumn<bool>("overflow");
    // clang-format off
    QTest::newRow("the program's own G + A") << QList<int>{1, 1, 0, 0, 0} << QList<int>{12, 30, 9, 9, 9} << 42 << false;
    QTest::newRow("goals weigh 2")           << QList<int>{2, 1, 0, 0, 0} << QList<int>{12, 30, 0, 0, 0} << 54 << false;
    // The same goalie figures as in the week's CSV: 2 assists + 2 x 17 wins + 2 x 3 shutouts = 42.
    // The 2 OT losses weigh 0.
    QTest::newRow("win 2, shutout 2")        << QList<int>{1, 1, 2, 2, 0} << QList<int>{0, 2, 17, 3, 2} << 42 << false;
    // 3 x 1 + 2 x 2 + 2 x 17 + 4 x 3 + 1 x 2 = 3 + 4 + 34 + 12 + 2 = 55. As the weights are not
    // all alike, most mix-ups of two statistics would change the sum.
    QTest::newRow("every weight")            << QList<int>{3, 2, 2, 4, 1} << QList<int>{1, 2, 17, 3, 2} << 55 << false;
    QTest::newRow("goals count for nothing") << QList<int>{0, 1, 0, 0, 0} << QList<int>{50, 7, 0, 0, 0} << 7 << false;
    // Goals may be below zero here and are weighed like any others: 2 x -3 + 1 = -5.
    QTest::newRow("a negative correction")   << QList<int>{2, 1, 0, 0, 0} << QList<int>{-3, 1, 0, 0, 0} << -5 << false;
    // 10 x 3276 = 32760 still fits under 32767, the highest 16-bit value; the 7 assists weigh 0.
    QTest::newRow("at the top of 16 bits")   << QList<int>{10, 0, 0, 0, 0} << QList<int>{3276, 7, 0, 0, 0} << 32760 << false;
    // 32760 + 8 = 32768, one more than 16 bits can hold, so this row fixes the exact limit.
    QTest::newRow("just past 16 bits")       << QList<int>{10, 1, 0, 0, 0} << QList<int>{3276, 8, 0, 0, 0} << -1 << true;
    // Goals and assists are 0 here: 30000 + 3000 + 10 = 33010 comes from the goalie's part alone,
    // so that part has to be inside the range check too.
    QTest::newRow("past by the goalie's")    << QList<int>{1, 1, 10, 10, 10} << QList<int>{0, 0, 3000, 300, 1} << -1 << true;
    // -30000 - 3000 = -33000, which is past the lower limit.
    QTest::newRow("below -32768")            << QList<int>{10, 10, 0, 0, 0} << QList<int>{-3000, -300, 0, 0, 0} << -1 << true;
    // clang-format on
}

void ScoringTest::rulesPoints() {
    QFETCH(QList<int>, rules);
    QFETCH(QList<int>, stats);
    QFETCH(int, points);
    QFETCH(bool, overflow);
    ScoringRules r;
    r.goal = rules[0];
    r.assist = rules[1];
    r.win = rules[2];
    r.shutout = rules[3];
    r.otLoss = rules[4];
    PickRow row;
    row.player = "PRICE, CAREY";
    row.goals = stats[0];
    row.assists = stats[1];
    // Filled by position: wins, shutouts, OT losses.
    const GoalieStats g{stats[2], stats[3], stats[4]};
    try {
        // The pool's path is handed in so that the overflow message can name it; the catch below
        // looks for it there.
        const Int16 got = RulesPoints(r, row, g, QStringLiteral("/pools/WEST.dat"));
        // Reached only when nothing was thrown, so a row marked as overflow fails here, before its
        // filler of -1 is compared.
        QVERIFY(!overflow);
        QCOMPARE(got.value(), points);
    } catch (const OverflowError& e) {
        // A throw is right only in the rows marked as overflow; in the others this fails and
        // prints the error's own words.
        QVERIFY2(overflow, qPrintable(e.message()));
        QVERIFY(e.message().contains("PRICE, CAREY"));
        QVERIFY(e.message().contains("/pools/WEST.dat"));
    }
}

// Formats a file, checks its exact bytes, parses them and formats the result again. Checking the
// bytes matters, because a mistake made alike in writing and reading would pass a plain round
// trip.
void ScoringTest::statsFileRoundTrip() {
    StatsFile file;
    file.rules.goal = 1;
    file.rules.assist = 1;
    file.rules.win = 2;
    file.rules.shutout = 2;
    file.goalies["PRICE, CAREY"] = {17, 3, 2};
    // A hex escape in a C++ string runs on for as long as hex digits follow. S, M and L are none,
    // so these names are read as meant; a name with a letter from A to F after the escape would
    // need its literal split.
    file.goalies["\xC5STR\xD6M, \xD6LA"] = {1, 0, 0};  // Latin-1, as the pool holds names
    file.goalies["NOBODY, NONE"] = {0, 0, 0};          // no statistic: no record
    const std::string bytes = FormatStatsFile(file);
    // The first record holds the five weights, and each later one a quoted name with wins,
    // shutouts and OT losses. The Latin-1 byte C5 becomes the two UTF-8 bytes C3 85, and D6
    // becomes C3 96.
    QCOMPARE(QByteArray::fromStdString(bytes),
             QByteArray("1,1,2,2,0\r\n\"PRICE, CAREY\",17,3,2\r\n\"\xC3\x85STR\xC3\x96M, "
                        "\xC3\x96LA\",1,0,0\r\n"));
    const StatsFile back = ParseStatsFile(bytes, "WEST.stats");
    QVERIFY(SameRules(back.rules, file.rules));
    // Three goalies went in and two come back, since the one with only zeros was not written.
    QCOMPARE(back.goalies.size(), std::size_t(2));
    QCOMPARE(back.goalies.at("PRICE, CAREY"), (GoalieStats{17, 3, 2}));
    // Equal bytes after reading and writing again show that the names went back to Latin-1 on
    // reading: names left in UTF-8 would be converted a second time here.
    QCOMPARE(FormatStatsFile(back), bytes);
}

// Records are counted from 1, and the rules are record 1, so a fault in the first goalie is
// reported as record 2.
void ScoringTest::statsFileRefusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("why");
    // clang-format off
    QTest::newRow("empty")            << QByteArray("")                                  << 1 << "holds no rules";
    // Weights run from 0 to 10, so 11 is the first value refused.
    QTest::newRow("weight of 11")     << QByteArray("1,11,0,0,0\r\n")                    << 1 << "outside 0 to 10";
    QTest::newRow("rules cut short")  << QByteArray("1,1,2\r\n")                         << 1 << "";
    QTest::newRow("negative count")   << QByteArray("1,1,2,2,0\r\n\"A, B\",-1,0,0\r\n")  << 2 << "below 0";
    QTest::newRow("no name")          << QByteArray("1,1,2,2,0\r\n\"\",1,0,0\r\n")       << 2 << "names no pool player";
    // In UTF-8 the byte C5 has to be followed by a continuation byte, and a comma is none. This is
    // what a Latin-1 name would look like if it were written without conversion.
    QTest::newRow("not UTF-8")        << QByteArray("1,1,2,2,0\r\n\"\xC5, B\",1,0,0\r\n") << 2 << "not UTF-8";
    QTest::newRow("goalie cut short") << QByteArray("1,1,2,2,0\r\n\"A, B\",1\r\n")       << 2 << "";
    // clang-format on
}

void ScoringTest::statsFileRefusals() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, record);
    QFETCH(QString, why);
    try {
        ParseStatsFile(bytes.toStdString(), "WEST.stats");
        // QFAIL ends the test, so bytes that are read without an error cannot pass.
        QFAIL("read");
    } catch (const FileError& e) {
        QVERIFY2(e.message().contains("WEST.stats"), qPrintable(e.message()));
        // The file name, the record number and the reason are looked for one by one, so the
        // message may change its wording around them.
        QVERIFY2(e.message().contains(QStringLiteral("Record: %1").arg(record)),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(why), qPrintable(e.message()));
    }
}

void ScoringTest::rulesInWords() {
    ScoringRules r;
    // Fresh rules weigh a goal and an assist 1 and the goalie's statistics 0. A win, shutout or OT
    // loss that weighs 0 is left out of the text.
    QCOMPARE(RulesInWords(r), QStringLiteral("Goal 1, assist 1"));
    r.win = 2;
    r.shutout = 2;
    QCOMPARE(RulesInWords(r), QStringLiteral("Goal 1, assist 1, win 2, shutout 2"));
    r.goal = 3;
    r.otLoss = 1;
    // The terms keep the order goal, assist, win, shutout, OT loss, whatever order the fields were
    // set in.
    QCOMPARE(RulesInWords(r), QStringLiteral("Goal 3, assist 1, win 2, shutout 2, OT loss 1"));
}

// Without [scoring] the import scores goals + assists, wins count for nothing, the internet
// update keeps the page's points, and no NAME.stats appears.
void ScoringTest::poolWithoutRulesKeepsItsPoints() {
    // No GOAL.season is written in this test, and that is what makes it a pool without rules.
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    dir.write("week.csv", kWeekCsv);
    const CliRun run = Import(dir, dir.file("week.csv"), pool);
    QVERIFY2(run.status == 0, run.err.constData());
    auto clients = ShowClients(pool);
    QCOMPARE(clients["ALPHA"].picks["PRICE, CAREY"].value("points").toInt(), 2);
    // PRICE has 0 + 2 = 2 in spite of his 17 wins, and SMITH has 10 + 12 = 22.
    QCOMPARE(clients["ALPHA"].points, 2 + 22);
    // The key has to be absent and not merely 0, which toInt could not tell apart.
    QVERIFY(!clients["ALPHA"].picks["PRICE, CAREY"].contains("wins"));
    QVERIFY(!QFile::exists(dir.file("GOAL.stats")));

    // parspik.txt's points stand as the page has them (99 is no sum of goals and assists).
    dir.write("parspik.txt", "\"SMITH, JOE                 \",\"BOS\",\"C \",31,11,12,99\r\n");
    // The update finds parspik.txt in the directory given as --appdir, so no connection is needed.
    const CliRun update = RunCliProgram({"update", pool, "--appdir", dir.path()});
    QVERIFY2(update.status == 0, update.err.constData());
    clients = ShowClients(pool);
    // SMITH's line has 11 goals and 12 assists, so a program that worked the points out itself
    // would give 23 and not the page's 99.
    QCOMPARE(clients["ALPHA"].picks["SMITH, JOE"].value("points").toInt(), 99);
    QVERIFY(!QFile::exists(dir.file("GOAL.stats")));
    const CliRun csv = RunCliProgram({"export", pool, "--csv", dir.file("out.csv"), "--picks"});
    QVERIFY2(csv.status == 0, csv.err.constData());
    QVERIFY(!QByteArray::fromStdString(dir.read("out.csv")).contains("Wins"));
}

void ScoringTest::importScoresGoaliesByTheRules() {
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    // The file lies beside the pool and shares its base name. Weights it does not mention keep
    // their defaults, so the rules in force are 1, 1, 2, 2, 0, as the first record of GOAL.stats
    // shows below.
    dir.write("GOAL.season", "[scoring]\nwin = 2\nshutout = 2\n");
    dir.write("week.csv", kWeekCsv);
    const CliRun run = Import(dir, dir.file("week.csv"), pool);
    QVERIFY2(run.status == 0, run.err.constData());

    // PRICE: 0 + 2 + 2 x 17 + 2 x 3 = 42; SMITH 10 + 12; JONES 5 + 5.
    auto clients = ShowClients(pool);
    QCOMPARE(clients["ALPHA"].picks["PRICE, CAREY"].value("points").toInt(), 42);
    QCOMPARE(clients["BRAVO"].picks["PRICE, CAREY"].value("points").toInt(), 42);
    // ALPHA has 42 + 22 = 64 and BRAVO 42 + 10 = 52; the goalie counts in full for both.
    QCOMPARE(clients["ALPHA"].points, 64);
    QCOMPARE(clients["BRAVO"].points, 52);
    // The pool held 1 + 9 and 1 + 4 before: the week counts the goalie's wins too.
    QCOMPARE(clients["ALPHA"].weekPoints, 64 - 10);
    const QJsonObject price = clients["ALPHA"].picks["PRICE, CAREY"];
    QCOMPARE(price.value("wins").toInt(), 17);
    QCOMPARE(price.value("shutouts").toInt(), 3);
    // OT losses weigh 0 in these rules, yet the figure is still kept and shown.
    QCOMPARE(price.value("otLosses").toInt(), 2);
    QCOMPARE(clients["ALPHA"].picks["SMITH, JOE"].value("wins").toInt(), 0);
    QCOMPARE(QByteArray::fromStdString(dir.read("GOAL.stats")),
             QByteArray("1,1,2,2,0\r\n\"PRICE, CAREY\",17,3,2\r\n"));

    // The CSV of picks ends with the goalies' columns; the page and the PDF say the rules.
    QVERIFY(RunCliProgram({"export", pool, "--csv", dir.file("picks.csv"), "--picks"}).status == 0);
    // Splitting at the line feed can leave a carriage return at the end of each line, hence the
    // trimmed() before each endsWith().
    const QList<QByteArray> lines = QByteArray::fromStdString(dir.read("picks.csv")).split('\n');
    QVERIFY2(lines[0].trimmed().endsWith(",Wins,Shutouts,OT Losses"), lines[0].constData());
    bool priceRow = false;
    for (const QByteArray& line : lines)
        if (line.contains("PRICE")) {
            QVERIFY2(line.trimmed().endsWith(",17,3,2"), line.constData());
            priceRow = true;
        }
    // Without this flag the loop would also pass if the goalie were missing from the export
    // altogether.
    QVERIFY(priceRow);
    QVERIFY(RunCliProgram({"export", pool, "--html", dir.file("page.html")}).status == 0);
    const QByteArray page = QByteArray::fromStdString(dir.read("page.html"));
    QVERIFY(page.contains("Scoring: Goal 1, assist 1, win 2, shutout 2"));
    QVERIFY(page.contains(">OTL<"));

    // The season history keeps NAME.stats with the pair: undo puts both back.
    const CliRun undo = RunCliProgram({"undo", pool, "--yes"});
    QVERIFY2(undo.status == 0, undo.err.constData());
    clients = ShowClients(pool);
    // Back to the 0 + 1 the pool was written with. GOAL.stats did not exist before the import, so
    // undo has to remove it and not just restore older contents.
    QCOMPARE(clients["ALPHA"].picks["PRICE, CAREY"].value("points").toInt(), 1);
    QCOMPARE(clients["ALPHA"].picks["PRICE, CAREY"].value("wins").toInt(), 0);
    QVERIFY(!QFile::exists(dir.file("GOAL.stats")));
}

void ScoringTest::fallInWinsIsADecrease() {
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    dir.write("GOAL.season", "[scoring]\nwin = 2\n");
    dir.write("week.csv", kWeekCsv);
    QCOMPARE(Import(dir, dir.file("week.csv"), pool).status, 0);
    // Taken after the first import, so it holds the points that include the 17 wins.
    const std::string before = dir.read("GOAL.dat");
    QByteArray fewer(kWeekCsv);
    // The six figures are games, goals, assists, wins, shutouts and OT losses, and only the wins
    // drop, from 17 to 16. The text has to match the goalie's row in kWeekCsv exactly: if that row
    // changes, nothing is replaced and the import is no longer refused.
    fewer.replace("30,0,2,17,3,2", "30,0,2,16,3,2");
    dir.write("fewer.csv", fewer.toStdString());
    const CliRun refused = Import(dir, dir.file("fewer.csv"), pool);
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("PRICE, CAREY"), refused.err.constData());
    // The refusal comes before anything is saved, so the pool's data stays the same byte for byte.
    QCOMPARE(dir.read("GOAL.dat"), before);

    // The refusal names what fell; a fall in goals alone keeps the words it always had.
    const struct {
        const char* row;
        const char* words;
    } falls[] = {
        {"30,0,2,16,3,2", "1 player would lose wins: PRICE, CAREY;"},
        {"30,0,2,16,2,2", "1 player would lose wins or shutouts: PRICE, CAREY;"},
        {"30,0,1,17,3,1", "1 player would lose assists or OT losses: PRICE, CAREY;"},
        {"30,0,1,17,3,2", "1 player would lose goals, assists or games: PRICE, CAREY;"},
    };
    // All four files are tried against the same saved figures, because each refused import leaves
    // the pool alone. OT losses weigh nothing under these rules, but a fall in them is named all
    // the same, as in the third case.
    for (const auto& fall : falls) {
        QByteArray week(kWeekCsv);
        week.replace("30,0,2,17,3,2", fall.row);
        dir.write("fall.csv", week.toStdString());
        const CliRun run = Import(dir, dir.file("fall.csv"), pool);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(fall.words), run.err.constData());
    }
    QCOMPARE(Import(dir, dir.file("fewer.csv"), pool, {"--allow-decrease"}).status, 0);
    // 0 goals + 2 assists + 2 x 16 wins; the shutouts have no weight in this pool.
    QCOMPARE(ShowClients(pool)["ALPHA"].picks["PRICE, CAREY"].value("points").toInt(), 2 + 32);
}

void ScoringTest::overflowNamesThePlayerAndThePool() {
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    // SMITH's 3300 goals at 10 each make 33000, above 32767, while JONES with 10 + 1 = 11 would
    // fit.
    dir.write("GOAL.season", "[scoring]\ngoal = 10\n");
    dir.write("big.csv",
              "Player,Team,Pos,GP,G,A\r\nJoe Smith,BOS,C,30,3300,0\r\nBob Jones,TOR,C,30,1,1\r\n");
    const std::string dat = dir.read("GOAL.dat");
    const CliRun run = Import(dir, dir.file("big.csv"), pool);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("SMITH, JOE"), run.err.constData());
    QVERIFY2(run.err.contains(pool.toUtf8()), run.err.constData());
    // One player who cannot be scored stops the whole import: neither the pool's data nor a new
    // GOAL.stats is written, although JONES alone would have been fine.
    QCOMPARE(dir.read("GOAL.dat"), dat);
    QVERIFY(!QFile::exists(dir.file("GOAL.stats")));
}

// A change of rules scores every pick again and leaves each client's week points as they were;
// undo puts the rules and the points back together.
void ScoringTest::rulesChangeKeepsWeekPoints() {
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    // The file exists but has no [scoring], so the pool has no rules yet. The title is there to
    // show that later writes of the file keep its other settings.
    dir.write("GOAL.season", "[pool]\ntitle = \"West\"\n");
    dir.write("week.csv", kWeekCsv);
    QCOMPARE(Import(dir, dir.file("week.csv"), pool).status, 0);
    const auto before = ShowClients(pool);
    // PRICE 0 + 2 and SMITH 10 + 12, by plain goals + assists.
    QCOMPARE(before.at("ALPHA").points, 24);
    QVERIFY(!QFile::exists(dir.file("GOAL.stats")));
    const std::string datBefore = dir.read("GOAL.dat");

    // Goalies' statistics come with the pool's first rules from the next import only: goal 2.
    const CliRun change = RunCliProgram({"rules", pool, "--goal", "2"});
    QVERIFY2(change.status == 0, change.err.constData());
    QVERIFY2(change.out.contains("Goal 2, assist 1"), change.out.constData());
    auto after = ShowClients(pool);
    QCOMPARE(after["ALPHA"].points, 24 + 10);  // SMITH's 10 goals count twice
    // BRAVO had 2 + 10 = 12 after the import, and JONES's 5 goals count once more.
    QCOMPARE(after["BRAVO"].points, 12 + 5);
    // The totals have just risen, ALPHA's from 24 to 34, but a change of weights is not play, so
    // none of that rise may show up as points of the week.
    for (const QString& c : {QStringLiteral("ALPHA"), QStringLiteral("BRAVO")})
        QCOMPARE(after[c].weekPoints, before.at(c).weekPoints);
    QVERIFY(QByteArray::fromStdString(dir.read("GOAL.season")).contains("goal = 2"));
    QVERIFY(QByteArray::fromStdString(dir.read("GOAL.season")).contains("title = \"West\""));
    // Only the record of weights is there. The import ran while the pool had no rules, so PRICE's
    // 17 wins were not kept and cannot be listed.
    QCOMPARE(QByteArray::fromStdString(dir.read("GOAL.stats")), QByteArray("2,1,0,0,0\r\n"));
    const CliRun history = RunCliProgram({"history", pool, "--format", "json"});
    QVERIFY2(history.out.contains("\"rules\""), history.out.constData());

    // The same rules again change nothing and record nothing.
    const CliRun again = RunCliProgram({"rules", pool, "--goal", "2"});
    QVERIFY(again.out.contains("nothing changed"));

    // The repeated command above recorded nothing, so the latest entry is still the real change of
    // rules, and this one undo takes that back.
    const CliRun undo = RunCliProgram({"undo", pool, "--yes"});
    QVERIFY2(undo.status == 0, undo.err.constData());
    QVERIFY2(undo.out.startsWith("The rules change of "), undo.out.constData());
    // Compared byte for byte, so the rescoring leaves no trace in the data file.
    QCOMPARE(dir.read("GOAL.dat"), datBefore);
    QVERIFY(!QFile::exists(dir.file("GOAL.stats")));
    const QByteArray season = QByteArray::fromStdString(dir.read("GOAL.season"));
    // Undo takes the weight out of GOAL.season as well; if it stayed, the next change would score
    // the pool by it again.
    QVERIFY2(!season.contains("goal = 2"), season.constData());
    QVERIFY(season.contains("title = \"West\""));
    const CliRun shown = RunCliProgram({"rules", pool});
    QVERIFY2(shown.out.contains("no rules"), shown.out.constData());
}

namespace {

// Stands in for the person typing figures during a manual update, giving goals first and assists
// second. It can give no wins or shutouts, so those have to come from GOAL.stats.
class Answers final : public StatEntrySource {
public:
    std::optional<StatEntry> ask(const std::string& player, const std::string&) override {
        // rfind with position 0 tests only the start of the name, so blanks padding the stored
        // name do no harm.
        if (player.rfind("PRICE", 0) == 0) return StatEntry{1, 1, 12};
        return StatEntry{3, 4, 12};
    }
};

}  // namespace

void ScoringTest::manualUpdateAndEditorScoreByTheRules() {
    TempAppDir dir;
    const QString path = WriteGoaliePool(dir);
    dir.write("GOAL.season", "[scoring]\ngoal = 2\nwin = 2\nshutout = 3\n");
    // The weights repeat those of GOAL.season, with assist at its default of 1 and OT loss at 0.
    // The second record supplies the 10 wins and 2 shutouts that the expected points rest on.
    dir.write("GOAL.stats", "2,1,2,3,0\r\n\"PRICE, CAREY\",10,2,0\r\n");
    AppContext app;
    app.appDir = dir.path();
    app.pool = OpenPoolFiles(path, QDate(2027, 1, 2));
    ScriptedDialogs dialogs;
    // The answer is queued before the update runs, and it is the same day as the fixed clock and
    // the opened pool.
    dialogs.answerInput("01-02-2027");
    FixedClock clock(QDate(2027, 1, 2));
    Answers answers;
    NullProgress progress;
    QCOMPARE(ManualUpdate(app, dialogs, clock, answers, progress), UpdateOutcome::Completed);
    // PRICE 2 x 1 + 1 + 2 x 10 + 3 x 2 = 29; the others 2 x 3 + 4 = 10.
    const PoolState saved = OpenPoolFiles(path, QDate(2027, 1, 2));
    // Pick rows are counted from 1 up to and including pickRowCount. They are read from the files
    // again, so this checks what was saved and not the pool in memory.
    for (int i = 1; i <= saved.pickRowCount.value(); ++i)
        QCOMPARE(saved.picks[i].points.value(),
                 saved.picks[i].player.rfind("PRICE", 0) == 0 ? 29 : 10);

    // The editor: a goalie renamed keeps his statistics under his new name.
    PoolChangeScope scope({app.pool.headerPath, app.pool.dataPath}, nullptr);
    // The rules and the goalies' figures are loaded for the files the scope covers. The editor
    // changes this object along with the pool, and it is written out below.
    PoolScoring scoring = LoadPoolScoring(scope.pair());
    PlayerEdit edit{"PRICE, C.", 2, 0, 13};
    // Two rows change, one for each client who picked the goalie.
    QCOMPARE(UpdatePlayerRows(app.pool, "PRICE, CAREY", edit, progress, &scoring), 2);
    // The statistics are staged in the same scope that SavePool receives next, so the new name
    // reaches GOAL.stats along with the pool. The order matters: stage first, then save.
    StageStatsFile(scoring, scope.pair(), scope);
    SavePool(app.pool, scope, ChangeKind::Edit);
    QCOMPARE(QByteArray::fromStdString(dir.read("GOAL.stats")),
             QByteArray("2,1,2,3,0\r\n\"PRICE, C.\",10,2,0\r\n"));
    const PoolState edited = OpenPoolFiles(path, QDate(2027, 1, 2));
    // 2 x 2 goals + 0 assists + 2 x 10 wins + 3 x 2 shutouts = 30, so the old figures still count
    // under the new name. The count of 2 rows checked above keeps this loop from passing for want
    // of a renamed pick.
    for (int i = 1; i <= edited.pickRowCount.value(); ++i)
        if (edited.picks[i].player == "PRICE, C.") QCOMPARE(edited.picks[i].points.value(), 30);
}

// [scoring] written by hand in a pool whose points were G + A: the next change scores every pick
// by it first, so that the week counts only the week's statistics.
void ScoringTest::rulesWrittenByHandAreCaughtUp() {
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    dir.write("week.csv", kWeekCsv);
    QCOMPARE(Import(dir, dir.file("week.csv"), pool).status, 0);
    // Written after the first import, so the saved points are still goals + assists, 24 for ALPHA,
    // while the file already says that a goal weighs 2.
    dir.write("GOAL.season", "[scoring]\ngoal = 2\n");
    QByteArray more(kWeekCsv);
    more.replace("30,10,12", "31,11,12");  // SMITH scores once more
    dir.write("more.csv", more.toStdString());
    QCOMPARE(Import(dir, dir.file("more.csv"), pool).status, 0);
    const auto clients = ShowClients(pool);
    // Scoring the old figures by the new rule first gives 24 + 10 = 34, and the import then makes
    // it 36, a week of 2. Without that step the week would come out as 36 - 24 = 12, with ten old
    // goals counted as new.
    QCOMPARE(clients.at("ALPHA").points, 2 + 2 * 11 + 12);
    QCOMPARE(clients.at("ALPHA").weekPoints, 2);  // the one goal, weighed 2
    QCOMPARE(QByteArray::fromStdString(dir.read("GOAL.stats")),
             QByteArray("2,1,0,0,0\r\n\"PRICE, CAREY\",17,3,2\r\n"));
}

void ScoringTest::internetUpdateScoresThePagesGoalsAndAssists() {
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    dir.write("GOAL.season", "[scoring]\ngoal = 3\nwin = 1\n");
    // The page lists no wins, so the goalie's 5 wins can only come from this file.
    dir.write("GOAL.stats", "3,1,1,0,0\r\n\"PRICE, CAREY\",5,0,0\r\n");
    dir.write("parspik.txt",
              "\"SMITH, JOE                 \",\"BOS\",\"C \",31,11,12,99\r\n"
              "\"PRICE, CAREY               \",\"MON\",\"G \",31,0,1,1\r\n");
    const CliRun update = RunCliProgram({"update", pool, "--appdir", dir.path()});
    QVERIFY2(update.status == 0, update.err.constData());
    const auto clients = ShowClients(pool);
    // The rules take the page's goals and assists and pass over its last figure: 33 + 12 = 45, not
    // 99.
    QCOMPARE(clients.at("ALPHA").picks.at("SMITH, JOE").value("points").toInt(), 3 * 11 + 12);
    // 0 goals + 1 assist + 5 wins at 1 each = 6, where the page says 1.
    QCOMPARE(clients.at("ALPHA").picks.at("PRICE, CAREY").value("points").toInt(), 1 + 5);
}

// A whole goalie season through the league emulator's goalie report: two weeks, the second with
// more wins and a shutout.
void ScoringTest::goalieSeasonFromTheLeague() {
    LeagueEmulator league;
    QVERIFY(league.running());
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    dir.write("GOAL.season", "[scoring]\nwin = 2\nshutout = 2\n");
    // Plays one week: it sets the emulator's answer and then imports it. The skaters' figures are
    // the same in both calls, so any points in the second week come from the goalie alone.
    auto week = [&](int wins, int shutouts) {
        const QJsonArray skaters{QJsonObject{{"skaterFullName", "Joe Smith"},
                                             {"teamAbbrevs", "BOS"},
                                             {"positionCode", "C"},
                                             {"gamesPlayed", 20},
                                             {"goals", 8},
                                             {"assists", 9}},
                                 QJsonObject{{"skaterFullName", "Bob Jones"},
                                             {"teamAbbrevs", "TOR"},
                                             {"positionCode", "C"},
                                             {"gamesPlayed", 20},
                                             {"goals", 2},
                                             {"assists", 3}}};
        // The OT losses are sent as JSON null, which has to be read as 0 and not refused; the last
        // check on GOAL.stats shows that 0.
        const QJsonArray goalies{QJsonObject{{"goalieFullName", "Carey Price"},
                                             {"teamAbbrevs", "MON"},
                                             {"positionCode", "G"},
                                             {"gamesPlayed", 20},
                                             {"goals", 0},
                                             {"assists", 1},
                                             {"wins", wins},
                                             {"shutouts", shutouts},
                                             {"otLosses", QJsonValue::Null}}};
        // The answer has to be in place before the import below asks for it.
        league.setAnswer(
            QJsonObject{{"season", 20262027}, {"skaters", skaters}, {"goalies", goalies}});
        return Import(dir, "league:2026-2027", pool, {"--league-url", league.skaterUrl()});
    };
    CliRun run = week(10, 1);
    QVERIFY2(run.status == 0, run.err.constData());
    // Wins and shutouts come in a report of their own, so this makes sure that the import asked
    // for it and not only for the skaters' report.
    bool askedGoalies = false;
    for (const QString& r : league.requests()) askedGoalies |= r.contains("/goalie/summary");
    QVERIFY(askedGoalies);
    auto clients = ShowClients(pool);
    QCOMPARE(clients["ALPHA"].picks["PRICE, CAREY"].value("points").toInt(), 1 + 20 + 2);
    // PRICE's 23 and SMITH's 8 + 9 = 17 make 40.
    QCOMPARE(clients["ALPHA"].points, 23 + 17);
    run = week(12, 2);
    QVERIFY2(run.status == 0, run.err.constData());
    clients = ShowClients(pool);
    QCOMPARE(clients["ALPHA"].picks["PRICE, CAREY"].value("points").toInt(), 1 + 24 + 4);
    // The goalie went from 23 to 29, two more wins and one more shutout at 2 each. Both clients
    // hold him, so both gain 6.
    QCOMPARE(clients["ALPHA"].weekPoints, 6);
    QCOMPARE(clients["BRAVO"].weekPoints, 6);
    QCOMPARE(QByteArray::fromStdString(dir.read("GOAL.stats")),
             QByteArray("1,1,2,2,0\r\n\"PRICE, CAREY\",12,2,0\r\n"));
}

// The import window's preview gives each matched player's new points as the apply will set them:
// by the rules in a pool with rules (PRICE's 17 wins and 3 shutouts at 2 each), else G + A.
void ScoringTest::previewShowsTheRulesPoints() {
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    const PoolState state = OpenPoolFiles(pool, QDate(2027, 1, 2));
    // The CSV text is passed in directly; the name given with it belongs to no file written here.
    const StatsSource source = ReadStatsSource(kWeekCsv, QStringLiteral("week.csv"));
    const ImportPreview preview = MatchPool(state, source, {});
    std::map<std::string, const PlayerMatch*> byName;
    // The map holds pointers into preview.players, so preview has to outlive it and its list must
    // not change.
    for (const PlayerMatch& m : preview.players) byName[m.player.name] = &m;
    QVERIFY(byName.count("PRICE, CAREY") == 1 && byName.count("SMITH, JOE") == 1);
    ScoringRules rules;
    rules.present = true;
    rules.win = 2;
    rules.shutout = 2;
    // A null pointer stands for a pool without rules. The rules are passed by address, so the
    // weights changed further down take effect at the next call.
    auto points = [&](const char* player, const ScoringRules* r) {
        return PreviewText(*byName.at(player), source, PreviewColumn::NewPoints, r);
    };
    QCOMPARE(points("PRICE, CAREY", &rules), QStringLiteral("42"));
    QCOMPARE(points("PRICE, CAREY", nullptr), QStringLiteral("2"));
    QCOMPARE(points("SMITH, JOE", &rules), QStringLiteral("22"));
    rules.goal = 10;
    rules.assist = 10;
    rules.win = 10;
    // 10 x 0 goals + 10 x 2 assists + 10 x 17 wins + 2 x 3 shutouts = 196; the shutout weight was
    // left at 2.
    QCOMPARE(points("PRICE, CAREY", &rules), QStringLiteral("196"));

    // The session reads the rules from NAME.season at each match.
    ImportSession session;
    session.match(state);
    // There is no GOAL.season yet, so after a match the session has no rules to offer.
    QVERIFY(!session.rules());
    dir.write("GOAL.season", "[scoring]\nwin = 2\nshutout = 2\n");
    // The same pool state is matched again. Only the file on disk has changed, so the rules now
    // present must have been read during this call.
    session.match(state);
    QVERIFY(session.rules() && session.rules()->win == 2);
}

void ScoringTest::importReportCarriesGoalieFigures_data() {
    QTest::addColumn<QString>("season");
    QTest::addColumn<bool>("figures");
    QTest::newRow("win 2, shutout 2") << "[scoring]\nwin = 2\nshutout = 2\n" << true;
    // One goalie weight above 0 is enough to bring in all three figures, including the wins and
    // shutouts that weigh nothing here.
    QTest::newRow("an OT loss alone") << "[scoring]\not-loss = 1\n" << true;
    // Having rules is not enough: with the three goalie weights at 0 the report leaves the figures
    // out.
    QTest::newRow("goals weigh 2, no goalie") << "[scoring]\ngoal = 2\n" << false;
    QTest::newRow("no rules") << "" << false;
}

// The import's report (`--format json`, and the one the history keeps) gives each matched
// player's wins, shutouts and OT losses in a pool whose rules weigh them, and only there.
void ScoringTest::importReportCarriesGoalieFigures() {
    QFETCH(QString, season);
    QFETCH(bool, figures);
    TempAppDir dir;
    const QString pool = WriteGoaliePool(dir);
    if (!season.isEmpty()) dir.write("GOAL.season", season.toStdString());
    dir.write("week.csv", kWeekCsv);
    // Each row of data runs twice, once as a dry run and once for real, because both reports have
    // to carry the same figures.
    for (const QStringList& more : {QStringList{"--dry-run"}, QStringList{}}) {
        const CliRun run =
            Import(dir, dir.file("week.csv"), pool, QStringList{"--format", "json"} + more);
        QVERIFY2(run.status == 0, run.err.constData());
        std::map<QString, QJsonObject> matched;
        for (const QJsonValue v :
             QJsonDocument::fromJson(run.out).object().value("matched").toArray())
            matched[v.toObject().value("player").toString()] = v.toObject();
        // The report has one entry for each player, so the goalie picked by both clients counts
        // once: three players from four picks.
        QCOMPARE(matched.size(), std::size_t{3});
        // The keys have to be there for every matched player or for none, skaters included, so
        // that a reader of the report need not ask who is a goalie.
        for (const auto& [player, m] : matched) {
            QCOMPARE(m.contains("wins"), figures);
            QCOMPARE(m.contains("shutouts"), figures);
            QCOMPARE(m.contains("otLosses"), figures);
        }
        if (figures) {
            const QJsonObject price = matched["PRICE, CAREY"];
            QCOMPARE(price.value("wins").toInt(), 17);
            QCOMPARE(price.value("shutouts").toInt(), 3);
            QCOMPARE(price.value("otLosses").toInt(), 2);
            // SMITH's cells for wins, shutouts and OT losses are blank in the CSV; the loop above
            // showed that his key is there, and it reads as 0.
            QCOMPARE(matched["SMITH, JOE"].value("wins").toInt(), 0);
        }
    }
}

void ScoringTest::goalieTablesFitThePdf_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("players");  // the players table's headings, in order
    QTest::addColumn<QStringList>("picks");    // a client's table's
    // The headings are compared as a whole list, so they have to match the printed ones in text
    // and order. Only the players table ends with the column for how many picked him.
    QTest::newRow("en") << "en"
                        << QStringList{"Player", "Team", "Goals", "Assists", "Games",    "Points",
                                       "PPG",    "W",    "SO",    "OTL",     "Picked by"}
                        << QStringList{"Player", "Team", "Goals", "Assists", "Games",
                                       "Points", "PPG",  "W",     "SO",      "OTL"};
    QTest::newRow("fr") << "fr"
                        << QStringList{"Joueur", "Équipe", "Buts", "Passes", "Matchs",    "Points",
                                       "PPM",    "V",      "BL",   "DP",     "Choisi par"}
                        << QStringList{"Joueur", "Équipe", "Buts", "Passes", "Matchs",
                                       "Points", "PPM",    "V",    "BL",     "DP"};
}

// With goalie rules the tables gain three columns: each still fits the page, its headings whole
// on one line, every player's name whole and each row's last cell (how many picked him) there.
void ScoringTest::goalieTablesFitThePdf() {
    QFETCH(QString, language);
    QFETCH(QStringList, players);
    QFETCH(QStringList, picks);
    TempAppDir dir;
    // The names are longer than in the other tests, to press on the columns' width, and the goalie
    // is again picked by both clients.
    const QString pool = WriteTestPool(dir, "GOAL",
                                       {{"ALPHA",
                                         0,
                                         {{"VASILEVSKIY, ANDREI", "TBL", 0, 1, 10, 1, " G "},
                                          {"MACKINNON, NATHAN", "COL", 4, 5, 10, 9, " C "}}},
                                        {"BRAVO",
                                         0,
                                         {{"VASILEVSKIY, ANDREI", "TBL", 0, 1, 10, 1, " G "},
                                          {"DRAISAITL, LEON", "EDM", 2, 2, 10, 4, " C "}}}});
    dir.write("GOAL.season",
              ("[pool]\nlanguage = \"" + language + "\"\n[scoring]\nwin = 2\nshutout = 2\n")
                  .toStdString());
    dir.write("week.csv",
              "Player,Team,Pos,GP,G,A,W,SO,OTL\r\n"
              "Andrei Vasilevskiy,TBL,G,30,0,2,17,3,2\r\n"
              "Nathan MacKinnon,COL,C,30,10,12,,,\r\n"
              "Leon Draisaitl,EDM,C,30,5,5,,,\r\n");
    const CliRun imported = Import(dir, dir.file("week.csv"), pool);
    QVERIFY2(imported.status == 0, imported.err.constData());
    const CliRun run = RunCliProgram({"export", pool, "--pdf", dir.file("GOAL.pdf")});
    QVERIFY2(run.status == 0, run.err.constData());
    const QStringList lines = PdfText(dir.file("GOAL.pdf")).split('\n');

    // The table under the heading line that holds every heading, cells apart by 2 blanks or more.
    auto rowsUnder = [&](const QStringList& headings) {
        // Collects every table whose heading line equals the given list. A heading that is cut or
        // wrapped onto a second line no longer matches, so the table is not found and the counts
        // below fail.
        QList<QStringList> tables;
        // Two or more blanks part the cells, so a single blank inside a name or a heading such as
        // "Picked by" does not split it.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList cells =
                lines[i].trimmed().split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
            if (cells != headings) continue;
            QStringList rows;
            // A table's rows run from the line after its headings to the first blank line or the
            // end of the text.
            for (qsizetype k = i + 1; k < lines.size() && !lines[k].trimmed().isEmpty(); ++k)
                rows << lines[k].trimmed();
            tables << rows;
        }
        return tables;
    };
    const QList<QStringList> playerTables = rowsUnder(players);
    // Also guards the [0] below, since a failed QCOMPARE ends the test before the empty list is
    // used.
    QCOMPARE(playerTables.size(), 1);
    const std::map<QString, QString> pickedBy = {
        {"VASILEVSKIY, ANDREI", "2"}, {"MACKINNON, NATHAN", "1"}, {"DRAISAITL, LEON", "1"}};
    // Three different players from four picks.
    QCOMPARE(playerTables[0].size(), 3);
    for (const QString& row : playerTables[0]) {
        const QStringList cells = row.split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
        // A shortened name is not in the map and fails here. This has to come before
        // pickedBy.at(), which would throw for an unknown name.
        QVERIFY2(pickedBy.count(cells[0]) == 1, qPrintable("a name cut: " + row));
        QCOMPARE(cells.back(), pickedBy.at(cells[0]));
        // The pattern ends in 17, 3, 2 and then another 2, which is the number of clients who
        // picked him.
        if (cells[0].startsWith("VASILEVSKIY"))  // the goalie's wins, shutouts, OT losses
            QVERIFY2(row.contains(QRegularExpression("\\s17\\s+3\\s+2\\s+2$")), qPrintable(row));
    }
    const QList<QStringList> pickTables = rowsUnder(picks);
    // One table for each client.
    QCOMPARE(pickTables.size(), 2);
    // U+2026 is the ellipsis that marks shortened text, so no cell of a client's table may contain
    // it.
    for (const QStringList& table : pickTables)
        for (const QString& row : table)
            QVERIFY2(!row.contains(QChar(0x2026)), qPrintable("a cell cut: " + row));
}

// The GUILESS form starts a QCoreApplication and so needs no display. The .moc file is included
// because the class with Q_OBJECT is defined in a .cpp file and its generated code needs to see
// that definition.
QTEST_GUILESS_MAIN(ScoringTest)
#include "test_scoring.moc"
