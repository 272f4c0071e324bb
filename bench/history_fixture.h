// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest pool saved in a temporary folder, with a season of recorded changes in its
// history: every client's first pick scores each week, and the totals move.

#include <QTemporaryDir>
#include <random>

#include "history/history_recorder.h"
#include "platform/clock.h"
#include "pool/pool_files.h"

namespace rinkbook::bench {

struct SeasonOnDisk {
    explicit SeasonOnDisk(int entries);
    // The next week: new bytes, new totals (not yet saved).
    void nextWeek();
    // nextWeek, saved and recorded as the program records an update.
    void recordWeek();

    QTemporaryDir dir;
    PoolState pool;
    PoolPaths pair;
    std::mt19937 rng{12};
    int week = 0;
    int failures = 0;
    SystemClock clock;
    HistoryRecorder recorder{[this](const QString&) { ++failures; }, clock};
};

}  // namespace rinkbook::bench
