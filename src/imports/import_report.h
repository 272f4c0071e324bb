// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import's report: what a run read, matched, could not find or found ambiguous, and whether
// it was applied. One JSON object for every reader: `rinkbook-cli import --format json` prints
// it, and an applied import hands it to the season history with its change (the history's
// entry.report), where the weekly routine and the participants' page read the week's "not found",
// "ambiguous" and decreases.
//   {"source", "rows", "refused": [{"line", "reason"}], "matched": [{"player", "source", "team",
//    "how", "by", "goals", "assists", "games", "decrease"}], "unmatched": [...],
//    "ambiguous": [{"player", "candidates"}], "applied"}
// The history's copy adds "digest", the rows' RowsDigest: the weekly routine knows by it an
// answer that was applied already, by the window or the tool.

#include <QJsonObject>
#include <QString>
#include <string>

#include "imports/import_match.h"
#include "imports/stats_source.h"

namespace rinkbook {

// sourceName: the source as the organiser named it ("league:2026-2027", a path, an address).
// goalieRules: the pool's scoring rules weigh goalies; each matched player then carries his
// row's `wins`, `shutouts` and `otLosses` too, as `show --format json` does.
QJsonObject ImportReportObject(const QString& sourceName, const StatsSource& source,
                               const ImportPreview& preview, bool applied,
                               bool goalieRules = false);
// The same as compact JSON text, as the history stores it.
std::string ImportReportJson(const QString& sourceName, const StatsSource& source,
                             const ImportPreview& preview, bool applied, bool goalieRules = false);

// The digest of the source's rows as the import reads them, in order (SHA-256, hex).
std::string RowsDigest(const StatsSource& source);

}  // namespace rinkbook
