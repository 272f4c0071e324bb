// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/program_dir_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "history/season_history.h"

namespace rinkbook {

namespace {

// One spelling of a folder: links and "..", a trailing slash, resolved where it exists.
QString FolderKey(const QString& path) {
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

}  // namespace

QString OtherProgramDirWarning(const PoolPaths& pair, const QString& appDir) {
    const QString path = HistoryPathFor(pair);
    if (!QFileInfo(path).isFile()) return {};
    QString last;
    try {
        // The latest change that used a program directory: an edit or an undo since uses none,
        // and does not make the folder of the one before it forgotten.
        SeasonHistory history(path, false);
        const std::vector<HistoryEntry> entries = history.entries(false);
        for (auto e = entries.rbegin(); e != entries.rend() && last.isEmpty(); ++e)
            last = e->appdir;
    } catch (const RinkbookError&) {
        // The command itself says what is wrong with the history, if it needs it.
        return {};
    }
    if (last.isEmpty() || FolderKey(last) == FolderKey(appDir)) return {};
    return QCoreApplication::translate("OtherProgramDir",
                                       "using the program directory %1; this pool was last "
                                       "changed with %2; give --appdir to choose")
        .arg(QDir::toNativeSeparators(appDir), QDir::toNativeSeparators(last));
}

}  // namespace rinkbook
