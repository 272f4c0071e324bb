// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The league's statistics service emulated on 127.0.0.1 (league_emulator.py): its answer is a
// JSON file the test writes (and rewrites, for the next week), its faults named at the start; every
// request it was sent is kept in a log.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace rinkbook::test {

class LeagueEmulator {
public:
    // faults: league_emulator.py's comma list ("busy,drip"); life: seconds before it ends itself.
    explicit LeagueEmulator(const QString& faults = {}, int lifeSeconds = 120) {
        setAnswer(QJsonObject{{"season", 20262027}, {"skaters", QJsonArray()}});
        process_.setProgram(QStringLiteral("python3"));
        process_.setArguments({QStringLiteral(RINKBOOK_TEST_SUPPORT "/league_emulator.py"),
                               "--data", dataPath(), "--log", logPath(), "--faults", faults,
                               "--life", QString::number(lifeSeconds)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000))
            port_ = process_.readLine().trimmed().toInt();
    }
    ~LeagueEmulator() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    LeagueEmulator(const LeagueEmulator&) = delete;
    LeagueEmulator& operator=(const LeagueEmulator&) = delete;

    bool running() const { return port_ > 0; }
    QString skaterUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/stats/rest/en/skater/summary").arg(port_);
    }
    QString dataPath() const { return folder_.filePath(QStringLiteral("answer.json")); }
    QString logPath() const { return folder_.filePath(QStringLiteral("requests.log")); }

    // The whole answer: {"season", "gameType", "skaters", "goalies"}.
    void setAnswer(const QJsonObject& answer) {
        QFile f(dataPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    }
    // Every request sent so far, path and query.
    QStringList requests() const {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
};

// n skaters of invented names, numbers following their place: "Skater0001 Tester" of team AAA.
inline QJsonArray MadeUpSkaters(int n, int firstId = 8470001) {
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(
            QJsonObject{{"playerId", firstId + i},
                        {"skaterFullName",
                         QStringLiteral("Skater%1 Tester").arg(i + 1, 4, 10, QLatin1Char('0'))},
                        {"teamAbbrevs", "AAA"},
                        {"positionCode", "C"},
                        {"gamesPlayed", 10 + i % 30},
                        {"goals", i % 17},
                        {"assists", i % 23}});
    return rows;
}

}  // namespace rinkbook::test
