// SPDX-License-Identifier: GPL-3.0-or-later
// The league's statistics service as a source, end to end: the largest pool (2340 clients x 14)
// imports a season of 1000 rows that the service sends in 10 pages (the league emulator on
// 127.0.0.1, through the program's HTTP client) — fetch, check, match, apply, save — beside the
// same 1000 rows read from one JSON file.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

#include "imports/import_apply.h"
#include "imports/import_match.h"
#include "imports/league_source.h"
#include "platform/http_client.h"
#include "pool/pool_change_scope.h"
#include "pool_fixture.h"

using namespace rinkbook;

namespace {

// 1000 rows: the 98 players of the largest pool ("PLAYER NUMBER k") among 902 others, each with a
// league id and the season's number.
QJsonArray Rows1000() {
    QJsonArray rows;
    for (int k = 0; k < 1000; ++k) {
        QJsonObject row{{"playerId", 8470001 + k},
                        {"seasonId", 20262027},
                        {"teamAbbrevs", k < 98 ? "NYR" : "SEA"},
                        {"positionCode", k < 98 ? "C" : "D"},
                        {"gamesPlayed", 41},
                        {"goals", k < 98 ? 40 + k % 7 : 3},
                        {"assists", k < 98 ? 50 : 4}};
        if (k < 98)
            row["lastName"] = QStringLiteral("PLAYER NUMBER %1").arg(k);
        else
            row["skaterFullName"] = QStringLiteral("Other Skater%1").arg(k);
        rows.append(row);
    }
    return rows;
}

// The emulator for the whole run, answering the 1000 rows.
class Emulator {
public:
    Emulator() {
        const QJsonObject answer{{"season", 20262027}, {"skaters", Rows1000()}};
        QFile f(folder_.filePath(QStringLiteral("answer.json")));
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the answer");
        f.write(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        f.close();
        process_.start(
            QStringLiteral("python3"),
            {QStringLiteral(RINKBOOK_LEAGUE_EMULATOR), QStringLiteral("--data"), f.fileName(),
             QStringLiteral("--log"), folder_.filePath(QStringLiteral("log")),
             QStringLiteral("--life"), QStringLiteral("3600")});
        if (!process_.waitForReadyRead(10000)) throw std::runtime_error("no emulator");
        port_ = process_.readLine().trimmed().toInt();
    }
    ~Emulator() {
        process_.kill();
        process_.waitForFinished();
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/stats/rest/en/skater/summary").arg(port_);
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
};

// Reads the source, then every import step: the pool's lock, match, apply and commit.
void ImportInto(benchmark::State& state, const std::function<StatsSource()>& read) {
    QTemporaryDir dir;
    PoolState pool = bench::LargestPool();
    pool.headerPath = dir.path() + QStringLiteral("/big.def");
    pool.dataPath = dir.path() + QStringLiteral("/big.dat");
    const PoolState original = pool;
    ImportOptions options;
    options.appDir = dir.path();
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        pool = original;
        state.ResumeTiming();
        const StatsSource source = read();
        PoolChangeScope scope(PoolPaths{pool.headerPath, pool.dataPath}, nullptr);
        const ImportPreview preview = MatchPool(pool, source, {});
        if (preview.matched != 98) state.SkipWithError("every player of the pool must match");
        const ImportResult result =
            ApplyImport(pool, preview, source, "01-02-2027", options, progress, scope);
        benchmark::DoNotOptimize(result.playersUpdated);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_LeagueTenPagesLargestPool(benchmark::State& state) {
    static Emulator emulator;
    QtHttpClient http(10'000);
    LeagueRequest request;
    request.address = emulator.url();
    request.season = LeagueSeason{2026, LeagueGames::Regular};
    ImportInto(state, [&] {
        StatsSource source = FetchLeagueSeason(http, request);
        if (source.pages != 10) throw std::logic_error("the answer must take 10 pages");
        return source;
    });
}

void BM_OneFileLargestPool(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("season.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the file");
    f.write(QJsonDocument(QJsonObject{{"data", Rows1000()}, {"total", 1000}})
                .toJson(QJsonDocument::Compact));
    f.close();
    ImportInto(state, [&] { return LoadStatsSourceFile(path); });
}

}  // namespace

BENCHMARK(BM_LeagueTenPagesLargestPool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneFileLargestPool)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The HTTP client needs an application object for its event loop.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
