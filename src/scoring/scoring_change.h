// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A change of the pool's scoring made from a window (the Scoring tab, the goalies' statistics).

#include <QString>
#include <functional>

#include "base/progress.h"
#include "pool/pool_state.h"

namespace rinkbook {

class PoolChangeScope;
class Shell;

// Begun in the pool's change scope (its lock, the pool read again), made under a busy cursor, then
// the shell told of the new pool and `done` shown in the status bar. When the change is refused,
// the organiser reads `failed` and why; false, the pool as it was.
bool MakeScoringChange(
    Shell& shell, const QString& failed, const QString& done,
    const std::function<void(PoolState&, PoolChangeScope&, ProgressSink&)>& change);

}  // namespace rinkbook
