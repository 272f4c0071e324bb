// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace rinkbook {

namespace {

const QString kTeamsFile = QStringLiteral("teams.pik");
// Read from the shipped folder, never copied: a copy would go stale when the program is updated.
const QString kHelpFile = QStringLiteral("vovu.html");
const QString kFrenchHelpFile = QStringLiteral("vovu.fr.html");

bool HoldsTeams(const QString& dir) {
    return QFileInfo(dir + QLatin1Char('/') + kTeamsFile).isFile();
}

}  // namespace

QString UserDataDir() {
    // Both programs are named "rinkbook" (main() sets it), so both land in one folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

ProgramDirs ResolveProgramDirs(const QString& exeDir, const QString& dataDir) {
    ProgramDirs dirs;
    const QString exe = QDir::cleanPath(exeDir);
    if (HoldsTeams(exe) && QFileInfo(exe).isWritable()) {
        dirs.appDir = exe;
        dirs.shareDir = exe;
        return dirs;
    }
    dirs.shareDir =
        HoldsTeams(exe) ? exe : QDir::cleanPath(exe + QStringLiteral("/../share/rinkbook"));
    dirs.appDir = QDir::cleanPath(dataDir);
    // Installed under the user's own prefix (--prefix ~/.local), the shipped folder is the user's
    // data folder itself, and the next install would copy the shipped files over the organiser's.
    // The organiser's files then go into a folder of their own in it, which no install touches.
    const QString shipped = QFileInfo(dirs.shareDir).canonicalFilePath();
    if (!shipped.isEmpty() && shipped == QFileInfo(dirs.appDir).canonicalFilePath())
        dirs.appDir += QStringLiteral("/user");
    if (!QDir().mkpath(dirs.appDir)) {
        dirs.problem = QStringLiteral("The folder %1 could not be made.").arg(dirs.appDir);
        return dirs;
    }
    if (HoldsTeams(dirs.appDir)) return dirs;
    const QDir share(dirs.shareDir);
    if (!HoldsTeams(dirs.shareDir)) {
        dirs.problem = QStringLiteral("The shipped files were not found in %1.").arg(dirs.shareDir);
        return dirs;
    }
    // teams.pik last, so that a start cut short is finished by the next one.
    QStringList names = share.entryList(QDir::Files | QDir::Readable, QDir::Name);
    names.removeAll(kHelpFile);
    names.removeAll(kFrenchHelpFile);
    names.removeAll(kTeamsFile);
    names.append(kTeamsFile);
    for (const QString& name : names) {
        const QString target = dirs.appDir + QLatin1Char('/') + name;
        if (QFileInfo::exists(target)) continue;
        // QFile::copy refuses an existing target, so a file that appeared meanwhile stays too.
        if (!QFile::copy(share.filePath(name), target)) {
            dirs.problem = QStringLiteral("%1 could not be copied into %2.").arg(name, dirs.appDir);
            continue;
        }
        // The copy is the user's own file now, whatever the installed one's mode.
        QFile::setPermissions(
            target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        dirs.seeded.append(name);
    }
    return dirs;
}

}  // namespace rinkbook
