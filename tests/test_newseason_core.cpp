// SPDX-License-Identifier: GPL-3.0-or-later
// A new season's logic without a window: the source's players, Fill by points, the boxes, the
// boxes' and the participants' CSVs, and the set of files written as one.

#include <QFileInfo>
#include <QTest>
#include <algorithm>

#include "base/errors.h"
#include "base/file_io.h"
#include "imports/stats_source.h"
#include "mail/people.h"
#include "pool/picks_file.h"
#include "pool/pool_files.h"
#include "season/box_plan.h"
#include "season/boxes_csv.h"
#include "season/participants.h"
#include "season/season_files.h"
#include "season/season_players.h"
#include "support/season_source.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Fills both name and spelling from the same Latin-1 bytes, which suits plain ASCII names. A
// caller with accented letters has to set the two fields again. The points are always the sum of
// goals and assists, so a test sets its points through those two.
SeasonPlayer Player(const char* name, int goals, int assists, int games, const char* id = "",
                    const char* position = "C") {
    SeasonPlayer p;
    p.name = name;
    p.spelling = QString::fromLatin1(name);
    p.team = "BOS";
    p.position = position;
    p.goals = goals;
    p.assists = assists;
    p.points = goals + assists;
    p.games = games;
    p.playerId = id;
    return p;
}

// Goes through the real JSON reader instead of building the structs by hand. Tests call it again
// with the same n and expect the same list: boxesCsv_data writes a CSV from one call and boxesCsv
// reads it against another.
std::vector<SeasonPlayer> InventedPlayers(int n) {
    return SeasonPlayersFromSource(ReadStatsSource(InventedLeagueJson(n), "league.json"));
}

// The plan Fill by points makes of the first n invented players.
BoxPlan FilledPlan(const std::vector<SeasonPlayer>& players) {
    BoxPlan plan;
    // The optional is taken without a check, so players must hold at least 98 eligible ones who
    // are distinct by pool name. With fewer, FillByPoints returns nothing.
    plan.fill(*FillByPoints(players, kFillPositions));
    return plan;
}

QString BoxesCsvOf(const BoxPlan& plan, const std::vector<SeasonPlayer>& players) {
    QString csv = "Box,Player\n";
    // The plan counts boxes from 0 and the file from 1, hence b + 1 below.
    for (int b = 0; b < kBoxes; ++b)
        for (int i : plan.box(b))
            csv += QString("%1,%2\n").arg(b + 1).arg(players[std::size_t(i)].spelling);
    return csv;
}

QString ParticipantsHeader() {
    QString h = "Name,Email,Paid";
    for (int b = 1; b <= kBoxes; ++b) h += QString(",Box %1").arg(b);
    return h + "\n";
}

// A row choosing player `place` (1 to 7) in every box, with one cell replaced.
QString ParticipantRow(const QString& name, int place, int box = -1, const QString& cell = {},
                       const QString& email = {}, const QString& paid = {}) {
    QString row = name + "," + email + "," + paid;
    for (int b = 0; b < kBoxes; ++b) row += "," + (b == box ? cell : QString::number(place));
    return row + "\n";
}

}  // namespace

// Qt Test calls each private slot as a test of its own. A slot ending in _data only builds the
// table of rows, and the slot it is named after then runs once for each row, reading it with
// QFETCH.
class NewSeasonCoreTest : public QObject {
    Q_OBJECT
private slots:
    void sourcePlayersOneARow();
    void pickEntries_data();
    void pickEntries();
    void fillByPointsTiers();
    void fillByPointsPositions();
    void boxPlanRules();
    void playersOfOnePoolName();
    void boxesCsv_data();
    void boxesCsv();
    void participantsBadRows_data();
    void participantsBadRows();
    void participantsCsvColumns();
    void participantsWarnings();
    void sideFilesBytes();
    void setCommittedAsOne();
};

void NewSeasonCoreTest::sourcePlayersOneARow() {
    // A traded player's total row stands for his team rows, with the last team; the league's ids
    // and the source's spellings are kept.
    const std::string csv =
        "Player,Tm,Pos,GP,G,A\n"
        "Ältti Möttönen,TOT,C,60,20,25\n"
        "Ältti Möttönen,BOS,C,30,10,10\n"
        "Ältti Möttönen,SEA,C,30,10,15\n"
        "Jean-Luc O'Brien,MTL,D,70,5,30\n";
    // Two players come out of four rows, because the three rows of the traded player fold into
    // one.
    const std::vector<SeasonPlayer> players =
        SeasonPlayersFromSource(ReadStatsSource(csv, "stats.csv"));
    QCOMPARE(players.size(), std::size_t(2));
    // The pool's form of a name is upper case, last name first, in Latin-1 bytes. This source is
    // UTF-8, so those bytes are written as escapes; each escape ends after two digits because the
    // letter after it is not a hex digit.
    QCOMPARE(players[0].name, std::string("M\xD6TT\xD6NEN, \xC4LTTI"));
    QCOMPARE(players[0].spelling, QString("Ältti Möttönen"));
    // Neither TOT nor BOS: the team is that of the last team row.
    QCOMPARE(players[0].team, std::string("SEA"));
    // 20 + 25 from the total row. Adding the team rows to it would give 90, and the SEA row alone
    // 25.
    QCOMPARE(players[0].points, 45);
    QCOMPARE(players[0].playerId, std::string());  // a CSV carries no id
    QCOMPARE(players[1].position, std::string("D"));

    const std::vector<SeasonPlayer> league = InventedPlayers(3);
    // The league's JSON does carry ids, unlike the CSV above.
    QCOMPARE(league[2].playerId, std::string("8470002"));
    QCOMPARE(league[0].spelling, Invented(0).first + " " + Invented(0).last);
}

void NewSeasonCoreTest::pickEntries_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("team");
    QTest::addColumn<QByteArray>("position");
    // An entry is 29 characters: 22 of the name, a space, 3 of the team, a space and 2 of the
    // position, with short fields padded by spaces on the right. The trailing blanks in the rows
    // below are therefore part of the expected value.
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("cut");
    // clang-format off
    QTest::newRow("padded")   << QByteArray("AALTO, CAL") << QByteArray("BOS") << QByteArray("C")
                              << QByteArray("AALTO, CAL             BOS C ") << false;
    // The last name with its hyphen fills all 22 characters, so the comma and the first name are
    // lost and the cut is reported.
    QTest::newRow("cut")      << QByteArray("VANDERBERGHE-LUNDQVIST, MAXIMILIAN") << QByteArray("TOR")
                              << QByteArray("G") << QByteArray("VANDERBERGHE-LUNDQVIST TOR G ") << true;
    // Exactly 22 characters fit with nothing lost, the edge where a cut must not be reported. The
    // two-letter team takes one blank of padding.
    QTest::newRow("22 whole") << QByteArray("ABCDEFGHIJKLMNOPQ, ABC") << QByteArray("LA")
                              << QByteArray("LW") << QByteArray("ABCDEFGHIJKLMNOPQ, ABC LA  LW") << false;
    // clang-format on
}

void NewSeasonCoreTest::pickEntries() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, team);
    QFETCH(QByteArray, position);
    QFETCH(QByteArray, entry);
    QFETCH(bool, cut);
    SeasonPlayer p = Player(name.constData(), 1, 1, 1);
    p.team = team.toStdString();
    p.position = position.toStdString();
    QCOMPARE(QByteArray::fromStdString(SeasonPickEntry(p)), entry);
    // The length is the same whether the name was padded, cut or an exact fit.
    QCOMPARE(SeasonPickEntry(p).size(), std::size_t(29));
    QCOMPARE(EntryCutsName(p), cut);
}

void NewSeasonCoreTest::fillByPointsTiers() {
    // 100 players with points 100 down to 1, and a knot of ties in the middle.
    std::vector<SeasonPlayer> players;
    // Numbering from 1000 gives every name four digits, so the names sort as the numbers do and
    // each stays a pool name of its own. Player 1000 + i has 100 - i points, all of them assists.
    for (int i = 0; i < 100; ++i) {
        const std::string name = "PLAYER" + std::to_string(1000 + i);
        players.push_back(Player(name.c_str(), 0, 100 - i, 50));
    }
    // Tied at 60 points: goals first, then fewer games, then the name, then the id as a number.
    players.push_back(Player("TIE, MOREGOALS", 30, 30, 80));
    // Same goals as the three after her in the list, so 20 games against 40 is what puts this one
    // first.
    players.push_back(Player("TIE, FEWERGAMES", 10, 50, 20));
    players.push_back(Player("TIE, B", 10, 50, 40, "100"));
    players.push_back(Player("TIE, A", 10, 50, 40, "900"));
    // Listed after the id 100 on purpose: compared as text, "100" would come before "99", so only
    // a comparison as numbers places this one.
    players.push_back(Player("TIE, B", 10, 50, 40, "99"));
    players.push_back(Player("DROPPED, WEAK", 0, 0, 82));

    QStringList leftOut;
    // The result holds indices into players, best first, not players themselves. The third
    // argument, a count of those eligible, is not wanted here, so it is null.
    const std::optional<std::vector<int>> order =
        FillByPoints(players, kFillPositions, nullptr, &leftOut);
    QVERIFY(order);
    // 14 boxes of 7. The 106 players are more than that, so the weakest fall off the end, and the
    // one with 0 points among them.
    QCOMPARE(order->size(), std::size_t(98));
    QCOMPARE(players[std::size_t((*order)[0])].name, std::string("PLAYER1000"));
    // The 41st player (index 40) had 60 points: the ties come before him... after PLAYER1039
    // (61 points), in the tie order. The two TIE, B would be one player of the pool: the one
    // first by id (99 before 100, as numbers) is placed, the other left out.
    QCOMPARE(players[std::size_t((*order)[39])].name, std::string("PLAYER1039"));
    // PLAYER1040 has 60 points too but no goals, so he comes after all four who have some,
    // whatever his name.
    const std::vector<std::pair<std::string, std::string>> ties = {{"TIE, MOREGOALS", ""},
                                                                   {"TIE, FEWERGAMES", ""},
                                                                   {"TIE, A", "900"},
                                                                   {"TIE, B", "99"},
                                                                   {"PLAYER1040", ""}};
    QCOMPARE(leftOut.size(), 1);
    QVERIFY2(leftOut[0].startsWith("TIE, B (BOS) and TIE, B (BOS) would be one player"),
             qPrintable(leftOut[0]));
    // The 40 players with 61 to 100 points take indices 0 to 39, so the ties start at index 40.
    for (std::size_t k = 0; k < ties.size(); ++k) {
        const SeasonPlayer& p = players[std::size_t((*order)[40 + k])];
        QCOMPARE(p.name, ties[k].first);
        QCOMPARE(p.playerId, ties[k].second);
    }
    // Asks that nobody is stronger than the player just before him. Put this way, two players who
    // rank equal would pass as well.
    for (std::size_t k = 1; k < order->size(); ++k)
        QVERIFY(!StrongerPlayer(players[std::size_t((*order)[k])],
                                players[std::size_t((*order)[k - 1])]));

    BoxPlan plan;
    plan.fill(*order);
    QVERIFY(plan.complete());
    // Box 1 the seven best, box 14 the 92nd to the 98th.
    QCOMPARE(plan.box(0), std::vector<int>(order->begin(), order->begin() + 7));
    // Box 14 starts at index 13 * 7 = 91 and runs to the end of the order.
    QCOMPARE(plan.box(13), std::vector<int>(order->begin() + 91, order->end()));
    // The seven best have 100, 99 and so on down to 94 points.
    const BoxRange first = RangeOf(plan, 0, players);
    QCOMPARE(first.highest, 100);
    QCOMPARE(first.lowest, 94);
    QCOMPARE(BoxRangeText(first), QString("7 of 7, 94-100 pts"));
}

void NewSeasonCoreTest::fillByPointsPositions() {
    const std::vector<SeasonPlayer> players = InventedPlayers(400);
    // Lower case, the comma and the blank are all tolerated, and what comes back is just the
    // upper-case letters.
    const QString letters = *ReadPositionLetters("d, G");
    QCOMPARE(letters, QString("DG"));
    const std::optional<std::vector<int>> order = FillByPoints(players, letters);
    QVERIFY(order);
    for (int i : *order) {
        const std::string& pos = players[std::size_t(i)].position;
        QVERIFY2(pos == "D" || pos == "G", pos.c_str());
    }
    // Starts at a value no count can have, so the check below proves that the count is written
    // even when FillByPoints returns nothing.
    int eligible = -1;
    // Goalies alone are too few for 98 places among 400 players, and the answer is then nothing at
    // all, not a partial order.
    QVERIFY(!FillByPoints(players, "G", &eligible));
    QVERIFY(eligible > 0 && eligible < 98);
    // One letter that is not accepted refuses the whole text, and an empty text is refused too, so
    // neither can be taken for a choice of positions.
    QVERIFY(!ReadPositionLetters("C,W"));
    QVERIFY(!ReadPositionLetters(""));
}

// The return values run in opposite senses. add and moveTo give the reason for a refusal and
// nothing on success, so success reads as !plan.add(...); moveUp and moveDown give true when the
// player moved.
void NewSeasonCoreTest::boxPlanRules() {
    const std::vector<SeasonPlayer> players = InventedPlayers(20);
    BoxPlan plan;
    // Players 0 to 6 fill box 0, which the messages call box 1.
    for (int i = 0; i < 7; ++i) QVERIFY(!plan.add(0, i, players));
    // Full box, and a player in one box only.
    const std::optional<QString> full = plan.add(0, 7, players);
    QVERIFY(full);
    QVERIFY(full->contains("Box 1 holds seven players already"));
    const std::optional<QString> twice = plan.add(3, 2, players);
    QVERIFY(twice);
    // The name is held in Latin-1, so it is converted as such before it is compared with the
    // message.
    QCOMPARE(*twice, QString::fromLatin1(players[2].name) +
                         " is in box 1 already. A player can be in one box only.");
    // A refused add leaves the box it was aimed at as it was.
    QVERIFY(plan.box(3).empty());

    QVERIFY(!plan.add(1, 8, players));
    // The last argument is the place to insert at; without it the player goes to the end of the
    // box.
    QVERIFY(!plan.add(1, 9, players, 0));  // at the top
    QCOMPARE(plan.box(1), (std::vector<int>{9, 8}));
    QVERIFY(plan.moveDown(1, 0));
    // Box 1 now holds 8 and 9. The last cannot go down nor the first up, and neither attempt
    // changes the order.
    QVERIFY(!plan.moveDown(1, 1));
    QVERIFY(!plan.moveUp(1, 0));
    QCOMPARE(plan.box(1), (std::vector<int>{8, 9}));
    QVERIFY(plan.moveTo(1, 0, 0));  // box 1 is full
    // Arguments are the box and place moved from, then the box and place moved to. Player 6 leaves
    // the end of box 0 for the top of box 1, pushing 8 and 9 down.
    QVERIFY(!plan.moveTo(0, 6, 1, 0));
    QCOMPARE(plan.box(1), (std::vector<int>{6, 8, 9}));
    QCOMPARE(plan.boxOf(6), std::optional<int>(1));
    // Takes a place within the box, not a player's index: place 0 of box 1 is player 6.
    plan.remove(1, 0);
    QCOMPARE(plan.boxOf(6), std::nullopt);
    // Six are left in box 0 after player 6 moved out, and two in box 1.
    QCOMPARE(plan.placed(), 8);
    QVERIFY(!plan.complete());
}

void NewSeasonCoreTest::playersOfOnePoolName() {
    // The pool keeps 17 characters of a name: SVECHNIKOV, ANDREI and SVECHNIKOV, ANDREW would both
    // be "SVECHNIKOV, ANDRE", one player whom every update gives one set of numbers.
    std::vector<SeasonPlayer> players;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "PLAYER" + std::to_string(1000 + i);
        players.push_back(Player(name.c_str(), 0, 100 - i, 50));
    }
    players.push_back(Player("SVECHNIKOV, ANDREI", 60, 60, 50));  // 100: the best
    players.push_back(Player("SVECHNIKOV, ANDREW", 55, 60, 50));  // 101: the second best
    // Differs from the other two at the 17th character, the last one kept: "SVECHNIKOV, ANDRA"
    // against "SVECHNIKOV, ANDRE".
    players.push_back(Player("SVECHNIKOV, ANDRAS", 0, 0, 50));    // 102: another pool name
    players.push_back(Player("AHO, SEBASTIAN", 0, 0, 50));        // 103 and 104: one name, two
    players.push_back(Player("AHO, SEBASTIAN", 0, 0, 50));        // teams
    players[103].team = "CAR";
    players[104].team = "NYI";
    // The spelling is set apart from the name so that the messages can be seen to quote the
    // source's spelling.
    players[100].spelling = "Andrei Svechnikov";
    players[101].spelling = "Andrew Svechnikov";
    QCOMPARE(PoolNameOf(players[100]), std::string("SVECHNIKOV, ANDRE"));
    QCOMPARE(PoolNameOf(players[101]), PoolNameOf(players[100]));
    QVERIFY(PoolNameOf(players[102]) != PoolNameOf(players[100]));

    // By hand: the second refused, whichever box, with both spellings and the name they share.
    BoxPlan plan;
    QVERIFY(!plan.add(0, 100, players));
    const std::optional<QString> refused = plan.add(5, 101, players);
    QVERIFY(refused);
    for (const char* part : {"Andrew Svechnikov (BOS)", "Andrei Svechnikov (BOS)", "17 characters",
                             "(SVECHNIKOV, ANDRE)", "Only one of them"})
        QVERIFY2(refused->contains(part), qPrintable(*refused));
    QVERIFY(!plan.add(5, 102, players));
    QVERIFY(!plan.add(6, 103, players));
    // The pool name has no team in it, so CAR and NYI do not tell these two apart.
    QVERIFY(plan.add(6, 104, players));
    // Players 100, 102 and 103; the two refusals placed nobody.
    QCOMPARE(plan.placed(), 3);

    // Fill by points: the stronger one placed, the other left out and said, the next one in.
    QStringList leftOut;
    const std::optional<std::vector<int>> order =
        FillByPoints(players, kFillPositions, nullptr, &leftOut);
    QVERIFY(order);
    QCOMPARE(order->front(), 100);
    QVERIFY(std::find(order->begin(), order->end(), 101) == order->end());
    // One place goes to player 100 and the other 97 to PLAYER1000 up to PLAYER1096. Had player 101
    // used up a place, the order would end at PLAYER1095.
    QCOMPARE(players[std::size_t(order->back())].name, std::string("PLAYER1096"));
    QCOMPARE(leftOut.size(), 1);
    QVERIFY2(leftOut[0].startsWith("Andrew Svechnikov (BOS) and Andrei Svechnikov (BOS)"),
             qPrintable(leftOut[0]));
    // Too few players once they are counted by pool name: none of 98.
    std::vector<SeasonPlayer> few(players.begin() + 4, players.begin() + 102);
    QCOMPARE(few.size(), std::size_t(98));
    int eligible = 0;
    QVERIFY(!FillByPoints(few, kFillPositions, &eligible));
    QCOMPARE(eligible, 97);
    // Player 102 has a pool name of his own and brings the count to 98, just enough.
    few.push_back(players[102]);
    QVERIFY(FillByPoints(few, kFillPositions));

    // A BOXES.csv naming both refuses the file, at the second one's line.
    BoxPlan filled;
    filled.fill(*order);
    QString csv = BoxesCsvOf(filled, players);
    csv.replace("\n2,PLAYER1006\n", "\n2,Andrew Svechnikov\n");
    // replace does nothing, and says nothing, when the text is not found. This makes sure the file
    // really was altered.
    QVERIFY(csv.contains("Andrew Svechnikov"));
    const BoxesRead read = ReadBoxesCsv(csv, "boxes.csv", players);
    QVERIFY(!read.plan);
    QVERIFY2(read.problems.join("; ").contains("line 9: Andrew Svechnikov (BOS) and Andrei "
                                               "Svechnikov (BOS) would be one player of the pool"),
             qPrintable(read.problems.join("; ")));
}

void NewSeasonCoreTest::boxesCsv_data() {
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("problem");  // empty: accepted, the plan the same as Fill by points'
    const std::vector<SeasonPlayer> players = InventedPlayers(300);
    const BoxPlan plan = FilledPlan(players);
    const QString rows = BoxesCsvOf(plan, players);
    QString columns;
    for (int b = 1; b <= kBoxes; ++b) columns += QString(b > 1 ? ",Box %1" : "Box %1").arg(b);
    columns += "\n";
    // The second layout turns the plan on its side: line k holds the player at place k of every
    // box, giving 7 rows of 14 cells.
    for (int k = 0; k < 7; ++k) {
        for (int b = 0; b < kBoxes; ++b)
            columns += (b ? "," : "") + players[std::size_t(plan.box(b)[std::size_t(k)])].spelling;
        columns += "\n";
    }
    const QString first = players[std::size_t(plan.box(0)[0])].spelling;
    const QString second = players[std::size_t(plan.box(0)[1])].spelling;
    // Moves the first row of box 2 to box 1 under an unknown name. The file still has 98 rows, so
    // the row count cannot be what refuses it.
    QString sixInBoxTwo = rows;
    sixInBoxTwo.replace(QString("\n2,%1\n").arg(players[std::size_t(plan.box(1)[0])].spelling),
                        QString("\n1,Nobody Atall\n"));
    // clang-format off
    QTest::newRow("a row a player") << rows << "";
    QTest::newRow("a column a box") << columns << "";
    QTest::newRow("missing player") << QString(rows).replace(first, "Nobody Atall")
                                    << "\"Nobody Atall\" is not a player of the source";
    // The first player of box 1 is named again in the first row of box 2. The names of box 14 are
    // spoilt as well, so the expected text is looked for among the joined problems, not as the
    // only one.
    QTest::newRow("in two boxes")   << QString(rows).replace("\n14,", "\n14,Xx").replace(
                                           QString("\n1,%1\n").arg(second), QString("\n1,%1\n").arg(second)).replace(
                                           QString("\n2,%1\n").arg(players[std::size_t(plan.box(1)[0])].spelling),
                                           QString("\n2,%1\n").arg(first))
                                    << "is in box 1 already";
    // All seven rows of box 3 are renumbered. Boxes in the file count from 1, so 0 is out of
    // range.
    QTest::newRow("box 0")          << QString(rows).replace("\n3,", "\n0,") << "the box \"0\" is not a number from 1 to 14";
    // The text ends in a newline. Searching back from -2 skips that one and finds the end of the
    // row before the last, so exactly one row is dropped.
    QTest::newRow("97 rows")        << rows.left(rows.lastIndexOf('\n', -2) + 1) << "the file has 97 rows of players, not 98";
    QTest::newRow("six in box two") << sixInBoxTwo << "\"Nobody Atall\" is not a player";
    // In this layout a row is one place in all 14 boxes, so the count expected is 7, not 98.
    QTest::newRow("six rows")       << columns.left(columns.lastIndexOf('\n', -2) + 1) << "the file has 6 rows of players, not 7";
    // clang-format on
}

void NewSeasonCoreTest::boxesCsv() {
    QFETCH(QString, csv);
    QFETCH(QString, problem);
    const std::vector<SeasonPlayer> players = InventedPlayers(300);
    const BoxesRead read = ReadBoxesCsv(csv, "boxes.csv", players);
    if (problem.isEmpty()) {
        QVERIFY2(read.plan, qPrintable(read.problems.join("; ")));
        // Both layouts have to lead to the same plan that the rows were written from.
        QCOMPARE(read.plan->order(), FilledPlan(players).order());
    } else {
        QVERIFY(!read.plan);
        QVERIFY2(read.problems.join("; ").contains(problem), qPrintable(read.problems.join("; ")));
    }
}

void NewSeasonCoreTest::participantsBadRows_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("unknown player") << ParticipantRow("ann", 1, 4, "Nobody Atall") << "box 5: \"Nobody Atall\" is not one of its players";
    QTest::newRow("box left empty") << ParticipantRow("ann", 1, 13, "") << "box 14 is left empty";
    // A digit stands for a place in the box, so only 1 to 7 can match.
    QTest::newRow("digit 8")        << ParticipantRow("ann", 1, 0, "8") << "box 1: \"8\" is not one of its players";
    QTest::newRow("no name")        << ParticipantRow("", 1) << "no name";
    // The character is a Polish L with a stroke, which Latin-1 does not have.
    QTest::newRow("not Latin-1")    << ParticipantRow("Ann \u0141", 1) << "only the characters of the Western (Latin-1) set";
    // In CSV quoting this cell reads a"b, so the quote refused is the one in the name itself, not
    // those around the cell.
    QTest::newRow("double quote")   << ParticipantRow("\"a\"\"b\"", 1) << "cannot hold a double quote";
    QTest::newRow("bad address")    << ParticipantRow("ann", 1, -1, {}, "ann@") << "the address \"ann@\" has no domain after the @";
    QTest::newRow("address blank")  << ParticipantRow("ann", 1, -1, {}, "a nn@x.org") << "the address \"a nn@x.org\" holds \" \" before the @";
    QTest::newRow("paid maybe")     << ParticipantRow("ann", 1, -1, {}, {}, "maybe") << "Paid \"maybe\" is neither yes nor no";
    QTest::newRow("a name, twice")  << ParticipantRow("ann", 1, 2, "Aalto") << "box 3: \"Aalto\"";
    // clang-format on
}

void NewSeasonCoreTest::participantsBadRows() {
    QFETCH(QString, row);
    QFETCH(QString, reason);
    const std::vector<SeasonPlayer> players = InventedPlayers(300);
    const Offer offer = OfferFromPlan(FilledPlan(players), players);
    const QString csv = ParticipantsHeader() + ParticipantRow("good one", 2) + row;
    const ParticipantsRead read = ReadParticipantsCsv(csv, "entries.csv", offer);
    QCOMPARE(read.accepted.size(), std::size_t(1));
    QCOMPARE(read.refused.size(), std::size_t(1));
    QCOMPARE(read.refused[0].line, 3);
    // A row can be refused for several reasons at once, so the expected one is looked for among
    // them all.
    QVERIFY2(read.refused[0].reasons.join("; ").contains(reason),
             qPrintable(read.refused[0].reasons.join("; ")));
}

void NewSeasonCoreTest::participantsCsvColumns() {
    const std::vector<SeasonPlayer> players = InventedPlayers(300);
    const BoxPlan plan = FilledPlan(players);
    const Offer offer = OfferFromPlan(plan, players);
    // Any order, any case, trimmed; a name matched within its box, exactly or by its first ten.
    QString header = " box 14 ;Client;";
    for (int b = 1; b <= 13; ++b) header += QString("BOX %1;").arg(b);
    header += "Display Name; E-mail ;PAID\n";
    const SeasonPlayer& box3 = players[std::size_t(plan.box(2)[4])];
    // The cells follow the header: box 14, the client, boxes 1 to 13, then an empty display name,
    // the address and paid.
    QString row = "7;Marie-Ève Tremblay-Lefebvre;";
    for (int b = 1; b <= 13; ++b)
        row += (b == 3 ? box3.spelling.toUpper() : b == 4 ? QString(" 3 ") : QString("1")) + ";";
    row += ";x@y.ca;yes\n";
    const ParticipantsRead read = ReadParticipantsCsv(header + row, "e.csv", offer);
    QCOMPARE(read.refused.size(), std::size_t(0));
    QCOMPARE(read.accepted.size(), std::size_t(1));
    const Participant& p = read.accepted[0];
    // Picks are places counted from 0: the cell "7" gives 6, " 3 " gives 2, and the name taken
    // from place 4 of box 3 gives 4.
    QCOMPARE(p.picks[13], 6);
    QCOMPARE(p.picks[2], 4);
    QCOMPARE(p.picks[3], 2);
    QCOMPARE(p.paid, true);
    QCOMPARE(p.email, QString());  // "E-mail" is not the Email column
    // The cut name keeps its full spelling as the display name.
    QCOMPARE(p.displayName, QString("Marie-Ève Tremblay-Lefebvre"));

    // A first-ten match is taken when it is single within the box, refused otherwise.
    for (int place = 0; place < 7; ++place) {
        const std::string ten =
            players[std::size_t(plan.box(2)[std::size_t(place)])].name.substr(0, 10);
        // Counts the players of box 3 who share these ten characters, the player himself among
        // them, so it is at least 1. The expected result follows from the invented names and is
        // not fixed in advance.
        int alike = 0;
        for (int i : plan.box(2)) alike += players[std::size_t(i)].name.substr(0, 10) == ten;
        QString why;
        // The added ZZZ rules out an exact match, leaving only the first ten characters to go by.
        const std::optional<int> byTen =
            MatchBoxCell(QString::fromLatin1(ten) + "ZZZ", offer, 2, &why);
        if (alike == 1) {
            QVERIFY2(byTen, qPrintable(why));
            QCOMPARE(*byTen, place);
        } else {
            QVERIFY(!byTen);
            QVERIFY2(why.contains(QString("could be %1 of its players").arg(alike)),
                     qPrintable(why));
        }
    }

    // A missing column is a fault of the file, so it throws instead of refusing rows one by one.
    QString noBox = "Name";
    for (int b = 1; b <= 13; ++b) noBox += QString(",Box %1").arg(b);
    QVERIFY_THROWS_EXCEPTION(FileError, ReadParticipantsCsv(noBox + "\n", "e.csv", offer));
    try {
        // Several columns are missing, and one message has to name them together, so that the user
        // can mend the header in one go.
        ReadParticipantsCsv("Who,Box 1\n", "e.csv", offer);
        QFAIL("no exception");
    } catch (const FileError& e) {
        QVERIFY(e.message().contains("\"Name\" (or \"Client\")"));
        QVERIFY(e.message().contains("\"Box 14\""));
    }
}

void NewSeasonCoreTest::participantsWarnings() {
    const std::vector<SeasonPlayer> players = InventedPlayers(300);
    const Offer offer = OfferFromPlan(FilledPlan(players), players);
    // Three different places, so that the two named bob differ in their picks and share only the
    // name. Names are compared in upper case, which makes "bob" and "BOB" the same.
    const QString csv = ParticipantsHeader() + ParticipantRow("Bartholomew Fitzgerald", 1) +
                        ParticipantRow("bob", 2) + ParticipantRow("BOB", 3);
    const ParticipantsRead read = ReadParticipantsCsv(csv, "e.csv", offer);
    // A warning does not refuse: the cut name and both bobs are accepted.
    QCOMPARE(read.accepted.size(), std::size_t(3));
    QCOMPARE(read.warnings,
             QStringList({"line 2: \"Bartholomew Fitzgerald\" is kept as \"BARTHOLOMEW FITZ\" (16 "
                          "characters)",
                          "the name BOB is used by more than one participant"}));
    // The clients come out in the order of the accepted rows; the indices below and
    // PeopleOfParticipants, which is given both lists, rely on that.
    const std::vector<EnteredClient> clients = EnterParticipants(offer, read.accepted);
    QCOMPARE(clients[0].name, std::string("BARTHOLOMEW FITZ"));
    QCOMPARE(clients[2].name, std::string("BOB"));
    // Each client's picks in the chosen-picks list's order.
    for (const EnteredClient& c : clients) {
        QCOMPARE(c.picks.size(), std::size_t(14));
        // Each pick is compared with the one before it. Two that sort equal would pass.
        for (std::size_t k = 1; k < c.picks.size(); ++k)
            QVERIFY(!AlphabeticalLess(c.picks[k], c.picks[k - 1]));
    }
}

void NewSeasonCoreTest::sideFilesBytes() {
    SeasonPlayer p = Player("O'BRIEN, JEAN-LUC", 1, 1, 1, "8471234");
    p.spelling = "Jean-Luc \"JL\" O'Brien";
    SeasonPlayer q = Player("MÖTTÖNEN, ÄLTTI", 1, 1, 1);
    // The literal above is UTF-8, which Player would take for Latin-1, so the name is set again as
    // Latin-1 bytes and the spelling as proper text.
    q.name = "M\xD6TT\xD6NEN, \xC4LTTI";
    q.spelling = "Ältti Möttönen";
    // 49 copies of each, so boxes 1 to 7 hold only the first player and boxes 8 to 14 only the
    // second. Adding them one by one would be refused for the shared pool name; fill takes the
    // order as given.
    std::vector<SeasonPlayer> players(49, p);
    players.insert(players.end(), 49, q);
    for (int i = 0; i < 98; ++i) players[std::size_t(i)].sourceRow = i;
    BoxPlan plan;
    std::vector<int> order(98);
    for (int i = 0; i < 98; ++i) order[std::size_t(i)] = i;
    plan.fill(order);
    const Offer offer = OfferFromPlan(plan, players);
    // Each pool player once, keyed by the name the pool holds (17 characters) as the import
    // compares it.
    const PlayersTable table =
        ParsePlayersFile(FormatPlayersFile(PoolPlayerRecords(offer)), "a.players");
    // 98 entries, but only two pool names, so two records.
    QCOMPARE(table.size(), std::size_t(2));
    // The name is exactly 17 characters and so is kept whole. The double quotes in the spelling
    // become single ones, and the id goes from text to a number.
    QCOMPARE(table.at("O'BRIEN, JEAN-LUC"), (PlayerRecord{"Jean-Luc 'JL' O'Brien", 8471234}));
    // No id in the source is stored as 0.
    QCOMPARE(table.at("M\xD6TT\xD6NEN, \xC4LTTI"), (PlayerRecord{"Ältti Möttönen", 0}));

    // NAME.people keyed as the season history follows each client: read back by its own reader
    // against the pool as written, two clients alike told apart by their twin number.
    EnteredClient c{"ANN", {}};
    // Entries lie box after box, seven to a box, so b * 7 is the first player of box b.
    for (int b = 0; b < kBoxes; ++b) c.picks.push_back(offer.table.entries[std::size_t(b * 7)]);
    Participant who;
    who.email = "ann@example.org";
    who.displayName = "Ann Ödegård";
    who.paid = true;
    Participant nobody;
    // The three clients have the same name and picks, so nothing but the twin number can tell
    // their keys apart.
    const std::vector<Person> people =
        PeopleOfParticipants({c, c, c}, {who, nobody, who}, QDate(2026, 9, 20));
    QCOMPARE(people.size(), std::size_t(2));  // the one who gives nothing is left out
    const PoolFiles files = NewPoolFiles({c, c, c}, QDate(2026, 9, 20));
    // The keys to compare with are worked out from the pool files, a separate path from the one
    // that made the people.
    const std::vector<ClientKey> keys =
        ClientKeys(PoolFromFiles(PoolPaths{"a.def", "a.dat"}, files, QDate(2026, 9, 20)));
    const std::vector<Person> read = ParsePeople(FormatPeople(people), "a.people");
    QCOMPARE(read.size(), std::size_t(2));
    // Keys are indexed by client number from 1, so keys[1] is the first client and keys[3] the
    // third.
    QCOMPARE(read[0].key, keys[1]);
    QCOMPARE(read[1].key, keys[3]);
    // Twins count from 0. The client in the middle is left out of the people but still uses up
    // number 1, so the third keeps 2 and his data stays with his own entry.
    QCOMPARE(read[1].key.twin, 2);
    QCOMPARE(read[0].displayName, QString("Ann Ödegård"));
    QCOMPARE(read[0].address, QString("ann@example.org"));
    QVERIFY(read[0].paid);

    // The comparison goes one way: teams found only in the second list, such as ANA, make no
    // difference, but one found only in the first does.
    QVERIFY(!TeamsDiffer({"BOS", "TOR"}, {"ANA", "BOS", "TOR"}));
    QVERIFY(TeamsDiffer({"BOS", "SEA"}, {"ANA", "BOS", "TOR"}));
    // Each team once, in alphabetical order, however many players it has.
    QCOMPARE(SeasonTeamCodes(InventedPlayers(400)),
             (std::vector<std::string>{"BOS", "CBJ", "CGY", "EDM", "MTL", "NYR", "OTT", "SEA",
                                       "TOR", "UTA", "VGK", "WPG"}));
}

void NewSeasonCoreTest::setCommittedAsOne() {
    TempAppDir dir(false);
    const std::vector<SeasonPlayer> players = InventedPlayers(300);
    const Offer offer = OfferFromPlan(FilledPlan(players), players);
    const QString csv = ParticipantsHeader() + ParticipantRow("ann", 1, -1, {}, "ann@x.org") +
                        ParticipantRow("bob", 7);
    const ParticipantsRead read = ReadParticipantsCsv(csv, "e.csv", offer);
    NewSeason season;
    season.pair = DerivePoolPaths(dir.file("fall.dat"));
    season.entries =
        std::vector<std::string>(offer.table.entries.begin(), offer.table.entries.end());
    season.clients = EnterParticipants(offer, read.accepted);
    season.players = PoolPlayerRecords(offer);
    // Clients and accepted rows must be in step, because each person is made from the two at the
    // same index.
    season.people = PeopleOfParticipants(season.clients, read.accepted, QDate(2026, 9, 20));
    season.teams = SeasonTeamCodes(players);
    season.picksFilePath = dir.file("pickfile.pik");
    // The picks file exists beforehand and the other five do not, so the failure below has to both
    // restore an old file and remove new ones.
    dir.write("pickfile.pik", "old offer\r\n");
    const QStringList names = {"fall.def",    "fall.dat",   "fall.players",
                               "fall.people", "fall.teams", "pickfile.pik"};

    // A failure as the fourth file is put in place: every file as it was.
    const CommitFaults failing({}, [](CommitStep step, int index) {
        return step == CommitStep::Replace && index == 3 ? EIO : 0;
    });
    QVERIFY_THROWS_EXCEPTION(
        FileError, WriteNewSeason(season, nullptr, 1000, QDate(2026, 9, 20), {}, failing));
    for (const QString& n : names.mid(0, 5)) QVERIFY2(!QFile::exists(dir.file(n)), qPrintable(n));
    QCOMPARE(dir.read("pickfile.pik"), std::string("old offer\r\n"));

    // The same season written again in the same folder, now without a fault: the failed attempt
    // must have left nothing behind that stands in the way.
    const PoolState pool = WriteNewSeason(season, nullptr, 1000, QDate(2026, 9, 20), {});
    QCOMPARE(pool.clientCount.value(), 2);
    QCOMPARE(dir.read("fall.def"), std::string("2,14,#2026-09-20#\r\n"));
    QCOMPARE(dir.read("fall.dat"), FormatEnteredClients(season.clients));
    QCOMPARE(dir.read("pickfile.pik"), FormatPicksFile(season.entries));
    QCOMPARE(dir.read("fall.teams"), FormatTeamsFile(*season.teams));
    const std::vector<Person> people = ReadPeople(dir.file("fall.people"));
    QCOMPARE(people.size(), std::size_t(1));  // bob gives nothing beyond his name
    QCOMPARE(people[0].address, QString("ann@x.org"));
    // Keys count from 1, so this is ann, the first client.
    QCOMPARE(people[0].key, ClientKeys(pool)[1]);
    // Addresses are the owner's alone.
    QCOMPARE(QFileInfo(dir.file("fall.people")).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    // The picks file is read back by its own reader, which must find all 98 entries.
    QCOMPARE(LoadPicksTable(dir.file("pickfile.pik")).count, 98);
}

// Runs on QCoreApplication, so no display is needed. The .moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(NewSeasonCoreTest)
#include "test_newseason_core.moc"
