// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/scoring.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <functional>
#include <vector>

#include "base/errors.h"
#include "base/fields.h"
#include "imports/player_names.h"
#include "pool/pool_change_scope.h"
#include "pool/totals.h"

namespace rinkbook {

namespace {

// Turns a pool's scoring rules into points and keeps NAME.stats in step with them. LoadPoolScoring
// gathers the wanted rules, the rules in force and the goalies' counts into one PoolScoring, from
// which the scoring and staging functions work. ChangeRules and SetGoalieStatistics are the
// complete edits: they score a copy of the pool, stage the side files in the scope, call SavePool
// and only then replace the caller's pool, so an exception on the way leaves that pool as it was.
// Staging must come before SavePool to be part of the same commit.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Scoring)
};

// The rules' words, marked for the translator and read in the language asked for.
const char* const kGoal = QT_TRANSLATE_NOOP("Scoring", "Goal %1");
const char* const kAssist = QT_TRANSLATE_NOOP("Scoring", "assist %1");
const char* const kWin = QT_TRANSLATE_NOOP("Scoring", "win %1");
const char* const kShutout = QT_TRANSLATE_NOOP("Scoring", "shutout %1");
const char* const kOtLoss = QT_TRANSLATE_NOOP("Scoring", "OT loss %1");

// Takes the translation as a function, so both callers share one layout. Goal 1, assist 1, win 2
// and 0 for the rest gives "Goal 1, assist 1, win 2" in English.
QString RulesWords(const ScoringRules& rules, const std::function<QString(const char*)>& say) {
    QStringList words{say(kGoal).arg(rules.goal), say(kAssist).arg(rules.assist)};
    if (rules.win != 0) words << say(kWin).arg(rules.win);
    if (rules.shutout != 0) words << say(kShutout).arg(rules.shutout);
    if (rules.otLoss != 0) words << say(kOtLoss).arg(rules.otLoss);
    return words.join(QStringLiteral(", "));
}

std::string Utf8Bytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Reads the next field, so the order of the calls is the order of the fields. 0 and 10 pass; -1
// and 11 throw.
int Weight(FieldReader& reader, const QString& fileName, int record) {
    const int v = reader.readInt16().value();
    if (v < 0 || v > 10)
        throw FileError(fileName, record,
                        Texts::tr("A weight of the rules (%1) is outside 0 to 10.").arg(v));
    return v;
}

Int16 Count(FieldReader& reader, const QString& fileName, int record) {
    const Int16 v = reader.readInt16();
    if (v < 0)
        throw FileError(fileName, record,
                        Texts::tr("A goalie's count (%1) is below 0.").arg(v.value()));
    return v;
}

}  // namespace

// Leaves `present` out: rules with equal weights are the same whether or not they were written
// down.
bool SameRules(const ScoringRules& a, const ScoringRules& b) {
    return a.goal == b.goal && a.assist == b.assist && a.win == b.win && a.shutout == b.shutout &&
           a.otLoss == b.otLoss;
}

bool WeighsGoalies(const ScoringRules& rules) {
    return rules.win != 0 || rules.shutout != 0 || rules.otLoss != 0;
}

// The context "Scoring" must match the one the words are marked with, or they come back
// untranslated.
QString RulesInWords(const ScoringRules& rules) {
    return RulesWords(
        rules, [](const char* text) { return QCoreApplication::translate("Scoring", text); });
}

QString RulesInWordsIn(Language language, const ScoringRules& rules) {
    return RulesWords(rules,
                      [language](const char* text) { return TextIn(language, "Scoring", text); });
}

QString StatsFilePath(const PoolPaths& pair) {
    return PoolSideFilePath(pair, QStringLiteral("stats"));
}

StatsFile ParseStatsFile(std::string_view bytes, const QString& fileName) {
    StatsFile file;
    FieldReader reader(bytes, fileName);
    // An empty file is an error, unlike an absent one, which LoadPoolScoring never passes here.
    if (reader.atEnd()) throw FileError(fileName, 1, Texts::tr("The file holds no rules."));
    reader.beginRecord(1);
    file.rules.present = true;
    file.rules.goal = Weight(reader, fileName, 1);
    file.rules.assist = Weight(reader, fileName, 1);
    file.rules.win = Weight(reader, fileName, 1);
    file.rules.shutout = Weight(reader, fileName, 1);
    file.rules.otLoss = Weight(reader, fileName, 1);
    int record = 1;
    while (!reader.atEnd()) {
        reader.beginRecord(++record);
        const std::string key = reader.readText();
        // Stateless makes a sequence cut off at the name's end an error too. The decoding happens
        // when the result becomes a QString, so hasError is asked only afterwards.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString name =
            decoder.decode(QByteArrayView(key.data(), static_cast<qsizetype>(key.size())));
        if (decoder.hasError())
            throw FileError(fileName, record, Texts::tr("A name is not UTF-8 text."));
        // Normalised again, so that a name edited by hand gets the key PoolPlayerKey makes from a
        // pick.
        const std::string normalised = NormalisePlayerName(name);
        if (normalised.empty())
            throw FileError(fileName, record, Texts::tr("The record names no pool player."));
        GoalieStats g;
        g.wins = Count(reader, fileName, record);
        g.shutouts = Count(reader, fileName, record);
        g.otLosses = Count(reader, fileName, record);
        // A record of zeros is not kept, since goalieOf answers zeros for an unknown name anyway.
        if (g.any()) file.goalies[normalised] = g;
    }
    return file;
}

// Writes the fields in the order ParseStatsFile reads them; change both together. The map's order
// sorts the records by name, so equal contents give equal bytes.
std::string FormatStatsFile(const StatsFile& file) {
    FieldWriter w;
    w.number(Int16(file.rules.goal))
        .number(Int16(file.rules.assist))
        .number(Int16(file.rules.win))
        .number(Int16(file.rules.shutout))
        .number(Int16(file.rules.otLoss))
        .endRecord();
    for (const auto& [name, g] : file.goalies) {
        if (!g.any()) continue;
        // The key is Latin-1 in memory and UTF-8 in the file: an e acute is one byte in the key
        // and two here.
        w.text(Utf8Bytes(QString::fromLatin1(name)))
            .number(g.wins)
            .number(g.shutouts)
            .number(g.otLosses)
            .endRecord();
    }
    return w.take();
}

// The check for an empty table saves normalising every pick's name. A player without an entry gets
// zeros and so adds nothing to his points.
GoalieStats PoolScoring::goalieOf(const std::string& player) const {
    if (goalies.empty()) return {};
    const auto it = goalies.find(PoolPlayerKey(player));
    return it == goalies.end() ? GoalieStats{} : it->second;
}

// Without NAME.stats, inForce keeps its default weights. With it, rules and inForce may differ,
// which is what CatchUpRules looks for.
PoolScoring LoadPoolScoring(const PoolPaths& pair) {
    PoolScoring scoring;
    scoring.poolName = pair.dataPath;
    scoring.rules = ReadSeasonSettings(SeasonSettingsPath(pair)).scoring;
    const QString path = StatsFilePath(pair);
    if (PathExists(path)) {
        StatsFile file = ParseStatsFile(ReadWholeFile(path), path);
        scoring.statsFile = true;
        scoring.inForce = file.rules;
        scoring.goalies = std::move(file.goalies);
    }
    return scoring;
}

std::string PoolPlayerKey(const std::string& player) {
    return NormalisePlayerName(
        QString::fromLatin1(player.data(), static_cast<qsizetype>(player.size())));
}

// With goal 1, assist 1, win 2 and shutout 2, a goalie with 1 assist, 20 wins and 3 shutouts gets
// 1 + 40 + 6 = 47. The sum is made in long long, so 4000 goals at weight 10 reach the check as
// 40000 and throw instead of wrapping.
Int16 RulesPoints(const ScoringRules& rules, const PickRow& row, const GoalieStats& goalie,
                  const QString& poolName) {
    const long long points = static_cast<long long>(rules.goal) * row.goals.value() +
                             static_cast<long long>(rules.assist) * row.assists.value() +
                             static_cast<long long>(rules.win) * goalie.wins.value() +
                             static_cast<long long>(rules.shutout) * goalie.shutouts.value() +
                             static_cast<long long>(rules.otLoss) * goalie.otLosses.value();
    if (!Int16::Fits(points))
        throw OverflowError(
            Texts::tr(
                "Overflow: the points of %1 in %2 would be %3, outside the range -32768 to 32767; "
                "nothing was saved.")
                .arg(QString::fromLatin1(row.player.data(),
                                         static_cast<qsizetype>(row.player.size()))
                         .trimmed(),
                     poolName.isEmpty() ? Texts::tr("the pool") : poolName)
                .arg(points));
    return Int16(points);
}

void ScorePicks(PoolState& pool, const PoolScoring& scoring, bool moveBase,
                ProgressSink& progress) {
    if (!scoring.active()) return;
    // Picks and clients count from 1: the vector has one element more than there are rows, and
    // element 0 stays unused.
    const int rows = pool.pickRowCount.value();
    // Every pick first, stored after: an overflow leaves the pool as it was.
    std::vector<Int16> points(static_cast<std::size_t>(rows) + 1);
    for (int i = 1; i <= rows; ++i) {
        const PickRow& row = pool.picks[i];
        points[static_cast<std::size_t>(i)] =
            RulesPoints(scoring.rules, row, scoring.goalieOf(row.player), scoring.poolName);
    }
    // Serves twice: to restore the pool after an exception, and for the old totals that moveBase
    // needs.
    const PoolState before = pool;
    try {
        for (int i = 1; i <= rows; ++i) pool.picks[i].points = points[static_cast<std::size_t>(i)];
        RecomputeClientTotals(pool, progress);
        // Needs the new totals, so it follows the recomputing. A client with 50 points and
        // prevPoints 45 who now has 62 gets 45 + 12 = 57, and his week stays at 5.
        if (moveBase)
            for (int c = 1; c <= pool.clientCount.value(); ++c)
                pool.clients[c].prevPoints = before.clients[c].prevPoints +
                                             (pool.clients[c].points - before.clients[c].points);
    } catch (...) {
        // The totals can overflow after the picks were already changed, so the whole pool is put
        // back.
        pool = before;
        throw;
    }
}

// Call it before the change's new statistics are set, or their points would move into prevPoints
// as well. Afterwards inForce equals rules, so a second call does nothing.
void CatchUpRules(PoolState& pool, PoolScoring& scoring, ProgressSink& progress) {
    if (!scoring.active() || SameRules(scoring.rules, scoring.inForce)) return;
    ScorePicks(pool, scoring, true, progress);
    scoring.inForce = scoring.rules;
}

// Records `rules` as the rules in force, so the picks must have been scored by them beforehand.
void StageStatsFile(const PoolScoring& scoring, const PoolPaths& pair, PoolChangeScope& scope) {
    if (!scoring.active()) return;
    StatsFile file;
    file.rules = scoring.rules;
    file.goalies = scoring.goalies;
    scope.stage({StatsFilePath(pair), FormatStatsFile(file)});
}

// Scores without moving prevPoints, so the difference counts for the week. An overflow throws
// before anything is staged.
void ScoreChange(PoolState& pool, const PoolScoring& scoring, PoolChangeScope& scope,
                 ProgressSink& progress) {
    if (!scoring.active()) return;
    ScorePicks(pool, scoring, false, progress);
    StageStatsFile(scoring, scope.pair(), scope);
}

std::vector<PoolGoalie> PoolGoalies(const PoolState& pool, const PoolScoring& scoring) {
    std::vector<PoolGoalie> goalies;
    std::map<std::string, bool> seen;
    for (int i = 1; i <= pool.pickRowCount.value(); ++i) {
        const PickRow& row = pool.picks[i];
        std::string key = PoolPlayerKey(row.player);
        // The map serves as a set: emplace reports false for a key met before, so the first row of
        // a player decides his position and team.
        if (key.empty() || !seen.emplace(key, true).second) continue;
        // Looks at the first character that is not a blank, so " G" counts as in goal and a blank
        // position does not.
        const auto at = row.position.find_first_not_of(' ');
        const bool inGoal = at != std::string::npos && row.position[at] == 'G';
        const auto stored = scoring.goalies.find(key);
        // A player with stored counts is kept whatever his position; otherwise saving the goalie
        // window, which replaces the whole table, would lose them.
        if (!inGoal && stored == scoring.goalies.end()) continue;
        goalies.push_back({std::move(key), row.player, row.team,
                           stored == scoring.goalies.end() ? GoalieStats{} : stored->second});
    }
    return goalies;
}

std::optional<Int16> ReadGoalieCount(const QString& text) {
    const QString digits = text.trimmed();
    // An empty text is refused, not read as 0. Five digits are enough for 32767 and keep toInt
    // within range: 99999 gets through here and is refused below.
    if (digits.isEmpty() || digits.size() > 5) return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int v = digits.toInt();
    if (v > Int16::kMax) return std::nullopt;
    return Int16(v);
}

bool ChangeRules(PoolState& pool, PoolChangeScope& scope, const ScoringRules& rules,
                 ProgressSink& progress) {
    const QString settingsPath = SeasonSettingsPath(scope.pair());
    SeasonSettings settings = ReadSeasonSettings(settingsPath);
    PoolScoring scoring = LoadPoolScoring(scope.pair());
    ScoringRules wanted = rules;
    wanted.present = true;
    // Both must match. If NAME.season was edited by hand to the wanted rules, the points may still
    // come from the old ones and need scoring.
    if (SameRules(wanted, scoring.inForce) && SameRules(wanted, scoring.rules)) return false;
    // inForce keeps the old rules, so a pool going back to goals plus assists is still active and
    // gets scored and staged.
    scoring.rules = wanted;
    PoolState next = pool;
    ScorePicks(next, scoring, true, progress);
    RankClients(next, progress);
    StageStatsFile(scoring, scope.pair(), scope);
    // The settings were read whole and only the scoring is replaced, so the other settings are
    // written back with it.
    settings.scoring = wanted;
    scope.stage({settingsPath, FormatSeasonSettings(settings)});
    SavePool(next, scope, ChangeKind::Rules);
    pool = std::move(next);
    return true;
}

void SetGoalieStatistics(PoolState& pool, PoolChangeScope& scope, const GoalieTable& goalies,
                         ProgressSink& progress) {
    PoolScoring scoring = LoadPoolScoring(scope.pair());
    PoolState next = pool;
    // Runs with the old counts, before they are cleared. If win went from 0 to 2 by hand and a
    // goalie goes from 10 wins to 12, the 20 points for the old wins leave the week alone and only
    // the 4 for the new ones count in it.
    CatchUpRules(next, scoring, progress);
    // The given table replaces the old one whole: a goalie missing from it, or with zeros, loses
    // his entry.
    scoring.goalies.clear();
    for (const auto& [name, g] : goalies)
        if (g.any()) scoring.goalies[name] = g;
    ScoreChange(next, scoring, scope, progress);
    SavePool(next, scope, ChangeKind::Edit);
    pool = std::move(next);
}

}  // namespace rinkbook
