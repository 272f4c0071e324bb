// SPDX-License-Identifier: GPL-3.0-or-later
// The week in words and the places the participants read: competition places with shared ones,
// the week's summary of a season recorded as the program records it, and the import's report as
// the history keeps it.

#include <QTest>
#include <algorithm>

#include "history/season_table.h"
#include "pool/pool_change.h"
#include "pool/season_settings.h"
#include "publish/places.h"
#include "publish/prizes.h"
#include "publish/season_track.h"
#include "publish/week_summary.h"
#include "support/history_season.h"
#include "support/publish_pools.h"

using namespace rinkbook;
using namespace rinkbook::test;

// QtTest carries data columns through Qt's meta-type system, so the vector type is declared to it
// here. The macro specialises a Qt template and has to stay at global scope, outside the
// namespaces below.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Gives one client two picks whose player names differ from another client's as long as the
// prefixes differ. The whole score sits on the first pick and the second has 0, so the client's
// total equals the points passed in.
std::vector<TestPick> Picks(const std::string& prefix, int points) {
    return {{prefix + "A", "NJD", points, 0, 10, points}, {prefix + "B", "MON", 0, 0, 10, 0}};
}

QStringList Texts(const std::vector<CompetitionPlace>& places) {
    QStringList out;
    for (const CompetitionPlace& p : places) out << QString::fromStdString(PlaceText(p));
    return out;
}

// Builds the report by joining strings, with nothing escaped, so a source or name holding a quote
// or a backslash would break the JSON. Besides the arguments it always holds two matched players,
// one of them decreased, and one ambiguous player; the tests below count on those names.
std::string Report(const std::string& source, const std::vector<std::string>& unmatched) {
    std::string json = "{\"source\":\"" + source + "\",\"rows\":3,\"refused\":[],\"matched\":[" +
                       "{\"player\":\"ROY, PATRICK\",\"decrease\":true}," +
                       "{\"player\":\"LEE, TIM\",\"decrease\":false}],\"unmatched\":[";
    // The comma goes before every name but the first, so an empty list still gives a valid "[]".
    for (std::size_t i = 0; i < unmatched.size(); ++i)
        json += (i ? ",\"" : "\"") + unmatched[i] + "\"";
    return json +
           "],\"ambiguous\":[{\"player\":\"CHABOT, ALEX\",\"candidates\":[\"A\",\"B\"]}],"
           "\"applied\":true}";
}

}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share no state: each builds its own points, report, season or
// pool files. Small pieces such as place texts and report parsing are checked against fixed
// tables, while the recorded season goes through the whole path from saved pool and history to
// summary.
class WeekTest : public QObject {
    Q_OBJECT
private slots:
    void competitionPlaces_data();
    void competitionPlaces();
    void ordinals();
    void sourceTexts_data();
    void sourceTexts();
    void importReportAsTheHistoryKeepsIt();
    void weekOfARecordedSeason();
    void weekWithoutAHistory();
    void prizesShareTies();
    void historyMoversByCompetitionPlace();
    void prizesThatCannotStand_data();
    void prizesThatCannotStand();
};

void WeekTest::competitionPlaces_data() {
    QTest::addColumn<std::vector<int>>("points");
    QTest::addColumn<QStringList>("places");
    // clang-format off
    QTest::newRow("none") << std::vector<int>{} << QStringList{};
    QTest::newRow("one") << std::vector<int>{5} << QStringList{"1"};
    // With no ties the place is just the position; a place is one more than the number of clients
    // with more points.
    QTest::newRow("all different") << std::vector<int>{30, 20, 10} << QStringList{"1", "2", "3"};
    QTest::newRow("three on 148 after four") << std::vector<int>{160, 155, 150, 149, 148, 148, 148, 100}
                                             << QStringList{"1", "2", "3", "4", "T5", "T5", "T5", "8"};
    // After a shared lead the next place is 3, not 2, because two clients stand above it.
    QTest::newRow("shared lead") << std::vector<int>{9, 9, 3} << QStringList{"T1", "T1", "3"};
    QTest::newRow("a tie last") << std::vector<int>{7, 4, 4} << QStringList{"1", "T2", "T2"};
    QTest::newRow("everyone level") << std::vector<int>{0, 0} << QStringList{"T1", "T1"};
    // An edit without a new ranking leaves the rows out of order: places follow the points.
    QTest::newRow("rows out of order") << std::vector<int>{10, 30, 10, 20} << QStringList{"T3", "1", "T3", "2"};
    // Totals too far apart to count one by one.
    QTest::newRow("far apart") << std::vector<int>{-2000000000, 2000000000, 5, 2000000000}
                               << QStringList{"4", "T1", "3", "T1"};
    // A total of -1 is an ordinary score here, not a mark for a missing one: 0 leads and both -1
    // share second.
    QTest::newRow("negative totals") << std::vector<int>{-1, 0, -1} << QStringList{"T2", "1", "T2"};
    // clang-format on
}

// Comparing the texts checks the place number and the tie mark together, in the order the points
// were given.
void WeekTest::competitionPlaces() {
    QFETCH(std::vector<int>, points);
    QFETCH(QStringList, places);
    QCOMPARE(Texts(CompetitionPlaces(points)), places);
}

// The ending depends on the last two digits, not only the last: 11, 12, 13, 111 and 112 take "th",
// while 21, 22 and 103 follow their final digit.
void WeekTest::ordinals() {
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},      {10, "10th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},    {22, "22nd"},
        {103, "103rd"}, {111, "111th"}, {112, "112th"}, {2340, "2340th"}};
    for (const auto& [n, text] : cases) QCOMPARE(PlaceOrdinal(n), std::string(text));
}

void WeekTest::sourceTexts_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("season");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("league with its season") << "league:2026-2027" << "2025-2026" << "league statistics, 2026-2027";
    // The pool's season is only the fallback. In the row above, the season carried by the source
    // wins over the pool's 2025-2026.
    QTest::newRow("league, the pool's season") << "league" << "2026-2027" << "league statistics, 2026-2027";
    QTest::newRow("league, no season known") << "league" << "" << "league statistics";
    QTest::newRow("a file") << "/home/org/stats/week 12.csv" << "" << "week 12.csv";
    // Backslashes part a path on whichever system the test runs.
    QTest::newRow("a Windows path") << "C:\\stats\\w12.json" << "" << "w12.json";
    // Both the address path and the query after the question mark are dropped, leaving the bare
    // file name.
    QTest::newRow("an address") << "https://stats.test/nhl/w12.csv?x=1" << "" << "w12.csv";
    QTest::newRow("a bare name") << "w12.csv" << "" << "w12.csv";
    // A known season alone must not produce a text when no source was recorded.
    QTest::newRow("nothing") << "" << "2026-2027" << "";
    // clang-format on
}

void WeekTest::sourceTexts() {
    QFETCH(QString, source);
    QFETCH(QString, season);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(SourceText(source.toStdString(), season.toStdString())), shown);
}

void WeekTest::importReportAsTheHistoryKeepsIt() {
    const ImportReportSummary r = ParseImportReport(Report("w.csv", {"LARKIN, PATRIK", "ZED"}));
    QVERIFY(r.present);
    QCOMPARE(r.source, std::string("w.csv"));
    QCOMPARE(r.notFound, (std::vector<std::string>{"LARKIN, PATRIK", "ZED"}));
    QCOMPARE(r.ambiguous, std::vector<std::string>{"CHABOT, ALEX"});
    // LEE, TIM is matched too but has decrease set to false, so only the player whose flag is true
    // is listed.
    QCOMPARE(r.decreased, std::vector<std::string>{"ROY, PATRICK"});
    // A report that is not JSON tells nothing rather than stopping the page.
    QVERIFY(!ParseImportReport("{not json").present);
    QVERIFY(!ParseImportReport("").present);
}

// Three updates, the last an import with its report: the summary against what the recorded
// entries say, reckoned here on their own.
void WeekTest::weekOfARecordedSeason() {
    HistorySeason season;
    season.update("12-08-2026", "GALLANT", 2);
    season.update("12-15-2026", "TANGUAY", 40);  // whoever holds him climbs
    // The import: one client's players far ahead, and a player it did not find.
    season.recorder.beforeChange(season.pair);
    {
        PoolState pool = season.open();
        pool.updateDate = "12-22-2026";
        // The base is set before any points are added, so the points raised below count towards
        // this update's week.
        SetWeekBase(pool);
        // Takes the first player of client 5. The loop below raises that player in every row where
        // he appears, so clients who share him all gain the same 90 and he has one score
        // throughout the pool.
        const std::string best = pool.picks[pool.firstPickRow(5)].player;
        for (std::size_t i = 1; i < pool.picks.size(); ++i)
            if (pool.picks[i].player == best) pool.picks[i].points += Int16(90);
        NullProgress progress;
        // Totals are recomputed before ranking because the ranking depends on them, and the save
        // comes last so the file holds the new order.
        RecomputeClientTotals(pool, progress);
        RankClients(pool, progress);
        SavePool(pool);
    }
    season.recorder.afterCommit(
        season.pair,
        PoolChange(ChangeKind::Import, Report("league:2026-2027", {"LARKIN, PATRIK"}), QString()));
    // Anything the recorder reported along the way fails the test here and is printed, before the
    // history is relied upon.
    QVERIFY2(season.reported.isEmpty(), qPrintable(season.reported.join('\n')));

    // Opens the pool again from its files, so the summary works on what was saved and not on the
    // state edited above.
    const PoolState pool = season.open();
    const SeasonTrack track = ReadSeasonTrack(pool);
    QVERIFY(track.hasHistory);
    QCOMPARE(track.updates.size(), std::size_t(3));
    QCOMPARE(track.updates[0].date, std::string("12-08-2026"));
    QVERIFY(track.lastImport.present);
    const WeekSummary w = SummarizeWeek(pool, track);
    QVERIFY(w.hasHistory);
    QCOMPARE(w.date, std::string("12-22-2026"));
    QCOMPARE(w.source, std::string("league statistics, 2026-2027"));
    QCOMPARE(w.notFound, std::vector<std::string>{"LARKIN, PATRIK"});
    QCOMPARE(w.ambiguous, std::vector<std::string>{"CHABOT, ALEX"});

    // The previous update's places, by name (the sample's names differ), from the entries.
    const std::vector<HistoryEntry> entries = season.entries();
    // The last entry is the import, so the one before it is the second update; the date check
    // confirms that.
    const HistoryEntry& previous = entries[entries.size() - 2];
    QCOMPARE(previous.date, std::string("12-15-2026"));
    // Reckons a competition place apart from the code under test: one more than the number of
    // clients with more points. With 50, 40, 40 and 30, both clients on 40 get 2 and the one on 30
    // gets 4. A name not found gives 0, which is no place and so fails the comparison below.
    auto placeIn = [](const std::vector<HistoryClient>& clients, const std::string& name) {
        int points = -1;
        for (const HistoryClient& c : clients)
            if (c.name == name) points = c.points;
        if (points < 0) return 0;
        return 1 + static_cast<int>(
                       std::count_if(clients.begin(), clients.end(),
                                     [&](const HistoryClient& c) { return c.points > points; }));
    };
    // The size of the move comes first in the pair because the sorts below compare it; it is
    // positive in both lists.
    std::vector<std::pair<int, int>> climbs, falls;  // (move, client)
    for (const WeekClient& c : w.clients) {
        const int before = placeIn(previous.clients, pool.clients[c.client].name);
        // Must hold before the next line reads through the optional; QVERIFY leaves the test when
        // it fails.
        QVERIFY(c.earlier.has_value());
        QCOMPARE(c.earlier->number, before);
        QCOMPARE(c.place.number,
                 1 + static_cast<int>(
                         std::count_if(w.clients.begin(), w.clients.end(),
                                       [&](const WeekClient& o) { return o.points > c.points; })));
        // A client who kept the same place goes into neither list.
        if (before > c.place.number) climbs.push_back({before - c.place.number, c.client});
        if (before < c.place.number) falls.push_back({c.place.number - before, c.client});
    }
    // Without a climb and a fall in the season, the loops further down would compare nothing and
    // still pass.
    QVERIFY(!climbs.empty());
    QVERIFY(!falls.empty());
    // A stable sort keeps clients with equal moves in the summary's client order, so the summary
    // has to settle such ties the same way.
    std::stable_sort(climbs.begin(), climbs.end(),
                     [](auto a, auto b) { return a.first > b.first; });
    std::stable_sort(falls.begin(), falls.end(), [](auto a, auto b) { return a.first > b.first; });
    // The summary names at most three movers each way, and fewer when fewer moved.
    QCOMPARE(w.climbs.size(), std::min<std::size_t>(3, climbs.size()));
    QCOMPARE(w.falls.size(), std::min<std::size_t>(3, falls.size()));
    for (std::size_t k = 0; k < w.climbs.size(); ++k) {
        QCOMPARE(w.climbs[k].client, climbs[k].second);
        // A climb goes to a smaller number, so from minus to is the positive size of the move:
        // from 5 to 2 is 3.
        QCOMPARE(w.climbs[k].from - w.climbs[k].to, climbs[k].first);
    }
    for (std::size_t k = 0; k < w.falls.size(); ++k) QCOMPARE(w.falls[k].client, falls[k].second);

    // The leader and the lead, the best week.
    QCOMPARE(w.leaders, std::vector<int>{1});
    QCOMPARE(w.leaderPoints, pool.clients[1].points.value());
    QCOMPARE(w.lead, pool.clients[1].points.value() - pool.clients[2].points.value());
    // Starts below zero so that a week of 0 points can still be the best. Client numbers start at
    // 1.
    int best = -1;
    for (int c = 1; c <= pool.clientCount.value(); ++c)
        best = std::max(best, pool.weekPoints(c).value());
    QCOMPARE(w.bestWeekPoints, best);
    for (int c : w.bestWeek) QCOMPARE(pool.weekPoints(c).value(), best);

    // Each client's line: the updates before the latest, then now.
    for (const WeekClient& c : w.clients) {
        // One point for each of the recorded updates, oldest first: index 1 is the update before
        // the latest and index 2 the present place.
        const std::vector<std::optional<int>> line = PlaceLine(track, w, c.client);
        QCOMPARE(line.size(), std::size_t(3));
        QCOMPARE(line[1], std::optional<int>(c.earlier->number));
        QCOMPARE(line[2], std::optional<int>(c.place.number));
    }
}

void WeekTest::weekWithoutAHistory() {
    TempAppDir dir(false);
    // The number beside each name is the total the week started from, and the picks give the
    // present total. ANN goes from 140 to 148 (8), BOB from 100 to 148 (48), CY stays on 148 (0)
    // and DI goes from 48 to 96 (48).
    WriteTestPool(dir, QStringLiteral("p"),
                  {{"ANN", 140, Picks("A", 148)},
                   {"BOB", 100, Picks("B", 148)},
                   {"CY", 148, Picks("C", 148)},
                   {"DI", 48, Picks("D", 96)}});
    const PoolState pool = OpenPoolFiles(dir.file(QStringLiteral("p.dat")), QDate(1998, 3, 21));
    const SeasonTrack track = ReadSeasonTrack(pool);
    QVERIFY(!track.hasHistory);
    // The shown names are matched to clients by position. The list is shorter than the pool, and
    // BOB, who has no entry in it, keeps the pool's name.
    const WeekSummary w = SummarizeWeek(pool, track, {"Ann Smith"});
    QVERIFY(!w.hasHistory);
    QVERIFY(w.climbs.empty() && w.falls.empty() && w.notFound.empty() && w.source.empty());
    QCOMPARE(w.clients[0].name, std::string("Ann Smith"));  // the name shown
    QCOMPARE(w.clients[1].name, std::string("BOB"));
    QCOMPARE(w.leaders, (std::vector<int>{1, 2, 3}));  // a shared lead is no lead
    QCOMPARE(w.lead, 0);
    // The summary's list starts at index 0 while client numbers start at 1, so index 3 is client
    // 4, DI, fourth behind three clients on 148.
    QCOMPARE(Texts({w.clients[0].place, w.clients[3].place}), (QStringList{"T1", "4"}));
    QCOMPARE(w.bestWeekPoints, 48);
    QCOMPARE(w.bestWeek, (std::vector<int>{2, 4}));  // tied best weeks named together
    // With no earlier updates the line is a single point, the present place.
    QCOMPARE(PlaceLine(track, w, 4), std::vector<std::optional<int>>{4});
}

// 60/25/15 of a 1000.00 pot; two clients tied second share the second and third prizes, 400.00
// (each 200.00); three tied first share all three, 1000.00, 333.33 each and a cent not shared.
void WeekTest::prizesShareTies() {
    SeasonSettings::Prizes p;
    p.potCents = 100000;
    p.currency = "CAD";
    p.splits = {60, 25, 15};
    // Makes clients with just a place and a name, C1, C2 and so on in the order given; the prize
    // shares need nothing else here.
    auto clients = [](const std::vector<int>& places) {
        std::vector<PublishedClient> out;
        for (int place : places) {
            PublishedClient c;
            c.place = place;
            c.name = "C" + std::to_string(out.size() + 1);
            out.push_back(c);
        }
        return out;
    };
    // First takes 60% of 100000 cents, 60000. The two in second cover places 2 and 3, so 25% and
    // 15% are added to 40000 and halved to 20000 each. The client in fourth is past the last prize
    // and gets no entry.
    const PublishedPrizes tied = ComputePrizes(p, clients({1, 2, 2, 4}), std::nullopt);
    QVERIFY(tied.present);
    QCOMPARE(tied.places.size(), std::size_t(2));
    QCOMPARE(tied.places[0].cents, std::int64_t(60000));
    QCOMPARE(tied.places[0].holders, std::vector<std::string>{"C1"});
    QCOMPARE(tied.places[1].place, 2);
    QCOMPARE(tied.places[1].lastPlace, 3);
    QCOMPARE(tied.places[1].cents, std::int64_t(40000));
    QCOMPARE(tied.places[1].shareCents, std::int64_t(20000));
    QCOMPARE(tied.places[1].unsharedCents, std::int64_t(0));
    const PublishedPrizes three = ComputePrizes(p, clients({1, 1, 1}), std::nullopt);
    QCOMPARE(three.places.size(), std::size_t(1));
    // 100000 cents over three clients is 33333 each, 99999 in all, and the cent left over is
    // reported instead of being given to one of them.
    QCOMPARE(three.places[0].shareCents, std::int64_t(33333));
    QCOMPARE(three.places[0].unsharedCents, std::int64_t(1));

    // A pot of fees counts those marked paid; none marked: nothing yet, and a note says why.
    SeasonSettings::Prizes fees;
    fees.feeCents = 2000;
    fees.splits = {100};
    // Without a paid count every client's fee goes into the pot, 3 times 2000. A count of 2 gives
    // 4000, and a count of 0 is a real answer, not the same as no count.
    QCOMPARE(ComputePrizes(fees, clients({1, 2, 3}), std::nullopt).potCents, std::int64_t(6000));
    QCOMPARE(ComputePrizes(fees, clients({1, 2, 3}), 2).potCents, std::int64_t(4000));
    const PublishedPrizes none = ComputePrizes(fees, clients({1, 2, 3}), 0);
    QCOMPARE(none.potCents, std::int64_t(0));
    QVERIFY(!none.note.empty());
    QVERIFY(ComputePrizes(fees, clients({1, 2, 3}), 2).note.empty());
    // The paying places set before the money: the table of places, a pot of 0, and why.
    SeasonSettings::Prizes placesOnly;
    placesOnly.splits = {60, 40};
    const PublishedPrizes early = ComputePrizes(placesOnly, clients({1, 2, 3}), std::nullopt);
    QVERIFY(early.present);
    QCOMPARE(early.potCents, std::int64_t(0));
    QCOMPARE(early.note, std::string("no fee or pot is given yet"));
    QCOMPARE(early.places.size(), std::size_t(2));
    QCOMPARE(early.places[1].holders, std::vector<std::string>{"C2"});
    // Settings with no fee, pot or splits give no prize table at all, unlike the splits without
    // money just above.
    QVERIFY(!ComputePrizes(SeasonSettings::Prizes{}, clients({1}), std::nullopt).present);
}

void WeekTest::historyMoversByCompetitionPlace() {
    // The history window's movers and best week: clients on equal points share a place, and a
    // client who only caught up with another has climbed to the shared place.
    auto entry = [](std::vector<int> points, std::vector<int> week) {
        HistoryEntry e;
        e.kind = "manual update";
        for (std::size_t k = 0; k < points.size(); ++k) {
            HistoryClient c;
            c.follow = static_cast<qint64>(k) + 1;
            c.name = "C" + std::to_string(k + 1);
            c.points = points[k];
            c.weekPoints = week[k];
            // Distinct even for clients on equal points, so the shared places checked below have
            // to come from the points.
            c.place = static_cast<int>(k) + 1;  // the record position the pool keeps
            e.clients.push_back(c);
        }
        return e;
    };
    // Before: 50 40 30 20 (1st to 4th). Now: C4 catches C2 and C3 on 40, C1 stays first.
    const SeasonTable table(
        {entry({50, 40, 30, 20}, {0, 0, 0, 0}), entry({60, 40, 40, 40}, {10, 0, 10, 20})});
    const LatestUpdate latest = SummarizeLatestUpdate(table);
    QCOMPARE(latest.risers.size(), std::size_t(2));
    // C4: 4th to tied 2nd (two places), C3: 3rd to tied 2nd (one); C2 kept 2nd, shared now.
    QCOMPARE(table.client(latest.risers[0].client).name, std::string("C4"));
    QCOMPARE(latest.risers[0].from, 4);
    QCOMPARE(latest.risers[0].to, 2);
    // C4 stood alone on 20 before and now shares 40, so only the place it came to is marked as
    // tied.
    QVERIFY(!latest.risers[0].fromTied);
    QVERIFY(latest.risers[0].toTied);
    QCOMPARE(table.client(latest.risers[1].client).name, std::string("C3"));
    QCOMPARE(latest.risers[1].to, 2);
    QVERIFY(latest.fallers.empty());  // by record position C2..C4 would have moved
    // Every client is listed, even C2 with a week of 0; the order is C4 with 20, C1 and C3 with
    // 10, then C2.
    QCOMPARE(latest.best.size(), std::size_t(4));
    QCOMPARE(table.client(latest.best[0].client).name, std::string("C4"));
    QCOMPARE(latest.best[0].place, 2);
    QVERIFY(latest.best[0].tied);
    // Equal week points: the pool's order.
    QCOMPARE(table.client(latest.best[1].client).name, std::string("C1"));
    QCOMPARE(latest.best[1].place, 1);
    QVERIFY(!latest.best[1].tied);
    QCOMPARE(table.client(latest.best[2].client).name, std::string("C3"));
}

void WeekTest::prizesThatCannotStand_data() {
    QTest::addColumn<QString>("toml");
    // Otherwise a piece of the message the refusal must contain.
    QTest::addColumn<QString>("problem");  // empty: it stands
    // clang-format off
    QTest::newRow("splits to 100") << "[prizes]\npot = 500\nsplits = [60, 25, 15]\n" << "";
    QTest::newRow("splits to 90") << "[prizes]\npot = 500\nsplits = [60, 30]\n" << "total 100";
    // The splits do total 100, so this row shows that each split is also checked on its own.
    QTest::newRow("a zero split") << "[prizes]\npot = 500\nsplits = [100, 0]\n" << "more than 0";
    QTest::newRow("fee and pot") << "[prizes]\nfee = 20\npot = 500\n" << "not both";
    // The amounts may use up the pot exactly, 300 and 200 out of 500; the next row asks for 550
    // and is refused.
    QTest::newRow("amounts within the pot") << "[prizes]\npot = 500\namounts = [300, 200]\n" << "";
    QTest::newRow("amounts beyond the pot") << "[prizes]\npot = 500\namounts = [300, 250]\n" << "more than the pot";
    // A fee alone gives a pot that depends on who takes part, so fixed amounts need a pot that is
    // stated.
    QTest::newRow("amounts without a pot") << "[prizes]\nfee = 20\namounts = [300]\n" << "fixed pot";
    QTest::newRow("splits and amounts") << "[prizes]\npot = 500\nsplits = [100]\namounts = [5]\n" << "not both";
    // clang-format on
}

void WeekTest::prizesThatCannotStand() {
    QFETCH(QString, toml);
    QFETCH(QString, problem);
    try {
        // Refused settings throw FileError, so the line after this is reached only when they were
        // accepted, and then the row must expect no problem.
        ParseSeasonSettings(toml.toStdString(), QStringLiteral("WEST.season"));
        QVERIFY2(problem.isEmpty(), "the settings were taken");
    } catch (const FileError& e) {
        QVERIFY2(!problem.isEmpty(), qPrintable(e.message()));
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
        // The message has to name the settings file given to the parser, so the reader knows which
        // one to correct.
        QVERIFY(e.message().contains("WEST.season"));
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// the class because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(WeekTest)
#include "test_week.moc"
