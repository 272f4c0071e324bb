// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/league_source.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <unordered_map>

#include "imports/source_text.h"
#include "platform/address_rule.h"
#include "platform/http_client.h"
#include "pool/pool_state.h"

namespace rinkbook {

namespace {
// Downloads a season's statistics page by page and gathers the rows into one StatsSource; files
// and other addresses go to LoadStatsSource. LoadImportSource picks the route and turns a league
// source into a LeagueRequest for FetchLeagueSeason. There a ReportReader reads the skaters'
// report, then the goalies' when asked, both into the same source and against the same timer. Its
// ReadAll checks each page before adding the rows, while FetchPage does the retries and waits. A
// report that shifts during the reading is started over once; other failures leave as a FileError.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ImportCore)
};
}  // namespace

namespace {

// An HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT" (or RFC 2822's numeric zone); invalid else.
QDateTime HttpDate(const QString& text) {
    // The quoted 'GMT' is matched as plain text and sets no zone. setTimeZone then attaches UTC
    // without moving the clock reading, so 08:49:37 stays 08:49:37.
    QDateTime when = QDateTime::fromString(text, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (when.isValid()) {
        when.setTimeZone(QTimeZone::utc());
        return when;
    }
    return QDateTime::fromString(text, Qt::RFC2822Date);
}

// Retry-After as a wait in seconds: a number of seconds, or an HTTP date taken against the
// answer's own Date (the site's clock), else against ours. -1 when it says nothing usable.
qint64 RetryAfterSeconds(const HttpFetch& fetched) {
    const QString text = QString::fromLatin1(fetched.retryAfter).trimmed();
    if (text.isEmpty()) return -1;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    // Zero is a usable answer and means try again at once; a negative number counts as no answer.
    if (ok) return seconds < 0 ? -1 : seconds;
    const QDateTime when = HttpDate(text);
    if (!when.isValid()) return -1;
    // Taking the answer's own Date as "now" cancels a wrong clock on either side: Date 12:00:00
    // and Retry-After 12:00:20 give 20 seconds, whatever our clock shows.
    QDateTime now = HttpDate(QString::fromLatin1(fetched.date).trimmed());
    if (!now.isValid()) now = QDateTime::currentDateTimeUtc();
    // A moment already past gives 0, not a negative number, which the caller would read as no
    // Retry-After at all.
    return std::max<qint64>(0, now.secsTo(when));
}

// Other failures, a 404 for instance, are refused on the first try, since asking again would not
// change them.
bool Retryable(const HttpFetch& fetched) {
    return fetched.status == 429 || fetched.status >= 500 || fetched.dropped;
}

// One report's pages read into the source.
class ReportReader {
public:
    // The client, request, timer and source are held by reference and must outlive the reader. One
    // reader serves both reports, as read() sets the address and the kind anew.
    ReportReader(HttpClient& http, const LeagueRequest& request, FetchTimer& timer,
                 StatsSource& source)
        : http_(http), request_(request), timer_(timer), source_(source) {}

    void read(const QString& address, bool goalies) {
        address_ = address;
        goalies_ = goalies;
        // The marks are taken per report, so starting the goalie report over cuts back only its
        // own rows and keeps the skaters' already read.
        const std::size_t rowsBefore = source_.rows.size();
        const std::size_t refusedBefore = source_.refused.size();
        const int pagesBefore = source_.pages;
        bool restarted = false;
        for (;;) {
            // Each round reads the whole report from its first row.
            source_.rows.resize(rowsBefore);
            source_.refused.resize(refusedBefore);
            source_.pages = pagesBefore;
            // Only a report that changed under the reading comes back as text and earns a second
            // round; refusals and timeouts are thrown and leave the loop at once.
            const QString why = ReadAll();
            if (why.isEmpty()) return;
            if (restarted)
                throw FileError(lastAddress_, 0,
                                PagePrefix() + why +
                                    QStringLiteral(" This happened again after starting over "
                                                   "from the first page, so nothing was read."));
            restarted = true;
        }
    }

private:
    QString PagePrefix() const {
        return QStringLiteral("%1 of the league's %2 report: ")
            .arg(LeaguePageText({goalies_, page_, pages_}), ReportWord());
    }
    QString ReportWord() const {
        return goalies_ ? QStringLiteral("goalie") : QStringLiteral("skater");
    }
    [[noreturn]] void Refuse(const QString& why) const {
        throw FileError(lastAddress_, 0, PagePrefix() + why + QStringLiteral(" Nothing was read."));
    }

    // Reads every page once. Returns why it must start over (a total that changed, a player seen
    // twice), or empty when the report is whole. Refuses what starting over cannot mend.
    QString ReadAll() {
        // Made anew on each call, so a second round does not trip over the players of the first,
        // and goalies are not compared with skaters.
        std::unordered_map<qint64, int> seen;  // player id -> the page it came on
        // -1 marks that no page has been read yet, since 0 is a valid total.
        qint64 total = -1;
        int start = 0;
        page_ = 0;
        pages_ = 0;
        for (;;) {
            ++page_;
            // The total alone does not bound the requests: 10,000 rows served one to a page would
            // take 10,000 of them.
            if (page_ > kLeagueMaxPages)
                Refuse(Texts::tr("the answer takes more than %1 pages.").arg(kLeagueMaxPages));
            // Set before the fetch, so that an error thrown from here on names the page being
            // asked for.
            lastAddress_ = LeaguePageAddress(address_, request_.season, start);
            const QJsonObject answer = FetchPage(lastAddress_);
            const QJsonValue totalValue = answer.value(QLatin1String("total"));
            const QJsonValue dataValue = answer.value(QLatin1String("data"));
            const double t = totalValue.toDouble(-1);
            // A missing or non-numeric total becomes -1 and fails here, as does a fraction such as
            // 12.5. The cast to an integer below relies on this check and on the upper bound after
            // it.
            if (!dataValue.isArray() || !totalValue.isDouble() || t < 0 || t != std::floor(t))
                Refuse(
                    Texts::tr("the page is not the service's answer (an object with a "
                              "\"data\" list and a whole \"total\")."));
            if (t > kLeagueMaxTotal)
                Refuse(Texts::tr("the answer says it holds %1 rows, more than the %2 of any "
                                 "season.")
                           .arg(t, 0, 'f', 0)
                           .arg(kLeagueMaxTotal));
            const qint64 pageTotal = static_cast<qint64>(t);
            const QJsonArray data = dataValue.toArray();
            if (total < 0) {
                total = pageTotal;
                // Rounded up from the rows the first page really held, not from the limit asked: a
                // total of 250 with 100 rows gives (250 + 99) / 100 = 3 pages. The empty case
                // avoids a division by zero.
                if (!data.isEmpty())
                    pages_ = static_cast<int>((total + data.size() - 1) / data.size());
                else
                    pages_ = 1;
            }
            // Compared before the empty-page check, so a total that shrank during the reading
            // leads to a fresh start and not to a refusal.
            if (pageTotal != total)
                return Texts::tr(
                           "the answer's total changed while it was read: %1 on the "
                           "first page, %2 now.")
                    .arg(total)
                    .arg(pageTotal);
            // Without this exit an empty page would leave start where it is and ask for the same
            // rows again. It is a valid end only when the total is 0, and such a page is not
            // counted in pages.
            if (data.isEmpty()) {
                if (start < total)
                    Refuse(Texts::tr("the page is empty after %1 of the %2 rows.")
                               .arg(start)
                               .arg(total));
                return {};
            }
            if (start + data.size() > total)
                Refuse(Texts::tr("the answer holds more rows than its total of %1.").arg(total));
            // Every row must be of the season asked and a player not seen before.
            for (qsizetype i = 0; i < data.size(); ++i) {
                const QJsonObject row = data[i].toObject();
                // Counts the rows already held, kept and refused, of both reports: with 100 held,
                // i = 4 is item 105.
                const int item = static_cast<int>(source_.rows.size() + source_.refused.size() +
                                                  static_cast<std::size_t>(i) + 1);
                const QJsonValue season = row.value(QLatin1String("seasonId"));
                if (!season.isDouble())
                    Refuse(Texts::tr("item %1 has no seasonId, so its season is not known.")
                               .arg(item));
                if (season.toDouble() != static_cast<double>(request_.season.seasonId()))
                    Refuse(Texts::tr("item %1 is of season %2, not %3.")
                               .arg(item)
                               .arg(season.toDouble(), 0, 'f', 0)
                               .arg(request_.season.seasonId()));
                const QJsonValue id = row.value(QLatin1String("playerId"));
                const double d = id.toDouble(-1);
                // Below 9e15 a double still holds whole numbers exactly, so two different ids
                // cannot fall together in the cast.
                if (!id.isDouble() || d < 1 || d >= 9e15 || d != std::floor(d))
                    Refuse(Texts::tr("item %1 has no playerId.").arg(item));
                // emplace keeps the first entry when the id is known, so at->second is the page
                // the player first came on. Rows are sorted by id, so a repeat suggests that the
                // list moved between two requests.
                const auto [at, added] = seen.emplace(static_cast<qint64>(d), page_);
                if (!added)
                    return Texts::tr("player %1 came twice, on page %2 and on page %3.")
                        .arg(static_cast<qint64>(d))
                        .arg(at->second)
                        .arg(page_);
            }
            // Reached only when the whole page passed the checks above, so no row of a rejected
            // page enters the source.
            ReadJsonRows(data, static_cast<int>(source_.rowsRead() + 1), source_);
            ++source_.pages;
            // The page count is an estimate from the first page. If later pages are shorter, the
            // larger number is reported, so page 4 of an expected 3 shows as 4 of 4.
            if (request_.onPage) request_.onPage({goalies_, page_, std::max(pages_, page_)});
            // Advances by the rows received, so a service that sends fewer than the 100 asked
            // leaves no gap.
            start += static_cast<int>(data.size());
            if (start == total) return {};
        }
    }

    // One page, tried again after a busy site or a broken connection.
    QJsonObject FetchPage(const QString& address) {
        for (int attempt = 1;; ++attempt) {
            // Worked out again for each try, because earlier tries and waits have used up part of
            // the time.
            const qint64 left = request_.timeoutMs - timer_.elapsedMs();
            if (left <= 0) OutOfTime();
            const HttpLimits saved = http_.limits();
            HttpLimits limits = saved;
            // A page gets its usual deadline or what is left of the whole fetch, whichever is
            // shorter: with 5,000 ms left, a 30,000 ms deadline becomes 5,000.
            limits.deadlineMs = static_cast<int>(std::min<qint64>(limits.deadlineMs, left));
            http_.setLimits(limits);
            const HttpFetch fetched = http_.fetch(address, {});
            // Put back before the result is judged, since several branches below throw and the
            // client belongs to the caller.
            http_.setLimits(saved);
            if (fetched.ok) {
                // Keeps the date of the first page that arrived; later pages, the goalie report
                // and a second round do not replace it.
                if (source_.httpDate.isEmpty()) source_.httpDate = fetched.date;
                const QString text = DecodeSourceBytes(fetched.body).text;
                const QJsonDocument doc = ParseSourceJson(text, address);
                if (!doc.isObject())
                    Refuse(
                        Texts::tr("the page is not the service's answer (an object with "
                                  "a \"data\" list and a whole \"total\")."));
                return doc.object();
            }
            if (fetched.aborted)
                throw FileError(address, 0, Texts::tr("The download was stopped."));
            // A page cut at what was left of the whole bound: said in the bound's own words,
            // not as the remainder the page happened to get.
            if (fetched.timedOut && left < saved.deadlineMs) OutOfTime();
            if (!Retryable(fetched) || attempt == kLeagueTries)
                Refuse(
                    Texts::tr("it could not be fetched%1: %2")
                        .arg(attempt > 1 ? QStringLiteral(" in %1 tries").arg(attempt) : QString(),
                             fetched.error));
            // Waits 1, 2 and 4 seconds after the first three tries; the fourth failure is refused
            // above and never gets here.
            qint64 waitMs = 1000LL << (attempt - 1);
            if (const qint64 after = RetryAfterSeconds(fetched); after >= 0) {
                if (after > kLeagueMaxRetryAfterS)
                    Refuse(Texts::tr("the site asks to wait %1 seconds before trying again "
                                     "(%2), longer than the %3 seconds waited.")
                               .arg(after)
                               .arg(fetched.error)
                               .arg(kLeagueMaxRetryAfterS));
                // The site's own figure replaces the doubling wait even when it is shorter.
                waitMs = after * 1000;
            }
            // Gives up before sleeping when the wait alone would use up the time, so the user is
            // not kept waiting for a try that cannot happen.
            if (timer_.elapsedMs() + waitMs >= request_.timeoutMs) OutOfTime();
            timer_.wait(static_cast<int>(waitMs));
        }
    }

    [[noreturn]] void OutOfTime() const {
        throw FileError(lastAddress_, 0,
                        PagePrefix() + Texts::tr("the whole answer did not come within %1 seconds, "
                                                 "so nothing was read.")
                                           .arg(static_cast<double>(request_.timeoutMs) / 1000.0));
    }

    HttpClient& http_;
    const LeagueRequest& request_;
    FetchTimer& timer_;
    StatsSource& source_;
    QString address_;
    QString lastAddress_;
    bool goalies_ = false;
    int page_ = 0;
    int pages_ = 0;
};

}  // namespace

QString LeagueSeason::text() const {
    return QStringLiteral("%1-%2").arg(startYear).arg(startYear + 1);
}

QString LeagueSeason::label() const {
    return games == LeagueGames::Playoffs ? text() + QStringLiteral(" playoffs") : text();
}

// The colon matters: a file called "leagues.csv" is not taken for a league source.
bool IsLeagueSource(const QString& source) {
    return source == QStringLiteral("league") || source.startsWith(QStringLiteral("league:"));
}

std::optional<LeagueSeason> ParseLeagueSeason(const QString& text, LeagueGames games) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{4})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int a = m.captured(1).toInt();
    const int b = m.captured(2).toInt();
    // The pattern accepts any two four-digit numbers, so the years are compared here: 2026-2028
    // fails, and so does 1899-1900.
    if (b != a + 1 || a < 1900) return std::nullopt;
    return LeagueSeason{a, games};
}

LeagueSeason CurrentLeagueSeason(const QDate& today) {
    // 31 August 2026 still belongs to 2025-2026; 1 September 2026 opens 2026-2027.
    return {today.month() >= 9 ? today.year() : today.year() - 1, LeagueGames::Regular};
}

LeagueSeason ParseLeagueSource(const QString& source, const QDate& today) {
    if (source == QStringLiteral("league")) return CurrentLeagueSeason(today);
    // Drops the 7 characters of "league:", so the caller must have checked IsLeagueSource first.
    // "league:" alone leaves one empty part, which fails as a season.
    const QStringList parts = source.mid(7).split(QLatin1Char(':'));
    auto wrong = [&](const QString& why) {
        // Both values go in with a single arg call, so a percent sign typed in the source is not
        // taken for a marker.
        return LeagueSourceError(
            QStringLiteral("%1: %2 (league, league:2026-2027 or league:2026-2027:playoffs; "
                           "./%1 names a file)")
                .arg(source, why));
    };
    if (parts.size() > 2) throw wrong(Texts::tr("too many parts"));
    LeagueGames games = LeagueGames::Regular;
    if (parts.size() == 2) {
        if (parts[1] == QStringLiteral("playoffs"))
            games = LeagueGames::Playoffs;
        else if (parts[1] != QStringLiteral("regular"))
            throw wrong(Texts::tr("the games are regular or playoffs"));
    }
    const std::optional<LeagueSeason> season = ParseLeagueSeason(parts[0], games);
    if (!season) throw wrong(Texts::tr("the season is two years in a row, as 2026-2027"));
    return *season;
}

QString LeagueSourceText(const LeagueSeason& season) {
    // Regular games get no suffix, although ParseLeagueSource also accepts ":regular"; the text
    // written here parses back to the same season.
    QString text = QStringLiteral("league:") + season.text();
    if (season.games == LeagueGames::Playoffs) text += QStringLiteral(":playoffs");
    return text;
}

QString DefaultLeagueUrl() {
    return QStringLiteral("https://api.nhle.com/stats/rest/en/skater/summary");
}

QString LeagueUrlRefusal(const QString& address) {
    const QString why = HttpsOnlyRefusal(address);
    if (why.isEmpty()) return {};
    return Texts::tr("The league's address %1 %2").arg(address.trimmed(), why);
}

QString LeaguePageAddress(const QString& address, const LeagueSeason& season, int start) {
    // An address that already has a query is extended with "&" instead of a second "?". The fixed
    // sort by player id keeps rows in the same order from one page request to the next.
    const QString base = address.trimmed();
    // Written out whole: the query's own percent signs would be taken for QString::arg's markers.
    return base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
           QStringLiteral(
               "isAggregate=false&isGame=false&sort=%5B%7B%22property%22%3A%22playerId"
               "%22%2C%22direction%22%3A%22ASC%22%7D%5D&start=") +
           QString::number(start) + QStringLiteral("&limit=100&cayenneExp=seasonId%3D") +
           QString::number(season.seasonId()) + QStringLiteral("%20and%20gameTypeId%3D") +
           QString::number(season.games == LeagueGames::Playoffs ? 3 : 2);
}

QString GoalieReportAddress(const QString& address) {
    const QString base = address.trimmed();
    const qsizetype query = base.indexOf(QLatin1Char('?'));
    const QString path = query < 0 ? base : base.left(query);
    // Searched only before the "?", so a "skater" in the query stays: "/skater/summary?x=skater"
    // becomes "/goalie/summary?x=skater". The position found also fits the full address, because
    // the path is its beginning.
    const qsizetype at = path.lastIndexOf(QStringLiteral("skater"));
    if (at < 0) return {};
    QString goalie = base;
    goalie.replace(at, 6, QStringLiteral("goalie"));
    return goalie;
}

RealFetchTimer::RealFetchTimer() : startMs_(QDateTime::currentMSecsSinceEpoch()) {}

// Counts from construction, so a timer should be made just before the fetch it bounds.
qint64 RealFetchTimer::elapsedMs() const {
    return QDateTime::currentMSecsSinceEpoch() - startMs_;
}

void RealFetchTimer::wait(int ms) {
    // The window stays live while it waits; without an event loop there is nothing to keep live.
    if (!QCoreApplication::instance()) {
        // Sleeps in short slices until the time is reached, so the wait can run slightly over.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QThread::msleep(10);
        return;
    }
    // Events are handled while this loop runs, so other slots of the program can be called before
    // wait() returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString LeaguePageText(const LeaguePage& page) {
    if (page.goalies) return Texts::tr("Goalies: page %1 of %2").arg(page.page).arg(page.pages);
    return Texts::tr("Page %1 of %2").arg(page.page).arg(page.pages);
}

StatsSource FetchLeagueSeason(HttpClient& http, const LeagueRequest& request, FetchTimer& timer) {
    const QString address =
        request.address.trimmed().isEmpty() ? DefaultLeagueUrl() : request.address.trimmed();
    if (const QString refusal = LeagueUrlRefusal(address); !refusal.isEmpty())
        throw FileError(address, 0, refusal);
    StatsSource source;
    source.origin = address;
    source.kind = SourceKind::Json;
    // The goalie report is appended to the skaters' rows and gets only the time they left over.
    ReportReader reader(http, request, timer, source);
    reader.read(address, false);
    if (request.goalies) {
        const QString goalies = GoalieReportAddress(address);
        if (goalies.isEmpty())
            throw FileError(address, 0,
                            Texts::tr("The pool has goalies, but the league's address holds "
                                      "no \"skater\" to make the goalie report's address "
                                      "from, so nothing was read."));
        reader.read(goalies, true);
    }
    return source;
}

StatsSource FetchLeagueSeason(HttpClient& http, const LeagueRequest& request) {
    RealFetchTimer timer;
    return FetchLeagueSeason(http, request, timer);
}

bool PoolHasGoalie(const PoolState& pool) {
    // Picks are counted from 1, so index 0 is not looked at. The loop also stops at the end of the
    // list if the row count is larger.
    const int n = pool.pickRowCount.value();
    for (int i = 1; i <= n && i < static_cast<int>(pool.picks.size()); ++i)
        if (PositionLetter(pool.picks[static_cast<std::size_t>(i)].position) == 'G') return true;
    return false;
}

StatsSource LoadImportSource(const QString& source, HttpClient* http,
                             const SourceOptions& options) {
    if (!IsLeagueSource(source)) {
        if (!IsSourceAddress(source) || !http)
            return LoadStatsSource(source, http, options.progress);
        const HttpLimits saved = http->limits();
        HttpLimits limits = saved;
        // The smaller value is chosen in 64 bits before the cast, so a very long timeout cannot
        // overflow the int.
        limits.deadlineMs =
            static_cast<int>(std::min<qint64>(limits.deadlineMs, options.timeoutMs));
        http->setLimits(limits);
        try {
            StatsSource read = LoadStatsSource(source, http, options.progress);
            http->setLimits(saved);
            return read;
        } catch (...) {
            // The client is shared with the caller, so the shortened deadline must be undone on
            // failure too.
            http->setLimits(saved);
            throw;
        }
    }
    LeagueRequest request;
    // Parsed before the check for a client, so a wrongly written source is reported as such even
    // without network support.
    request.season = ParseLeagueSource(source, options.today);
    request.address = options.leagueUrl;
    request.goalies = options.goalies;
    request.timeoutMs = options.timeoutMs;
    request.onPage = options.onPage;
    if (!http)
        throw FileError(source, 0,
                        Texts::tr("This program was built without network support, so "
                                  "the league's statistics cannot be fetched."));
    // The clock starts here, and is used only when the options bring no timer of their own.
    RealFetchTimer real;
    return FetchLeagueSeason(*http, request, options.timer ? *options.timer : real);
}

}  // namespace rinkbook
