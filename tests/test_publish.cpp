// SPDX-License-Identifier: GPL-3.0-or-later
// The published standings: the page, the CSV table and the PDF report, taken from the pool and
// checked as their readers see them (the page through a browser's parser, the PDF through
// pdftotext), and the export command of rinkbook-cli.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "base/numbers.h"
#include "history/history_recorder.h"
#include "history/season_history.h"
#include "imports/player_names.h"
#include "imports/players_file.h"
#include "mail/people.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"
#include "pool/totals.h"
#include "publish/export_standings.h"
#include "publish/season_standings.h"
#include "publish/standings.h"
#include "publish/standings_csv.h"
#include "publish/standings_html.h"
#include "publish/week_summary.h"
#include "support/cli_run.h"
#include "support/fixed_platform.h"
#include "support/pdf_text.h"
#include "support/pool_builder.h"
#include "support/publish_pools.h"
#include "support/temp_appdir.h"
#include "views/player_list.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// The fixed day handed to each OpenPoolFiles call in these tests, so that what the opening does
// with the date cannot differ from one day's run to the next. The command-line tool is not given
// it, so a result compared with the tool's must not depend on it.
const QDate kToday(1998, 3, 21);

// Makes n pick rows whose points are goals plus assists, as in a real table. Row i has base + i
// goals, i assists, 10 games and base + 2i points: Picks("FP", 2, 30) gives FP0 with 30 points and
// FP1 with 31 + 1 = 32, so the client has 62. A higher base therefore gives a higher rank, which
// the tests use to fix the order of their clients.
std::vector<TestPick> Picks(const std::string& prefix, int n, int base) {
    std::vector<TestPick> picks;
    for (int i = 0; i < n; ++i)
        picks.push_back({prefix + std::to_string(i), "NJD", base + i, i, 10, base + 2 * i});
    return picks;
}

// For text that has already been converted for publishing. Names straight from a PoolState are
// Latin-1 and go through QString::fromLatin1 instead; mixing the two would garble accented
// letters. The length is passed along, so a null byte would not cut the text short.
QString Utf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Takes one row object of what ReadPage returns. A row without "cells" gives an empty list,
// because Qt's JSON classes answer a missing key with an empty array, so a malformed page shows up
// as a failed comparison of cells.
QStringList Cells(const QJsonValue& row) {
    QStringList out;
    for (const QJsonValue v : row.toObject()[QStringLiteral("cells")].toArray())
        out << v.toString();
    return out;
}

// The body rows of a table of the page, as lists of cell texts.
QList<QStringList> BodyRows(const QJsonArray& table) {
    // Keeps the order of the page and leaves out the heading rows, so index 0 is the first data
    // row. The tests rely on this when they set rows[c - 1] against client c.
    QList<QStringList> rows;
    for (const QJsonValue r : table)
        if (r.toObject()[QStringLiteral("section")].toString() == QStringLiteral("tbody"))
            rows << Cells(r);
    return rows;
}

// Stops at the first heading row. A table without one gives an empty list, so comparing its size
// or its whole content fails in the test.
QStringList HeadRow(const QJsonArray& table) {
    for (const QJsonValue r : table)
        if (r.toObject()[QStringLiteral("section")].toString() == QStringLiteral("thead"))
            return Cells(r);
    return {};
}

// Matches that do not overlap (QString::count counts overlapping ones).
int Count(const QString& text, const QRegularExpression& re) {
    // Counts by walking the matches: next() in the loop's step moves past the match, which is what
    // ends the loop. Each match starts where the one before it ended, so a line of the report
    // counts once.
    int n = 0;
    for (auto it = re.globalMatch(text); it.hasNext(); it.next()) ++n;
    return n;
}

// Hands back the full path of what it wrote, so that a page can be written and passed to ReadPage
// in one expression.
QString WriteText(const TempAppDir& dir, const QString& name, const std::string& bytes) {
    dir.write(name, bytes);
    return dir.file(name);
}

}  // namespace

// Tests of the publishing code, called directly and through the command-line tool. Slots ending in
// _data fill the table for the slot of the same name, which then runs once per row. The tests that
// need files make a TempAppDir of their own, so none depends on another or on their order. With no
// argument the folder holds the sample pool; the tests that write their own pool pass false.
class PublishTest : public QObject {
    Q_OBJECT
private slots:
    void pointsPerGame_data();
    void pointsPerGame();
    void placeChangeTexts_data();
    void placeChangeTexts();
    void placeChangeFromTheSeasonHistory();
    void standingsOfTheSamplePool();
    void pageHoldsThePoolAsItsReaderSeesIt();
    void namesAreTextNeverMarkup_data();
    void namesAreTextNeverMarkup();
    void changeColumnOnlyWithAPreviousUpdate();
    void csvTable();
    void reportTargets_data();
    void reportTargets();
    void replaceOnlyAReportOfTheKind_data();
    void replaceOnlyAReportOfTheKind();
    void cliExportStatus_data();
    void cliExportStatus();
    void cliExportWritesEachFormat();
    void cliPdfReport();
    void cliPdfTellsTheWeekAndThePrizes();
    void noteKeepsItsLines();
    void weekNamesAFewOfATie();
    void displayNamesOnThePageNotInTheTables();
    void cliPdfPaperFollowsTheLocale_data();
    void cliPdfPaperFollowsTheLocale();
    void cliPdfOfManyClientsRunsOverPages();
};

// Expected texts for points divided by games, to two decimals. Halves are rounded away from zero:
// 9 / 8 = 1.125 becomes 1.13, not 1.12.
void PublishTest::pointsPerGame_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("games");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("9 in 8, half up") << 9 << 8 << "1.13";
    QTest::newRow("17 in 12") << 17 << 12 << "1.42";
    // 7 / 40 is exactly 0.175, but a double holds it slightly below that, and printing the double
    // to two decimals gives 0.17. The expected 0.18 therefore needs the rounding to be done on the
    // whole numbers.
    QTest::newRow("7 in 40, a half that floats miss") << 7 << 40 << "0.18";
    QTest::newRow("1 in 3") << 1 << 3 << "0.33";
    QTest::newRow("2 in 3") << 2 << 3 << "0.67";
    QTest::newRow("none") << 0 << 12 << "0.00";
    QTest::newRow("whole") << 80 << 40 << "2.00";
    // No games would be a division by zero. The divisor is taken as 1, so 5 points stay 5.00.
    QTest::newRow("0 games count as 1") << 5 << 0 << "5.00";
    // -3 / 8 = -0.375, and the half goes away from zero to -0.38. Rounding halves upwards would
    // give -0.37. The next row has the minus sign on the games instead and must give the same
    // text.
    QTest::newRow("negative, half away from zero") << -3 << 8 << "-0.38";
    QTest::newRow("negative games") << 3 << -8 << "-0.38";
    // -1 / 1000 = -0.001 rounds to zero, and the sign has to go with it: the text must not be
    // "-0.00".
    QTest::newRow("tiny negative is 0.00") << -1 << 1000 << "0.00";
    // 32767 is the largest value of a signed 16-bit number. Scaling it by 100 for the decimals
    // goes far beyond 16 bits, so this row catches a calculation done in too narrow a type.
    QTest::newRow("largest") << 32767 << 1 << "32767.00";
    // clang-format on
}

void PublishTest::pointsPerGame() {
    QFETCH(int, points);
    QFETCH(int, games);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatPointsPerGame(points, games)), text);
}

// The arrow tells the direction and the number tells how many places. A smaller place is a better
// one, so 5 to 3 is up two and 2 to 3 is down one. An unchanged place gives a dash with no number,
// and a client without an earlier place gives the word "new".
void PublishTest::placeChangeTexts_data() {
    QTest::addColumn<int>("earlier");  // 0: none
    QTest::addColumn<int>("now");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("up two") << 5 << 3 << "\u25B22";
    QTest::newRow("down one") << 2 << 3 << "\u25BC1";
    QTest::newRow("the same") << 4 << 4 << "\u2013";
    QTest::newRow("up to first") << 2340 << 1 << "\u25B22339";
    QTest::newRow("new") << 0 << 7 << "new";
    // clang-format on
}

void PublishTest::placeChangeTexts() {
    QFETCH(int, earlier);
    QFETCH(int, now);
    QFETCH(QString, text);
    // The table's column is a plain int, so 0 stands for no earlier place there and becomes an
    // empty optional here. Places start at 1, so 0 cannot be mistaken for a real one.
    QCOMPARE(Utf8(PlaceChangeText(earlier ? std::optional<int>(earlier) : std::nullopt, now)),
             text);
}

// A season recorded as the program records it: the change of place is taken from the update
// before the latest, clients followed by the history's rule; an appended client is new.
void PublishTest::placeChangeFromTheSeasonHistory() {
    TempAppDir dir;
    const PoolPaths pair = DerivePoolPaths(dir.file(QStringLiteral("sample.dat")));
    QStringList reported;
    SteppingClock clock(QDate(2026, 12, 1), QDateTime(QDate(2026, 12, 1), QTime(18, 0), Qt::UTC));
    // Whatever the recorder reports is collected and must turn out empty further down. Without
    // that check a failed recording would only show later, as a puzzling lack of changes.
    HistoryRecorder recorder([&](const QString& m) { reported << m; }, clock);
    // One recorded change, in the order the recorder needs: beforeChange while the files still
    // hold the old pool, then the edit and the save, then afterCommit once the new pool is on
    // disk. The pool is opened anew each time, so an edit starts from what the previous one saved.
    auto change = [&](ChangeKind kind, const std::function<void(PoolState&)>& edit) {
        recorder.beforeChange(pair);
        PoolState pool = OpenPoolFiles(pair.dataPath, kToday);
        edit(pool);
        SavePool(pool);
        recorder.afterCommit(pair, kind);
    };
    // A week in which the picks of one client's best player score `goals` more.
    auto update = [&](const char* date, int client, int goals) {
        // SetWeekBase runs first, while the totals are still those of the week before. Only then
        // do the goals go in, the client totals get added up again and the clients get ranked by
        // them. Ranking before the recount would sort by old totals.
        change(ChangeKind::ManualUpdate, [&](PoolState& pool) {
            pool.updateDate = date;
            SetWeekBase(pool);
            const std::string player = pool.picks[pool.firstPickRow(client)].player;
            // Pick rows count from 1; row 0 holds no pick. All rows are searched, because other
            // clients may have picked the same player and his figures must agree everywhere. Goals
            // and points grow by the same number, which keeps points equal to goals plus assists.
            for (std::size_t i = 1; i < pool.picks.size(); ++i)
                if (pool.picks[i].player == player) {
                    pool.picks[i].goals += Int16(goals);
                    pool.picks[i].points += Int16(goals);
                }
            NullProgress progress;
            RecomputeClientTotals(pool, progress);
            RankClients(pool, progress);
        });
    };
    const PoolState start = OpenPoolFiles(pair.dataPath, kToday);
    // With no history file there is nothing to compare with, and PreviousPlaces must still give
    // something CollectStandings accepts: standings without a Change column.
    QVERIFY(!CollectStandings(start, PreviousPlaces(start)).hasChange);  // no history yet
    update("12-08-2026", 1, 1);
    const PoolState first = OpenPoolFiles(pair.dataPath, kToday);
    QVERIFY(!CollectStandings(first, PreviousPlaces(first)).hasChange);  // one update only
    // The 80 goals lift the last client well past the others, so that at least one arrow up is
    // certain to appear. The test asks for one below.
    update("12-15-2026", 6, 80);  // the last client's best player, far ahead
    // The append follows the second update and is recorded as a change of its own kind. It must
    // not count as an update: the comparison still has to be with 12-08, and the client added
    // here, who has no place there, must come out as "new".
    change(ChangeKind::Append, [](PoolState& pool) { AppendClientLike(pool, 1, "LATE ENTRY"); });
    QVERIFY2(reported.isEmpty(), qPrintable(reported.join('\n')));

    const PoolState now = OpenPoolFiles(pair.dataPath, kToday);
    const PublishedStandings s = CollectStandings(now, PreviousPlaces(now));
    QVERIFY(s.hasChange);
    // The places of 12-08, by name (the sample's names are all different).
    QHash<QString, int> then;
    // After ranking, the records stand in the order of their places, so record c of the pool as it
    // was after 12-08 is the client in place c. The map thus gives the expected earlier places
    // without asking the history.
    for (int c = 1; c <= first.clientCount.value(); ++c)
        then.insert(QString::fromLatin1(first.clients[c].name), c);
    for (const PublishedClient& c : s.clients) {
        const QString name = Utf8(c.name);
        const std::optional<int> earlier =
            then.contains(name) ? std::optional<int>(then.value(name)) : std::nullopt;
        // The expected text is worked out from the names alone and compared with what came through
        // the history. A client missing from the map has no earlier place, so "new" is expected
        // for him.
        QCOMPARE(Utf8(c.change), Utf8(PlaceChangeText(earlier, c.place)));
    }
    QCOMPARE(s.clients.back().change, std::string("new"));
    QVERIFY(std::any_of(s.clients.begin(), s.clients.end(),
                        [](const PublishedClient& c) { return c.change.rfind("\u25B2", 0) == 0; }));

    // rinkbook-cli exports the same column; a history it cannot read leaves the column out.
    const CliRun r = RunCliProgram({"export", pair.dataPath, "--html", dir.file("h.html")});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    const QJsonArray table = ReadPage(dir.file(QStringLiteral("h.html")))[QStringLiteral("tables")]
                                 .toObject()[QStringLiteral("standings")]
                                 .toArray();
    // The change, then the place line (a drawing, no text).
    QCOMPARE(HeadRow(table).mid(HeadRow(table).size() - 2),
             QStringList({QStringLiteral("Change"), QStringLiteral("Season")}));
    // The column of changes is the last but one, as the Season drawing comes after it. That
    // drawing has no text, so the last cell of the row must read as empty.
    const QList<QStringList> rows = BodyRows(table);
    QCOMPARE(rows.size(), static_cast<qsizetype>(s.clients.size()));
    for (qsizetype k = 0; k < rows.size(); ++k) {
        QCOMPARE(rows[k][rows[k].size() - 2], Utf8(s.clients[static_cast<std::size_t>(k)].change));
        QCOMPARE(rows[k].last(), QString());
    }

    const QString history = HistoryPathFor(pair);
    // The empty suffix removes the history itself, the others the write-ahead files SQLite keeps
    // beside it. If those stayed, they would belong to the old database, and the test would no
    // longer be about one plain damaged file.
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(history + suffix);
    WriteBytes(history, "this is no database");
    const CliRun damaged =
        RunCliProgram({"export", pair.dataPath, "--html", dir.file("damaged.html")});
    // An unreadable history does not stop the export: the status stays 0, the warning goes to the
    // error output and the page is written without the columns that need a history.
    QCOMPARE(damaged.status, 0);
    QVERIFY(damaged.err.contains("the season history could not be read"));
    QCOMPARE(ReadBytes(history), std::string("this is no database"));  // not ours to mend
    const QJsonArray plain =
        ReadPage(dir.file(QStringLiteral("damaged.html")))[QStringLiteral("tables")]
            .toObject()[QStringLiteral("standings")]
            .toArray();
    // Six headings are the plain table. Both Change and Season are gone, not left there empty,
    // while the number of clients is the same as before.
    QCOMPARE(HeadRow(plain).size(), 6);
    QCOMPARE(BodyRows(plain).size(), static_cast<qsizetype>(s.clients.size()));
}

void PublishTest::standingsOfTheSamplePool() {
    TempAppDir dir;
    const PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), kToday);
    // Kept so that the picks can be compared after the call. Building the player list removes
    // rows, and doing that to the caller's pool would lose picks.
    const PoolState before = pool;
    const PublishedStandings s = CollectStandings(pool);
    QCOMPARE(pool.picks, before.picks);  // the player list is built on a copy
    QCOMPARE(s.poolName, std::string("sample"));
    QCOMPARE(s.updateDate, std::string("12-14-1997"));
    QVERIFY(!s.hasChange);
    QCOMPARE(static_cast<int>(s.clients.size()), pool.clientCount.value());
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        // The pool's clients count from 1 and the published ones from 0, hence c - 1. The sample
        // is stored in ranked order, so place, record number and position agree.
        const PublishedClient& pc = s.clients[static_cast<std::size_t>(c - 1)];
        QCOMPARE(pc.place, c);
        QCOMPARE(pc.name, pool.clients[c].name);
        QCOMPARE(pc.points, pool.clients[c].points.value());
        QCOMPARE(pc.weekPoints, pool.weekPoints(c).value());
        QVERIFY(pc.change.empty());
        QCOMPARE(static_cast<int>(pc.picks.size()), 14);
        const PickRow& first = pool.picks[pool.firstPickRow(c)];
        QCOMPARE(pc.picks[0].goals, first.goals.value());
        // Shown without the blanks the file pads the names with.
        QVERIFY(first.player.size() > pc.picks[0].player.size());
        // Together with the checks around it this says that only the end of the stored name was
        // cut: the published name is shorter, equals the start of the stored one and does not end
        // in a blank.
        QCOMPARE(pc.picks[0].player, first.player.substr(0, pc.picks[0].player.size()));
        QVERIFY(pc.picks[0].player.back() != ' ');
    }
    // Every player once, in the order of the player list, with how many picked him.
    PoolState list = pool;
    NullProgress progress;
    // Makes the expected list on a copy. The rows of repeated players remain in it marked as
    // removed, so the loop skips them and k counts only the players who should have been
    // published.
    BuildPlayerList(list, progress);
    std::size_t k = 0;
    int picked = 0;
    for (int i = 1; i <= list.pickRowCount.value(); ++i) {
        if (IsRemovedRow(list.picks[i])) continue;
        QVERIFY(k < s.players.size());
        QCOMPARE(s.players[k].stats.player, PublishedText(list.picks[i].player));
        QCOMPARE(s.players[k].stats.points, list.picks[i].points.value());
        // Counted in the untouched pool, not in the list, where the repeated rows are already
        // marked as removed and would no longer count for their player.
        int count = 0;
        for (int j = 1; j <= pool.pickRowCount.value(); ++j)
            count += pool.picks[j].player == list.picks[i].player;
        QCOMPARE(s.players[k].pickedBy, count);
        picked += count;
        ++k;
    }
    QCOMPARE(k, s.players.size());
    // The counts of all players must add up to the number of pick rows. That catches a pick that
    // was lost or counted for two players, which comparing single rows could miss.
    QCOMPARE(picked, pool.pickRowCount.value());
}

// Writes the page for the sample pool, reads it back with a parser and compares the tables cell by
// cell with the pool itself, not with the published structure in between. An error in collecting
// the standings shows here as well as one in the markup.
void PublishTest::pageHoldsThePoolAsItsReaderSeesIt() {
    TempAppDir dir;
    const PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("sample.dat")), kToday);
    const PublishedStandings s = CollectStandings(pool);
    const std::string html = FormatStandingsHtml(s, ReadProgramIcon(dir.path()));
    const QJsonObject page = ReadPage(WriteText(dir, QStringLiteral("page.html"), html));
    QVERIFY2(!page.contains(QStringLiteral("error")),
             QJsonDocument(page).toJson().left(2000).constData());

    // Self-contained and fit for a phone: nothing fetched, the icon inline.
    QCOMPARE(page[QStringLiteral("fetches")].toArray().size(), 0);
    QVERIFY(html.find("<img src=\"data:image/svg+xml;base64,") != std::string::npos);
    QCOMPARE(page[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
    QVERIFY(page[QStringLiteral("viewport")].toString().contains("width=device-width"));
    QVERIFY(page[QStringLiteral("style")].toString().contains("@media print"));
    QVERIFY(page[QStringLiteral("style")].toString().contains("break-before:page"));
    // Columns are styled by their classes, never by their position (only the rows' stripes are).
    QCOMPARE(page[QStringLiteral("style")].toString().count("nth-child"), 1);
    QCOMPARE(page[QStringLiteral("h1")].toString(), QStringLiteral("sample"));
    QVERIFY(page[QStringLiteral("title")].toString().contains("12-14-1997"));

    const QJsonObject tables = page[QStringLiteral("tables")].toObject();
    const QJsonArray standings = tables[QStringLiteral("standings")].toArray();
    QCOMPARE(HeadRow(standings),
             QStringList({"Place", "Client", "Goals", "Assists", "Points", "Week Points"}));
    const QList<QStringList> rows = BodyRows(standings);
    QCOMPARE(rows.size(), pool.clientCount.value());
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        QCOMPARE(rows[c - 1], QStringList({QString::number(c), QString::fromLatin1(client.name),
                                           QString::number(client.goals.value()),
                                           QString::number(client.assists.value()),
                                           QString::number(client.points.value()),
                                           QString::number(pool.weekPoints(c).value())}));
    }

    // A <details> block of picks for every client, open so that the page reads whole.
    const QJsonArray details = page[QStringLiteral("details")].toArray();
    // One block per client in ranked order, so block c - 1 belongs to client c. The name in its
    // summary is checked before its rows, which ties the rows that follow to the right client.
    QCOMPARE(details.size(), pool.clientCount.value());
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const QJsonObject d = details[c - 1].toObject();
        QVERIFY(d[QStringLiteral("open")].toBool());
        QVERIFY(d[QStringLiteral("summary")].toString().contains(
            QString::fromLatin1(pool.clients[c].name)));
        const QJsonArray table = d[QStringLiteral("rows")].toArray();
        QCOMPARE(HeadRow(table),
                 QStringList({"Player", "Team", "Goals", "Assists", "Games", "Points", "PPG"}));
        const QList<QStringList> picks = BodyRows(table);
        QCOMPARE(picks.size(), 14);
        for (int k = 0; k < 14; ++k) {
            // A client's picks lie in consecutive rows of the pool from firstPickRow(c) on, and
            // the page must keep that order. The names and teams lose the blanks that pad them in
            // the file.
            const PickRow& p = pool.picks[pool.firstPickRow(c) + k];
            QCOMPARE(
                picks[k],
                QStringList({QString::fromLatin1(p.player).trimmed(),
                             QString::fromLatin1(p.team).trimmed(),
                             QString::number(p.goals.value()), QString::number(p.assists.value()),
                             QString::number(p.games.value()), QString::number(p.points.value()),
                             QString::fromStdString(
                                 FormatPointsPerGame(p.points.value(), p.games.value()))}));
        }
    }

    const QJsonArray players = tables[QStringLiteral("players")].toArray();
    QCOMPARE(HeadRow(players), QStringList({"Player", "Team", "Goals", "Assists", "Games", "Points",
                                            "PPG", "Picked by"}));
    const QList<QStringList> playerRows = BodyRows(players);
    QCOMPARE(playerRows.size(), static_cast<qsizetype>(s.players.size()));
    for (std::size_t k = 0; k < s.players.size(); ++k) {
        QCOMPARE(playerRows[static_cast<qsizetype>(k)][0], Utf8(s.players[k].stats.player));
        QVERIFY(!playerRows[static_cast<qsizetype>(k)][1].isEmpty());  // the team is filled
        // Cell 7 is the last of the eight headings, "Picked by".
        QCOMPARE(playerRows[static_cast<qsizetype>(k)][7], QString::number(s.players[k].pickedBy));
    }
}

void PublishTest::namesAreTextNeverMarkup_data() {
    QTest::addColumn<QByteArray>("stored");  // Latin-1, as the pool file holds it
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("markup, quotes, comma") << QByteArray("<b>&\"x\",") << "<b>&\"x\",";
    QTest::newRow("script") << QByteArray("</td><script>x</script>") << "</td><script>x</script>";
    QTest::newRow("apostrophe, ampersand") << QByteArray("O'NEIL & SONS") << "O'NEIL & SONS";
    // The name itself contains the text of an entity. The reader must see "&amp;" as typed, so the
    // ampersand has to be escaped even where it already looks like the start of an entity.
    QTest::newRow("entity text") << QByteArray("&amp; &lt;") << "&amp; &lt;";
    QTest::newRow("Latin-1 letters") << QByteArray("J\xc9R\xd4ME") << "J\u00c9R\u00d4ME";
    QTest::newRow("trailing blanks dropped") << QByteArray("ROY    ") << "ROY";
    // The bytes 01 and 85 are control characters in Latin-1 and each is shown as U+FFFD. The
    // literal is split because a hex escape takes in all the hex digits that follow: "\x01B" in
    // one piece would be a single character.
    QTest::newRow("control characters") << QByteArray("A\x01" "B\x85" "C") << "A\uFFFDB\uFFFDC";
    // clang-format on
}

void PublishTest::namesAreTextNeverMarkup() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    TempAppDir dir(false);
    // A name holding a quote cannot be stored in the pool file's syntax; build the pool in memory.
    PoolState pool = [&] {
        WriteTestPool(
            dir, QStringLiteral("p"),
            {{"X", 0, {{"PLAYER", "NJD", 1, 1, 1, 2}}}, {"Y", 0, {{"OTHER", "MON", 0, 0, 1, 0}}}});
        return OpenPoolFiles(dir.file(QStringLiteral("p.dat")), kToday);
    }();
    // The text goes in three places: as the name of client 1, and as player and team of pick row
    // 2, which belongs to client 2. That player has 0 points against 2, so he is the second row of
    // the player table, while the client is the first row of the standings.
    pool.clients[1].name = stored.toStdString();
    pool.picks[2].player = stored.toStdString();
    pool.picks[2].team = stored.toStdString();
    const PublishedStandings s = CollectStandings(pool);
    const QJsonObject page =
        ReadPage(WriteText(dir, QStringLiteral("p.html"), FormatStandingsHtml(s)));
    QVERIFY2(!page.contains(QStringLiteral("error")),
             QJsonDocument(page).toJson().left(1500).constData());
    const QJsonObject tables = page[QStringLiteral("tables")].toObject();
    const QList<QStringList> rows = BodyRows(tables[QStringLiteral("standings")].toArray());
    QCOMPARE(rows.size(), 2);
    // A name such as "</td><script>" that got through as markup would close its cell early and
    // change the number of cells, even if the visible text happened to look right.
    QCOMPARE(rows[0].size(), 6);  // no cell more, no cell less
    QCOMPARE(rows[0][1], shown);
    const QList<QStringList> players = BodyRows(tables[QStringLiteral("players")].toArray());
    QCOMPARE(players.size(), 2);
    QCOMPARE(players[1].size(), 8);
    QCOMPARE(players[1][0], shown);
    QCOMPARE(players[1][1], shown);
    QVERIFY(page[QStringLiteral("details")]
                .toArray()[0]
                .toObject()[QStringLiteral("summary")]
                .toString()
                .contains(shown));
    // The name made no element of its own: only the page's one script, and no <b>.
    const QJsonArray elements = page[QStringLiteral("elements")].toArray();
    QCOMPARE(std::count(elements.begin(), elements.end(), QJsonValue(QStringLiteral("script"))), 1);
    QVERIFY(!elements.contains(QJsonValue(QStringLiteral("b"))));

    // The CSV keeps it one field: read back by the quoting rule, the row has six fields.
    const std::string csv = FormatStandingsCsv(s, false);
    const QString line = Utf8(csv).split(QStringLiteral("\r\n"))[1];
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so it must be tested before the single
            // quote that ends the field. The stored name <b>&"x", is written as "<b>&""x"","; read
            // here it gives the name back, and the comma inside the quotes splits nothing.
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    // No comma follows the last field, so it is added after the loop. Without this the row would
    // seem to have five fields.
    fields << field;
    QCOMPARE(fields.size(), 6);
    // Trailing blanks are dropped here as on the page, but control characters are expected
    // unchanged: the table carries the data, and only the page replaces them.
    QCOMPARE(fields[1], QString::fromLatin1(stored).remove(QRegularExpression(" +$")));
}

void PublishTest::changeColumnOnlyWithAPreviousUpdate() {
    TempAppDir dir(false);
    WriteTestPool(dir, QStringLiteral("p"),
                  {{"FIRST", 0, Picks("FP", 2, 30)},
                   {"SECOND", 0, Picks("SP", 2, 20)},
                   {"THIRD", 0, Picks("TP", 2, 10)}});
    const PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("p.dat")), kToday);
    // Earlier, SECOND led and FIRST was third; THIRD was not there.
    const std::vector<std::optional<int>> earlier = {std::nullopt, 3, 1, std::nullopt};
    const PublishedStandings with = CollectStandings(pool, earlier);
    const QJsonObject page =
        ReadPage(WriteText(dir, QStringLiteral("with.html"), FormatStandingsHtml(with)));
    const QJsonArray table =
        page[QStringLiteral("tables")].toObject()[QStringLiteral("standings")].toArray();
    QCOMPARE(HeadRow(table).last(), QStringLiteral("Change"));
    const QList<QStringList> rows = BodyRows(table);
    QCOMPARE(rows[0].last(), QStringLiteral("\u25B22"));
    QCOMPARE(rows[1].last(), QStringLiteral("\u25BC1"));
    QCOMPARE(rows[2].last(), QStringLiteral("new"));
    // With the same places as before the column stays, filled with dashes. Having an earlier
    // update decides whether it is shown, not whether anyone moved.
    const PublishedStandings same =
        CollectStandings(pool, std::vector<std::optional<int>>{std::nullopt, 1, 2, 3});
    QCOMPARE(same.clients[0].change, std::string("\u2013"));

    // No earlier place for anyone (a history with a single update): no column.
    const PublishedStandings without =
        CollectStandings(pool, std::vector<std::optional<int>>(4, std::nullopt));
    const QJsonObject plain =
        ReadPage(WriteText(dir, QStringLiteral("without.html"), FormatStandingsHtml(without)));
    const QJsonArray plainTable =
        plain[QStringLiteral("tables")].toObject()[QStringLiteral("standings")].toArray();
    QCOMPARE(HeadRow(plainTable).size(), 6);
    QCOMPARE(BodyRows(plainTable)[0].size(), 6);
}

// Compares the tables byte for byte. ZOE has 27 + 1 goals, 35 + 2 assists and 62 + 3 = 65 points,
// 15 above her week's base of 50; the other client has 10 points against a base of 70, so -60. The
// byte order mark comes first, lines end in CR LF, Latin-1 letters become UTF-8, and only names
// with a comma are quoted.
void PublishTest::csvTable() {
    TempAppDir dir(false);
    WriteTestPool(
        dir, QStringLiteral("p"),
        {{"ZOE ", 50, {{"GALLANT, KIRK   ", "PIT", 27, 35, 40, 62}, {"ROY", "MON", 1, 2, 3, 3}}},
         {"J\xc9R\xd4ME",
          70,
          {{"TREMBLAY, TANK", "CGY", 5, 5, 8, 10}, {"LEE", "NJD", 0, 0, 1, 0}}}});
    const PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("p.dat")), kToday);
    const PublishedStandings s = CollectStandings(pool);
    QCOMPARE(FormatStandingsCsv(s, false),
             std::string("\xEF\xBB\xBFPlace,Client,Goals,Assists,Points,Week Points\r\n"
                         "1,ZOE,28,37,65,15\r\n"
                         "2,J\xC3\x89R\xC3\x94ME,5,5,10,-60\r\n"));
    QCOMPARE(FormatStandingsCsv(s, true),
             std::string("\xEF\xBB\xBFPlace,Client,Player,Team,Goals,Assists,Games,Points\r\n"
                         "1,ZOE,\"GALLANT, KIRK\",PIT,27,35,40,62\r\n"
                         "1,ZOE,ROY,MON,1,2,3,3\r\n"
                         "2,J\xC3\x89R\xC3\x94ME,\"TREMBLAY, TANK\",CGY,5,5,8,10\r\n"
                         "2,J\xC3\x89R\xC3\x94ME,LEE,NJD,0,0,1,0\r\n"));
    std::string field;
    // No name in the pool above holds a line break, so the field writer is called directly.
    // Unquoted, the break would end the row in the middle of the field.
    AppendCsvField(field, "two\r\nlines");
    QCOMPARE(field, std::string("\"two\r\nlines\""));
}

// Which files a report may not overwrite. Many of the refused names are not created by the test,
// WEST.history and WEST.lock among them: the name alone has to be enough, or a report could take a
// place the program needs later.
void PublishTest::reportTargets_data() {
    QTest::addColumn<QString>("target");  // relative to the folder holding WEST.def and WEST.dat
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason");
    const QString own = QStringLiteral("file of the pool itself");
    const QString special = QStringLiteral("not a regular file");
    // clang-format off
    QTest::newRow("data file") << "WEST.dat" << true << own;
    QTest::newRow("header") << "WEST.def" << true << own;
    QTest::newRow("history") << "WEST.history" << true << own;
    QTest::newRow("history's write-ahead log") << "WEST.history-wal" << true << own;
    QTest::newRow("lock") << "WEST.lock" << true << own;
    QTest::newRow("another spelling of the folder") << "sub/../WEST.dat" << true << own;
    QTest::newRow("through a linked folder") << "linked/WEST.def" << true << own;
    QTest::newRow("a link to the data file") << "link-to-data.html" << true << own;
    // A hard link has a name of its own and no target to follow, so resolving paths does not
    // reveal it. Only comparing the identity of the files shows that it is the pool's data.
    QTest::newRow("a hard link to the data file") << "hard.csv" << true << own;
    QTest::newRow("a folder") << "sub" << true << special;
    QTest::newRow("a FIFO") << "fifo.html" << true << special;
    QTest::newRow("a link to nothing") << "dangling.pdf" << true << special;
    QTest::newRow("a device") << "null-device" << true << special;
    QTest::newRow("a new file named for the pool") << "WEST.html" << false << "";
    QTest::newRow("an existing report") << "old.csv" << false << "";
    // An empty .dat file with no .def beside it says nothing of a pool and may be replaced.
    // SOUTH.dat is just as empty, but SOUTH.def lies beside it, and that makes it a pool's file.
    QTest::newRow("an empty .dat of no pool") << "EAST.dat" << false << "";
    QTest::newRow("a link to a report") << "link-to-old.csv" << false << "";
    // The semicolon belongs to the expected text. The reason for side files also contains "file of
    // a pool", so without it the rows for headers and data files would accept the wrong reason.
    const QString pool = QStringLiteral("file of a pool;");
    const QString side = QStringLiteral("side file of a pool");
    const QString program = QStringLiteral("program's own files");
    QTest::newRow("another pool's header") << "NORTH.def" << true << pool;
    QTest::newRow("another pool's data file") << "NORTH.dat" << true << pool;
    QTest::newRow("a data file beside its header") << "SOUTH.dat" << true << pool;
    QTest::newRow("a link to another pool's header") << "link-to-north.pdf" << true << pool;
    QTest::newRow("another pool's settings") << "NORTH.season" << true << side;
    QTest::newRow("another pool's history log") << "NORTH.history-wal" << true << side;
    QTest::newRow("a history set aside") << "NORTH.history.damaged-20261201-180000" << true << side;
    // There is no pool called "new" in the folder and no such file either. The ending decides.
    QTest::newRow("a pool's people") << "new.people" << true << side;
    QTest::newRow("a link to a pool's lock") << "link-to-lock.csv" << true << side;
    QTest::newRow("teams.pik") << "teams.pik" << true << program;
    QTest::newRow("aliases.txt beside teams.pik") << "aliases.txt" << true << program;
    // clang-format on
}

void PublishTest::reportTargets() {
    QFETCH(QString, target);
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    TempAppDir dir(false);
    dir.write(QStringLiteral("WEST.def"), "1,1,\"x\"\r\n");
    dir.write(QStringLiteral("WEST.dat"), "\"A\",0,0,0,0\r\n\"P\",\"T\",\"C \",0,0,1,0\r\n");
    dir.write(QStringLiteral("EAST.dat"), "");
    dir.write(QStringLiteral("old.csv"), "a,b\r\n");
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // The calls below are POSIX ones and take bytes, so the folder's name is put in the encoding
    // of file names once and the plain names are appended to it.
    const std::string base = QFile::encodeName(dir.path()).toStdString() + '/';
    auto at = [&](const char* name) { return (base + name); };
    QCOMPARE(::symlink(at("WEST.dat").c_str(), at("link-to-data.html").c_str()), 0);
    QCOMPARE(::symlink(at("old.csv").c_str(), at("link-to-old.csv").c_str()), 0);
    QCOMPARE(::symlink(at("nothing").c_str(), at("dangling.pdf").c_str()), 0);
    QCOMPARE(::symlink(QFile::encodeName(dir.path()).constData(), at("linked").c_str()), 0);
    QCOMPARE(::link(at("WEST.dat").c_str(), at("hard.csv").c_str()), 0);
    // Opening a FIFO for writing waits until someone reads from it. The refusal must therefore
    // come before the file is opened; if it did not, the test would hang here instead of failing.
    QCOMPARE(::mkfifo(at("fifo.html").c_str(), 0600), 0);
    dir.write(QStringLiteral("NORTH.def"), "3,2,\"12-01-2026\"\r\n");
    dir.write(QStringLiteral("NORTH.dat"), "\"NORTH CLIENT\",1,2,3,4\r\n");
    dir.write(QStringLiteral("SOUTH.def"), "1,1,\"12-01-2026\"\r\n");
    dir.write(QStringLiteral("SOUTH.dat"), "");
    dir.write(QStringLiteral("NORTH.lock"), "");
    dir.write(QStringLiteral("teams.pik"), "\"ANA\"\r\n");
    QCOMPARE(::symlink(at("NORTH.def").c_str(), at("link-to-north.pdf").c_str()), 0);
    QCOMPARE(::symlink(at("NORTH.lock").c_str(), at("link-to-lock.csv").c_str()), 0);
    // A null device of its own: a fault here must never put the system's /dev/null at stake.
    if (target == QStringLiteral("null-device") &&
        ::mknod(at("null-device").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("no device can be made here (not root)");

    const PoolPaths pool = DerivePoolPaths(dir.file(QStringLiteral("WEST.dat")));
    const QString path = target.startsWith('/') ? target : dir.file(target);
    const std::optional<QString> problem = ReportTargetProblem(path, pool);
    QCOMPARE(problem.has_value(), refused);
    if (refused) QVERIFY2(problem->contains(reason), qPrintable(*problem));
    // The whole write is refused the same way, and leaves the pool's files as they were.
    const std::string data = dir.read(QStringLiteral("WEST.dat"));
    bool threw = false;
    try {
        // Only refused targets are really written to. For an accepted one the answer of
        // ReportTargetProblem is the whole test, and threw stays false, which equals refused.
        if (refused) WriteReportFile(path, pool, "report");
    } catch (const FileError& e) {
        threw = true;
        // The error has to carry the path as the caller gave it, also when the trouble is with
        // what a link leads to, because that is the name the user knows.
        QCOMPARE(e.path(), path);
    }
    QCOMPARE(threw, refused);
    QCOMPARE(dir.read(QStringLiteral("WEST.dat")), data);
}

// An export may replace a file only when it can tell that the file is a report of the same kind.
// Either the table gives the content of the target, or it is left empty and an export with the
// option in the third column makes the file first.
void PublishTest::replaceOnlyAReportOfTheKind_data() {
    QTest::addColumn<QString>("format");    // the export's option
    QTest::addColumn<QByteArray>("there");  // what the target holds; empty: what an export wrote
    QTest::addColumn<QString>("wrote");     // that export's option, when there is empty
    QTest::addColumn<bool>("replaced");
    // clang-format off
    QTest::newRow("a page over its page") << "--html" << QByteArray() << "--html" << true;
    QTest::newRow("a table over its table") << "--csv" << QByteArray() << "--csv" << true;
    QTest::newRow("a table over a picks table") << "--csv" << QByteArray() << "--csv --picks" << true;
    // The start of a PDF is enough for this kind. A page or a table needs more: the next rows show
    // that an ordinary HTML start or a shorter heading line does not pass as the program's own
    // report.
    QTest::newRow("a PDF over a PDF") << "--pdf" << QByteArray("%PDF-1.4\n%...") << "" << true;
    QTest::newRow("a page over a table") << "--html" << QByteArray() << "--csv" << false;
    QTest::newRow("a page over someone's page") << "--html" << QByteArray("<!DOCTYPE html>\n<p>mine") << "" << false;
    QTest::newRow("a table over a CSV of another program") << "--csv" << QByteArray("Place,Client\r\n") << "" << false;
    QTest::newRow("a PDF over notes") << "--pdf" << QByteArray("my notes\n") << "" << false;
    // clang-format on
}

void PublishTest::replaceOnlyAReportOfTheKind() {
    QFETCH(QString, format);
    QFETCH(QByteArray, there);
    QFETCH(QString, wrote);
    QFETCH(bool, replaced);
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    const QString out = dir.file(QStringLiteral("out.report"));
    if (there.isEmpty())
        QCOMPARE(RunCliProgram(QStringList{"export", pool} + wrote.split(' ') << out).status, 0);
    else
        dir.write(QStringLiteral("out.report"), there.toStdString());
    const std::string before = dir.read(QStringLiteral("out.report"));
    const CliRun r = RunCliProgram({"export", pool, format, out});
    if (replaced) {
        QVERIFY2(r.status == 0, r.err.constData());
        // Only the success of the export is asked for here; the content of new reports is compared
        // in other tests.
        return;
    }
    // Refused, naming the file and the way to go ahead; with --force it is replaced.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("out.report") && r.err.contains("--force"), r.err.constData());
    QCOMPARE(dir.read(QStringLiteral("out.report")), before);
    // The same command with --force must get through, which shows that the refusal was only about
    // the content of the file and that nothing else was wrong with the call.
    const CliRun forced = RunCliProgram({"export", pool, format, out, "--force"});
    QVERIFY2(forced.status == 0, forced.err.constData());
    QVERIFY(dir.read(QStringLiteral("out.report")) != before);
}

// Status 2 is for a command line that cannot be understood, status 1 for one that was understood
// but could not be carried out. The capital words are placeholders which the test turns into paths
// in its own folder.
void PublishTest::cliExportStatus_data() {
    QTest::addColumn<QStringList>("args");  // POOL is the sample pool; OUT a free file name
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrHas");
    // clang-format off
    QTest::newRow("no format") << QStringList{"export", "POOL"} << 2 << "exactly one of";
    QTest::newRow("two formats") << QStringList{"export", "POOL", "--html", "OUT", "--csv", "OUT2"} << 2 << "exactly one of";
    QTest::newRow("one format twice") << QStringList{"export", "POOL", "--csv", "OUT", "--csv=OUT2"} << 2 << "--csv given twice";
    QTest::newRow("no file name") << QStringList{"export", "POOL", "--pdf"} << 2 << "needs a value";
    QTest::newRow("empty file name") << QStringList{"export", "POOL", "--html="} << 2 << "file name";
    QTest::newRow("no pool") << QStringList{"export", "--html", "OUT"} << 2 << "one pool file";
    QTest::newRow("two pools") << QStringList{"export", "POOL", "POOL", "--html", "OUT"} << 2 << "one pool file";
    QTest::newRow("unknown option") << QStringList{"export", "POOL", "--html", "OUT", "--all"} << 2 << "--all";
    // The pool is named by its data file, yet the message has to name the header x.def, the file
    // of the pair that is missed.
    QTest::newRow("missing pool") << QStringList{"export", "/nonexistent/x.dat", "--csv", "OUT"} << 1 << "x.def";
    QTest::newRow("over the data file") << QStringList{"export", "POOL", "--html", "POOL"} << 1 << "file of the pool";
    QTest::newRow("over the header") << QStringList{"export", "POOL", "--pdf", "HEADER"} << 1 << "file of the pool";
    QTest::newRow("over the history") << QStringList{"export", "POOL", "--csv", "HISTORY"} << 1 << "file of the pool";
    QTest::newRow("over a FIFO") << QStringList{"export", "POOL", "--csv", "FIFO"} << 1 << "not a regular file";
    QTest::newRow("over a device") << QStringList{"export", "POOL", "--html", "DEVICE"} << 1 << "not a regular file";
    QTest::newRow("into a missing folder") << QStringList{"export", "POOL", "--html", "/nonexistent/s.html"} << 1 << "cannot be written";
    // clang-format on
}

void PublishTest::cliExportStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, stderrHas);
    TempAppDir dir;
    // Something that is no history, so that any attempt to open, mend or replace it would show in
    // the comparison at the end.
    dir.write(QStringLiteral("sample.history"), "not ours to touch");
    QCOMPARE(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("fifo"))).constData(), 0600), 0);
    // A null device of its own, never the system's /dev/null.
    if (args.contains(QStringLiteral("DEVICE")) &&
        ::mknod(QFile::encodeName(dir.file(QStringLiteral("device"))).constData(), S_IFCHR | 0666,
                makedev(1, 3)) != 0)
        QSKIP("no device can be made here (not root)");
    const std::string data = dir.read(QStringLiteral("sample.dat"));
    const std::string header = dir.read(QStringLiteral("sample.def"));
    for (QString& a : args) {
        a.replace(QStringLiteral("POOL"), dir.file(QStringLiteral("sample.dat")));
        a.replace(QStringLiteral("HEADER"), dir.file(QStringLiteral("sample.def")));
        a.replace(QStringLiteral("HISTORY"), dir.file(QStringLiteral("sample.history")));
        a.replace(QStringLiteral("FIFO"), dir.file(QStringLiteral("fifo")));
        a.replace(QStringLiteral("DEVICE"), dir.file(QStringLiteral("device")));
        // The replacement works inside an argument as well, so OUT2 becomes "out2" in the folder
        // and "--csv=OUT2" keeps its option in front of the path.
        a.replace(QStringLiteral("OUT"), dir.file(QStringLiteral("out")));
    }
    // Hidden and System are needed to list dot files, FIFOs and devices. The list is taken after
    // the test has made its own special files and before the tool runs, so any difference, a
    // leftover temporary file included, comes from the tool.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    const CliRun r = RunCliProgram(args);
    QCOMPARE(r.status, status);
    QVERIFY2(QString::fromUtf8(r.err).contains(stderrHas), r.err.constData());
    // Even a refused call leaves the standard output empty: the messages belong on the error
    // output, where a script that reads the output does not stumble over them.
    QVERIFY(r.out.isEmpty());
    // Nothing written, nothing changed: no report, no temporary left, the pool as it was.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    QCOMPARE(dir.read(QStringLiteral("sample.dat")), data);
    QCOMPARE(dir.read(QStringLiteral("sample.def")), header);
    QCOMPARE(dir.read(QStringLiteral("sample.history")), std::string("not ours to touch"));
}

// Runs the tool and expects exactly the bytes that the formatting functions give for the same pool
// in this process. The tool may thus add nothing of its own, and a change in how it collects the
// standings shows at once.
void PublishTest::cliExportWritesEachFormat() {
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    const PoolState opened = OpenPoolFiles(pool, kToday);
    const PublishedStandings s = CollectSeasonStandings(opened, nullptr);
    struct Case {
        QStringList options;
        QString file;
        std::string expected;
    };
    // The cases also vary the command line: a value after a blank or after "=", and options in
    // either order. With --html the option --picks is accepted and changes nothing, as the
    // expected page is the ordinary one.
    const Case cases[] = {
        {{"--csv", dir.file("s.csv")}, "s.csv", FormatStandingsCsv(s, false)},
        {{"--csv=" + dir.file("p.csv"), "--picks"}, "p.csv", FormatStandingsCsv(s, true)},
        {{"--picks", "--html", dir.file("s.html")},
         "s.html",
         FormatStandingsHtml(s, ReadProgramIcon(QStringLiteral(RINKBOOK_APPDIR_BUILT)))},
    };
    for (const Case& c : cases) {
        const CliRun r = RunCliProgram(QStringList{"export", pool} + c.options);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(dir.read(c.file), c.expected);
    }
    // --all: the three into a folder, as the weekly routine names them.
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    const CliRun all = RunCliProgram({"export", pool, "--all", dir.file("out")});
    QCOMPARE(all.status, 0);
    QCOMPARE(dir.read(QStringLiteral("out/standings.csv")), FormatStandingsCsv(s, false));
    QCOMPARE(dir.read(QStringLiteral("out/index.html")),
             FormatStandingsHtml(s, ReadProgramIcon(QStringLiteral(RINKBOOK_APPDIR_BUILT))));
    // The PDF is not compared as a whole, only known by its first bytes; its content is read in
    // the tests that follow.
    QVERIFY(dir.read(QStringLiteral("out/standings.pdf")).starts_with("%PDF-"));
    // A missing folder is not created but is a failure, status 1. Asking for --all and a single
    // format together is a mistake in the command line, status 2.
    QCOMPARE(RunCliProgram({"export", pool, "--all", dir.file("nowhere")}).status, 1);
    QCOMPARE(RunCliProgram({"export", pool, "--all", dir.file("out"), "--csv", "x.csv"}).status, 2);
    // A report is replaced whole.
    dir.write(QStringLiteral("s.csv"), FormatStandingsCsv(s, false) + std::string(100000, 'x'));
    // The old file is the right table followed by 100000 more bytes. Writing over its beginning
    // without cutting the rest would leave them there, so only a full replacement gives the
    // expected content.
    QCOMPARE(RunCliProgram({"export", pool, "--csv", dir.file("s.csv")}).status, 0);
    QCOMPARE(dir.read(QStringLiteral("s.csv")), FormatStandingsCsv(s, false));
}

void PublishTest::cliPdfReport() {
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    const PoolState opened = OpenPoolFiles(pool, kToday);
    const QString pdf = dir.file(QStringLiteral("s.pdf"));
    const CliRun r = RunCliProgram({"export", pool, "--pdf", pdf});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    const int pages = PdfPages(pdf);
    QVERIFY(pages >= 3);
    const QString text = PdfText(pdf);
    // pdftotext ends each page with a form feed, so the text splits into pages there. The empty
    // piece after the last one is skipped, which makes the number of pieces equal the number of
    // pages.
    const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
    QCOMPARE(pageTexts.size(), pages);
    for (int p = 0; p < pages; ++p) {
        // Every page: the pool and its date above, its number below.
        QVERIFY(
            pageTexts[p].contains(QRegularExpression("^\\s*sample\\s+Standings as of 12-14-1997")));
        QVERIFY(pageTexts[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
    }
    // The standings, in ranked order, the numbers in the columns of their headings.
    auto spaced = [](QStringList cells) {
        // Builds a pattern for a whole line with any amount of space between the cells, since the
        // spacing depends on the layout: "1" and "ZOE" give ^\s*1\s+ZOE\s*$. The cells are escaped
        // because a dot in a figure like 1.55 would otherwise match any character.
        for (QString& c : cells) c = QRegularExpression::escape(c);
        return QRegularExpression(QStringLiteral("(?m)^\\s*") + cells.join(QStringLiteral("\\s+")) +
                                  QStringLiteral("\\s*$"));
    };
    QVERIFY(pageTexts[0].contains(
        spaced({"Place", "Client", "Goals", "Assists", "Points", "Week Points"})));
    // Where the next search begins. Each client is looked for after the end of the previous match,
    // so the rows must appear in ranked order and not merely be somewhere on the first page.
    qsizetype at = 0;
    for (int c = 1; c <= opened.clientCount.value(); ++c) {
        const ClientRow& client = opened.clients[c];
        const QRegularExpressionMatch m =
            spaced({QString::number(c), QString::fromLatin1(client.name),
                    QString::number(client.goals.value()), QString::number(client.assists.value()),
                    QString::number(client.points.value()),
                    QString::number(opened.weekPoints(c).value())})
                .match(pageTexts[0], at);
        QVERIFY2(m.hasMatch(), qPrintable(client.name.c_str()));
        at = m.capturedEnd();
    }
    // Each client's picks, points per game to two decimals, the team filled.
    for (int c = 1; c <= opened.clientCount.value(); ++c) {
        // lastPickRow is itself a pick, so the loop includes it. These lines are searched for in
        // the whole text, because a client's picks can be on any page.
        for (int i = opened.firstPickRow(c); i <= opened.lastPickRow(c); ++i) {
            const PickRow& p = opened.picks[i];
            QVERIFY2(text.contains(spaced(
                         {QString::fromLatin1(p.player).trimmed(), QString::fromLatin1(p.team),
                          QString::number(p.goals.value()), QString::number(p.assists.value()),
                          QString::number(p.games.value()), QString::number(p.points.value()),
                          QString::fromStdString(
                              FormatPointsPerGame(p.points.value(), p.games.value()))})),
                     p.player.c_str());
        }
    }
    QVERIFY(text.contains(
        spaced({"Player", "Team", "Goals", "Assists", "Games", "Points", "PPG", "Picked by"})));
    // One row written out by hand, so that it does not lean on FormatPointsPerGame as the rows
    // above do: 62 points in 40 games are 1.55.
    QVERIFY(text.contains(spaced({"GALLANT, KIRK", "PIT", "27", "35", "40", "62", "1.55", "1"})));
}

void PublishTest::cliPdfTellsTheWeekAndThePrizes() {
    // The pool's details as the page has them, above the standings: the title and the note (a
    // long one broken into lines, never cut), the week in words, the prizes and who holds them.
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    QStringList words;
    // Sixty different words make a note too long for one line. As each word is numbered, a word
    // lost or moved where a line is broken cannot go unnoticed.
    for (int i = 1; i <= 60; ++i) words << QStringLiteral("word%1").arg(i);
    dir.write(QStringLiteral("sample.season"),
              "[pool]\ntitle = \"West Hockey Pool\"\nnote = \"" + words.join(' ').toStdString() +
                  "\"\n[prizes]\nfee = 10\ncurrency = \"CAD\"\nsplits = [70, 30]\n");
    const PoolState opened = OpenPoolFiles(pool, kToday);
    const PublishedStandings s = CollectSeasonStandings(opened, nullptr);
    const QString pdf = dir.file(QStringLiteral("s.pdf"));
    QCOMPARE(RunCliProgram({"export", pool, "--pdf", pdf}).status, 0);
    const QString first = PdfText(pdf).split('\f').front();
    // Turns line breaks and runs of blanks into single blanks. The note can then be compared as
    // one line wherever the report broke it, and a table row reads as its cells with one blank
    // between them.
    const QString simple = first.simplified();
    QVERIFY2(simple.contains(words.join(' ')), qPrintable(first));  // every word, in order
    const int clients = opened.clientCount.value();
    const QString leader = QString::fromStdString(s.clients.front().name);
    const QString second = QString::fromStdString(s.clients[1].name);
    // The texts are searched for one after the other, each beginning after the one before, which
    // checks their order on the page. The pot is the fee of 10 times the clients, and 70 and 30
    // percent of it are 7 and 3 per client: with 6 clients, 60, 42 and 18.
    qsizetype at = 0;
    for (const QString& expected :
         {QStringLiteral("West Hockey Pool"), QStringLiteral("Standings as of 12-14-1997"),
          words.front(), words.back(), QStringLiteral("The week"),
          QString::fromStdString(WeekSentences(*s.week).front()).simplified(),
          QStringLiteral("Prizes"), QStringLiteral("Pot: %1.00 CAD").arg(clients * 10),
          QStringLiteral("Place Prize Held by Each"),
          QStringLiteral("1st %1.00 CAD %2").arg(clients * 7).arg(leader),
          QStringLiteral("2nd %1.00 CAD %2").arg(clients * 3).arg(second),
          QStringLiteral("Standings"), QStringLiteral("Place Client Goals")}) {
        // Searching from the last position also matters for "Standings", which occurs earlier in
        // "Standings as of". Here it has to be the heading below the prizes.
        const qsizetype found = simple.indexOf(expected, at);
        QVERIFY2(found >= 0,
                 qPrintable(expected + QStringLiteral(" after ") + simple.mid(at, 200)));
        at = found + expected.size();
    }
}

void PublishTest::noteKeepsItsLines() {
    // A note of several lines, as the Pool Details window writes it: each line shown as one (the
    // style's pre-line), the text escaped, no line break shown as a replacement character.
    PublishedStandings s;
    s.title = "West";
    // Covers each case at once: CR LF becomes a single LF, an empty line stays, "&" and "<" are
    // escaped, and the tab, a control character that is not a line break, becomes U+FFFD.
    s.note = "Fees by Friday & thanks\r\nSecond <line>\n\nLast\tone";
    const std::string page = FormatStandingsHtml(s, {});
    QVERIFY2(page.find("<p class=note>Fees by Friday &amp; thanks\nSecond &lt;line&gt;\n\n"
                       "Last\uFFFDone</p>") != std::string::npos,
             page.substr(page.find("<header>"), 300).c_str());
}

void PublishTest::weekNamesAFewOfATie() {
    // A first update: thirty clients tie for the best week on 0 points. The page names twenty and
    // counts the others, the standings right below.
    PublishedStandings s;
    s.title = "West";
    WeekSummary week;
    week.date = "10-05-2026";
    for (int c = 1; c <= 30; ++c) {
        // The same thirty clients are put in as leaders and as the best of the week, since the
        // page shortens both lists. Of 30 names 20 are written and the remaining 10 are given as a
        // number.
        week.clients.push_back({c, "C" + std::to_string(c), {1, true}, 0, 0, std::nullopt});
        week.leaders.push_back(c);
        week.bestWeek.push_back(c);
    }
    s.week = week;
    const std::string page = FormatStandingsHtml(s, {});
    // Cuts out the section on the week, so that names elsewhere on the page cannot satisfy or
    // upset the checks. The end is the first closing tag of the whole page, so this holds only
    // while the week is the first section to close.
    const std::string section =
        page.substr(page.find("<section id=\"week\""),
                    page.find("</section>") - page.find("<section id=\"week\""));
    QVERIFY2(section.find("Best week: C1, C2, ") != std::string::npos, section.c_str());
    QVERIFY2(section.find(", C20 and 10 more, 0 points each.") != std::string::npos,
             section.c_str());
    QVERIFY2(section.find("C1, C2, C3") != std::string::npos &&
                 section.find(", C20 and 10 more share the lead") != std::string::npos,
             section.c_str());
    // C21 is the first name beyond the limit. It must be missing from both lists, which the
    // earlier checks for "C20 and 10 more" do not prove by themselves.
    QVERIFY(section.find("C21") == std::string::npos);
}

void PublishTest::displayNamesOnThePageNotInTheTables() {
    // display-names on: the participants' display names (NAME.people) and the players' full
    // spellings (NAME.players) on the page; the CSV tables keep the pool's own names, which a
    // spreadsheet matches against the pool. Off (the default): the page as without the files.
    TempAppDir dir;
    const QString pool = dir.file(QStringLiteral("sample.dat"));
    const PoolState opened = OpenPoolFiles(pool, kToday);
    const PoolPaths pair{opened.headerPath, opened.dataPath};
    const PublishedStandings plain = CollectSeasonStandings(opened, nullptr);
    const std::string leader = plain.clients.front().name;
    // The published client keeps the number of his record in the pool. Through it the test finds
    // the same client's picks and his entry in the list of people.
    const int record = plain.clients.front().record;
    const std::string pick =
        opened.picks[static_cast<std::size_t>(opened.firstPickRow(record))].player;
    std::vector<Person> people = PeopleOfPool(opened, {});
    people[static_cast<std::size_t>(record)].displayName = QString::fromUtf8("Zoë «Lulu» <Roy>");
    // The list of people is indexed by record number, so its entry 0 belongs to nobody and is left
    // out when saving.
    SavePeople(PeoplePath(pair), {people.begin() + 1, people.end()});
    PlayersTable players;
    // The table is keyed by the normalised name, not by the name as the pool spells it. An entry
    // under the raw spelling might not be found.
    players[NormalisePlayerName(QString::fromLatin1(pick))] = {
        QString::fromUtf8("Kirk Gallant-Ström"), 0};
    dir.write(QFileInfo(PlayersFilePath(pair)).fileName(), FormatPlayersFile(players));

    // Both name files exist by now, but the setting is off. The page must be the same, byte for
    // byte, as the one made before they were written.
    const std::string off = FormatStandingsHtml(CollectSeasonStandings(opened, nullptr));
    QCOMPARE(off, FormatStandingsHtml(plain));
    QVERIFY(off.find("Ström") == std::string::npos);

    dir.write(QStringLiteral("sample.season"), "[pool]\ndisplay-names = true\n");
    // The pool object is the one opened before the setting was written. The switch therefore has
    // to be read while the standings are collected, not when the pool is opened.
    const PublishedStandings shown = CollectSeasonStandings(opened, nullptr);
    const std::string page = FormatStandingsHtml(shown);
    QVERIFY(page.find("Zoë «Lulu» &lt;Roy&gt;") != std::string::npos);  // escaped, as every name
    QVERIFY(page.find("Kirk Gallant-Ström") != std::string::npos);
    // Looks for the old name as the full text of an element, between ">" and "<", so that a longer
    // text which merely contains it does not fail the test.
    QVERIFY2(page.find(">" + leader + "<") == std::string::npos, leader.c_str());
    QCOMPARE(shown.clients.front().name, std::string("Zoë «Lulu» <Roy>"));
    // The same standings object that now gives the display name must still give the old tables. It
    // has to carry both names, as the published name alone has already been replaced.
    QCOMPARE(FormatStandingsCsv(shown, false), FormatStandingsCsv(plain, false));
    QCOMPARE(FormatStandingsCsv(shown, true), FormatStandingsCsv(plain, true));
    // The same through the tool, as the weekly routine publishes them.
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    QCOMPARE(RunCliProgram({"export", pool, "--all", dir.file("out")}).status, 0);
    QCOMPARE(dir.read(QStringLiteral("out/standings.csv")), FormatStandingsCsv(plain, false));
    QVERIFY(dir.read(QStringLiteral("out/index.html")).find("Kirk Gallant-Ström") !=
            std::string::npos);
    QVERIFY(PdfText(dir.file(QStringLiteral("out/standings.pdf")))
                .contains(QString::fromUtf8("Zoë «Lulu» <Roy>")));
}

// The sizes are the PDF's own points, 72 to the inch: letter is 8.5 by 11 inches, which is 612 by
// 792, and A4 rounds to 595 by 842. The rows reach the locale through different variables, and the
// C locale, which names no country, gets A4.
void PublishTest::cliPdfPaperFollowsTheLocale_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("paper");
    // clang-format off
    QTest::newRow("United States") << "LC_ALL" << "en_US.UTF-8" << "612 x 792 pts (letter)";
    QTest::newRow("Canada, by LC_PAPER") << "LC_PAPER" << "fr_CA.UTF-8" << "612 x 792 pts (letter)";
    QTest::newRow("Germany") << "LC_ALL" << "de_DE.UTF-8" << "595 x 842 pts (A4)";
    QTest::newRow("Britain, by LANG") << "LANG" << "en_GB.UTF-8" << "595 x 842 pts (A4)";
    QTest::newRow("the C locale") << "LC_ALL" << "C" << "595 x 842 pts (A4)";
    // clang-format on
}

void PublishTest::cliPdfPaperFollowsTheLocale() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, paper);
    TempAppDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LC_PAPER, and LC_PAPER overrides LANG. All three are removed before one is
    // set, or a value from the machine running the tests could win over the one in the row.
    for (const char* v : {"LC_ALL", "LC_PAPER", "LANG"}) env.remove(QString::fromLatin1(v));
    env.insert(variable, value);
    p.setProcessEnvironment(env);
    const QString pdf = dir.file(QStringLiteral("s.pdf"));
    p.start(qEnvironmentVariable("RINKBOOK_CLI"), {"export", dir.file("sample.dat"), "--pdf", pdf});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    // The blanks in the expected text are the column layout of pdfinfo's output, so they must be
    // kept exactly as they are.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains("Page size:       " + paper));
}

void PublishTest::cliPdfOfManyClientsRunsOverPages() {
    TempAppDir dir(false);
    std::vector<TestClient> clients;
    // Client c gets picks from base 200 - c, so each total is 14 points below the one before,
    // 2982, then 2968, and no two clients tie. The names run from CLIENT 1000 to CLIENT 1119, all
    // with four digits, so none is the beginning of another.
    for (int c = 0; c < 120; ++c)
        clients.push_back({"CLIENT " + std::to_string(1000 + c), c,
                           Picks("PLAYER" + std::to_string(c % 7) + "-", 14, 200 - c)});
    const QString pool = WriteTestPool(dir, QStringLiteral("big"), clients);
    const QString pdf = dir.file(QStringLiteral("big.pdf"));
    const CliRun r = RunCliProgram({"export", pool, "--pdf", pdf});
    QCOMPARE(r.status, 0);
    const QStringList pages = PdfText(pdf).split('\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), PdfPages(pdf));
    QVERIFY(pages.size() > 40);
    // The standings run over pages, each continuing under its own headings; every client once.
    int listed = 0;
    int standingsPages = 0;
    for (const QString& page : pages) {
        // Matches a row of the standings: place, name, three totals and the week's points, which
        // may be negative. The headings of the pick blocks have a dot after the number and so do
        // not count as rows.
        const int rows =
            Count(page, QRegularExpression(
                            "(?m)^\\s*\\d+\\s+CLIENT \\d+\\s+\\d+\\s+\\d+\\s+\\d+\\s+-?\\d+\\s*$"));
        if (rows == 0) continue;
        ++standingsPages;
        QVERIFY(page.contains(
            QRegularExpression("Place\\s+Client\\s+Goals\\s+Assists\\s+Points\\s+Week Points")));
        listed += rows;
    }
    // The rows are added up over the pages, so a client dropped or repeated at a page break
    // changes the sum.
    QCOMPARE(listed, 120);
    QVERIFY(standingsPages >= 2);
    // A client's block of picks is never split: its heading and its 14 rows share a page.
    for (const QString& page : pages) {
        const int blocks = Count(page, QRegularExpression("(?m)^\\s*\\d+\\. CLIENT \\d+"));
        if (blocks == 0) continue;
        // A page with two block headings must hold 28 pick rows. A block cut by the page break
        // would leave its own page short and put its rows on a page where they are too many or
        // have no heading.
        QCOMPARE(Count(page, QRegularExpression("(?m)^\\s*PLAYER\\d-\\d+\\s+NJD")), 14 * blocks);
    }
}

// Runs without a graphical application object, so the tests need no display.
QTEST_GUILESS_MAIN(PublishTest)
#include "test_publish.moc"
