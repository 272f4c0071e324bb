// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weekly routine's part of the pool's settings (NAME.season: [source], [import], [publish],
// [notify]) as a run's plan.

#include "pool/season_settings.h"
#include "weekly/weekly_run.h"

namespace rinkbook {

WeeklyPlan PlanFromSettings(const SeasonSettings& settings);

}  // namespace rinkbook
