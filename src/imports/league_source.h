// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The league's public statistics service as a source: a season's regular games or playoffs, read
// page by page through the program's HTTP client until the whole answer is in, each page checked
// (one season, no player twice, the total unchanged), tried again after a busy or broken answer,
// and bounded in time. The rows are those the import reads from any JSON source, with the
// league's player id.

#include <QDate>
#include <QString>
#include <functional>

#include "base/errors.h"
#include "imports/stats_source.h"

namespace rinkbook {

class HttpClient;
struct PoolState;

enum class LeagueGames { Regular, Playoffs };

struct LeagueSeason {
    int startYear = 0;  // 2026 for 2026-2027
    LeagueGames games = LeagueGames::Regular;

    // The service's season number: 20262027.
    qint64 seasonId() const { return startYear * 10000LL + startYear + 1; }
    // "2026-2027".
    QString text() const;
    // "2026-2027" or "2026-2027 playoffs".
    QString label() const;
    friend bool operator==(const LeagueSeason&, const LeagueSeason&) = default;
};

// A league source written wrongly ("league:2026-2028", "league:x"): a usage error of the command.
class LeagueSourceError : public RinkbookError {
public:
    using RinkbookError::RinkbookError;
};

// True for "league" and "league:..." (whatever file of that name exists; "./league" is the file).
bool IsLeagueSource(const QString& source);
// The season the source names; a bare "league" is the current season of today. Throws
// LeagueSourceError when it is written wrongly.
LeagueSeason ParseLeagueSource(const QString& source, const QDate& today);
// "2026-2027" (B must be A + 1); nothing when it is not that.
std::optional<LeagueSeason> ParseLeagueSeason(const QString& text,
                                              LeagueGames games = LeagueGames::Regular);
// The season that starts in today's year from September on, else the one that started the year
// before.
LeagueSeason CurrentLeagueSeason(const QDate& today);
// The source text of a season: "league:2026-2027" or "league:2026-2027:playoffs".
QString LeagueSourceText(const LeagueSeason& season);

QString DefaultLeagueUrl();
// Why the address cannot be the service's: not an http(s) address, or plain http to a host that
// is not this machine (127.0.0.0/8, ::1, localhost). Empty when it can.
QString LeagueUrlRefusal(const QString& address);
// The request of one page: the address with the service's query (sorted by player id, 100 rows
// from start, the season and its games).
QString LeaguePageAddress(const QString& address, const LeagueSeason& season, int start);
// The goalie report's address: the last "skater" of the path made "goalie"; empty when the
// address has none.
QString GoalieReportAddress(const QString& address);

// The bounds of a fetch as a whole. Waits between tries go through wait(), so tests replace it
// and never sleep; elapsedMs() counts the waits too.
class FetchTimer {
public:
    virtual ~FetchTimer() = default;
    virtual qint64 elapsedMs() const = 0;
    virtual void wait(int ms) = 0;
};

// The real one: the clock since it was made, and waits that keep the interface live.
class RealFetchTimer final : public FetchTimer {
public:
    RealFetchTimer();
    qint64 elapsedMs() const override;
    void wait(int ms) override;

private:
    qint64 startMs_;
};

struct LeaguePage {
    bool goalies = false;  // the goalie report's pages
    int page = 0;          // from 1
    int pages = 0;         // as the first page's total makes them
};
// "Page 3 of 6", "Goalies: page 1 of 1".
QString LeaguePageText(const LeaguePage& page);

struct LeagueRequest {
    QString address;  // the skaters' report; empty: DefaultLeagueUrl()
    LeagueSeason season;
    bool goalies = false;                           // also the goalie report
    qint64 timeoutMs = 120'000;                     // the whole fetch, waits included
    std::function<void(const LeaguePage&)> onPage;  // after each page is in
};

// The bounds of an answer.
constexpr int kLeagueMaxTotal = 10'000;
constexpr int kLeagueMaxPages = 200;
constexpr int kLeagueTries = 4;            // a page is tried again up to 3 times
constexpr int kLeagueMaxRetryAfterS = 30;  // a longer Retry-After fails the page at once

// A whole season's rows: every page of the skaters' report, then of the goalie report when asked,
// numbered as one list (item 1 onward). The source's origin is the skaters' address, its kind
// JSON, its pages the pages read. Throws FileError naming the page when a page cannot be fetched
// or is refused (an empty page before the total, a total that changes or a player twice — after
// one fresh start —, more rows than the total, a total above 10 000 or more than 200 pages, a row
// of another season, a page that is no such answer), or when the fetch would outlast timeoutMs.
StatsSource FetchLeagueSeason(HttpClient& http, const LeagueRequest& request, FetchTimer& timer);
// The same with the real clock.
StatsSource FetchLeagueSeason(HttpClient& http, const LeagueRequest& request);

// True when a pick of the pool plays in goal (position G): its import fetches the goalie report.
bool PoolHasGoalie(const PoolState& pool);

// What an import takes besides the source's name, for every kind of source.
struct SourceOptions {
    QDate today;                  // the current season of a bare "league"
    QString leagueUrl;            // the service's address; empty: the default
    bool goalies = false;         // the pool holds a goalie
    qint64 timeoutMs = 120'000;   // an address or the league's whole fetch
    FetchTimer* timer = nullptr;  // none: the real clock
    std::function<void(const LeaguePage&)> onPage;
    // A file's or an address's rows counted as they are read (none: not shown).
    StepProgress* progress = nullptr;
};

// A league source, an http(s) address or a file, read as the import reads it. Throws
// LeagueSourceError for a league source written wrongly, FileError when the source cannot be
// fetched or read.
StatsSource LoadImportSource(const QString& source, HttpClient* http, const SourceOptions& options);

}  // namespace rinkbook
