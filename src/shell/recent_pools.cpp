// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recent_pools.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "pool/pool_files.h"

namespace rinkbook {

namespace {

// Reduces each path to one key, the cleaned absolute path of the pool's data file, so that adding
// a pool and loading the stored list share one routine that drops blanks, duplicates and overflow.
const QString kKey = QStringLiteral("recentPools");

QString PoolKey(const QString& chosenPath) {
    if (chosenPath.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(DerivePoolPaths(chosenPath).dataPath).absoluteFilePath());
}

}  // namespace

QStringList WithRecentPool(const QStringList& list, const QString& chosenPath) {
    QStringList result;
    const QString head = PoolKey(chosenPath);
    if (!head.isEmpty()) result.append(head);
    for (const QString& entry : list) {
        const QString key = PoolKey(entry);
        if (!key.isEmpty() && !result.contains(key)) result.append(key);
        // With a new head and eight other entries in the list, the head and the first seven fill
        // the eight places and the last entry is left out.
        if (result.size() == kRecentPoolsKept) break;
    }
    return result;
}

QStringList LoadRecentPools(const QSettings& settings) {
    // The empty path yields an empty key, so nothing goes to the head and the stored order stands.
    return WithRecentPool(settings.value(kKey).toStringList(), QString());
}

void SaveRecentPools(QSettings& settings, const QStringList& list) {
    settings.setValue(kKey, list);
    settings.sync();
}

bool RecentPoolExists(const QString& dataPath) {
    const PoolPaths paths = DerivePoolPaths(dataPath);
    return QFileInfo(paths.dataPath).isFile() && QFileInfo(paths.headerPath).isFile();
}

}  // namespace rinkbook
