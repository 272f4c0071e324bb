// rinkbook-cli show: the pool, its clients and their picks.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/cli_common.h"
#include "pool/numbers.h"
#include "pool/pool_files.h"

namespace rinkbook::cli {

namespace {

void PrintText(const PoolState& pool, std::ostream& out) {
    out << "Pool: " << pool.dataPath.toStdString() << "\n";
    out << "Clients: " << pool.clientCount.value()
        << ", picks per client: " << pool.picksPerClient.value()
        << ", last update: " << Utf8(pool.updateDate) << "\n";
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        out << "\n"
            << c << ". " << Utf8(client.name) << "  goals " << client.goals.value() << ", assists "
            << client.assists.value() << ", points " << client.points.value() << ", week points "
            << pool.weekPoints(c).value() << "\n";
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            out << "   " << Utf8(p.player) << "  " << Utf8(p.team) << "  G " << p.goals.value()
                << "  A " << p.assists.value() << "  GP " << p.games.value() << "  P "
                << p.points.value() << "  APPG " << FormatPointsPerGamePage(p.appg) << "\n";
        }
    }
}

void PrintCsv(const PoolState& pool, std::ostream& out) {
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

void PrintJson(const PoolState& pool, std::ostream& out) {
    QJsonObject root;
    root[QStringLiteral("clientCount")] = pool.clientCount.value();
    root[QStringLiteral("picksPerClient")] = pool.picksPerClient.value();
    root[QStringLiteral("updateDate")] = Latin1(pool.updateDate);
    QJsonArray clients;
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        QJsonObject o;
        o[QStringLiteral("name")] = Latin1(client.name);
        o[QStringLiteral("goals")] = client.goals.value();
        o[QStringLiteral("assists")] = client.assists.value();
        o[QStringLiteral("points")] = client.points.value();
        o[QStringLiteral("prevPoints")] = client.prevPoints.value();
        o[QStringLiteral("weekPoints")] = pool.weekPoints(c).value();
        QJsonArray picks;
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            QJsonObject po;
            po[QStringLiteral("player")] = Latin1(p.player);
            po[QStringLiteral("team")] = Latin1(p.team);
            po[QStringLiteral("position")] = Latin1(p.position);
            po[QStringLiteral("goals")] = p.goals.value();
            po[QStringLiteral("assists")] = p.assists.value();
            po[QStringLiteral("games")] = p.games.value();
            po[QStringLiteral("points")] = p.points.value();
            po[QStringLiteral("appg")] = ShortestDouble(p.appg);
            picks.append(po);
        }
        o[QStringLiteral("picks")] = picks;
        clients.append(o);
    }
    root[QStringLiteral("clients")] = clients;
    out << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace

int ShowCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream&) {
    QStringList rest;
    QString format = FormatOption(args, &rest);
    if (rest.size() != 1) throw UsageError{"show takes one pool file (POOL.dat)"};
    PoolState pool = OpenPoolFiles(rest.front(), env.today);
    if (format == QStringLiteral("json"))
        PrintJson(pool, out);
    else if (format == QStringLiteral("csv"))
        PrintCsv(pool, out);
    else
        PrintText(pool, out);
    return kCliOk;
}

}  // namespace rinkbook::cli
