#include "cli/cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <string>

#include "pool/errors.h"
#include "pool/numbers.h"
#include "pool/pool_files.h"

namespace rinkbook {

namespace {

const char kUsage[] =
    "Usage: rinkbook-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  show POOL.dat [--format text|csv|json]   print the pool: clients, totals and picks\n"
    "\n"
    "Exit status: 0 success, 1 a pool or file error, 2 a usage error.\n";

struct UsageError {
    std::string message;
};

// Stored texts are Latin-1 bytes; the terminal gets UTF-8.
std::string Utf8(const std::string& latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).toStdString();
}

// The float's own shortest text, so that 1.4166666 prints as such and not as its double widening.
double ShortestDouble(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::stod(std::string(buffer, result.ptr));
}

std::string CsvField(const std::string& text) {
    std::string utf8 = Utf8(text);
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

QString OptionValue(const QStringList& args, const QString& name, const QString& fallback, QStringList* rest) {
    QString value = fallback;
    QStringList remaining;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) throw UsageError{name.toStdString() + " needs a value"};
            value = args[++i];
        } else if (args[i].startsWith(name + QLatin1Char('='))) {
            value = args[i].mid(name.size() + 1);
        } else {
            remaining << args[i];
        }
    }
    *rest = remaining;
    return value;
}

void PrintText(const PoolState& pool, std::ostream& out) {
    out << "Pool: " << pool.dataPath.toStdString() << "\n";
    out << "Clients: " << pool.clientCount.value() << ", picks per client: " << pool.picksPerClient.value()
        << ", last update: " << Utf8(pool.updateDate) << "\n";
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        out << "\n" << c << ". " << Utf8(client.name) << "  goals " << client.goals.value() << ", assists "
            << client.assists.value() << ", points " << client.points.value() << ", week points "
            << pool.weekPoints(c).value() << "\n";
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            out << "   " << Utf8(p.player) << "  " << Utf8(p.team) << "  G " << p.goals.value() << "  A "
                << p.assists.value() << "  GP " << p.games.value() << "  P " << p.points.value() << "  APPG "
                << FormatPointsPerGamePage(p.appg) << "\n";
        }
    }
}

void PrintCsv(const PoolState& pool, std::ostream& out) {
    out << "rank,name,goals,assists,points,prevPoints,weekPoints,player,team,position,pickGoals,pickAssists,"
           "games,pickPoints,appg\r\n";
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        const ClientRow& client = pool.clients[c];
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& p = pool.picks[i];
            out << c << ',' << CsvField(client.name) << ',' << client.goals.value() << ',' << client.assists.value()
                << ',' << client.points.value() << ',' << client.prevPoints.value() << ','
                << pool.weekPoints(c).value() << ',' << CsvField(p.player) << ',' << CsvField(p.team) << ','
                << CsvField(p.position) << ',' << p.goals.value() << ',' << p.assists.value() << ','
                << p.games.value() << ',' << p.points.value() << ',' << FormatPointsPerGamePage(p.appg) << "\r\n";
        }
    }
}

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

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

int Show(const QStringList& args, const CliEnvironment& env, std::ostream& out) {
    QStringList rest;
    QString format = OptionValue(args, QStringLiteral("--format"), QStringLiteral("text"), &rest);
    if (rest.size() != 1) throw UsageError{"show takes one pool file (POOL.dat)"};
    if (format != QStringLiteral("text") && format != QStringLiteral("csv") && format != QStringLiteral("json"))
        throw UsageError{"--format must be text, csv or json"};
    PoolState pool = OpenPoolFiles(rest.front(), env.today);
    if (format == QStringLiteral("json")) PrintJson(pool, out);
    else if (format == QStringLiteral("csv")) PrintCsv(pool, out);
    else PrintText(pool, out);
    return kCliOk;
}

}  // namespace

int RunCli(const QStringList& args, const CliEnvironment& env, std::ostream& out, std::ostream& err) {
    if (args.isEmpty()) {
        err << kUsage;
        return kCliUsage;
    }
    const QString command = args.front();
    const QStringList rest = args.mid(1);
    try {
        if (command == QStringLiteral("--help") || command == QStringLiteral("-h") || command == QStringLiteral("help")) {
            out << kUsage;
            return kCliOk;
        }
        if (rest.contains(QStringLiteral("--help"))) {
            out << kUsage;
            return kCliOk;
        }
        if (command == QStringLiteral("show")) return Show(rest, env, out);
        throw UsageError{"unknown command '" + command.toStdString() + "'"};
    } catch (const UsageError& e) {
        err << "rinkbook-cli: " << e.message << "\n\n" << kUsage;
        return kCliUsage;
    } catch (const RinkbookError& e) {
        QString message = e.message();
        message.replace(QLatin1Char('\r'), QStringLiteral("\n  "));
        err << "rinkbook-cli: " << message.toStdString() << "\n";
        return kCliFileError;
    }
}

}  // namespace rinkbook
