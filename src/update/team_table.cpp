// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/team_table.h"

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_io.h"

namespace rinkbook {

namespace {

// Turns team codes into the full names shown to the user, and finds and reads the list of codes
// that sets the order of the manual update. TeamsFileFor() chooses the file, LoadTeamsFile() reads
// it through ParseTeamsFile(), and WalkTeams() later passes a pick's code to TeamFullName(). The
// name table and the file are independent: a code from the file is not checked against the table.
struct TeamName {
    const char* code;
    const char* fullName;
};

// Several codes may share a name, as LOS and LAK do, but each code appears once. The shared name
// does not make codes equal: WalkTeams() compares codes, so LAK in the teams file does not reach
// picks stored under LOS.
const TeamName kTeamTable[] = {
    {"ANA", "ANAHIEM MIGHTY DUCKS"},
    {"BOS", "BOSTON BRUINS"},
    {"BUF", "BUFFALO SABRES"},
    {"CGY", "CALGARY FLAMES"},
    {"CAR", "CAROLINA HURRICANES"},
    {"CHI", "CHICAGO BLACKHAWKS"},
    {"COL", "COLORADO AVALANCHE"},
    {"DAL", "DALLAS STARS"},
    {"DET", "DETROIT RED WINGS"},
    {"EDM", "EDMONTON OILERS"},
    {"FLA", "FLORIDA PANTHERS"},
    {"LOS", "LOS ANGELES KINGS"},
    {"MON", "MONTREAL CANADIENS"},
    {"NJD", "NEW JERSEY DEVILS"},
    {"NYI", "NEW YORK ISLANDERS"},
    {"NYR", "NEW YORK RANGERS"},
    {"OTT", "OTTAWA SENATORS"},
    {"PHI", "PHILADELPHIA FLYERS"},
    {"PHO", "PHOENIX COYOTES"},
    {"PIT", "PITTSBURGH PENGUINS"},
    {"SAN", "SAN JOSE SHARKS"},
    {"STL", "ST. LOUIS BLUES"},
    {"TAM", "TAMPA BAY LIGHTNING"},
    {"TOR", "TORONTO MAPLE LEAFS"},
    {"VAN", "VANCOUVER CANUCKS"},
    {"WAS", "WASHINGTON CAPITALS"},
    // The codes today's statistics sites use, beside the ones above.
    {"ARI", "ARIZONA COYOTES"},
    {"CBJ", "COLUMBUS BLUE JACKETS"},
    {"LAK", "LOS ANGELES KINGS"},
    {"MIN", "MINNESOTA WILD"},
    {"MTL", "MONTREAL CANADIENS"},
    {"NSH", "NASHVILLE PREDATORS"},
    {"SEA", "SEATTLE KRAKEN"},
    {"SJS", "SAN JOSE SHARKS"},
    {"TBL", "TAMPA BAY LIGHTNING"},
    {"UTA", "UTAH MAMMOTH"},
    {"VGK", "VEGAS GOLDEN KNIGHTS"},
    {"WPG", "WINNIPEG JETS"},
    {"WSH", "WASHINGTON CAPITALS"},
    {"ATL", "ATLANTA THRASHERS"},
    {"PHX", "PHOENIX COYOTES"},
};

}  // namespace

// The match is exact, including case. An unlisted code such as XYZ gives "UNKNOWN TEAM (XYZ)"
// instead of an error, so its players can still be entered.
std::string TeamFullName(std::string_view code) {
    for (const TeamName& t : kTeamTable)
        if (code == t.code) return t.fullName;
    return "UNKNOWN TEAM (" + std::string(code) + ")";
}

std::vector<std::string> ParseTeamsFile(std::string_view bytes, const QString& fileName) {
    std::vector<std::string> codes;
    FieldReader reader(bytes, fileName);
    // Codes beyond kMaxTeamSlots are left unread without an error. A repeated code is kept; it
    // does no harm in WalkTeams(), which skips rows already filled.
    while (!reader.atEnd() && static_cast<int>(codes.size()) < kMaxTeamSlots) {
        // Records are numbered from 1, so the first code, read while the list is empty, is record
        // 1.
        reader.beginRecord(static_cast<int>(codes.size()) + 1);
        codes.push_back(reader.readText());
    }
    if (codes.empty())
        throw FileError(fileName, 0, QStringLiteral("The file holds no team codes."));
    return codes;
}

std::vector<std::string> LoadTeamsFile(const QString& path) {
    return ParseTeamsFile(ReadWholeFile(path), path);
}

// The pool's own teams file wins if it exists; otherwise the one in the program directory is named
// without a test, so its absence shows only when it is loaded.
QString TeamsFileFor(const QString& appDir, const PoolPaths& pair) {
    const QString own = PoolSideFilePath(pair, QStringLiteral("teams"));
    return !pair.dataPath.isEmpty() && PathExists(own) ? own
                                                       : appDir + QStringLiteral("/teams.pik");
}

}  // namespace rinkbook
