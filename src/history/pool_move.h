// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pool moved or renamed with everything that belongs to it: the pair and every side file
// beside it (its season history and the history's log, settings, players, people, statistics,
// team codes, held answer), as one change under the pool's lock, the history's record of whose
// pool it is following the new name. Moving the files by hand left them behind.

#include <QString>

#include "pool/pool_change.h"
#include "pool/pool_files.h"

namespace rinkbook {

// The endings of the side files that go with a pool (NAME.history, NAME.season, ...).
const QStringList& MovedSideFileSuffixes();

// Moves the pool `from` to `to` (both pairs from DerivePoolPaths). Refused (FileError, nothing
// moved) when to is from, when any of the new names is taken already, or when a file cannot be
// renamed there (another file system); a failure half-way puts back what had moved. Waits up to
// waitMs for a pool another program is changing (FileBusyError past it). The observer is told
// before (of from) and after (of to, kind move).
void MovePool(const PoolPaths& from, const PoolPaths& to, PoolChangeObserver* observer, int waitMs);

}  // namespace rinkbook
