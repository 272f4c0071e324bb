// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli players: every hockey player of the pool once, most points first, as the player
// grid lists them.

#include <iomanip>

#include "base/numbers.h"
#include "cli/cli_common.h"
#include "cli/json_writer.h"
#include "pool/pool_files.h"
#include "views/player_grid.h"
#include "views/player_list.h"

namespace rinkbook::cli {

namespace {

// Lists the players of one pool as aligned text, CSV or JSON. PlayersCommand opens the pool, lets
// BuildPlayerList turn the state in memory into the list, and passes it to the printer for the
// chosen format; the command does not save the pool. The printers walk pick rows 1 to pickRowCount
// and leave out those that IsRemovedRow reports, so they depend on BuildPlayerList having run.
void PrintText(const PoolState& pool, std::ostream& out) {
    out << CliText::tr("Players of %1 as of %2")
               .arg(pool.dataPath, QString::fromStdString(ShownText(pool.updateDate)))
               .toStdString()
        << "\n";
    const PlayerGridRow headings = PlayerGridHeadings();
    // The team is put in by hand between cell 0 and cells 1 to 5 of the grid row. The widths 28, 5
    // and five times 7 must stay the same as in the rows below, or the headings no longer stand
    // over their columns.
    out << std::left << std::setw(28) << headings[0] << std::setw(5) << "Team";
    for (int col = 1; col <= 5; ++col)
        out << std::right << std::setw(7) << headings[static_cast<std::size_t>(col)];
    out << "\n";
    for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
        const PickRow& p = pool.picks[i];
        if (IsRemovedRow(p)) continue;
        const PlayerGridRow cells = PlayerGridCells(p);
        // Padded by characters, not bytes: Latin-1 letters become two bytes of UTF-8.
        std::string name = ShownText(p.player);
        const std::size_t width = ShownWidth(p.player);
        // A name 20 wide gets 8 spaces. One of 28 or more gets a single space, so it still stands
        // apart from the team, and the unsigned subtraction 28 - width cannot wrap around.
        out << name << std::string(width < 28 ? 28 - width : 1, ' ') << std::left << std::setw(5)
            << ShownText(p.team);
        for (int col = 1; col <= 5; ++col)
            out << std::right << std::setw(7) << cells[static_cast<std::size_t>(col)];
        out << "\n";
    }
}

void PrintCsv(const PoolState& pool, std::ostream& out) {
    // The names here must follow the order of the fields written below. Lines end in CR LF, the
    // usual line end of CSV, whatever the platform.
    out << "player,team,goals,assists,games,points,appg\r\n";
    for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
        const PickRow& p = pool.picks[i];
        if (IsRemovedRow(p)) continue;
        out << CsvField(p.player) << ',' << CsvField(p.team) << ',' << p.goals.value() << ','
            << p.assists.value() << ',' << p.games.value() << ',' << p.points.value() << ','
            << FormatPointsPerGamePage(p.appg) << "\r\n";
    }
}

// Keys in the order of a QJsonObject (sorted), as the players' JSON has always had them.
void PrintJson(const PoolState& pool, std::ostream& out) {
    JsonWriter json(out);
    json.beginArray();
    for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
        const PickRow& p = pool.picks[i];
        // Skipped before beginObject, so a removed row leaves no empty object in the array.
        if (IsRemovedRow(p)) continue;
        json.beginObject()
            .member("appg", ShortestDouble(p.appg))
            .member("assists", p.assists.value())
            .member("games", p.games.value())
            .member("goals", p.goals.value())
            .latin1Member("player", p.player)
            .member("points", p.points.value())
            .latin1Member("team", p.team)
            .endObject();
    }
    json.endArray();
}

}  // namespace

int PlayersCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                   std::ostream&) {
    QStringList rest;
    const QString format = FormatOption(args, &rest);
    // Whatever FormatOption did not take is counted here, so an extra word is refused and not
    // ignored.
    if (rest.size() != 1)
        throw UsageError{CliText::tr("players takes one pool file (POOL.dat)").toStdString()};
    PoolState pool = OpenPoolFiles(rest.front(), env.today);
    NullProgress progress;
    // Must come before the choice of format: all three printers read the rows as this call leaves
    // them.
    BuildPlayerList(pool, progress);
    if (format == QStringLiteral("json"))
        PrintJson(pool, out);
    else if (format == QStringLiteral("csv"))
        PrintCsv(pool, out);
    else
        PrintText(pool, out);
    return kCliOk;
}

}  // namespace rinkbook::cli
