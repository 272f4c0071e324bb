// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export of the standings to a file: the formats, the program's icon for the page, and the one
// way a report file is written (never over a file of the pool, and whole or not at all).

#include <QString>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/progress.h"
#include "pool/pool_files.h"
#include "pool/report_target.h"
#include "pool/season_settings.h"
#include "publish/standings.h"

namespace rinkbook {

enum class ExportFormat { Html, Csv, CsvPicks, Pdf };

// The page or the table of the standings (not the PDF, which is drawn by the print library).
// progress counts the clients written (its begin is the caller's); throws WorkStopped when it
// asks to stop.
std::string FormatStandings(const PublishedStandings& standings, ExportFormat format,
                            const std::string& iconSvg = {}, StepProgress* progress = nullptr);

// The program's icon (art/rinkbook.svg of the folder of the shipped files: the program's
// directory, or the installed share/rinkbook) for the page's heading; empty when it cannot be read.
std::string ReadProgramIcon(const QString& shippedDir);

// Writes a report file: refused (FileError) over a file of the pool or anything that is not a
// regular file; otherwise written whole beside its target and put in place, or not at all.
void WriteReportFile(const QString& target, const PoolPaths& pool, const std::string& bytes);

// The files of an export into a folder (rinkbook-cli export --all, Season > "Export All..."): the
// page, the CSV table and the PDF report, in that order, named as the weekly routine's [publish]
// names them.
struct FolderExportFile {
    QString path;
    ExportFormat format;
    ReportKind kind;
};
std::vector<FolderExportFile> FolderExportFiles(const QString& dir, const SeasonSettings& settings);

// Writes report files as one: every target refused as WriteReportFile refuses it before any is
// written, then every file whole or none.
void WriteReportFiles(const std::vector<FileContent>& files, const PoolPaths& pool);

}  // namespace rinkbook
