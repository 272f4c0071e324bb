// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli parse: the statistics page of the program's directory cut into parsed.txt and
// parspik.txt.

#include "cli/cli_common.h"
#include "internet/stats_parser.h"

namespace rinkbook::cli {

QString AppDirOption(const QStringList& args, const CliEnvironment& env, QStringList* rest) {
    const QString dir = OptionValue(args, QStringLiteral("--appdir"), env.programDir, rest);
    if (dir.isEmpty()) throw UsageError{"--appdir needs a folder"};
    return dir;
}

int ReportPageParse(const StatsParseResult& result, std::ostream& out, std::ostream& err) {
    out << "Lines read: " << result.lineCount << "\n";
    if (!result.stored) {
        err << "rinkbook-cli: " << TerminalText(NoPlayerLineMessage()) << "\n";
        return kCliNothingMatched;
    }
    out << "parsed.txt: " << result.parsedRecords << " records\n"
        << "parspik.txt: " << result.parspikRecords << " records\n";
    if (!result.picksFileFound) err << TerminalText(NoPicksFileMessage()) << "\n";
    if (result.lineCount < kStatsPageMinLines) err << TerminalText(NotAStatsFileMessage()) << "\n";
    return kCliOk;
}

int ParseCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream& err) {
    QStringList rest;
    const QString appDir = AppDirOption(args, env, &rest);
    if (!rest.isEmpty()) throw UsageError{"parse takes no arguments besides --appdir DIR"};
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    return ReportPageParse(ParseStatsPage(appDir, observer, keepAlive), out, err);
}

}  // namespace rinkbook::cli
