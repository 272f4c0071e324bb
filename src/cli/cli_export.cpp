// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli export: the standings as a web page, a CSV table or a PDF report, or all three.

#include <QFileInfo>
#include <algorithm>

#include "base/errors.h"
#include "cli/cli_common.h"
#include "history/season_history.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"
#include "pool/season_settings.h"
#include "publish/export_standings.h"
#include "publish/season_standings.h"
#include "publish/standings_pdf.h"

namespace rinkbook::cli {

namespace {

std::string PdfBytes(const PublishedStandings& standings) {
    RequireGuiApplication();
    const QByteArray pdf = RenderStandingsPdf(standings, ReportPageSize());
    return {pdf.constData(), static_cast<std::size_t>(pdf.size())};
}

// index.html, standings.csv and standings.pdf (or [publish]'s names) in the folder: every target
// checked before any work, then all three written as one.
int ExportAll(const PoolState& pool, const QString& dir, const CliEnvironment& env, bool force,
              std::ostream& err) {
    const PoolPaths paths{pool.headerPath, pool.dataPath};
    if (!QFileInfo(dir).isDir())
        throw FileError(dir, 0, QStringLiteral("There is no such folder."));
    const std::vector<FolderExportFile> files =
        FolderExportFiles(dir, ReadSeasonSettings(SeasonSettingsPath(paths)));
    for (const FolderExportFile& f : files) {
        CheckReportTarget(f.path, paths);
        CheckReplace(f.path, f.kind, force);
    }
    QStringList notes;
    const PublishedStandings standings = CollectSeasonStandings(pool, &notes, StandingsFor::Files);
    for (const QString& note : notes) err << "rinkbook-cli: " << note.toStdString() << "\n";
    const std::string icon =
        ReadProgramIcon(env.shareDir.isEmpty() ? env.programDir : env.shareDir);
    std::vector<FileContent> contents;
    for (const FolderExportFile& f : files)
        contents.push_back({f.path, f.format == ExportFormat::Pdf
                                        ? PdfBytes(standings)
                                        : FormatStandings(standings, f.format, icon)});
    WriteReportFiles(contents, paths);
    return kCliOk;
}

}  // namespace

int ExportCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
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
    // --all DIR: the page, the table and the report together, named as the weekly routine names
    // them.
    QString allDir;
    if (rest.contains(QStringLiteral("--all")) ||
        std::any_of(rest.cbegin(), rest.cend(),
                    [](const QString& a) { return a.startsWith(QStringLiteral("--all=")); })) {
        QStringList remaining;
        allDir = OptionValue(rest, QStringLiteral("--all"), QString(), &remaining);
        rest = remaining;
        if (allDir.isEmpty())
            throw UsageError{CliText::tr("export --all needs a folder").toStdString()};
        ++chosen;
    }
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
        throw UsageError{
            CliText::tr(
                "export needs exactly one of --html FILE, --csv FILE, --pdf FILE, --all DIR")
                .toStdString()};
    if (path.isEmpty() && allDir.isEmpty())
        throw UsageError{CliText::tr("export needs a file name after its format").toStdString()};
    for (const QString& a : rest)
        if (a.startsWith(QStringLiteral("--")))
            throw UsageError{CliText::tr("export does not know %1").arg(a).toStdString()};
    if (rest.size() != 1)
        throw UsageError{CliText::tr("export takes one pool file (POOL.dat)").toStdString()};
    if (format == ExportFormat::Csv && onePerPick) format = ExportFormat::CsvPicks;

    // "-": the report on standard output, for a pipe (a PDF file never on a terminal).
    const bool toOutput = allDir.isEmpty() && IsStandardStream(path);
    if (toOutput && format == ExportFormat::Pdf) CheckPdfToStandardOutput(env);

    PoolState pool = OpenPoolFiles(rest.front(), env.today);
    const PoolPaths paths{pool.headerPath, pool.dataPath};
    if (!allDir.isEmpty()) return ExportAll(pool, allDir, env, force, err);
    // Refused before any work, so a wrong name costs nothing.
    if (!toOutput) {
        CheckReportTarget(path, paths);
        CheckReplace(path,
                     format == ExportFormat::Pdf    ? ReportKind::Pdf
                     : format == ExportFormat::Html ? ReportKind::Page
                                                    : ReportKind::Csv,
                     force);
    }
    // What the side files add; one that cannot be read leaves its part out, said on standard
    // error, and the standings are exported all the same.
    QStringList notes;
    const PublishedStandings standings = CollectSeasonStandings(pool, &notes, StandingsFor::Files);
    for (const QString& note : notes) err << "rinkbook-cli: " << note.toStdString() << "\n";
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
    if (toOutput)
        out << bytes << std::flush;
    else
        WriteReportFile(path, paths, bytes);
    return kCliOk;
}

}  // namespace rinkbook::cli
