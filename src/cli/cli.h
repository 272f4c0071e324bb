// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// rinkbook-cli: the headless tool over the core, for organisers who script their weekly routine.

#include <QDate>
#include <QStringList>
#include <istream>
#include <ostream>

namespace rinkbook {

// Exit status: 0 done, 1 a pool or file error, 2 a usage error, 3 done but nothing matched (an
// update that found no pick on the page, a page without a player line). README.md keeps the table.
enum CliStatus { kCliOk = 0, kCliFileError = 1, kCliUsage = 2, kCliNothingMatched = 3 };

class HttpClient;
class PoolChangeObserver;
struct CliEnvironment;

// A verb: its name, its line of the usage text, what runs it, and whether it draws with these
// arguments (a PDF file; none: never).
struct CliCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args, const CliEnvironment& env, std::ostream& out,
               std::ostream& err);
    bool (*draws)(const QStringList& args) = nullptr;
};

struct CliEnvironment {
    QString programDir;  // the program's directory
    QDate today;
    HttpClient* http = nullptr;  // the page download of fetch (and of import from an address)
    // Told of every change a verb makes to a pool (the season history); none: nobody follows.
    PoolChangeObserver* changeObserver = nullptr;
    // Where a verb that asks first reads the answer, and whether that is a terminal.
    std::istream* in = nullptr;
    bool interactive = false;
    // Standard error is a terminal: long work writes its progress there ("Page 3 of 6").
    bool progressTerminal = false;
    // Standard output is a terminal: a PDF file is not written there.
    bool outputTerminal = false;
    // The shipped files read in place (the artwork): the installed share/rinkbook when the
    // program's directory is the user's data folder; programDir when empty.
    QString shareDir{};
};

// No command, --help or --version: what the tool answers without touching any file.
bool AsksAboutTool(const QStringList& args);

// Whether the command line draws a PDF file, which needs a QGuiApplication (on the offscreen
// platform); every other command starts as fast as QtCore does.
bool CliDraws(const QStringList& args);

int RunCli(const QStringList& args, const CliEnvironment& env, std::ostream& out,
           std::ostream& err);

}  // namespace rinkbook
