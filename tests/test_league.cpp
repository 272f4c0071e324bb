// SPDX-License-Identifier: GPL-3.0-or-later
// The league's statistics service as a source: the real HTTP client against the emulator on
// 127.0.0.1 (tests/support/league_emulator.py), which pages, caps limit at 100 and misbehaves as
// each case asks; the season's names; the address rule.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <set>

#include "base/errors.h"
#include "imports/league_source.h"
#include "platform/http_client.h"
#include "pool/pool_files.h"
#include "support/cli_run.h"
#include "support/league_emulator.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Waits are recorded, never slept; they count in the elapsed time as real ones would.
class RecordedTimer final : public FetchTimer {
public:
    // The clock starts with the object, so time spent between making the timer and fetching counts
    // against the request's time limit.
    RecordedTimer() { clock_.start(); }
    // Real time and pretended waits are added together. After waits of 1000 and 2000 ms the result
    // is at least 3000, although the test has hardly taken any time.
    qint64 elapsedMs() const override { return clock_.elapsed() + waited_; }
    void wait(int ms) override {
        waits.push_back(ms);
        waited_ += ms;
    }
    std::vector<int> waits;

private:
    QElapsedTimer clock_;
    qint64 waited_ = 0;
};

// The shipped season of 598 skaters, as the service would send it (ids given by the emulator).
QJsonObject SampleAnswer() {
    // The shipped file keeps its rows under "data"; the emulator is given them under "skaters",
    // together with the season they are to be served as.
    const std::string bytes = ReadBytes(ShippedData("stats-1997-12-28.json"));
    const QJsonObject sample = QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object();
    return QJsonObject{{"season", 20262027}, {"skaters", sample.value("data")}};
}

// A request that fits SampleAnswer: the start year 2026 stands for the season 20262027. The minute
// allowed covers the whole fetch with its waits, enough for the retries in the fault cases.
LeagueRequest Request(const LeagueEmulator& league) {
    LeagueRequest r;
    r.address = league.skaterUrl();
    r.season = LeagueSeason{2026, LeagueGames::Regular};
    r.timeoutMs = 60'000;
    return r;
}

// Gives the message of a refused fetch, or an empty string when the fetch succeeds, which then
// fails the caller's check for a part of the message. An exception of another kind is not caught
// and goes on to the test.
QString FetchError(HttpClient& http, const LeagueRequest& request, FetchTimer& timer) {
    try {
        FetchLeagueSeason(http, request, timer);
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

int Count(const QStringList& list, const QString& part) {
    int n = 0;
    for (const QString& s : list)
        if (s.contains(part)) ++n;
    return n;
}

}  // namespace

// Each test that fetches starts its own emulator, so the requests recorded and the faults asked
// for belong to that test alone. The slots ending in _data supply the rows for the slot named
// before it.
class LeagueTest : public QObject {
    Q_OBJECT
private slots:
    void sources_data();
    void sources();
    void currentSeason_data();
    void currentSeason();
    void addresses_data();
    void addresses();
    void wholeSeason();
    void faults_data();
    void faults();
    void timeoutCountsTheWaits();
    void goaliesAndPlayoffs();
    void emptyAnswer();
    void blanksInAnAddress();
    void cliWeekByWeek();
};

void LeagueTest::sources_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("season");  // empty: refused
    // clang-format off
    QTest::newRow("bare: the current one") << "league" << "2026-2027";
    QTest::newRow("a season") << "league:2024-2025" << "2024-2025";
    QTest::newRow("regular named") << "league:2024-2025:regular" << "2024-2025";
    QTest::newRow("playoffs") << "league:2024-2025:playoffs" << "2024-2025 playoffs";
    QTest::newRow("not two years in a row") << "league:2026-2028" << "";
    QTest::newRow("backwards") << "league:2027-2026" << "";
    QTest::newRow("short years") << "league:26-27" << "";
    QTest::newRow("other games") << "league:2026-2027:preseason" << "";
    QTest::newRow("too many parts") << "league:2026-2027:playoffs:x" << "";
    QTest::newRow("nothing after the colon") << "league:" << "";
    // clang-format on
}

void LeagueTest::sources() {
    QFETCH(QString, source);
    QFETCH(QString, season);
    QVERIFY(IsLeagueSource(source));
    // Both outcomes are checked in either direction: a source that should be refused but is read
    // fails on its label, and one refused wrongly fails in the catch, where the expected season
    // must be empty.
    try {
        // The date matters to the bare "league" alone. The second of November 2026 lies in the
        // season 2026-2027.
        const LeagueSeason s = ParseLeagueSource(source, QDate(2026, 11, 2));
        QCOMPARE(s.label(), season);
        // The source text written for a season names it in full, so reading it back with a date in
        // the year 2000 must still give the same season.
        QCOMPARE(ParseLeagueSource(LeagueSourceText(s), QDate(2000, 1, 1)), s);
    } catch (const LeagueSourceError& e) {
        QVERIFY2(season.isEmpty(), qPrintable(e.message()));
        // A file might really have this name, so the refusal has to show the spelling with "./" in
        // front, which is taken as a file.
        QVERIFY2(e.message().contains("./" + source), qPrintable(e.message()));
    }
    QVERIFY(!IsLeagueSource("./league"));
    QVERIFY(!IsLeagueSource("leagues.json"));
}

// The season turns over between the last day of August and the first of September, so those two
// days are tested along with one early and one late in the year.
void LeagueTest::currentSeason_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("startYear");
    QTest::newRow("January") << QDate(2027, 1, 2) << 2026;
    QTest::newRow("last day of August") << QDate(2027, 8, 31) << 2026;
    QTest::newRow("first of September") << QDate(2027, 9, 1) << 2027;
    QTest::newRow("December") << QDate(2027, 12, 31) << 2027;
}

void LeagueTest::currentSeason() {
    QFETCH(QDate, today);
    QFETCH(int, startYear);
    QCOMPARE(CurrentLeagueSeason(today).startYear, startYear);
    // The id is the two years side by side: 2026 * 10000 + 2027 gives 20262027.
    QCOMPARE(CurrentLeagueSeason(today).seasonId(), startYear * 10000LL + startYear + 1);
}

// Plain http is accepted for this machine alone, which covers the whole 127 block, ::1 and
// localhost in any letter case. Another scheme is refused even there, and so is text with no
// scheme.
void LeagueTest::addresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the default") << DefaultLeagueUrl() << true;
    QTest::newRow("http to another host") << "http://api.example.org/skater/summary" << false;
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/skater/summary" << true;
    QTest::newRow("http to 127.9.9.9") << "http://127.9.9.9/skater/summary" << true;
    QTest::newRow("http to ::1") << "http://[::1]:80/skater/summary" << true;
    QTest::newRow("http to localhost") << "http://LocalHost/skater/summary" << true;
    QTest::newRow("ftp") << "ftp://127.0.0.1/skater/summary" << false;
    QTest::newRow("no address") << "skater/summary" << false;
}

void LeagueTest::addresses() {
    QFETCH(QString, address);
    QFETCH(bool, taken);
    QCOMPARE(LeagueUrlRefusal(address).isEmpty(), taken);
    // The goalie address is derived from the word "skater" in the address and does not depend on
    // whether the address is accepted, so the refused ftp row has one too.
    QCOMPARE(GoalieReportAddress(address).isEmpty(), !address.contains("skater"));
}

// Reads the full season without faults and checks the result, the progress and the requests sent.
// With 598 rows and 100 to a page, that is five full pages and one of 98.
void LeagueTest::wholeSeason() {
    LeagueEmulator league;
    QVERIFY(league.running());
    league.setAnswer(SampleAnswer());
    QtHttpClient http(10'000);
    RecordedTimer timer;
    LeagueRequest request = Request(league);
    QStringList progress;
    // The callback holds progress by reference, so the list must live until the fetch is over.
    request.onPage = [&](const LeaguePage& p) { progress << LeaguePageText(p); };
    const StatsSource source = FetchLeagueSeason(http, request, timer);
    QCOMPARE(source.rowsRead(), 598);
    QCOMPARE(source.pages, 6);
    QCOMPARE(source.origin, league.skaterUrl());
    QVERIFY(!source.httpDate.isEmpty());
    QCOMPARE(progress, (QStringList{"Page 1 of 6", "Page 2 of 6", "Page 3 of 6", "Page 4 of 6",
                                    "Page 5 of 6", "Page 6 of 6"}));
    // Waits belong to retries: pages that come at the first try follow one another without a
    // pause.
    QVERIFY(timer.waits.empty());
    // The requests, exactly as the service documents them, start stepping by the rows received.
    const QStringList sent = league.requests();
    QCOMPARE(sent.size(), 6);
    // Decoded, the sort is by playerId ascending and the condition is seasonId=20262027 and
    // gameTypeId=2. A fixed order is what makes paging sound, because without it a row could come
    // twice or not at all.
    QCOMPARE(sent[0],
             "/stats/rest/en/skater/summary?isAggregate=false&isGame=false&sort=%5B%7B%22property"
             "%22%3A%22playerId%22%2C%22direction%22%3A%22ASC%22%7D%5D&start=0&limit=100&"
             "cayenneExp=seasonId%3D20262027%20and%20gameTypeId%3D2");
    // The later pages start at 100, 200 and so on up to 500, which is the number of rows already
    // received.
    for (int i = 1; i < 6; ++i)
        QVERIFY2(sent[i].contains(QStringLiteral("&start=%1&limit=100&").arg(i * 100)),
                 qPrintable(sent[i]));
    // Items numbered as one list, every row with its id and the source's own spelling.
    QCOMPARE(source.rows.front().line, 1);
    // Line numbers run on from page to page, so the last row is 598 and not 98.
    QCOMPARE(source.rows.back().line, 598);
    QCOMPARE(source.rows.front().playerId, 8470001);
    QCOMPARE(source.rows.back().playerId, 8470598);
    // The spelling stays as the service sent it, while the name is turned into the pool's form,
    // upper case with the last name first.
    QCOMPARE(source.rows.front().spelling(), QString("Kirk Gallant"));
    QCOMPARE(source.rows.front().name(), std::string_view("GALLANT, KIRK"));
}

// Each row names a fault for the emulator and what must come of it. Two things are told apart: a
// page that is asked for again after a wait, and a season that is started over from start=0
// because its pages no longer fit together.
void LeagueTest::faults_data() {
    QTest::addColumn<QString>("faults");
    QTest::addColumn<QString>("refusal");  // a part of the message; empty: the season is read
    QTest::addColumn<QList<int>>("waits");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("firstPages");  // requests of start=0
    // clang-format off
    QTest::newRow("503 once") << "busy" << "" << QList<int>{1000} << 598 << 1;
    // The site's own wait replaces the usual first one of 1000 ms, so 7 seconds are recorded as
    // 7000.
    QTest::newRow("503 with Retry-After in seconds") << "busy-after=7" << "" << QList<int>{7000} << 598 << 1;
    // A wait of 31 seconds is over the limit and is not shortened to it: the fetch ends at once,
    // with no wait recorded.
    QTest::newRow("Retry-After past 30 s") << "busy-after=31" << "asks to wait 31 seconds" << QList<int>{} << 0 << 1;
    // Four tries have three waits between them, each double the one before.
    QTest::newRow("503 every time") << "busy-always" << "could not be fetched in 4 tries: The site answered 503" << QList<int>{1000, 2000, 4000} << 0 << 1;
    // The refused request is the one for the first page, so start=0 is asked for twice although
    // nothing was started over.
    QTest::newRow("429 once") << "throttle" << "" << QList<int>{1000} << 598 << 2;
    QTest::newRow("connection dropped once") << "drop" << "" << QList<int>{1000} << 598 << 1;
    QTest::newRow("a page dripped") << "drip" << "" << QList<int>{} << 598 << 1;
    // Rows read before the total changed are thrown away, and the second round gives the new total
    // of 599. There is no wait, since the site did answer.
    QTest::newRow("total changed once: started over") << "total-once" << "" << QList<int>{} << 599 << 2;
    // Starting over is allowed once. When the total changes in the second round too, the fetch is
    // refused, which leaves two requests for the first page.
    QTest::newRow("total changing") << "total-always" << "Page 3 of 6 of the league's skater report: the answer's total changed while it was read: 598 on the first page, 600 now. This happened again after starting over" << QList<int>{} << 0 << 2;
    QTest::newRow("a player twice once: started over") << "repeat-once" << "" << QList<int>{} << 598 << 2;
    QTest::newRow("a player twice every time") << "repeat-always" << "player 8470100 came twice, on page 1 and on page 2" << QList<int>{} << 0 << 2;
    // Item numbers count through all pages, so 151 lies on the second, which holds 101 to 200. A
    // row of the wrong season is refused without starting over.
    QTest::newRow("another season's row") << "second-season" << "Page 2 of 6 of the league's skater report: item 151 is of season 20252026, not 20262027." << QList<int>{} << 0 << 1;
    QTest::newRow("fewer rows than the total") << "short" << "the page is empty after 598 of the 648 rows" << QList<int>{} << 0 << 1;
    // The total is one below the 598 rows really sent, so the surplus can be noticed no earlier
    // than the last page.
    QTest::newRow("more rows than the total") << "more" << "more rows than its total of 597" << QList<int>{} << 0 << 1;
    // The first page's total alone is enough to refuse, so no more pages are asked for.
    QTest::newRow("a total past any season") << "huge-total" << "holds 20000 rows, more than the 10000" << QList<int>{} << 0 << 1;
    QTest::newRow("a page of another shape") << "not-shape" << "Page 2 of 6 of the league's skater report: the page is not the service's answer" << QList<int>{} << 0 << 1;
    // With two rows to a page, 598 rows would take 299 pages, which is over the limit.
    QTest::newRow("more than 200 pages") << "cap=2" << "more than 200 pages" << QList<int>{} << 0 << 1;
    // clang-format on
}

void LeagueTest::faults() {
    QFETCH(QString, faults);
    QFETCH(QString, refusal);
    QFETCH(QList<int>, waits);
    QFETCH(int, rows);
    QFETCH(int, firstPages);
    LeagueEmulator league(faults);
    QVERIFY(league.running());
    league.setAnswer(SampleAnswer());
    QtHttpClient http(10'000);
    RecordedTimer timer;
    const LeagueRequest request = Request(league);
    if (refusal.isEmpty()) {
        const StatsSource source = FetchLeagueSeason(http, request, timer);
        QCOMPARE(source.rowsRead(), rows);
        // No player twice in what was read.
        std::set<qint64> ids;
        for (const SourceRow& r : source.rows) ids.insert(r.playerId);
        // A set keeps an id once, so a size equal to the row count means that no player came
        // twice, even after a round that was started over.
        QCOMPARE(static_cast<int>(ids.size()), rows);
    } else {
        const QString message = FetchError(http, request, timer);
        QVERIFY2(message.contains(refusal), qPrintable(message));
        QVERIFY2(message.contains("Nothing was read") || message.contains("nothing was read"),
                 qPrintable(message));
        // The message names the page's address.
        QVERIFY2(message.startsWith("File: " + league.skaterUrl() + "?"), qPrintable(message));
    }
    // Checked for refused fetches as well as good ones, as a refusal must come after exactly the
    // waits listed and no more.
    QCOMPARE(QList<int>(timer.waits.begin(), timer.waits.end()), waits);
    QCOMPARE(Count(league.requests(), "&start=0&"), firstPages);
}

void LeagueTest::timeoutCountsTheWaits() {
    LeagueEmulator league("busy-always");
    QVERIFY(league.running());
    league.setAnswer(SampleAnswer());
    QtHttpClient http(10'000);
    RecordedTimer timer;
    LeagueRequest request = Request(league);
    // The first wait of 1000 ms fits into 2500; the second of 2000 would bring the sum to 3000, so
    // the fetch gives up before taking it.
    request.timeoutMs = 2500;
    const QString message = FetchError(http, request, timer);
    QVERIFY2(message.contains("the whole answer did not come within 2.5 seconds"),
             qPrintable(message));
    // The second wait (2 s) would have gone past the bound: it was not taken.
    QCOMPARE(QList<int>(timer.waits.begin(), timer.waits.end()), QList<int>{1000});

    // An HTTP date in Retry-After is taken against the answer's own Date.
    LeagueEmulator dated("busy-date=6");
    QVERIFY(dated.running());
    dated.setAnswer(SampleAnswer());
    RecordedTimer datedTimer;
    QCOMPARE(FetchLeagueSeason(http, Request(dated), datedTimer).rowsRead(), 598);
    QCOMPARE(datedTimer.waits.size(), std::size_t(1));
    // HTTP dates have whole seconds, so the 6 seconds asked for may come out as much as a second
    // off when one date is taken from the other.
    QVERIFY2(datedTimer.waits[0] >= 5000 && datedTimer.waits[0] <= 7000,
             qPrintable(QString::number(datedTimer.waits[0])));
}

// Reads a playoff season with goalies, where a second report follows the skaters' pages and its
// rows join the same list.
void LeagueTest::goaliesAndPlayoffs() {
    LeagueEmulator league;
    QVERIFY(league.running());
    // The null counters stand for values the service leaves out; they must be read as 0 and not
    // refused.
    QJsonArray goalies;
    goalies.append(QJsonObject{{"goalieFullName", "Gus Netminder"},
                               {"teamAbbrevs", "AAA"},
                               {"positionCode", "G"},
                               {"gamesPlayed", 30},
                               {"goals", 0},
                               {"assists", 2},
                               {"wins", 17},
                               {"shutouts", 3},
                               {"otLosses", QJsonValue::Null}});
    goalies.append(QJsonObject{{"goalieFullName", "Ola Backup"},
                               {"teamAbbrevs", "BBB"},
                               {"positionCode", "G"},
                               {"gamesPlayed", 1},
                               {"goals", 0},
                               {"assists", 0},
                               {"wins", QJsonValue::Null},
                               {"shutouts", QJsonValue::Null},
                               {"otLosses", 1}});
    // The season and game type must agree with the request made below, because the emulator
    // answers a request for another season with no rows.
    league.setAnswer(QJsonObject{{"season", 20252026},
                                 {"gameType", 3},
                                 {"skaters", MadeUpSkaters(150)},
                                 {"goalies", goalies}});
    QtHttpClient http(10'000);
    RecordedTimer timer;
    LeagueRequest request = Request(league);
    request.season = LeagueSeason{2025, LeagueGames::Playoffs};
    request.goalies = true;
    QStringList progress;
    request.onPage = [&](const LeaguePage& p) { progress << LeaguePageText(p); };
    const StatsSource source = FetchLeagueSeason(http, request, timer);
    QCOMPARE(source.rowsRead(), 152);
    // Two pages of skaters and one of goalies. The total covers both reports, while the progress
    // texts number each report's pages from 1.
    QCOMPARE(source.pages, 3);
    QCOMPARE(progress, (QStringList{"Page 1 of 2", "Page 2 of 2", "Goalies: page 1 of 1"}));
    // The 150 skaters take the indexes 0 to 149, so this is the first goalie, and his line number
    // carries on at 151.
    const SourceRow& gus = source.rows[150];
    QCOMPARE(gus.line, 151);
    QCOMPARE(gus.name(), std::string_view("NETMINDER, GUS"));
    QCOMPARE(gus.spelling(), QString("Gus Netminder"));
    QCOMPARE(gus.assists.value(), 2);
    QCOMPARE(gus.wins.value(), 17);
    QCOMPARE(gus.shutouts.value(), 3);
    QCOMPARE(gus.otLosses.value(), 0);
    QCOMPARE(source.rows[151].wins.value(), 0);
    QCOMPARE(source.rows[151].otLosses.value(), 1);
    const QStringList sent = league.requests();
    QCOMPARE(sent.size(), 3);
    QVERIFY(sent[2].startsWith("/stats/rest/en/goalie/summary?"));
    // The goalie request has to carry the same season and game type as the skaters', or the two
    // reports would be of different games.
    for (const QString& s : sent)
        QVERIFY2(s.endsWith("cayenneExp=seasonId%3D20252026%20and%20gameTypeId%3D3"),
                 qPrintable(s));
}

void LeagueTest::emptyAnswer() {
    LeagueEmulator league;
    QVERIFY(league.running());
    league.setAnswer(SampleAnswer());
    QtHttpClient http(10'000);
    RecordedTimer timer;
    // The emulator serves 2026-2027 only: another season is an empty answer, which is no error
    // here (the import then writes nothing).
    LeagueRequest request = Request(league);
    request.season = LeagueSeason{2019, LeagueGames::Regular};
    const StatsSource source = FetchLeagueSeason(http, request, timer);
    // No rows means no pages either, although the site was asked, so a caller can tell an empty
    // season by either number.
    QCOMPARE(source.rowsRead(), 0);
    QCOMPARE(source.pages, 0);
}

// An address typed with a blank is sent with it percent-encoded (it was refused as no address).
void LeagueTest::blanksInAnAddress() {
    LeagueEmulator league;
    QVERIFY(league.running());
    QtHttpClient http(10'000);
    SourceOptions options;
    const StatsSource source =
        LoadImportSource(league.skaterUrl() + "?note=two words", &http, options);
    // No answer was set, so there are no rows. The single request must be the typed address
    // itself: one that brings its own query gets no season, start or limit added.
    QCOMPARE(source.rowsRead(), 0);
    QCOMPARE(league.requests(), QStringList{"/stats/rest/en/skater/summary?note=two%20words"});
}

// A cron job's weeks through the real rinkbook-cli: a good week applies every page and remembers
// the ids; a re-spelled player still updates by his id; an empty answer exits 3 and a short one 1,
// the pool unchanged in both.
void LeagueTest::cliWeekByWeek() {
    TempAppDir dir;
    const QString pool = dir.file("sample.dat");
    LeagueEmulator league;
    QVERIFY(league.running());
    QJsonObject answer = SampleAnswer();
    league.setAnswer(answer);
    // The options shared by the imports below. A fixed date keeps the runs independent of the
    // clock, and JSON output lets the report be checked by field.
    const QStringList common{"--league-url", league.skaterUrl(), "--appdir", dir.path(),
                             "--date",       "01-02-2027",       "--format", "json"};
    CliRun r = RunCliProgram(QStringList{"import", "league:2026-2027", pool} + common);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());  // no terminal: no pages written
    QJsonObject report = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(report["rows"].toInt(), 598);
    QCOMPARE(report["applied"].toBool(), true);
    // The source's 598 rows cover the whole league; 54 of the pool's players are found among them.
    QCOMPARE(report["matched"].toArray().size(), 54);
    QCOMPARE(league.requests().size(), 6);
    // The record ties the pool's name to the service's spelling and its id. The second import
    // relies on that id, so a missing record here would explain a failure there.
    const std::string players = dir.read("sample.players");
    QVERIFY(players.find("\"GALLANT, KIRK\",\"Kirk Gallant\",\"8470001\"\r\n") !=
            std::string::npos);

    // A week later the service spells him anew, and he scored.
    QJsonArray rows = answer["skaters"].toArray();
    // JSON values are copies, so changing kirk alone does nothing: he has to be put back into
    // rows, and rows into answer, before the emulator is given it again.
    QJsonObject kirk = rows[0].toObject();
    kirk["skaterFullName"] = QString::fromUtf8("Kirk Gallant-Lébrun");
    kirk["goals"] = kirk["goals"].toInt() + 2;
    kirk["gamesPlayed"] = kirk["gamesPlayed"].toInt() + 1;
    rows[0] = kirk;
    answer["skaters"] = rows;
    league.setAnswer(answer);
    r = RunCliProgram(QStringList{"import", "league:2026-2027", pool} + common);
    QCOMPARE(r.status, 0);
    report = QJsonDocument::fromJson(r.out).object();
    QJsonObject first;
    for (const QJsonValue m : report["matched"].toArray())
        if (m["player"].toString() == "GALLANT, KIRK") first = m.toObject();
    // The new surname no longer gives "GALLANT, KIRK", so a match by name would miss him. It must
    // come from the id remembered by the first import.
    QCOMPARE(first["how"].toString(), QString("id"));
    QCOMPARE(first["goals"].toInt(), kirk["goals"].toInt());
    // The remembered spelling follows the service's newest one, while the id beside it stays the
    // same.
    QVERIFY(dir.read("sample.players")
                .find(QString::fromUtf8("\"Kirk Gallant-Lébrun\",\"8470001\"").toStdString()) !=
            std::string::npos);

    // An empty answer: nothing written, exit 3, a dry run too.
    const std::string def = dir.read("sample.def"), dat = dir.read("sample.dat");
    // The command goes on asking for 2026-2027, so moving the answer to another season makes the
    // emulator serve no rows at all.
    answer["season"] = 20252026;
    league.setAnswer(answer);
    for (const QStringList& more : {QStringList(), QStringList{"--dry-run"}}) {
        r = RunCliProgram(QStringList{"import", "league:2026-2027", pool} + common + more);
        QCOMPARE(r.status, 3);
        QVERIFY2(r.err.contains("the source holds no row that can be used; nothing was written"),
                 r.err.constData());
        // The default of true makes the check fail when "applied" is missing, so the report has to
        // state false itself.
        QCOMPARE(QJsonDocument::fromJson(r.out).object()["applied"].toBool(true), false);
    }
    QCOMPARE(dir.read("sample.def"), def);
    QCOMPARE(dir.read("sample.dat"), dat);

    // A short answer: refused, exit 1, the page named.
    LeagueEmulator shortAnswer("short");
    QVERIFY(shortAnswer.running());
    // The season is put back, so that the refusal below comes from the short answer and not from
    // an empty one.
    answer["season"] = 20262027;
    shortAnswer.setAnswer(answer);
    r = RunCliProgram({"import", "league:2026-2027", pool, "--league-url", shortAnswer.skaterUrl(),
                       "--appdir", dir.path()});
    QCOMPARE(r.status, 1);
    // A total of 648 means seven pages; the first six bring the 598 rows there are, and the
    // seventh comes back empty.
    QVERIFY2(r.err.contains("Page 7 of 7 of the league's skater report: the page is empty after "
                            "598 of the 648 rows."),
             r.err.constData());
    QCOMPARE(dir.read("sample.def"), def);
    QCOMPARE(dir.read("sample.dat"), dat);

    // No pool player in the answer: 3 as well. The service's address is the pool's own, from
    // its settings file, when the command names none.
    answer["skaters"] = MadeUpSkaters(120, 9000001);
    league.setAnswer(answer);
    dir.write("sample.season",
              "[source]\nleague-url = \"" + league.skaterUrl().toStdString() + "\"\n");
    r = RunCliProgram({"import", "league:2026-2027", pool, "--appdir", dir.path()});
    // The same status as for an empty answer, since in both cases nothing was there to apply,
    // while a fetch that failed gives 1. A cron job can tell the two apart by that.
    QCOMPARE(r.status, 3);
    QVERIFY2(r.err.contains("no player of the pool matched a row of the source"),
             r.err.constData());
    QCOMPARE(dir.read("sample.dat"), dat);
}

// The main made here holds the QCoreApplication that Qt's network classes need to run in. The moc
// file follows because LeagueTest is defined in this .cpp file.
QTEST_GUILESS_MAIN(LeagueTest)
#include "test_league.moc"
