// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pools written as the program writes them, and the page read back as a browser parses it.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <string>
#include <vector>

#include "support/temp_appdir.h"

namespace rinkbook::test {

struct TestPick {
    std::string player;
    std::string team;
    int goals, assists, games, points;
    std::string position = "C ";
};

struct TestClient {
    std::string name;  // Latin-1 bytes
    int prevPoints;
    std::vector<TestPick> picks;
};

// NAME.def and NAME.dat in the folder; the client totals are the sums of the picks.
inline QString WriteTestPool(const TempAppDir& dir, const QString& name,
                             const std::vector<TestClient>& clients,
                             const std::string& date = "03-21-1998") {
    const std::size_t perClient = clients.empty() ? 1 : clients.front().picks.size();
    dir.write(
        name + QStringLiteral(".def"),
        std::to_string(clients.size()) + "," + std::to_string(perClient) + ",\"" + date + "\"\r\n");
    std::string data;
    for (const TestClient& c : clients) {
        int g = 0, a = 0, p = 0;
        for (const TestPick& k : c.picks) {
            g += k.goals;
            a += k.assists;
            p += k.points;
        }
        data += "\"" + c.name + "\"," + std::to_string(g) + "," + std::to_string(a) + "," +
                std::to_string(p) + "," + std::to_string(c.prevPoints) + "\r\n";
        for (const TestPick& k : c.picks)
            data += "\"" + k.player + "\",\"" + k.team + "\",\"" + k.position + "\"," +
                    std::to_string(k.goals) + "," + std::to_string(k.assists) + "," +
                    std::to_string(k.games) + "," + std::to_string(k.points) + "\r\n";
    }
    dir.write(name + QStringLiteral(".dat"), data);
    return dir.file(name + QStringLiteral(".dat"));
}

// What html_tables.py makes of a page: its tables by id, its <details> blocks, what it would
// fetch; "error" when the page does not parse as valid HTML.
inline QJsonObject ReadPage(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(RINKBOOK_TEST_SUPPORT "/html_tables.py"), path});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace rinkbook::test
