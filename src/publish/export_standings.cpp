// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/export_standings.h"

#include "base/errors.h"
#include "base/file_io.h"
#include "pool/report_target.h"
#include "publish/standings_csv.h"
#include "publish/standings_html.h"

namespace rinkbook {

// Turns collected standings into the text of a page or a table, and puts finished reports on disk.
// Making and writing are separate steps: callers hold the complete bytes before they call a
// writer, so an export stopped while formatting has touched no file. The writers check their
// targets against the pool's files themselves, whatever the caller tested earlier. The PDF is
// drawn elsewhere and gives an empty string here.
std::string FormatStandings(const PublishedStandings& standings, ExportFormat format,
                            const std::string& iconSvg, StepProgress* progress) {
    switch (format) {
        case ExportFormat::Html:
            return FormatStandingsHtml(standings, iconSvg, progress);
        case ExportFormat::Csv:
            return FormatStandingsCsv(standings, false, progress);
        case ExportFormat::CsvPicks:
            return FormatStandingsCsv(standings, true, progress);
        case ExportFormat::Pdf:
            break;
    }
    return {};
}

std::string ReadProgramIcon(const QString& shippedDir) {
    try {
        return ReadWholeFile(shippedDir + QStringLiteral("/art/rinkbook.svg"),
                             std::size_t{64} * 1024);
    } catch (const RinkbookError&) {
        // A missing icon is no reason to fail an export: the page is made without it.
        return {};
    }
}

void WriteReportFile(const QString& target, const PoolPaths& pool, const std::string& bytes) {
    CheckReportTarget(target, pool);
    WriteFilesAtomically({{target, bytes}});
}

std::vector<FolderExportFile> FolderExportFiles(const QString& dir,
                                                const SeasonSettings& settings) {
    // A folder given as "/a" or "/a/" leads to the same paths, without a doubled slash.
    const QString folder = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    return {{folder + settings.publish.htmlName, ExportFormat::Html, ReportKind::Page},
            {folder + settings.publish.csvName, ExportFormat::Csv, ReportKind::Csv},
            {folder + settings.publish.pdfName, ExportFormat::Pdf, ReportKind::Pdf}};
}

void WriteReportFiles(const std::vector<FileContent>& files, const PoolPaths& pool) {
    // A loop of its own, finished before the write begins: a refusal of the third target must not
    // come after the first two are written.
    for (const FileContent& f : files) CheckReportTarget(f.path, pool);
    WriteFilesAtomically(files);
}

}  // namespace rinkbook
