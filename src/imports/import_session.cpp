// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/import_session.h"

#include <QCoreApplication>
#include <algorithm>

#include "base/errors.h"
#include "pool/pool_files.h"
#include "scoring/scoring.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    // Gives Texts a static tr() whose context is "ImportSession", so the free functions here and
    // the class's methods share one set of translations.
    Q_DECLARE_TR_FUNCTIONS(ImportSession)
};
}  // namespace

namespace {

QString Latin1(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString Number(Int16 v) {
    return QString::number(v.value());
}

// The text without its accents, so that "andre" finds "ANDRÉ".
QString Plain(const QString& text) {
    // Form D splits "É" into "E" and a combining accent. The accent is a non-spacing mark and is
    // dropped, while the letter stays.
    QString plain;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) plain.append(c);
    return plain;
}

const SourceRow* MatchedRow(const PlayerMatch& m, const StatsSource& source) {
    if (m.status != MatchStatus::Matched) return nullptr;
    return &source.rows[static_cast<std::size_t>(m.row)];
}

}  // namespace

QString PreviewHeader(PreviewColumn column) {
    switch (column) {
        case PreviewColumn::Player:
            return Texts::tr("Player");
        case PreviewColumn::Team:
            return Texts::tr("Team");
        case PreviewColumn::OldGoals:
            return Texts::tr("G");
        case PreviewColumn::OldAssists:
            return Texts::tr("A");
        case PreviewColumn::OldGames:
            return Texts::tr("GP");
        case PreviewColumn::OldPoints:
            return Texts::tr("P");
        case PreviewColumn::NewGoals:
            return Texts::tr("New G");
        case PreviewColumn::NewAssists:
            return Texts::tr("New A");
        case PreviewColumn::NewGames:
            return Texts::tr("New GP");
        case PreviewColumn::NewPoints:
            return Texts::tr("New P");
        case PreviewColumn::SourceRow:
            return Texts::tr("Source row");
        case PreviewColumn::How:
            return Texts::tr("How it matched");
    }
    return {};
}

// Gives the text of one cell. Old values come from the pool's player, new ones from the matched
// row, and without such a row the new columns are empty.
QString PreviewText(const PlayerMatch& m, const StatsSource& source, PreviewColumn column,
                    const SeasonSettings::Scoring* rules) {
    const SourceRow* row = MatchedRow(m, source);
    switch (column) {
        case PreviewColumn::Player:
            return Latin1(m.player.name);
        case PreviewColumn::Team:
            // The arrow appears only when the import would change the team; an empty m.team means
            // that the team stays.
            if (row && !m.team.empty() && m.team != m.player.team)
                return Latin1(m.player.team) + QStringLiteral(" \u2192 ") + Latin1(m.team);
            return Latin1(m.player.team);
        case PreviewColumn::OldGoals:
            return Number(m.player.goals);
        case PreviewColumn::OldAssists:
            return Number(m.player.assists);
        case PreviewColumn::OldGames:
            return Number(m.player.games);
        case PreviewColumn::OldPoints:
            return Number(m.player.points);
        case PreviewColumn::NewGoals:
            return row ? Number(row->goals) : QString();
        case PreviewColumn::NewAssists:
            return row ? Number(row->assists) : QString();
        case PreviewColumn::NewGames:
            return row ? Number(row->games) : QString();
        case PreviewColumn::NewPoints:
            if (!row) return {};
            // With rules the points are worked out from a temporary pick holding just the row's
            // goals and assists, with the goalie's figures passed beside it. Without rules, points
            // are goals plus assists.
            if (rules) {
                PickRow pick;
                pick.goals = row->goals;
                pick.assists = row->assists;
                try {
                    return Number(
                        RulesPoints(*rules, pick, {row->wins, row->shutouts, row->otLosses}, {}));
                } catch (const OverflowError&) {
                    return Texts::tr("past 16 bits");  // the import refuses it when applied
                }
            }
            // Added as plain integers, so 20000 and 20000 show as 40000 even though that is past
            // what 16 bits hold.
            return QString::number(row->goals.value() + row->assists.value());
        case PreviewColumn::SourceRow:
            if (!row) return {};
            // The label goes in last, so a percent sign in a name is not taken for a place marker.
            return Texts::tr("%1 %2: %3")
                .arg(PlaceWord(source.kind))
                .arg(row->line)
                .arg(Latin1(CandidateLabel(*row)));
        case PreviewColumn::How:
            switch (m.status) {
                case MatchStatus::Unmatched:
                    return Texts::tr("not found");
                case MatchStatus::Ambiguous:
                    return Texts::tr("ambiguous: %1 rows").arg(m.candidates.size());
                case MatchStatus::Matched:
                    // Tested first because how and by are both "chosen" here, and the general form
                    // below would say the word twice.
                    if (m.how == MatchHow::Chosen) return Texts::tr("chosen");
                    // The league's id names one player: nothing was told apart.
                    if (m.how == MatchHow::Id)
                        return m.decrease ? Texts::tr("id; DECREASE") : QStringLiteral("id");
                    // Gives, for example, "exact, total; DECREASE". The words are looked up under
                    // "MatchWord", the context they are marked with where they are defined.
                    return QStringLiteral("%1, %2%3")
                        .arg(QCoreApplication::translate("MatchWord", MatchHowWord(m.how)),
                             QCoreApplication::translate("MatchWord", MatchByWord(m.by)),
                             m.decrease ? Texts::tr("; DECREASE") : QString());
            }
    }
    return {};
}

QString PlaceWord(SourceKind kind) {
    return kind == SourceKind::Json ? Texts::tr("item") : Texts::tr("line");
}

// Builds the line for the list of source rows. searchRows looks through this same text, so
// whatever is shown here can be searched for, and a change of layout changes what a search finds.
QString SourceRowText(const SourceRow& row, SourceKind kind) {
    QStringList codes;
    for (std::string_view c : row.codes()) codes << Latin1(c);
    // Columns for a fixed-pitch list: long names and many codes only push the rest along.
    return Texts::tr("%1 %2 %3 %4 %5 %6 GP %7 G %8 A")
        .arg(PlaceWord(kind))
        .arg(row.line, -5)
        .arg(Latin1(row.name()), -27)
        .arg(codes.join(QLatin1Char('/')), -7)
        .arg(Latin1(row.position()), -3)
        .arg(row.games.value(), 3)
        .arg(row.goals.value(), 3)
        .arg(row.assists.value(), 3);
}

void ImportSession::load(const QString& source, HttpClient* http, const QString& aliasesPath,
                         const SourceOptions& options) {
    // Both reads go into locals first. If either throws, the session keeps its earlier source,
    // aliases and choices unharmed.
    StatsSource read = LoadImportSource(source, http, options);
    AliasTable aliases = LoadAliases(aliasesPath);
    source_ = std::move(read);
    sourceName_ = source;
    aliases_ = std::move(aliases);
    preview_ = {};
    // Choices hold row indices of the old source, which would point at other players in the new
    // one.
    choices_.clear();
    matchedPicks_.clear();
    loaded_ = true;
}

// Needs a loaded source. It can be run again after the pool changes: the preview is built anew and
// the organiser's choices are then put back.
void ImportSession::match(const PoolState& pool) {
    const PoolMemory memory = LoadPoolMemory({pool.headerPath, pool.dataPath}, aliases_);
    damaged_ = memory.damaged;
    preview_ = MatchPool(pool, source_, memory.aliases, memory.ids, memory.goalies);
    // Only for the preview's points: a NAME.season that cannot be read is named by the apply.
    rules_.reset();
    try {
        const SeasonSettings::Scoring scoring =
            ReadSeasonSettings(SeasonSettingsPath({pool.headerPath, pool.dataPath})).scoring;
        if (scoring.hasRules()) rules_ = scoring;
    } catch (const RinkbookError&) {
    }
    // A copy of the picks as matched, against which stale() later compares the pool.
    matchedPicks_ = pool.picks;
    // Has to follow MatchPool, whose fresh preview knows nothing of choices made by hand.
    ApplyChoices();
}

bool ImportSession::stale(const PoolState& pool) const {
    return pool.picks != matchedPicks_;
}

void ImportSession::ApplyChoices() {
    for (std::size_t i = 0; i < preview_.players.size(); ++i) {
        // Looked up by normalised name, as a player's position may shift when the pool is edited.
        // A choice for a player no longer in the pool is kept but has no effect.
        auto it = choices_.find(preview_.players[i].player.name);
        if (it != choices_.end()) ChooseSourceRow(preview_, source_, i, it->second.sourceRow);
    }
}

void ImportSession::choose(std::size_t player, int sourceRow, bool remember) {
    // Comes first because it throws on a bad index, and then no choice is recorded.
    ChooseSourceRow(preview_, source_, player, sourceRow);
    // A second choice for the same player replaces the first and takes a new, later order number.
    choices_[preview_.players.at(player).player.name] = {sourceRow, remember, nextOrder_++};
}

// Pairs of pool name and source name for the choices marked to be remembered, in the order they
// were made.
std::vector<std::pair<std::string, std::string>> ImportSession::remembered() const {
    std::vector<std::pair<int, std::pair<std::string, std::string>>> ordered;
    for (const auto& [player, choice] : choices_)
        if (choice.remember)
            ordered.push_back(
                {choice.order,
                 {player,
                  std::string(source_.rows[static_cast<std::size_t>(choice.sourceRow)].name())}});
    // Order numbers are handed out once each, so they alone decide and the names are never
    // compared.
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto& [order, pair] : ordered) pairs.push_back(std::move(pair));
    return pairs;
}

// Puts what needs attention first and returns positions in the preview's players, the same numbers
// choose() takes. For a matched, an unmatched and an ambiguous player the result is 1, 2, 0.
std::vector<std::size_t> ImportSession::displayOrder() const {
    auto group = [](const PlayerMatch& m) {
        if (m.status == MatchStatus::Unmatched) return 0;
        if (m.status == MatchStatus::Ambiguous) return 1;
        // Tested before Chosen, so a chosen row that lowers a value is listed with the decreases.
        if (m.decrease) return 2;
        return m.how == MatchHow::Chosen ? 3 : 4;
    };
    std::vector<std::size_t> order(preview_.players.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort keeps the pool's order within each group.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return group(preview_.players[a]) < group(preview_.players[b]);
    });
    return order;
}

QString ImportSession::countsText() const {
    const ImportPreview& p = preview_;
    // The league's answer says how many pages it took: "598 rows from 6 pages".
    const QString rows = source_.pages > 0
                             ? Texts::tr("%1 rows from %2 %3")
                                   .arg(source_.rowsRead())
                                   .arg(source_.pages)
                                   .arg(source_.pages == 1 ? Texts::tr("page") : Texts::tr("pages"))
                             : Texts::tr("%1 rows read").arg(source_.rowsRead());
    return Texts::tr(
               "%1 players: %2 matched, %3 not found, %4 ambiguous, %5 decreasing  -  %6, %7 "
               "refused")
        .arg(p.players.size())
        .arg(p.matched)
        .arg(p.unmatched)
        .arg(p.ambiguous)
        .arg(p.decreasing)
        .arg(rows)
        .arg(source_.refused.size());
}

// An empty answer means no objection, or that nothing is loaded yet. It should be asked after
// match(), since load() leaves the matched count at 0; one choice by hand is enough to lift the
// second message.
QString ImportSession::nothingToApply() const {
    if (!loaded_) return {};
    if (source_.rows.empty())
        return Texts::tr(
            "Nothing to apply: the source holds no row that can be used, so the pool stays as "
            "it is.");
    if (preview_.matched == 0)
        return Texts::tr(
            "Nothing to apply: no player of the pool is in the source (is it the right one?), so "
            "the pool stays as it is.");
    return {};
}

std::vector<int> ImportSession::searchRows(const QString& search) const {
    // Splits at any run of spaces. A blank search gives no words, and then every row passes.
    const QStringList words =
        Plain(search).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<int> rows;
    for (std::size_t k = 0; k < source_.rows.size(); ++k) {
        // Accents are removed from both sides, or "andre" would miss "ANDRÉ". Each word may stand
        // anywhere in the text, in any order, so "12" also finds a line number or a count of
        // games.
        const QString text = Plain(SourceRowText(source_.rows[k], source_.kind));
        bool all = true;
        for (const QString& w : words)
            if (!text.contains(w, Qt::CaseInsensitive)) {
                all = false;
                break;
            }
        if (all) rows.push_back(static_cast<int>(k));
    }
    return rows;
}

}  // namespace rinkbook
