// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli show: the pool, its clients and their picks.

#include <optional>
#include <sstream>

#include "base/errors.h"
#include "base/numbers.h"
#include "cli/cli_common.h"
#include "cli/json_writer.h"
#include "pool/pool_files.h"
#include "scoring/scoring.h"

namespace rinkbook::cli {

namespace {

// Lists a pool with its clients and their picks as text, CSV or JSON. ShowCommand opens the pool,
// lets the printer for the format write into a buffer, and copies the buffer to out at the end.
// The three printers walk the same way: clients 1 to clientCount, and for each the pick rows from
// firstPickRow to lastPickRow. Only JSON also looks at the scoring file, for the goalie figures.
void PrintText(const PoolState& pool, std::ostream& out) {
    out << CliText::tr("Pool: %1").arg(pool.dataPath).toStdString() << "\n";
    out << CliText::tr("Clients: %1, picks per client: %2, last update: %3")
               .arg(pool.clientCount.value())
               .arg(pool.picksPerClient.value())
               .arg(QString::fromStdString(ShownText(pool.updateDate)))
               .toStdString()
        << "\n";
    // Clients count from 1, and the index doubles as the rank printed before the name.
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        out << "\n"
            << c << ". " << ShownText(client.name)
            << CliText::tr("  goals %1, assists %2, points %3, week points %4")
                   .arg(client.goals.value())
                   .arg(client.assists.value())
                   .arg(client.points.value())
                   .arg(pool.weekPoints(c).value())
                   .toStdString()
            << "\n";
        // Both ends belong to the client, hence the <=. A last row below the first simply gives no
        // picks.
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            out << "   " << ShownText(p.player) << "  " << ShownText(p.team) << "  G "
                << p.goals.value() << "  A " << p.assists.value() << "  GP " << p.games.value()
                << "  P " << p.points.value() << "  APPG " << FormatPointsPerGamePage(p.appg)
                << "\n";
        }
    }
}

void PrintCsv(const PoolState& pool, std::ostream& out) {
    // One line for each pick, with the client's own figures repeated on each, so adding up the
    // points column would count a client once per pick. A client without pick rows has no line at
    // all. The names must follow the order of the fields below.
    out << "rank,name,goals,assists,points,prevPoints,weekPoints,player,team,position,pickGoals,"
           "pickAssists,"
           "games,pickPoints,appg\r\n";
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            out << c << ',' << CsvField(client.name) << ',' << client.goals.value() << ','
                << client.assists.value() << ',' << client.points.value() << ','
                << client.prevPoints.value() << ',' << pool.weekPoints(c).value() << ','
                << CsvField(p.player) << ',' << CsvField(p.team) << ',' << CsvField(p.position)
                << ',' << p.goals.value() << ',' << p.assists.value() << ',' << p.games.value()
                << ',' << p.points.value() << ',' << FormatPointsPerGamePage(p.appg) << "\r\n";
        }
    }
}

// Keys in the order of a QJsonObject (sorted), as the pool's JSON has always had them.
// A pool whose scoring rules weigh goalies adds each pick's wins, shutouts and OT losses.
void PrintJson(const PoolState& pool, const PoolScoring* goalies, std::ostream& out) {
    // A null goalies means that no goalie keys are written. The calls must be made in the order
    // the keys should have, as each goes straight into the output stream.
    JsonWriter json(out);
    json.beginObject().member("clientCount", pool.clientCount.value()).key("clients").beginArray();
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        json.beginObject()
            .member("assists", client.assists.value())
            .member("goals", client.goals.value())
            .latin1Member("name", client.name)
            .key("picks")
            .beginArray();
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            // Without goalies this is only an empty stand-by value, and it is not printed, since
            // the three goalie members below sit behind the same test.
            const GoalieStats g = goalies ? goalies->goalieOf(p.player) : GoalieStats{};
            json.beginObject()
                .member("appg", ShortestDouble(p.appg))
                .member("assists", p.assists.value())
                .member("games", p.games.value())
                .member("goals", p.goals.value());
            // The goalie keys are slotted in where the sorted order wants them: otLosses before
            // player, shutouts between position and team, wins last. That is why the chain of
            // calls is broken up here.
            if (goalies) json.member("otLosses", g.otLosses.value());
            json.latin1Member("player", p.player)
                .member("points", p.points.value())
                .latin1Member("position", p.position);
            if (goalies) json.member("shutouts", g.shutouts.value());
            json.latin1Member("team", p.team);
            if (goalies) json.member("wins", g.wins.value());
            json.endObject();
        }
        json.endArray()
            .member("points", client.points.value())
            .member("prevPoints", client.prevPoints.value())
            .member("weekPoints", pool.weekPoints(c).value())
            .endObject();
    }
    // Closes the clients array, then goes on in the outer object, whose sorted keys are
    // clientCount, clients, picksPerClient and updateDate.
    json.endArray()
        .member("picksPerClient", pool.picksPerClient.value())
        .latin1Member("updateDate", pool.updateDate)
        .endObject();
}

}  // namespace

int ShowCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream&) {
    QStringList rest;
    QString format = FormatOption(args, &rest);
    if (rest.size() != 1)
        throw UsageError{CliText::tr("show takes one pool file (POOL.dat)").toStdString()};
    // Opened before the scoring is looked at, so a failure in the pool's own files still ends the
    // command; only the scoring file may fail quietly.
    PoolState pool = OpenPoolFiles(rest.front(), env.today);
    // Written out only once whole: a listing that stops (a week's points out of range) leaves
    // nothing on standard output, never the first clients or half a JSON document.
    std::stringstream listing;
    if (format == QStringLiteral("json")) {
        // The listing of the pool's own files never fails for a side file's sake.
        std::optional<PoolScoring> scoring;
        // On a RinkbookError scoring stays empty, and the JSON comes out as for a pool that does
        // not weigh goalies. Exceptions of other types are not caught here.
        try {
            scoring = LoadPoolScoring(DerivePoolPaths(rest.front()));
        } catch (const RinkbookError&) {
        }
        // Null unless the scoring was loaded and its rules weigh goalies. The pointer leads into
        // the optional above, which outlives the call.
        PrintJson(pool, scoring && WeighsGoalies(scoring->rules) ? &*scoring : nullptr, listing);
    } else if (format == QStringLiteral("csv"))
        PrintCsv(pool, listing);
    else
        PrintText(pool, listing);
    // Streaming an empty buffer would set the fail bit on out; that does not arise here, as each
    // format writes at least its heading or its outer object.
    out << listing.rdbuf();
    return kCliOk;
}

}  // namespace rinkbook::cli
