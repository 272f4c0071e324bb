// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its fixed-name files. Run from a folder of its own (the build folder, an
// unpacked copy) the program works in that folder, as it always has; installed, it works in the
// user's data folder, which the first start fills from the installed shipped files. The window
// program and the command-line tool use the same rule and the same folder.

#include <QString>
#include <QStringList>

namespace rinkbook {

struct ProgramDirs {
    // The program's directory: url.txt, the page, the parsed files, the picks file, teams.pik.
    QString appDir;
    // The shipped files, read only: the help, the artwork, and what appDir was filled from.
    QString shareDir;
    // The files copied into appDir by this start (none after the first).
    QStringList seeded;
    // Why appDir could not be made or filled; empty when all went well.
    QString problem;
};

// The user's data folder of the application (~/.local/share/rinkbook on Linux for "rinkbook").
QString UserDataDir();

// exeDir: the folder of the executable. A folder that holds teams.pik and can be written is the
// program's directory itself. Otherwise the program's directory is dataDir, filled at its first
// start (when it holds no teams.pik yet) from the shipped files: those of exeDir when it holds
// teams.pik, else those of exeDir/../share/rinkbook. A file already in dataDir is never replaced.
// When dataDir is the shipped folder itself (installed under the user's own prefix), the program's
// directory is its subfolder "user", so that installing again replaces none of the user's files.
ProgramDirs ResolveProgramDirs(const QString& exeDir, const QString& dataDir);

}  // namespace rinkbook
