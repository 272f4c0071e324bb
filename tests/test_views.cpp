// SPDX-License-Identifier: GPL-3.0-or-later
// The views' core: the player list, the grid's texts, the player editor's steps and the standings
// page's texts.

#include <QTest>
#include <random>
#include <set>

#include "pool/totals.h"
#include "support/pool_builder.h"
#include "views/client_page.h"
#include "views/player_editor.h"
#include "views/player_grid.h"
#include "views/player_list.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Checks the rows and texts behind the player list, grid, editor and client page, with no window
// open. Each test that needs a pool builds its own, runs view functions on it and compares the
// resulting rows or strings, so no state passes between tests. Rows and clients count from 1,
// which leaves 0 free as the searches' answer for "not found". The list builder is also held
// against a plain, slow form of its procedure on seeded random rows, and that comparison needs
// both to start from equal copies of one pool.
struct Pick {
    std::string player;
    int points;
};

// One client holding the given picks (player texts and points; goals carry the row's number so
// that a test can tell which row's statistics a listed player kept).
PoolState PoolOf(const std::vector<Pick>& picks, int clients = 1) {
    // The number of picks must be a multiple of clients, because the division drops any remainder:
    // 12 picks for 6 clients make 2 each, and client c then holds rows 2c - 1 and 2c.
    return PoolBuilder(clients, static_cast<int>(picks.size()) / clients)
        .picks([&picks](PickRow& p, const PickAt& at) {
            // Table rows count from 1 and the vector from 0, hence the - 1 here and for the points
            // below.
            p.player = picks[static_cast<std::size_t>(at.row - 1)].player;
            p.team = "T" + std::to_string(at.row);
            p.goals = at.row;
            p.points = picks[static_cast<std::size_t>(at.row - 1)].points;
            // The average simply repeats the points, so a row with 12 points shows an APPG of 12.0
            // unless a test overwrites it.
            p.appg = static_cast<float>(p.points.value());
        })
        .build();
}

// The list procedure exactly as it is stated, on the rows themselves: the check on the fast one.
void ListByTheLetter(PoolState& pool) {
    // Works in two passes of a gapped insertion sort: the first orders by text, descending, and
    // blanks repeats as it meets them; the second orders by points, descending. The order of tied
    // rows depends on the exact gaps and exchanges, so any change to the loops can change the
    // expected result.
    const int n = pool.pickRowCount.value();
    if (n == 1) return;
    auto& r = pool.picks;
    // Gives the start value one step above the largest gap used, since the loops reduce it before
    // their first round. For n = 14 it runs 4, 13, 40 and returns 40, so the gaps are 13, 4 and 1;
    // after 1 the division gives 0 and the loop ends.
    auto firstGap = [n] {
        int h = 1;
        do h = 3 * h + 1;
        while (h < n);
        return h;
    };
    for (int h = firstGap(); (h = (h - 1) / 3) >= 1;)
        for (int i = h + 1; i <= n; ++i)
            for (int j = i - h; j > 0; j -= h) {
                // Of two equal texts, the row further down is blanked and the upper one keeps its
                // statistics. The last round has gap 1, where every remaining repeat comes to
                // stand next to its equal, so none is missed. The position is not cleared, which
                // matters when whole rows are compared.
                if (r[j].player == r[j + h].player) {
                    r[j + h].player.clear();
                    r[j + h].team.clear();
                    r[j + h].goals = r[j + h].assists = r[j + h].games = r[j + h].points = 0;
                    r[j + h].appg = 0;
                }
                // A row just blanked has the empty text, and no text is smaller than that, so the
                // loop stops here and leaves it in place. Rows with a text later move up past it.
                if (!(r[j].player < r[j + h].player)) break;
                std::swap(r[j], r[j + h]);
            }
    // The gaps start again from the top for the points pass. Blanked rows have 0 points, so they
    // end up behind all rows with positive points, but may stand among listed rows with 0.
    for (int h = firstGap(); (h = (h - 1) / 3) >= 1;)
        for (int i = h + 1; i <= n; ++i)
            for (int j = i - h; j > 0; j -= h) {
                // The strict comparison never exchanges equal points directly, yet an exchange
                // over a wide gap can still carry a row past others that tie with it.
                if (!(r[j].points < r[j + h].points)) break;
                std::swap(r[j], r[j + h]);
            }
}

// Copies the surviving rows in table order, so the result shows both which players are listed and
// in what order. It must run after the list is built, as it reads the pool as it stands.
std::vector<Pick> Listed(const PoolState& pool) {
    std::vector<Pick> out;
    for (int i = 1; i <= pool.pickRowCount.value(); ++i)
        if (!IsRemovedRow(pool.picks[i]))
            out.push_back({pool.picks[i].player, pool.picks[i].points.value()});
    return out;
}

// Writes each pick as "NAME:points", the same form as the data tables, so that a failed comparison
// prints readable texts.
QStringList Names(const std::vector<Pick>& picks) {
    QStringList names;
    for (const Pick& p : picks)
        names << QString::fromStdString(p.player) + QStringLiteral(":") + QString::number(p.points);
    return names;
}

class CollectProgress final : public ProgressSink {
public:
    // Emptying the lines while counting the calls lets a test check both how often the output was
    // cleared and what was printed after the last clear.
    void clear() override { lines.clear(), ++clears; }
    void printLine(const std::string& t) override { lines.push_back(t); }
    void setBusy(bool) override {}
    std::vector<std::string> lines;
    int clears = 0;
};

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once for each row; the column names
// must match those given to QFETCH.
class ViewsTest : public QObject {
    Q_OBJECT
private slots:
    void playerList_data();
    void playerList();
    void playerListKeepsOneRowsStatistics();
    void playerListSameAsTheProcedure_data();
    void playerListSameAsTheProcedure();
    void gridTexts_data();
    void gridTexts();
    void gridAppg_data();
    void gridAppg();
    void gridRowsAndTitle();
    void findPlayer_data();
    void findPlayer();
    void readEdit_data();
    void readEdit();
    void updateRowsOfEveryHolder();
    void updateOverflowChangesNothing();
    void clientPage();
    void clientPageOtherPickCounts();
    void clientByName();
};

void ViewsTest::playerList_data() {
    QTest::addColumn<QStringList>("players");  // "NAME:points"
    QTest::addColumn<QStringList>("expected");
    // clang-format off
    QTest::newRow("single row") << QStringList{"ONLY:3"} << QStringList{"ONLY:3"};
    // Five equal rows leave one A:5, which then takes its place by points between B:7 and C:1.
    QTest::newRow("repeats listed once")
        << QStringList{"A:5", "B:7", "A:5", "A:5", "C:1", "A:5", "A:5"}
        << QStringList{"B:7", "A:5", "C:1"};
    // Ties come out as the text pass left them: descending text.
    QTest::newRow("ties") << QStringList{"A:5", "B:5", "C:9"} << QStringList{"C:9", "B:5", "A:5"};
    // Here the ties do not stay in text order. After the text pass the rows stand Z, Y, X, W, V;
    // the points pass begins with gap 4 and exchanges Z:0 with V:2, giving V, Y, X, W, Z. Gap 1
    // then only moves X to the front, so Z stays last, behind Y and W.
    QTest::newRow("zero points after points") << QStringList{"Z:0", "Y:0", "X:4", "W:0", "V:2"}
                                              << QStringList{"X:4", "V:2", "Y:0", "W:0", "Z:0"};
    // Texts are compared byte by byte, so only the two identical SMITH:3 rows merge.
    QTest::newRow("case and trailing blanks make other players")
        << QStringList{"SMITH:3", "Smith:2", "SMITH :1", "SMITH:3"}
        << QStringList{"SMITH:3", "Smith:2", "SMITH :1"};
    QTest::newRow("one client of 14, most points first")
        << QStringList{"P1:3", "P2:14", "P3:1",  "P4:9",   "P5:22", "P6:0",  "P7:5",
                       "P8:8", "P9:11", "P10:2", "P11:30", "P12:6", "P13:4", "P14:7"}
        << QStringList{"P11:30", "P5:22", "P2:14", "P9:11", "P4:9",  "P8:8", "P14:7",
                       "P12:6",  "P7:5",  "P13:4", "P1:3",  "P10:2", "P3:1", "P6:0"};
    // clang-format on
}

void ViewsTest::playerList() {
    QFETCH(QStringList, players);
    QFETCH(QStringList, expected);
    std::vector<Pick> picks;
    // The text is cut at the first colon, so a player's name in the table must not contain one.
    for (const QString& p : players)
        picks.push_back({p.section(QLatin1Char(':'), 0, 0).toStdString(),
                         p.section(QLatin1Char(':'), 1).toInt()});
    PoolState pool = PoolOf(picks);
    CollectProgress progress;
    BuildPlayerList(pool, progress);
    QCOMPARE(Names(Listed(pool)), expected);
    QCOMPARE(progress.clears, 1);
    // The list must equal this single entry, so a second printed line, or a clear after the
    // printing, fails the test.
    QCOMPARE(progress.lines, std::vector<std::string>{"Sorting"});
    // Removed rows are blank and never stand before a row with points.
    bool seenRemoved = false;
    for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
        const PickRow& p = pool.picks[i];
        if (IsRemovedRow(p)) {
            // From the first removed row on, any row still listed must have 0 points. Removed rows
            // can stand between listed rows with 0 points, so the check does not demand that they
            // all come last.
            seenRemoved = true;
            QCOMPARE(p.team, std::string());
            QCOMPARE(p.points.value() + p.goals.value() + p.assists.value() + p.games.value(), 0);
            QCOMPARE(p.appg, 0.0f);
        } else if (seenRemoved) {
            QCOMPARE(p.points.value(), 0);
        }
    }
}

void ViewsTest::playerListKeepsOneRowsStatistics() {
    // Picked by five clients: listed once, with all the statistics of one of the five rows.
    PoolState pool =
        PoolOf({{"DUP", 4}, {"X", 1}, {"DUP", 4}, {"Y", 9}, {"DUP", 4}, {"DUP", 4}, {"DUP", 4}});
    // The list is built in place and moves rows, so the original table has to be copied first to
    // look up where the survivor came from.
    const PoolState before = pool;
    NullProgress progress;
    BuildPlayerList(pool, progress);
    int found = 0;
    for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
        if (pool.picks[i].player != "DUP") continue;
        ++found;
        const int from = pool.picks[i].goals.value();  // the row it came from
        // PoolOf stored the row number in goals, so comparing the whole row with that original
        // shows that no statistics were mixed from several DUP rows.
        QCOMPARE(pool.picks[i], before.picks[from]);
    }
    QCOMPARE(found, 1);
}

void ViewsTest::playerListSameAsTheProcedure_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("distinct");
    QTest::addColumn<int>("seed");
    // clang-format off
    QTest::newRow("1 row") << 1 << 2 << 8;
    QTest::newRow("2 rows") << 2 << 2 << 1;
    QTest::newRow("3 rows, one player") << 3 << 1 << 2;
    QTest::newRow("14 rows") << 14 << 10 << 3;
    QTest::newRow("300 rows, many repeats") << 300 << 20 << 4;
    QTest::newRow("2000 rows, few repeats") << 2000 << 1500 << 5;
    QTest::newRow("5000 rows, 98 players") << 5000 << 98 << 6;
    // clang-format on
}

void ViewsTest::playerListSameAsTheProcedure() {
    QFETCH(int, rows);
    QFETCH(int, distinct);
    QFETCH(int, seed);
    // The standard fixes the output of mt19937 for a given seed, and the plain remainder below
    // adds nothing that depends on the library, so each data row gives the same picks on every
    // run.
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::vector<Pick> picks;
    for (int i = 0; i < rows; ++i) {
        // k chooses the text: 4, 5, 6 and 7 give "PLAYER 1", the same with a trailing blank,
        // "Player 1", and "PLAYER 1" with the byte C9 added. Some values share a text, such as 0
        // and 68, both empty, so distinct is an upper bound on the number of different players.
        const int k = static_cast<int>(rng() % static_cast<unsigned>(distinct));
        // Close texts: case, trailing blanks, prefixes, Latin-1 letters above 127, the empty text.
        std::string name = k % 17 == 0 ? std::string() : "PLAYER " + std::to_string(k / 4);
        if (k % 4 == 1) name += " ";
        if (k % 4 == 2) name = "Player " + std::to_string(k / 4);
        if (k % 4 == 3) name += "\xC9";
        picks.push_back({name, static_cast<int>(rng() % 6)});  // many equal points
    }
    PoolState fast = PoolOf(picks);
    // The same position everywhere lets the later comparison with the untouched rows cover this
    // field too.
    for (int i = 1; i <= fast.pickRowCount.value(); ++i) fast.picks[i].position = "C";
    // Both copies must be taken before BuildPlayerList reorders fast; letter goes through the slow
    // procedure and untouched serves the reading in place.
    PoolState letter = fast;
    const PoolState untouched = fast;
    NullProgress progress;
    BuildPlayerList(fast, progress);
    ListByTheLetter(letter);
    // Removed rows may differ in position, which the list leaves alone; everything shown must
    // match.
    for (int i = 1; i <= fast.pickRowCount.value(); ++i) {
        PickRow a = fast.picks[i], b = letter.picks[i];
        // Cleared on local copies only, so the rows in fast keep their position for the comparison
        // further down.
        a.position.clear(), b.position.clear();
        QCOMPARE(a, b);
    }
    // And the rows left are each distinct text once.
    std::set<std::string> seen;
    // insert reports false in second when the text is already in the set, so a player listed twice
    // fails here.
    for (const Pick& p : Listed(fast)) QVERIFY(seen.insert(p.player).second);
    // Read in place, the list names the same rows in the same order.
    const std::vector<int> inPlace = PlayerListRows(untouched);
    std::size_t k = 0;
    for (int i = 1; i <= fast.pickRowCount.value(); ++i) {
        if (IsRemovedRow(fast.picks[i])) continue;
        // Guards the index when the list in place is too short; the comparison after the loop
        // catches one that is too long.
        QVERIFY(k < inPlace.size());
        QCOMPARE(fast.picks[i], untouched.picks[static_cast<std::size_t>(inPlace[k++])]);
    }
    QCOMPARE(k, inPlace.size());
}

void ViewsTest::gridTexts_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("points");
    // clang-format off
    QTest::newRow("0") << 0 << " 0"
                       << " 0";
    QTest::newRow("7") << 7 << " 7"
                       << " 7";
    // The two columns part at two digits: 12 gets a leading blank only as points. A single digit
    // gets one blank in both, not two in the points column, and negative numbers get none.
    QTest::newRow("12") << 12 << "12"
                        << " 12";
    QTest::newRow("45") << 45 << "45"
                        << " 45";
    QTest::newRow("99") << 99 << "99"
                        << " 99";
    QTest::newRow("123") << 123 << "123"
                         << "123";
    QTest::newRow("1234") << 1234 << "1234"
                          << "1234";
    QTest::newRow("32767") << 32767 << "32767"
                           << "32767";
    QTest::newRow("-3") << -3 << "-3"
                        << "-3";
    QTest::newRow("-45") << -45 << "-45"
                         << "-45";
    // clang-format on
}

void ViewsTest::gridTexts() {
    QFETCH(int, value);
    QFETCH(QString, count);
    QFETCH(QString, points);
    QCOMPARE(QString::fromStdString(FormatGridCount(value)), count);
    QCOMPARE(QString::fromStdString(FormatGridPoints(value)), points);
}

void ViewsTest::gridAppg_data() {
    QTest::addColumn<float>("appg");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("0") << 0.0f << "0.00";
    QTest::newRow("0.5") << 0.5f << "0.50";
    // 17 / 12 is 1.41667 and has room for two decimals in four characters, hence 1.42.
    QTest::newRow("17/12") << 17.0f / 12.0f << "1.42";
    QTest::newRow("9.994") << 9.994f << "9.99";
    // The number of decimals depends on the rounded value: 9.996 with two decimals would become
    // 10.00, five characters, so one decimal is dropped.
    QTest::newRow("9.996 rounds to 10.0") << 9.996f << "10.0";
    QTest::newRow("12.5") << 12.5f << "12.5";
    // With one decimal this would round to 100.0, again five characters, so no decimals remain.
    QTest::newRow("99.96") << 99.96f << "100";
    QTest::newRow("1234.4") << 1234.4f << "1234";
    QTest::newRow("9999.4") << 9999.4f << "9999";
    // Rounds to 10000, which needs five characters even without decimals, so the cell is filled
    // with number signs.
    QTest::newRow("9999.5 does not fit") << 9999.5f << "####";
    QTest::newRow("32767") << 32767.0f << "####";
    QTest::newRow("-1.5") << -1.5f << "-1.5";
    // The minus sign takes one of the four places, leaving room for a single decimal.
    QTest::newRow("-1/3") << -1.0f / 3.0f << "-0.3";
    QTest::newRow("-12") << -12.0f << "-12";
    // clang-format on
}

void ViewsTest::gridAppg() {
    QFETCH(float, appg);
    QFETCH(QString, text);
    const std::string got = FormatGridAppg(appg);
    QCOMPARE(QString::fromStdString(got), text);
    QVERIFY(got.size() <= 4);
}

void ViewsTest::gridRowsAndTitle() {
    PoolState pool = PoolOf({{"B", 12}, {"A", 7}, {"B", 12}});
    pool.updateDate = "03-15-1998";
    // Row 2 is A's. The values must be set before the list is built, because building it may move
    // the row.
    pool.picks[2].goals = 7;
    pool.picks[2].assists = 0;
    pool.picks[2].games = 4;
    pool.picks[2].appg = 1.75f;
    NullProgress progress;
    BuildPlayerList(pool, progress);
    QCOMPARE(PlayerStandingsTitle(pool), std::string("HOCKEY PLAYER'S STANDINGS AS OF 03-15-1998"));
    QCOMPARE(PlayerGridHeadings(),
             (PlayerGridRow{"Player", "Goals", "Assist", "Games", "Points", "APPG", ""}));
    const std::vector<PlayerGridRow> rows = ListedPlayerCells(pool);
    QCOMPARE(rows.size(), std::size_t(2));
    // The goals of 1 show that the kept B is the one from row 1, not its repeat from row 3.
    QCOMPARE(rows[0], (PlayerGridRow{"B", " 1", " 0", " 1", " 12", "12.0", ""}));
    QCOMPARE(rows[1], (PlayerGridRow{"A", " 7", " 0", " 4", " 7", "1.75", ""}));
}

void ViewsTest::findPlayer_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // clang-format off
    QTest::newRow("five small letters find the capitals") << "grets" << 2;
    QTest::newRow("more than five: only five count") << "GRETSKY, NOBODY" << 2;
    QTest::newRow("first in table order") << "LEMIE" << 3;
    // With fewer than five characters there is no search by beginning: "ORRB" is found as a whole
    // text, while "GRET" in the next row does not find GRETSKY.
    QTest::newRow("four letters find only that exact text") << "ORRB" << 5;
    QTest::newRow("four letters, no such text") << "GRET" << 0;
    QTest::newRow("accented small letters") << QString::fromLatin1("\xE9tien") << 6;
    QTest::newRow("no such player") << "NOBODY" << 0;
    QTest::newRow("a number cell") << " 7" << 0;
    QTest::newRow("whole name before the first five") << "LEMIEUX, CLAUDE" << 4;
    QTest::newRow("whole name in small letters") << "lemieux, claude" << 4;
    // Compared as typed, the text matches row 8. By its first five letters in capitals it would
    // have found CHABOT, BRIAN in row 7.
    QTest::newRow("whole name as stored, small letters kept") << "Chabot, Alex" << 8;
    QTest::newRow("same five, no whole match: the first") << "LEMIEUX, ALEX" << 3;
    // clang-format on
}

void ViewsTest::findPlayer() {
    QFETCH(QString, typed);
    QFETCH(int, row);
    PoolState pool = PoolOf({{"HOWE, GORDIE", 1},
                             {"GRETSKY, WAYNE", 1},
                             {"LEMIEUX, MARIO", 1},
                             {"LEMIEUX, CLAUDE", 1},
                             {"ORRB", 1},
                             {"\xC9TIENNE, JEAN", 1},
                             {"CHABOT, BRIAN", 1},
                             {"Chabot, Alex", 1}});
    // The pool stores one Latin-1 byte per character, so the typed text is converted the same way;
    // in UTF-8 an accented letter would take two bytes and never match.
    QCOMPARE(FindPlayerRow(pool, typed.toLatin1().toStdString()), row);
}

void ViewsTest::readEdit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("goals");
    QTest::addColumn<QString>("assists");
    QTest::addColumn<QString>("games");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QList<int>>("values");
    // clang-format off
    QTest::newRow("plain") << "Howe, Gordie"
                           << "12"
                           << "30"
                           << "40"
                           << "" << QList<int>{12, 30, 40};
    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -0.5 becomes 0. Blanks
    // around the number are ignored.
    QTest::newRow("blanks and halves to even") << "X"
                                               << " 2.5 "
                                               << "3.5"
                                               << "-0.5"
                                               << "" << QList<int>{2, 4, 0};
    QTest::newRow("Latin-1 name") << QString::fromLatin1("\xC9tienne") << "1"
                                  << "2"
                                  << "3"
                                  << "" << QList<int>{1, 2, 3};
    // Goals and assists at opposite limits add up to -1 point, so the check on the points accepts
    // them as well.
    QTest::newRow("limits") << "X"
                            << "-32768"
                            << "32767"
                            << "32767"
                            << "" << QList<int>{-32768, 32767, 32767};
    QTest::newRow("empty goals") << "X"
                                 << ""
                                 << "1"
                                 << "1"
                                 << "Please type a number in the Goals box." << QList<int>{};
    QTest::newRow("no number") << "X"
                               << "1"
                               << "abc"
                               << "1"
                               << "Please type a number in the Assists box." << QList<int>{};
    QTest::newRow("number and more") << "X"
                                     << "1"
                                     << "2"
                                     << "12abc"
                                     << "Please type a number in the Games box." << QList<int>{};
    QTest::newRow("above 16 bits")
        << "X"
        << "32768"
        << "1"
        << "1"
        << "The number in the Goals box must lie between -32768 and 32767." << QList<int>{};
    QTest::newRow("below 16 bits")
        << "X"
        << "1"
        << "1"
        << "-40000"
        << "The number in the Games box must lie between -32768 and 32767." << QList<int>{};
    // The range is checked after rounding: 32767.5 goes to the even 32768, one past the top.
    QTest::newRow("halves up past the top")
        << "X"
        << "32767.5"
        << "1"
        << "1"
        << "The number in the Goals box must lie between -32768 and 32767." << QList<int>{};
    // Each number fits by itself, but 20000 + 12768 makes 32768 points, one too many.
    QTest::newRow("points past 32767")
        << "X"
        << "20000"
        << "12768"
        << "1"
        << "Goals plus assists must make between -32768 and 32767 points." << QList<int>{};
    QTest::newRow("empty name") << ""
                                << "1"
                                << "1"
                                << "1"
                                << "Please type the player's name." << QList<int>{};
    QTest::newRow("double quote") << "O\"REILLY"
                                  << "1"
                                  << "1"
                                  << "1"
                                  << "A player's name cannot hold a double quote (\")."
                                  << QList<int>{};
    // The bytes C5 98 are UTF-8 for a letter at U+0158, beyond the last Latin-1 character at
    // U+00FF. The message names the offending character.
    QTest::newRow("not Latin-1") << QString::fromUtf8("JAG\xC5\x98") << "1"
                                 << "1"
                                 << "1"
                                 << QString::fromUtf8(
                                        "A player's name can hold only Western European (Latin-1) "
                                        "characters; \"\xC5\x98\" is not one of them.")
                                 << QList<int>{};
    // clang-format on
}

void ViewsTest::readEdit() {
    QFETCH(QString, name);
    QFETCH(QString, goals);
    QFETCH(QString, assists);
    QFETCH(QString, games);
    QFETCH(QString, message);
    QFETCH(QList<int>, values);
    PlayerEdit edit;
    // A marker that must survive a refusal: rejected input may not change the caller's edit.
    edit.name = "untouched";
    const std::optional<QString> error = ReadPlayerEdit(name, goals, assists, games, &edit);
    if (!message.isEmpty()) {
        // If the input was wrongly accepted, value_or yields an empty text, which differs from the
        // expected message and fails the test without reading an empty optional.
        QCOMPARE(error.value_or(QString()), message);
        QCOMPARE(edit.name, std::string("untouched"));
        return;
    }
    QVERIFY(!error);
    QCOMPARE(edit.name, name.toLatin1().toStdString());
    QCOMPARE((QList<int>{edit.goals.value(), edit.assists.value(), edit.games.value()}), values);
}

void ViewsTest::updateRowsOfEveryHolder() {
    // Six clients of two picks; each holds "LEMIEUX, MARIO"; the first also holds a player whose
    // text begins with the same five characters.
    std::vector<Pick> picks;
    for (int c = 1; c <= 6; ++c) {
        picks.push_back({c == 1 ? "LEMIEUX, CLAUDE" : "OTHER " + std::to_string(c), 3});
        picks.push_back({"LEMIEUX, MARIO", 10});
    }
    PoolState pool = PoolOf(picks, 6);
    CollectProgress progress;
    // Fills the clients' totals from the picks first, so that the sums checked after the update
    // start from a consistent pool.
    RecomputeClientTotals(pool, progress);
    const PickRow claude = pool.picks[1];
    const int found = FindPlayerRow(pool, "lemieux, m");
    QCOMPARE(found, 1);  // five characters: the first LEMIEUX in table order
    PlayerEdit edit{"Lemieux, Mario", 5, 7, 0};
    // The rows are chosen by the whole old text, not by five characters, so CLAUDE in row 1 stays
    // as it was although the search above found him. The result is the number of rows changed, one
    // per client.
    QCOMPARE(UpdatePlayerRows(pool, "LEMIEUX, MARIO", edit, progress), 6);
    for (int c = 1; c <= 6; ++c) {
        const PickRow& p = pool.picks[std::size_t{2} * c];
        QCOMPARE(p.player, std::string("Lemieux, Mario"));
        QCOMPARE(p.goals.value(), 5);
        QCOMPARE(p.assists.value(), 7);
        QCOMPARE(p.games.value(), 1);  // 0 games stored as 1
        // Points are worked out as 5 + 7 = 12, and the average as 12 / 1 with the stored game
        // count, so a count of 0 never becomes a divisor.
        QCOMPARE(p.points.value(), 12);
        QCOMPARE(p.appg, 12.0f);
        // The other pick keeps its 3 points, so the client has 3 + 12 = 15.
        QCOMPARE(pool.clients[c].points.value(), 15);
        QCOMPARE(pool.clients[c].goals.value(), pool.picks[2 * c - 1].goals.value() + 5);
    }
    QCOMPARE(pool.picks[1], claude);
    QVERIFY(progress.clears > 0);
}

void ViewsTest::updateOverflowChangesNothing() {
    PoolState pool = PoolOf({{"BIG", 30000}, {"SMALL", 1}});
    pool.picks[1].goals = 30000;
    pool.picks[2].goals = 1;
    NullProgress progress;
    RecomputeClientTotals(pool, progress);
    // Copied after the totals are computed, because the comparison below covers the clients as
    // well as the picks.
    const PoolState before = pool;
    PlayerEdit edit{"SMALL", 3000, 0, 1};
    // 3000 goals fit in the row itself; it is the client's sum, 30000 + 3000 = 33000, that passes
    // 32767. The new values must not remain in the row once the error is thrown.
    QVERIFY_THROWS_EXCEPTION(OverflowError, UpdatePlayerRows(pool, "SMALL", edit, progress));
    QCOMPARE(pool.picks, before.picks);
    QCOMPARE(pool.clients, before.clients);
}

void ViewsTest::clientPage() {
    PoolState pool;
    pool.clientCount = 12;
    pool.picksPerClient = 14;
    pool.updateDate = "03-15-1998";
    // The client and pick counts must be set before this call, since the tables get their size
    // from them; only then can client 12 be filled in.
    SizePoolTables(pool);
    ClientRow& client = pool.clients[12];
    client.name = "THE ICEMEN";
    client.goals = 3;
    client.assists = 14;
    client.points = 17;
    client.prevPoints = 19;
    const int first = pool.firstPickRow(12);
    for (int k = 0; k < 14; ++k) {
        PickRow& p = pool.picks[first + k];
        p.player = "PLAYER " + std::to_string(k + 1);
        p.team = "NYR";
        // Goals and assists differ from pick to pick, so a field taken from a wrong pick or column
        // shows up; k runs from 0, so pick 14 has 13 and -13.
        p.goals = k;
        p.assists = -k;
        p.games = 12;
        p.points = 17;
        p.appg = 17.0f / 12.0f;
    }
    pool.picks[first + 13].appg = 0.5f;
    const ClientPage page = ClientPageTexts(pool, 12);
    QCOMPARE(page.heading, std::string("DATE 03-15-1998 Players Standing  12 "));
    // Two blanks stand before the number whether it has one digit or two, so it is not padded to a
    // width.
    QCOMPARE(ClientPageHeading(pool, 3), std::string("DATE 03-15-1998 Players Standing  3 "));
    QCOMPARE(page.fields[0], std::string("THE ICEMEN"));
    // The fourth number is the change since the previous points: 17 - 19 = -2. Numbers here carry
    // no leading blanks, unlike those in the grid.
    QCOMPARE((std::vector<std::string>(page.fields.begin() + 1, page.fields.begin() + 5)),
             (std::vector<std::string>{"3", "14", "17", "-2"}));
    // Pick k fills fields 7k - 2 to 7k + 4.
    QCOMPARE((std::vector<std::string>(page.fields.begin() + 5, page.fields.begin() + 12)),
             (std::vector<std::string>{"PLAYER 1", "NYR", "0", "0", "12", "17", "1.4167"}));
    // For k = 14 the fields run from 96 to 102. Comparing up to the end also fixes the total at
    // 103 fields.
    QCOMPARE((std::vector<std::string>(page.fields.begin() + 96, page.fields.end())),
             (std::vector<std::string>{"PLAYER 14", "NYR", "13", "-13", "12", "17", "0.50"}));
    QVERIFY(page.morePicksNote.empty());
}

void ViewsTest::clientPageOtherPickCounts() {
    // One count below and one above the 14 picks a page can hold, to cover both the empty places
    // and the note.
    for (int perClient : {3, 20}) {
        PoolState pool;
        pool.clientCount = 2;
        pool.picksPerClient = perClient;
        SizePoolTables(pool);
        for (int i = 1; i <= pool.pickRowCount.value(); ++i)
            pool.picks[i].player = "ROW " + std::to_string(i);
        const ClientPage page = ClientPageTexts(pool, 1);
        const int shown = std::min(perClient, 14);
        for (int k = 0; k < 14; ++k)
            QCOMPARE(page.fields[static_cast<std::size_t>(5 + 7 * k)],
                     k < shown ? "ROW " + std::to_string(k + 1) : std::string());
        if (perClient > 14)
            QCOMPARE(page.morePicksNote,
                     std::string("This client has 20 picks; the first 14 are shown."));
        else
            QVERIFY(page.morePicksNote.empty());
        // Client 2 never shows client 1's rows, nor rows past its own.
        const ClientPage second = ClientPageTexts(pool, 2);
        // Client 2's rows follow directly after client 1's, so its first is row 4 with 3 picks
        // each and row 21 with 20.
        QCOMPARE(second.fields[5], "ROW " + std::to_string(perClient + 1));
        // The last place in use holds row 6 with 3 picks each. With 20 it holds row 34, not 40,
        // because the page stops at the fourteenth pick.
        QCOMPARE(second.fields[static_cast<std::size_t>(5 + 7 * (shown - 1))],
                 "ROW " + std::to_string(perClient + shown));
    }
}

void ViewsTest::clientByName() {
    PoolState pool;
    pool.clientCount = 4;
    pool.picksPerClient = 1;
    SizePoolTables(pool);
    const char* names[] = {"ANN", "BOB", "ANN", "bob"};
    for (int c = 1; c <= 4; ++c) pool.clients[c].name = names[c - 1];
    // Two clients are called ANN, and the first in table order is returned.
    QCOMPARE(FindClientByName(pool, "ANN"), 1);
    // Capitals and small letters differ here, unlike in the player search, so BOB at 2 is passed
    // over.
    QCOMPARE(FindClientByName(pool, "bob"), 4);
    QCOMPARE(FindClientByName(pool, "CAROL"), 0);
}

// Supplies a main without a GUI application, so the tests run without a display. The .moc file has
// to be included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(ViewsTest)
#include "test_views.moc"
