// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the weekly routine on the largest pool (2340 clients x 14), end to end: the source
// read (1000 rows, each run's numbers a goal higher so that every run imports), the import under
// the pool's lock, the page, the CSV and the PDF, and two places: a folder and lighttpd's WebDAV
// over https on 127.0.0.1; the run recorded in the season history. The source is a file, or the
// league's service (the tests' emulator on 127.0.0.1: 1000 rows in 10 pages, through the
// program's HTTP client).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "base/file_io.h"
#include "history/history_recorder.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "pool/pool_files.h"
#include "pool_fixture.h"
#include "publish/season_standings.h"
#include "publish/standings_pdf.h"
#include "support/league_emulator.h"
#include "support/weekly_servers.h"
#include "weekly/history_ledger.h"
#include "weekly/remote_delivery.h"
#include "weekly/weekly_run.h"

using namespace rinkbook;

namespace {

// The 98 players of the largest pool among 1000 rows; `extra` goals more for each of them.
std::string Source(int extra) {
    std::string csv = "First,Last,Team,Pos,GP,G,A\n";
    for (int k = 0; k < 98; ++k)
        csv += ",PLAYER NUMBER " + std::to_string(k) + ",NYR,C,41," +
               std::to_string(40 + k % 7 + extra) + ",50\n";
    for (int k = 0; k < 1000 - 98; ++k)
        csv += "Other,Skater" + std::to_string(k) + ",SEA,D,30,3,4\n";
    return csv;
}

// The same 1000 rows as the league's service sends them, ids and the season's number included.
QJsonObject LeagueAnswer(int extra) {
    QJsonArray rows;
    for (int k = 0; k < 1000; ++k) {
        QJsonObject row{{"playerId", 8470001 + k},
                        {"teamAbbrevs", k < 98 ? "NYR" : "SEA"},
                        {"positionCode", k < 98 ? "C" : "D"},
                        {"gamesPlayed", k < 98 ? 41 : 30},
                        {"goals", k < 98 ? 40 + k % 7 + extra : 3},
                        {"assists", k < 98 ? 50 : 4}};
        if (k < 98)
            row["lastName"] = QStringLiteral("PLAYER NUMBER %1").arg(k);
        else
            row["skaterFullName"] = QStringLiteral("Other Skater%1").arg(k);
        rows.append(row);
    }
    return QJsonObject{{"season", 20262027}, {"skaters", rows}};
}

enum class From { File, League };

void RunWeeks(benchmark::State& state, From from) {
    test::WebDavServer dav;
    if (!dav.start()) {
        state.SkipWithError("lighttpd did not start");
        return;
    }
    std::unique_ptr<test::LeagueEmulator> league;
    if (from == From::League) {
        league = std::make_unique<test::LeagueEmulator>(QString(), 3600);
        if (!league->running()) {
            state.SkipWithError("the league emulator did not start");
            return;
        }
    }
    QTemporaryDir dir;
    PoolState pool = bench::LargestPool();
    pool.headerPath = dir.path() + QStringLiteral("/big.def");
    pool.dataPath = dir.path() + QStringLiteral("/big.dat");
    SavePool(pool);
    const PoolPaths pair{pool.headerPath, pool.dataPath};
    QDir().mkpath(dir.path() + QStringLiteral("/shared"));
    WeeklyPlan plan;
    if (from == From::File) {
        plan.sourceKind = QStringLiteral("file");
        plan.source = dir.path() + QStringLiteral("/week.csv");
    } else {
        plan.sourceKind = QStringLiteral("league");
        plan.season = QStringLiteral("2026-2027");
        plan.games = QStringLiteral("regular");
        plan.leagueUrl = league->skaterUrl();
    }
    plan.targets = {{TargetKind::Folder, dir.path() + QStringLiteral("/shared")},
                    {TargetKind::WebDav, dav.url(QStringLiteral("/pool/"))}};
    HistoryLedger ledger;
    SystemClock clock;
    HistoryRecorder recorder([](const QString&) {}, clock);
    QtHttpClient http;
    RemoteOptions remote;
    remote.caFile = dav.certFile();
    const QString password = dav.password();
    WeeklyParts parts;
    parts.today = QDate(2027, 1, 4);
    parts.appDir = dir.path();
    parts.ledger = &ledger;
    parts.observer = &recorder;
    parts.http = &http;
    parts.collectStandings = [](const PoolState& pool) {
        return CollectSeasonStandings(pool, nullptr);
    };
    parts.drawPdf = [](const PublishedStandings& s, const std::function<bool(int, int)>& onPage) {
        const QByteArray pdf = RenderStandingsPdf(s, ReportPageSize(), onPage);
        return std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    };
    parts.remoteDelivery = [&](const PublishTarget& t) {
        return MakeRemoteDelivery(
            t, [&](const RemoteAddress&) { return password; }, remote);
    };
    int week = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (from == From::File)
            WriteFileAtomically({plan.source, Source(++week)});
        else
            league->setAnswer(LeagueAnswer(++week));
        state.ResumeTiming();
        const WeeklyReport report = RunWeekly(pair, plan, parts);
        if (report.outcome != WeeklyOutcome::Done) {
            state.SkipWithError(qPrintable(QStringLiteral("the run was %1: %2")
                                               .arg(OutcomeWord(report.outcome), report.line)));
            break;
        }
    }
}

void BM_WeeklyRunLargestPool(benchmark::State& state) {
    RunWeeks(state, From::File);
}

void BM_WeeklyRunLargestPoolFromLeague(benchmark::State& state) {
    RunWeeks(state, From::League);
}

}  // namespace

BENCHMARK(BM_WeeklyRunLargestPool)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WeeklyRunLargestPoolFromLeague)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
