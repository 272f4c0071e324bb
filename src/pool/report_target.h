#pragma once
// Where a report may be written. A report (a printed PDF, an exported page or table) never goes
// over a file of the pool it was made from -- the header, the data file, its season history and
// the history's companions, its lock -- nor over anything that is not a regular file (a folder, a
// FIFO, a device, a link to nothing). Every command that writes a report asks here first.

#include <QString>
#include <optional>

#include "pool/pool_files.h"

namespace rinkbook {

// The reason, for the organiser, why a report must not be written at `target`; nothing when it may.
// Files are compared as the system sees them (links, hard links and another spelling of the same
// folder included), and by name for a pool file that does not exist yet.
std::optional<QString> ReportTargetProblem(const QString& target, const PoolPaths& pool);

// Throws FileError naming the target when ReportTargetProblem has a reason.
void CheckReportTarget(const QString& target, const PoolPaths& pool);

}  // namespace rinkbook
