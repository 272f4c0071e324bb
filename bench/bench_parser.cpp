// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics page parse in memory: a season's page of 1 000 players and pages up to 100 MB, to
// see that the cost grows linearly with the page and stays above 600 MB/s.

#include <benchmark/benchmark.h>

#include <string>

#include "internet/stats_parser.h"

using namespace rinkbook;

namespace {

// A page in the site's columns: a few headings, the player lines (at least players of them, and
// until the page has minBytes), then the closing lines.
std::string MakePage(std::size_t players, std::size_t minBytes) {
    std::string page =
        "\"<HTML><HEAD><TITLE>NHL Sortable Statistics</TITLE></HEAD>\n<PRE>\n"
        "Player                     Tm  Po  GP  +/- PIM     G   A   PTS PPG SHG  SOG   PCT\n";
    char line[128];
    for (std::size_t i = 0; i < players || page.size() < minBytes; ++i) {
        const int g = static_cast<int>(i * 7 % 50), a = static_cast<int>(i * 11 % 60);
        std::snprintf(line, sizeof line,
                      "%-27s%s %s %3d %+3d %4d   %3d %3d  %3d   2   0  129   8.5\n",
                      ("Player" + std::to_string(i) + ", First").c_str(), "BOS",
                      i % 3 ? "C " : "D ", static_cast<int>(i % 82), static_cast<int>(i % 31) - 15,
                      static_cast<int>(i % 90), g, a, g + a);
        page += line;
    }
    page +=
        "</PRE></BODY></HTML>\n\",\"http://stats.example.net/u/archive/hockey/nhl/sort/1997/ytd/"
        "AName.html\r\n\"\r\n";
    return page;
}

std::array<std::string, kPicksInFile> PickNames() {
    std::array<std::string, kPicksInFile> picks;
    for (std::size_t i = 0; i < picks.size(); ++i)
        picks[i] = "PLAYER" + std::to_string(i * 37) + ", FIRST";
    return picks;
}

void Run(benchmark::State& state, const std::string& page) {
    const auto picks = PickNames();
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    for (auto _ : state) {
        PageParse parse = ParsePage(page, picks, observer, keepAlive);
        benchmark::DoNotOptimize(parse.parsed.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(page.size()));
}

// The argument is the number of player lines: a season's page of 1 000 players, then pages of
// about 1, 10 and 100 MB (some 85 bytes a line).
void BM_ParseStatsPage(benchmark::State& state) {
    const std::string page = MakePage(static_cast<std::size_t>(state.range(0)), 0);
    state.counters["page_MB"] = static_cast<double>(page.size()) / 1e6;
    Run(state, page);
}
BENCHMARK(BM_ParseStatsPage)
    ->Arg(1000)
    ->Arg(12000)
    ->Arg(120000)
    ->Arg(1200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
