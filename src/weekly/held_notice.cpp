// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/held_notice.h"

#include <QStringList>

#include "base/errors.h"
#include "imports/aliases.h"
#include "imports/import_match.h"
#include "imports/import_report.h"
#include "imports/stats_source.h"
#include "weekly/weekly_run.h"

namespace rinkbook {

// Builds the notice by matching the held rows against the open pool afresh, so the counts follow
// the pool as it now stands. A closed pool or a RinkbookError on the way gives no text.
std::optional<QString> HeldNoticeText(const PoolState& pool, const QString& appDir,
                                      const std::string& lastImportDigest) {
    if (!pool.isOpen()) return std::nullopt;
    const QString held = HeldPath({pool.headerPath, pool.dataPath});
    try {
        const StatsSource source = LoadStatsSourceFile(held);
        // An empty digest means that no import is known, so nothing is compared and the notice
        // goes on.
        if (!lastImportDigest.empty() && RowsDigest(source) == lastImportDigest)
            return std::nullopt;
        const ImportPreview preview =
            MatchPool(pool, source, LoadAliases(appDir + QLatin1Char('/') + AliasesFileName()));
        QStringList needs;
        if (preview.decreasing > 0)
            needs << QStringLiteral("%1 %2")
                         .arg(preview.decreasing)
                         .arg(preview.decreasing == 1 ? QStringLiteral("decrease")
                                                      : QStringLiteral("decreases"));
        // Two unmatched rows and one ambiguous row read "3 not found".
        if (preview.unmatched + preview.ambiguous > 0)
            needs << QStringLiteral("%1 not found").arg(preview.unmatched + preview.ambiguous);
        if (preview.matched == 0) needs << QStringLiteral("no row matches the pool");
        // Every row may match by now with no decrease; the held file still calls for a notice, and
        // this keeps the sentence from ending at its colon.
        if (needs.isEmpty()) needs << QStringLiteral("an answer to look at");
        return QStringLiteral("The weekly routine needs you: ") + needs.join(QStringLiteral(", "));
    } catch (const RinkbookError&) {
        return std::nullopt;
    }
}

}  // namespace rinkbook
