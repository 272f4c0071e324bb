// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standings as a CSV table for spreadsheets: UTF-8 with a byte order mark, CR LF line ends, a
// field quoted when it holds a comma, a quote or a line break (its quotes doubled).
//   Place,Client,Goals,Assists,Points,Week Points             one row per client, ranked
//   Place,Client,Player,Team,Goals,Assists,Games,Points       with picks: one row per pick
// A text cell that a spreadsheet would run as a formula starts with an apostrophe.

#include <string>
#include <string_view>

#include "base/progress.h"
#include "publish/standings.h"

namespace rinkbook {

// progress counts the clients written (its begin is the caller's); throws WorkStopped when it
// asks to stop.
std::string FormatStandingsCsv(const PublishedStandings& standings, bool onePerPick,
                               StepProgress* progress = nullptr);

// One CSV field, quoted as needed.
void AppendCsvField(std::string& out, const std::string& utf8);
// A field of a text column (names, teams, texts): one that a spreadsheet would run as a formula
// (beginning with =, +, -, @, a tab or a carriage return) gets a leading apostrophe, which the
// program's own CSV reader drops again. Number columns never do.
void AppendCsvTextField(std::string& out, const std::string& utf8);
bool LooksLikeFormula(std::string_view utf8);

}  // namespace rinkbook
