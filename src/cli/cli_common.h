// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands of rinkbook-cli share: the usage error, option parsing, text conversion.

#include <QCoreApplication>
#include <QStringList>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "internet/stats_parser.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"

namespace rinkbook::cli {

// The tool's own texts, in the organiser's language: CliText::tr("...").
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

struct UsageError {
    std::string message;
};

// Takes "--name VALUE" or "--name=VALUE" out of args (the rest goes to *rest); fallback when
// absent.
QString OptionValue(const QStringList& args, const QString& name, const QString& fallback,
                    QStringList* rest);
// Takes a flag such as "--text" out of args; true when it was there.
bool TakeFlag(QStringList& args, const QString& name);
// A report file that is there already and is not one of this kind is replaced only with --force:
// FileError otherwise.
void CheckReplace(const QString& target, ReportKind kind, bool force);

// Stored texts are Latin-1 bytes; the terminal gets UTF-8.
std::string Utf8(const std::string& latin1);
// The same for text output: each control character (C0 and DEL: an ESC would drive the terminal)
// written \xHH, at a terminal or not.
std::string ShownText(const std::string& latin1);
// How many characters ShownText writes for the text (for padding columns).
std::size_t ShownWidth(const std::string& latin1);
// The float's own shortest text as a double, so 1.4166666 prints as such in JSON.
double ShortestDouble(float v);
// A CSV field, quoted when it holds a comma, quote or line break.
std::string CsvField(const std::string& latin1);

// "-" for a file: standard input for a source, standard output for a report.
bool IsStandardStream(const QString& path);
// How messages name standard input.
QString StandardInputName();
// A source named "-": standard input read whole, refused past limit bytes (as a file past it is).
std::string ReadStandardInput(const CliEnvironment& env, std::size_t limit);
// The bytes of a source file, or of standard input for "-", within limit.
std::string ReadInputFile(const QString& path, const CliEnvironment& env, std::size_t limit);
// A PDF file's bytes on a terminal would drive it: "--pdf -" needs standard output redirected.
void CheckPdfToStandardOutput(const CliEnvironment& env);

// The program's messages join lines with CR or LF CR; the terminal wants LF.
std::string TerminalText(QString text);
// import, update, weekly: a word on standard error when the pool's latest change used another
// program directory than appDir (a job under another HOME would fill another folder).
void WarnOfOtherProgramDir(const PoolPaths& pair, const QString& appDir, std::ostream& err);

// --wait SECONDS: how long a change waits for a pool that another program is changing (10 s when
// absent).
int WaitOption(const QStringList& args, QStringList* rest);

// --timeout SECONDS: how long a download may take in all (120 s when absent), in milliseconds.
qint64 TimeoutOption(const QStringList& args, QStringList* rest);

// --format text|csv|json, checked.
QString FormatOption(const QStringList& args, QStringList* rest);

using CommandFn = int (*)(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                          std::ostream& err);

// The commands, each in a file of its own.
int ShowCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream& err);
int PlayersCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                   std::ostream& err);
int PrintCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err);
int UpdateCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err);
int ParseCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err);
int ExportCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err);
int FetchCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err);
// people and mail: the participants' addresses and the standings mailed to them (src/mail/).
int PeopleCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err);
int MailCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream& err);
int ImportCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err);
int PickfileCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                    std::ostream& err);
int MakePoolCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                    std::ostream& err);
int HistoryCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                   std::ostream& err);
int WeeklyCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                  std::ostream& err);
int UndoCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream& err);
int MoveCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream& err);
int RulesCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err);
// update, parse and fetch: --appdir DIR (the program's directory when absent; an empty DIR is a
// usage error, not the root folder); the page parse of a directory with its report.
QString AppDirOption(const QStringList& args, const CliEnvironment& env, QStringList* rest);
// The pool's pair from the one POOL.dat argument left (a usage error otherwise); a data file that
// is not there is a file error.
PoolPaths PoolArgument(const QStringList& rest, const char* verb);
// A PDF file is drawn with QtGui: main() starts a QGuiApplication for the command lines that
// CliDraws names. Throws RinkbookError when none runs (a verb called from a QtCore program).
void RequireGuiApplication();
// The report of a page parse; its exit status (3 when the page held no player line).
int ReportPageParse(const StatsParseResult& result, std::ostream& out, std::ostream& err);

}  // namespace rinkbook::cli
