// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pools opened last, newest first, as the Season menu's "Recent Pools" offers them again.
// Kept in the user's settings, as the data file's full path of each pool.

#include <QString>
#include <QStringList>

class QSettings;

namespace rinkbook {

inline constexpr int kRecentPoolsKept = 8;

// The list with the pool of dataPath at its head: a pool already in it moves up, the oldest beyond
// eight drop off. Either file of a pair names the pool.
QStringList WithRecentPool(const QStringList& list, const QString& chosenPath);

// The list as stored, put right: the data files' full paths, each once, at most eight.
QStringList LoadRecentPools(const QSettings& settings);
void SaveRecentPools(QSettings& settings, const QStringList& list);

// True when both files of the pool are there to be opened.
bool RecentPoolExists(const QString& dataPath);

}  // namespace rinkbook
