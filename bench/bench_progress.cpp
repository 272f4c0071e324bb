// SPDX-License-Identifier: GPL-3.0-or-later
// What reporting progress costs the long work that reports it, on the largest pool: each work
// with no receiver (0), with a receiver that only counts (1: the hooks' own cost), with the
// window's real progress dialog (2: shown after 400 ms, events served every 20 ms) and, for the
// weekly run's PDF, with the line a page that rinkbook-cli weekly --progress writes (3).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <memory>
#include <sstream>

#include "imports/stats_source.h"
#include "platform/qt_fonts.h"
#include "platform/qt_page_printer.h"
#include "pool_fixture.h"
#include "publish/export_standings.h"
#include "publish/standings.h"
#include "publish/standings_pdf.h"
#include "views/reports.h"
#include "widgets/work_progress.h"

using namespace rinkbook;

namespace {

enum Receiver { kNone = 0, kCounting = 1, kDialog = 2, kLines = 3 };

// The steps told, and nothing else: what the work pays for reporting at all.
class CountingProgress final : public StepProgress {
public:
    void begin(const std::string&, int steps) override { steps_ = steps; }
    bool step(int done) override {
        benchmark::DoNotOptimize(last_ = done);
        return true;
    }

private:
    int steps_ = 0;
    int last_ = 0;
};

std::unique_ptr<StepProgress> MakeReceiver(int kind, const char* unit) {
    if (kind == kCounting) return std::make_unique<CountingProgress>();
    if (kind == kDialog) return std::make_unique<WorkProgressDialog>(nullptr, QLatin1String(unit));
    return nullptr;
}

const PoolState& Pool() {
    static const PoolState pool = bench::LargestPool();
    return pool;
}

const PublishedStandings& Standings() {
    static const PublishedStandings standings = CollectStandings(Pool());
    return standings;
}

// The standings table as a PDF (Export Standings, the weekly run): a step a page.
void BM_StandingsPdfProgress(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    std::size_t written = 0;
    for (auto _ : state) {
        const std::unique_ptr<StepProgress> progress = MakeReceiver(kind, "page");
        std::ostringstream lines;
        StandingsPageHook hook;
        if (progress)
            hook = [&](int page, int all) {
                if (page == 1) progress->begin("Drawing the standings", all);
                return progress->step(page);
            };
        if (kind == kLines)
            hook = [&](int page, int all) {
                lines << "progress export 3 4 page " << page << ' ' << all << std::endl;
                return true;
            };
        const QByteArray pdf = RenderStandingsPdf(Standings(), ReportPageSize(), hook);
        benchmark::DoNotOptimize(pdf.size());
        written = lines.str().size();
    }
    benchmark::DoNotOptimize(written);
}
BENCHMARK(BM_StandingsPdfProgress)
    ->ArgName("receiver")
    ->Arg(kNone)
    ->Arg(kCounting)
    ->Arg(kDialog)
    ->Arg(kLines)
    ->Unit(benchmark::kMillisecond);

// Clients STATS drawn on a PDF writer as the print preview draws it: a step at each page break.
void BM_ClientsStatsPagesProgress(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::unique_ptr<StepProgress> progress = MakeReceiver(kind, "page");
        if (progress) progress->begin("Drawing Clients STATS", 0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(ReportPageLayout());
        int pages = 1;
        {
            QtPagePrinter printer(
                writer,
                [&](QPainter&) {
                    if (progress) progress->step(++pages);
                    return writer.newPage();
                },
                ReportFont(), kReportLineTwips);
            PrintClientsStats(Pool(), printer);
        }
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_ClientsStatsPagesProgress)
    ->ArgName("receiver")
    ->Arg(kNone)
    ->Arg(kCounting)
    ->Arg(kDialog)
    ->Unit(benchmark::kMillisecond);

// A 10 MB CSV source read for the import window: a step every 4096 records, then every 4096 rows.
void BM_ReadCsvRowsProgress(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    static const std::string csv = bench::CsvOfSize(std::size_t{10} << 20);
    for (auto _ : state) {
        const std::unique_ptr<StepProgress> progress = MakeReceiver(kind, "row");
        StatsSource source = ReadStatsSource(csv, QStringLiteral("week.csv"), progress.get());
        benchmark::DoNotOptimize(source.rows.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(csv.size()));
}
BENCHMARK(BM_ReadCsvRowsProgress)
    ->ArgName("receiver")
    ->Arg(kNone)
    ->Arg(kCounting)
    ->Arg(kDialog)
    ->Unit(benchmark::kMillisecond);

// The standings' web page of 2340 clients (Export Standings): a step every 64 clients.
void BM_StandingsHtmlProgress(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::unique_ptr<StepProgress> progress = MakeReceiver(kind, "client");
        const std::string page =
            FormatStandings(Standings(), ExportFormat::Html, {}, progress.get());
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(BM_StandingsHtmlProgress)
    ->ArgName("receiver")
    ->Arg(kNone)
    ->Arg(kCounting)
    ->Arg(kDialog)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MapFormFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
