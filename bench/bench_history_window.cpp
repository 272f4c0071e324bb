// SPDX-License-Identifier: GPL-3.0-or-later
// The Season History window on the largest pool with a season of 40 entries: from the command
// to the window on screen, its table, summary and chart filled.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "history/history_window.h"
#include "history_fixture.h"
#include "platform/dialogs.h"

using namespace rinkbook;

namespace {

class NoDialogs final : public Dialogs {
public:
    MsgResult message(const QString&, const QString&, MsgButtons, MsgIcon, MsgResult) override {
        return MsgResult::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool printerSetup(QPrinter&) override { return false; }
};

void BM_OpenHistoryWindow(benchmark::State& state) {
    bench::SeasonOnDisk season(static_cast<int>(state.range(0)));
    NoDialogs dialogs;
    for (auto _ : state) {
        auto* window = new HistoryWindow(season.pair, dialogs, nullptr);
        window->show();
        QApplication::processEvents();  // laid out and painted
        state.PauseTiming();
        window->close();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (season.failures != 0) state.SkipWithError("the history was not recorded");
}

}  // namespace

BENCHMARK(BM_OpenHistoryWindow)->Arg(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
