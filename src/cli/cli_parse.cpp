// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli parse: the statistics page of the program's directory cut into parsed.txt and
// parspik.txt.

#include "cli/cli_common.h"
#include "internet/stats_parser.h"

namespace rinkbook::cli {

// Resolves the program folder, has the statistics page in it parsed, and turns the result into
// messages and an exit code. ParseCommand takes --appdir through AppDirOption, which the update
// command calls too, and hands the parse result straight to ReportPageParse. Counts go to out, and
// warnings go to err.
QString AppDirOption(const QStringList& args, const CliEnvironment& env, QStringList* rest) {
    const QString dir = OptionValue(args, QStringLiteral("--appdir"), env.programDir, rest);
    if (dir.isEmpty()) throw UsageError{CliText::tr("--appdir needs a folder").toStdString()};
    return dir;
}

int ReportPageParse(const StatsParseResult& result, std::ostream& out, std::ostream& err) {
    out << CliText::tr("Lines read: %1").arg(result.lineCount).toStdString() << "\n";
    // When nothing was stored there are no record counts to give, so this returns before the lines
    // for the two files.
    if (!result.stored) {
        err << "rinkbook-cli: " << TerminalText(NoPlayerLineMessage()) << "\n";
        return kCliNothingMatched;
    }
    out << CliText::tr("parsed.txt: %1 records").arg(result.parsedRecords).toStdString() << "\n"
        << CliText::tr("parspik.txt: %1 records").arg(result.parspikRecords).toStdString() << "\n";
    // This and the next check only warn: the records are stored by now, so the exit code stays
    // kCliOk.
    if (!result.picksFileFound) err << TerminalText(NoPicksFileMessage()) << "\n";
    if (result.lineCount < kStatsPageMinLines) err << TerminalText(NotAStatsFileMessage()) << "\n";
    return kCliOk;
}

int ParseCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err) {
    QStringList rest;
    const QString appDir = AppDirOption(args, env, &rest);
    if (!rest.isEmpty())
        throw UsageError{
            CliText::tr("parse takes no arguments besides --appdir DIR").toStdString()};
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    return ReportPageParse(ParseStatsPage(appDir, observer, keepAlive), out, err);
}

}  // namespace rinkbook::cli
