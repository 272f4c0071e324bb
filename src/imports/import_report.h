#pragma once
// The report of an import as JSON, as rinkbook-cli import --format json prints it and the weekly
// routine gives it: the source, the rows read and refused, the players matched (with how), not
// found and ambiguous, and whether it was applied.

#include <QJsonObject>
#include <QString>
#include <string>

#include "imports/import_match.h"
#include "imports/stats_source.h"

namespace rinkbook {

QJsonObject ImportReportJson(const QString& origin, const StatsSource& source,
                             const ImportPreview& preview, bool applied);

// The digest of the source's rows as the import reads them, in order (SHA-256, hex): kept with
// every applied import, so the weekly routine knows an answer it has already applied.
std::string RowsDigest(const StatsSource& source);

}  // namespace rinkbook
