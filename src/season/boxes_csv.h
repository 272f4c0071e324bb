// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A layout of the 14 boxes written in a spreadsheet: either a column a box (headers "Box 1" to
// "Box 14", seven rows) or a row a player ("Box", "Player", and "Team" or "Id" where two players
// of the source share a name). Read with the import's CSV rules; the players are the source's.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "season/box_plan.h"

namespace rinkbook {

struct BoxesRead {
    std::optional<BoxPlan> plan;  // nothing when anything was refused
    QStringList problems;         // each with its line, in file order
};

// Throws FileError when the text is no CSV at all or lacks the columns of either form.
BoxesRead ReadBoxesCsv(const QString& text, const QString& fileName,
                       const std::vector<SeasonPlayer>& players);

}  // namespace rinkbook
