#pragma once
// rinkbook-cli: the headless tool over the core, for organisers who script their weekly routine.

#include <QDate>
#include <QStringList>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace rinkbook {

// Exit status: 0 done, 1 a pool or file error, 2 a usage error, 3 done but nothing matched (an
// update that found no pick on the page, a page without a player line). README.md keeps the table.
enum CliStatus { kCliOk = 0, kCliFileError = 1, kCliUsage = 2, kCliNothingMatched = 3 };

class HttpClient;
class PoolChangeObserver;
struct CliEnvironment;
struct PoolState;
struct PublishedStandings;

// A verb: its name, its line of the usage text, and what runs it.
struct CliCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args, const CliEnvironment& env, std::ostream& out,
               std::ostream& err);
};

struct CliEnvironment {
    QString programDir;  // the program's directory
    QDate today;
    HttpClient* http = nullptr;  // the page download of fetch; none in a build without QtNetwork
    // The PDF file of print --pdf, drawn as the window prints; none in a build without QtGui.
    std::function<std::unique_ptr<Printer>(const QString& path)> pdfPrinter = {};
    // Verbs of the libraries beyond the core (the season history's), given by main().
    std::vector<CliCommand> moreCommands{};
    // Told of every change a verb makes to a pool (the season history); none: nobody follows.
    PoolChangeObserver* changeObserver = nullptr;
    // Where a verb that asks first reads the answer, and whether that is a terminal.
    std::istream* in = nullptr;
    bool interactive = false;
    // Standard error is a terminal: long work writes its progress there ("Page 3 of 6").
    bool progressTerminal = false;
    // The PDF report of export (drawn by the print library); none in a build without QtGui.
    std::function<std::string(const PublishedStandings&)> drawStandingsPdf = {};
    // Each client's place at the previous update, from the pool's season history (throws
    // RinkbookError for a history that cannot be read); none in a build without the history.
    std::function<std::vector<std::optional<int>>(const PoolState&)> previousPlaces = {};
    // The shipped files read in place (the artwork): the installed share/rinkbook when the
    // program's directory is the user's data folder; programDir when empty.
    QString shareDir{};
};

// No command, --help or --version: what the tool answers without touching any file.
bool AsksAboutTool(const QStringList& args);

int RunCli(const QStringList& args, const CliEnvironment& env, std::ostream& out,
           std::ostream& err);

}  // namespace rinkbook
