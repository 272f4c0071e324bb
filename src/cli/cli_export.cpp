// rinkbook-cli export: the standings as a web page, a CSV table or a PDF report.

#include <algorithm>

#include "base/errors.h"
#include "cli/cli_common.h"
#include "history/season_history.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"
#include "publish/export_standings.h"
#include "publish/standings_pdf.h"

namespace rinkbook::cli {

int ExportCommand(const QStringList& args, const CliEnvironment& env, std::ostream&,
                  std::ostream& err) {
    struct Target {
        const char* option;
        ExportFormat format;
    };
    const Target targets[] = {
        {"--html", ExportFormat::Html}, {"--csv", ExportFormat::Csv}, {"--pdf", ExportFormat::Pdf}};
    QStringList rest = args;
    const bool onePerPick = TakeFlag(rest, QStringLiteral("--picks"));
    const bool force = TakeFlag(rest, QStringLiteral("--force"));
    QString path;
    ExportFormat format = ExportFormat::Html;
    int chosen = 0;
    for (const Target& t : targets) {
        const QString option = QLatin1String(t.option);
        const int given =
            static_cast<int>(std::count_if(rest.cbegin(), rest.cend(), [&](const QString& a) {
                return a == option || a.startsWith(option + QLatin1Char('='));
            }));
        if (given == 0) continue;
        chosen += given;
        QStringList remaining;
        path = OptionValue(rest, option, QString(), &remaining);
        rest = remaining;
        format = t.format;
    }
    if (chosen != 1)
        throw UsageError{"export needs exactly one of --html FILE, --csv FILE, --pdf FILE"};
    if (path.isEmpty()) throw UsageError{"export needs a file name after its format"};
    for (const QString& a : rest)
        if (a.startsWith(QStringLiteral("--")))
            throw UsageError{"export does not know " + a.toStdString()};
    if (rest.size() != 1) throw UsageError{"export takes one pool file (POOL.dat)"};
    if (format == ExportFormat::Csv && onePerPick) format = ExportFormat::CsvPicks;

    PoolState pool = OpenPoolFiles(rest.front(), env.today);
    const PoolPaths paths{pool.headerPath, pool.dataPath};
    // Refused before any work, so a wrong name costs nothing.
    CheckReportTarget(path, paths);
    CheckReplace(path,
                 format == ExportFormat::Pdf    ? ReportKind::Pdf
                 : format == ExportFormat::Html ? ReportKind::Page
                                                : ReportKind::Csv,
                 force);
    // The change of place needs the season history; a history that cannot be read leaves the
    // change out and the standings are exported all the same.
    std::vector<std::optional<int>> earlier;
    try {
        earlier = PreviousPlaces(pool);
    } catch (const RinkbookError& e) {
        QString message = e.message();
        message.replace(QLatin1Char('\r'), QStringLiteral("\n  "));
        err << "rinkbook-cli: the season history could not be read, so the change of place is "
               "left out: "
            << message.toStdString() << "\n";
    }
    const PublishedStandings standings = CollectStandings(pool, earlier);
    std::string bytes;
    if (format == ExportFormat::Pdf) {
        RequireGuiApplication();
        const QByteArray pdf = RenderStandingsPdf(standings, ReportPageSize());
        bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    } else {
        bytes = FormatStandings(
            standings, format,
            ReadProgramIcon(env.shareDir.isEmpty() ? env.programDir : env.shareDir));
    }
    WriteReportFile(path, paths, bytes);
    return kCliOk;
}

}  // namespace rinkbook::cli
