// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a report may be written. A report (a printed PDF, an exported page or table) never goes
// over a file of the pool it was made from -- the header, the data file, its season history and
// the history's companions, its lock -- nor over any other pool's files (a header or data file
// that reads as one, a side file by its name), nor over the program's own files, nor over
// anything that is not a regular file (a folder, a FIFO, a device, a link to nothing), directly
// or through a link. Every command that writes a report asks here first.

#include <QString>
#include <optional>

#include "platform/dialogs.h"
#include "pool/pool_files.h"

namespace rinkbook {

// The reason, for the organiser, why a report must not be written at `target`; nothing when it may.
// Files are compared as the system sees them (links, hard links and another spelling of the same
// folder included), and by name for a pool file that does not exist yet.
std::optional<QString> ReportTargetProblem(const QString& target, const PoolPaths& pool);

// Throws FileError naming the target when ReportTargetProblem has a reason.
void CheckReportTarget(const QString& target, const PoolPaths& pool);

// What a report about to be written is, for what it may replace.
enum class ReportKind { Pdf, Page, Csv, Png };

// An existing target that is not already a file of this kind that a report would lose: why, for
// the question (the window asks before it replaces it; the command line refuses unless told to
// go ahead). Nothing when the target is missing or already such a file: a PDF, a picture, or a
// page or a CSV table this program wrote (its doctype and generator mark; its byte-order mark
// and header).
std::optional<QString> ReplaceProblem(const QString& target, ReportKind kind);

// The window's side of ReplaceProblem: true when the target may be written (missing, already a
// file of this kind, or the organiser agreed to replace it).
bool MayReplace(Dialogs& dialogs, const QString& target, ReportKind kind);

}  // namespace rinkbook
