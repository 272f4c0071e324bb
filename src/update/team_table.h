// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The league's team codes: the order in which the manual update walks them (teams.pik) and the
// full names shown while a player's statistics are entered.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "pool/pool_files.h"

namespace rinkbook {

// Every code of the teams file is walked (a league has 32 teams today), up to this bound; a file
// of more codes than any league has teams is cut there.
constexpr int kMaxTeamSlots = 256;

// The full name of a team code (exact, case-sensitive). A code the table lacks is shown as
// "UNKNOWN TEAM (code)", so the organiser still sees which code the pick carries.
std::string TeamFullName(std::string_view code);

// The codes of a teams file, in file order, at most kMaxTeamSlots. A file without any code is an
// error (FileError naming the file): an update must not walk nothing and report success.
std::vector<std::string> ParseTeamsFile(std::string_view bytes, const QString& fileName);
std::vector<std::string> LoadTeamsFile(const QString& path);

// The teams file a pool's manual update walks and its import extends: the pool's own NAME.teams
// when it has one (a season whose codes teams.pik lacks), else the program's teams.pik.
QString TeamsFileFor(const QString& appDir, const PoolPaths& pair);

}  // namespace rinkbook
