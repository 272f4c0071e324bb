// rinkbook-cli parse: the statistics page of the program's directory cut into parsed.txt and
// parspik.txt.

#include "cli/cli_common.h"
#include "internet/stats_parser.h"

namespace rinkbook::cli {

namespace {

// The program's messages join lines with CR or LF CR; the terminal wants LF.
std::string TerminalText(QString text) {
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toStdString();
}

}  // namespace

QString AppDirOption(const QStringList& args, const CliEnvironment& env, QStringList* rest) {
    return OptionValue(args, QStringLiteral("--appdir"), env.programDir, rest);
}

int RunPageParse(const QString& appDir, std::ostream& out, std::ostream& err) {
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    const StatsParseResult result = ParseStatsPage(appDir, observer, keepAlive);
    out << "Lines read: " << result.lineCount << "\n"
        << "parsed.txt: " << result.parsedRecords << " records\n"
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
    return RunPageParse(appDir, out, err);
}

}  // namespace rinkbook::cli
