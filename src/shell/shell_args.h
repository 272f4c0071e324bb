// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window program's command line: an optional pool to open at start, --lang, --help and
// --version.

#include <QString>
#include <QStringList>

namespace rinkbook {

struct ShellArguments {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString poolPath;  // the pool to open at start, as given; empty for none
    QString language;  // --lang: "en" or "fr"; empty for the desktop's
    QString error;     // what was wrong, for Action::Error
};

// args without the program's name. "--" ends the options, so a pool named "-x.dat" can be given.
ShellArguments ParseShellArguments(const QStringList& args);

// The texts of --help and --version.
QString ShellHelpText();
QString VersionText(const QString& program);

}  // namespace rinkbook
