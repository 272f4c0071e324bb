// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program directory a command is about to use, against the one the pool's latest recorded
// change was made with: a cron job under another HOME would otherwise fill another folder's
// teams.pik and aliases without a word.

#include <QString>

#include "pool/pool_files.h"

namespace rinkbook {

// "using the program directory /a; this pool was last changed with /b; give --appdir to choose",
// where /b is the folder of the latest recorded change made with one (an import, an update, a
// new pool); the empty text when they are one folder, or when the history names none (no
// history, entries of an older program, a history that cannot be read). Reads only.
QString OtherProgramDirWarning(const PoolPaths& pair, const QString& appDir);

}  // namespace rinkbook
