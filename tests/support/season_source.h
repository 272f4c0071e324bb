// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A statistics source of invented players, as the league's service answers (JSON) or as a
// spreadsheet exports (CSV): every name different, numbers from a fixed seed.

#include <QString>
#include <QStringList>
#include <string>

namespace rinkbook::test {

// Makes up players from their index alone and writes the first n of them as a JSON answer. The
// same index gives the same player on every call and in any order, so a test can call Invented()
// again to learn what the JSON must contain.
struct InventedPlayer {
    QString first;
    QString last;
    QString team;
    QString position;
    int games = 0;
    int goals = 0;
    int assists = 0;
    long long id = 0;
};

// The first name changes with every index and the last name after every 30, so 30 * 40 = 1200
// names differ: index 31 is Brody Bergvik, and 1200 is Aksel Aalto again. The index must not be
// negative, as it selects from the arrays.
inline InventedPlayer Invented(int i) {
    static const char* const kFirst[] = {
        "Aksel",  "Brody", "Cal",   "Dmitri",  "Emil", "Felix", "Gunnar", "Hugo",  "Ilan",  "Jonah",
        "Kasper", "Luka",  "Mats",  "Niko",    "Otto", "Pavel", "Rasmus", "Soren", "Tobin", "Urho",
        "Viggo",  "Wade",  "Xaver", "Yannick", "Zeb",  "Anton", "Bo",     "Cyril", "Dax",   "Elof"};
    static const char* const kLast[] = {
        "Aalto",      "Bergvik",   "Castell",   "Dufresne", "Ekholm",      "Fagerlund",
        "Gravel",     "Hautala",   "Ilves",     "Jarnkrok", "Kallio",      "Lundmark",
        "Moberg",     "Nordqvist", "Ostlund",   "Paquin",   "Quenneville", "Rautio",
        "Sirois",     "Tallinder", "Uusitalo",  "Vesterby", "Wennberg",    "Ylonen",
        "Zetterlund", "Arvidsson", "Brisebois", "Carrier",  "Desharnais",  "Engvall",
        "Forslund",   "Granlund",  "Haapala",   "Isaksson", "Jokiharju",   "Kemppainen",
        "Lajoie",     "Marleau",   "Nyquist",   "Oduya"};
    static const char* const kTeams[] = {"BOS", "TOR", "MTL", "NYR", "SEA", "VGK",
                                         "UTA", "CBJ", "EDM", "CGY", "WPG", "OTT"};
    static const char* const kPositions[] = {"C", "L", "R", "D", "D", "G", "C", "R", "L"};
    // Unsigned arithmetic wraps on overflow by definition, which keeps the numbers the same on
    // every run.
    unsigned seed = 2654435761u * static_cast<unsigned>(i + 1);
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        // The low 16 bits are dropped because in a generator of this kind they repeat after short
        // periods. The result lies from 0 to n - 1.
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    InventedPlayer p;
    p.first = QString::fromLatin1(kFirst[i % 30]);
    p.last = QString::fromLatin1(kLast[(i / 30) % 40]);
    // Each draw advances the seed, so adding, removing or reordering one changes the values drawn
    // after it.
    p.team = QString::fromLatin1(kTeams[next(12)]);
    p.position = QString::fromLatin1(kPositions[next(9)]);
    // Gives 20 to 82 games.
    p.games = 20 + next(63);
    p.goals = next(55);
    p.assists = next(70);
    p.id = 8470000 + i;
    return p;
}

// The league's answer of n players (n at most 1200, every name different).
inline std::string InventedLeagueJson(int n) {
    QStringList rows;
    for (int i = 0; i < n; ++i) {
        const InventedPlayer p = Invented(i);
        // arg() fills the lowest-numbered marker left, so the calls must follow the order of the
        // numbers. The four texts go in together as %2 to %5. Nothing is escaped, so the name
        // tables must stay free of quotes and backslashes.
        rows << QStringLiteral(
                    "{\"playerId\":%1,\"skaterFullName\":\"%2 %3\",\"teamAbbrevs\":\"%4\","
                    "\"positionCode\":\"%5\",\"gamesPlayed\":%6,\"goals\":%7,\"assists\":%8,"
                    "\"seasonId\":20262027}")
                    .arg(p.id)
                    .arg(p.first, p.last, p.team, p.position)
                    .arg(p.games)
                    .arg(p.goals)
                    .arg(p.assists);
    }
    // The rows go in before the total, so a percent sign followed by a digit in a row would be
    // taken for a marker. With n = 0 the data is an empty array and the total 0.
    return QStringLiteral("{\"data\":[%1],\"total\":%2}")
        .arg(rows.join(QStringLiteral(",\n")))
        .arg(n)
        .toStdString();
}

}  // namespace rinkbook::test
