// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/season_standings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <future>
#include <map>
#include <optional>
#include <tuple>

#include "base/errors.h"
#include "imports/player_names.h"
#include "imports/players_file.h"
#include "mail/people.h"
#include "platform/translations.h"
#include "pool/season_settings.h"
#include "publish/prizes.h"
#include "publish/season_track.h"
#include "publish/week_summary.h"
#include "scoring/scoring.h"

namespace rinkbook {

namespace {

// This file's texts, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SeasonStandings)
};

std::string Utf8(const QString& s) {
    return s.toStdString();
}

// Turns carriage returns into spaces so that the message fits into a note of one line.
QString OneLine(const RinkbookError& e) {
    QString m = e.message();
    m.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return m;
}

}  // namespace

// Starts from the standings of CollectStandings and overlays history, names, the week and prizes,
// in an order that matters since later steps read what earlier ones wrote. Statistics, history,
// participants or players that fail with a RinkbookError cost only their own part and leave a
// note; an error from reading the settings goes to the caller. notes may be null.
PublishedStandings CollectSeasonStandings(const PoolState& pool, QStringList* notes,
                                          StandingsFor use) {
    const PoolPaths pair{pool.headerPath, pool.dataPath};
    const SeasonSettings settings = ReadSeasonSettings(SeasonSettingsPath(pair));
    const int count = pool.clientCount.value();

    // The history is read on a thread of its own (its own connection) while the pool's standings
    // are collected: on the largest pool with a long season each takes about as long. Both only
    // read the pool.
    std::future<SeasonTrack> reading = std::async(std::launch::async, [&pool, use] {
        // Borrowing pool by reference is sound here: the future of std::async waits for its thread
        // when destroyed, so the thread has ended even if an exception leaves this function early.
        return ReadSeasonTrack(pool, use == StandingsFor::Mails);
    });
    std::optional<PoolScoring> scoring;
    QStringList scoringNotes;  // told after the history's, as before the thread
    try {
        scoring = LoadPoolScoring(pair);
    } catch (const RinkbookError& e) {
        // NAME.season was read above: it is NAME.stats that cannot be.
        scoringNotes << Texts::tr("the goalies' statistics could not be read: %1").arg(OneLine(e));
        // Keeps scoring filled, since it is dereferenced below without a check; the rules still
        // come from the settings.
        scoring = PoolScoring{};
        scoring->rules = settings.scoring;
    }
    PublishedStandings s = CollectStandings(pool, {}, &*scoring);

    SeasonTrack track;
    try {
        // An exception thrown on the thread comes out here. The track then stays empty, and the
        // size checks below skip whatever needs history.
        track = reading.get();
    } catch (const RinkbookError& e) {
        if (notes)
            *notes << Texts::tr(
                          "the season history could not be read, so the change of place "
                          "and the place lines are left out: %1")
                          .arg(OneLine(e));
    }
    // The previous update's places: the pool stands at the latest one.
    std::vector<std::optional<int>> earlier(static_cast<std::size_t>(std::max(count, 0)) + 1);
    // The last update is the present one, so a previous one exists only from two on. earlier
    // counts clients from 1 and places from 0: client 3 reads places[2]. A client without a place
    // then keeps an empty slot.
    if (track.updates.size() >= 2) {
        const auto& places = track.updates[track.updates.size() - 2].places;
        for (std::size_t c = 1; c < earlier.size(); ++c)
            if (c - 1 < places.size() && places[c - 1]) earlier[c] = places[c - 1]->number;
    }
    SetPlaceChanges(s, earlier);
    if (notes) *notes << scoringNotes;
    s.language = LanguageFromCode(settings.pool.language, UiLanguage());
    if (!s.scoringRules.empty())
        s.scoringRules = RulesInWordsIn(s.language, scoring->rules).toStdString();
    // The week's words are made now, in the pool's language.
    const WrittenLanguage written(s.language);

    // NAME.people: display names, and who has paid (for a pot made of fees; never shown).
    std::optional<int> paid;
    std::vector<Person> people;
    const QString peoplePath = PeoplePath(pair);
    if (QFileInfo::exists(peoplePath)) {
        try {
            people = PeopleOfPool(pool, ReadPeople(peoplePath));
            // Set only once the file has been read, so a missing or unreadable file leaves paid
            // empty and ComputePrizes charges every client.
            paid = 0;
            for (std::size_t c = 1; c < people.size(); ++c) *paid += people[c].paid ? 1 : 0;
        } catch (const RinkbookError& e) {
            if (notes)
                *notes << Texts::tr("the participants' file could not be read: %1").arg(OneLine(e));
        }
    }
    if (settings.pool.displayNames) {
        // people leaves slot 0 unused, so people[c] belongs to s.clients[c - 1]; reordering
        // s.clients before this point would give names to the wrong clients.
        for (std::size_t c = 1; c < people.size() && c <= s.clients.size(); ++c)
            if (!people[c].displayName.isEmpty()) {
                PublishedClient& client = s.clients[c - 1];
                // The pool's own name is moved aside before the display name replaces it.
                client.poolName = std::move(client.name);
                client.name = Utf8(people[c].displayName);
            }
        try {
            const PlayersFile players = LoadPlayersFile(PlayersFilePath(pair));
            auto spell = [&](PublishedPick& p, const std::string& stored) {
                // The lookup goes by the name stored in the pool, read as Latin-1 and normalised.
                // A player who is not in the table, or has no spelling there, stays as he was.
                const auto it =
                    players.table.find(NormalisePlayerName(QString::fromLatin1(stored)));
                if (it != players.table.end() && !it->second.spelling.isEmpty()) {
                    p.poolPlayer = std::move(p.player);
                    p.player = Utf8(it->second.spelling);
                }
            };
            for (PublishedClient& client : s.clients)
                for (int k = 0; k < static_cast<int>(client.picks.size()); ++k)
                    spell(client.picks[static_cast<std::size_t>(k)],
                          pool.picks[static_cast<std::size_t>(pool.firstPickRow(client.record) + k)]
                              .player);
            // Damage can also be reported in the result instead of thrown; the spellings that did
            // load have been applied by then.
            if (!players.damaged.isEmpty() && notes)
                *notes << Texts::tr("the players' file could not be read: %1").arg(players.damaged);
        } catch (const RinkbookError& e) {
            if (notes)
                *notes << Texts::tr("the players' file could not be read: %1").arg(OneLine(e));
        }
    }

    for (PublishedClient& client : s.clients)
        for (std::size_t k = 0; k < client.picks.size(); ++k) {
            // pickWeek is indexed by the pool's pick row, not per client. Rows beyond its end,
            // which is all of them after a failed history, leave the week untouched.
            const auto row = static_cast<std::size_t>(pool.firstPickRow(client.record)) + k;
            if (row < track.pickWeek.size()) client.picks[k].week = track.pickWeek[row];
        }

    // Gathered after the display names are in place, so the summary uses the names shown.
    std::vector<std::string> names;
    for (const PublishedClient& c : s.clients) names.push_back(c.name);
    WeekSummary week = SummarizeWeek(pool, track, names, Utf8(settings.source.season));
    if (track.updates.size() >= 2) {
        // Many clients share the words of their line: each text is made once.
        std::map<std::tuple<int, int, bool>, std::string> labels;
        for (PublishedClient& c : s.clients) {
            c.line = PlaceLine(track, week, c.record);
            if (c.line.empty() || !c.line.back()) continue;
            const std::optional<int> before =
                c.line.size() >= 2 ? c.line[c.line.size() - 2] : std::nullopt;
            const auto [it, added] =
                labels.try_emplace({*c.line.back(), before.value_or(0), c.tied});
            if (added) it->second = PlaceLineLabel(c.line, c.tied);
            c.lineLabel = it->second;
        }
    }
    // Moved only now, as PlaceLine still reads week in the loop above.
    s.week = std::move(week);

    // An empty title keeps the one already set, whereas the note is replaced even by an empty one.
    if (!settings.pool.title.isEmpty()) s.title = Utf8(settings.pool.title);
    s.note = Utf8(settings.pool.note);
    // Comes after the renaming, since the prize rows copy the clients' names as holders.
    s.prizes = ComputePrizes(settings.prizes, s.clients, paid);
    return s;
}

}  // namespace rinkbook
