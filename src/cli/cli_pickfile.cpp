// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli pickfile: a new season's picks file from a statistics source, its boxes laid out
// in a spreadsheet or proposed by points, as the New Season window lays them out.

#include <QCoreApplication>

#include "base/errors.h"
#include "base/file_io.h"
#include "cli/cli_common.h"
#include "imports/league_source.h"
#include "imports/source_text.h"
#include "imports/stats_source.h"
#include "pool/picks_file.h"
#include "season/box_plan.h"
#include "season/boxes_csv.h"
#include "season/season_players.h"

namespace rinkbook::cli {

int PickfileCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                    std::ostream& err) {
    QStringList rest;
    const QString boxes = OptionValue(args, QStringLiteral("--boxes"), QString(), &rest);
    const QString positionsText =
        OptionValue(rest, QStringLiteral("--positions"), QString(), &rest);
    const QString outPath = OptionValue(rest, QStringLiteral("--out"), QString(), &rest);
    const QString leagueUrl = OptionValue(rest, QStringLiteral("--league-url"), QString(), &rest);
    const bool byPoints = TakeFlag(rest, QStringLiteral("--fill-by-points"));
    for (const QString& r : rest)
        if (r.startsWith(QStringLiteral("--")))
            throw UsageError{"pickfile has no option " + r.toStdString()};
    if (rest.size() != 1) throw UsageError{"pickfile takes one source"};
    if (outPath.isEmpty()) throw UsageError{"pickfile needs --out FILE"};
    if (IsStandardStream(rest[0]) && IsStandardStream(boxes))
        throw UsageError{QCoreApplication::translate(
                             "rinkbook-cli", "standard input (-) can be only one of the files")
                             .toStdString()};
    if (boxes.isEmpty() == !byPoints)
        throw UsageError{"pickfile takes either --boxes BOXES.csv or --fill-by-points"};
    if (!positionsText.isEmpty() && !byPoints)
        throw UsageError{"--positions goes with --fill-by-points"};
    QString positions = kFillPositions;
    if (!positionsText.isEmpty()) {
        const std::optional<QString> letters = ReadPositionLetters(positionsText);
        if (!letters)
            throw UsageError{"--positions takes letters of C, L, R, D and G, such as C,L,R"};
        positions = *letters;
    }

    if (const QString refusal = LeagueUrlRefusal(leagueUrl);
        !leagueUrl.isEmpty() && !refusal.isEmpty())
        throw UsageError{refusal.toStdString()};
    SourceOptions options;
    options.today = env.today;
    options.leagueUrl = leagueUrl;
    options.goalies = true;  // a season's boxes may take goalies
    const StatsSource source =
        IsStandardStream(rest[0])
            ? ReadStatsSource(ReadStandardInput(env, kMaxSourceBytes), StandardInputName())
            : LoadImportSource(rest[0], env.http, options);
    const std::vector<SeasonPlayer> players = SeasonPlayersFromSource(source);
    if (!source.refused.empty())
        err << source.refused.size() << " rows of the source were refused and are no players\n";

    BoxPlan plan;
    if (byPoints) {
        int eligible = 0;
        QStringList leftOut;
        const std::optional<std::vector<int>> order =
            FillByPoints(players, positions, &eligible, &leftOut);
        for (const QString& why : leftOut)
            err << QCoreApplication::translate("cli", "left out: %1").arg(why).toStdString()
                << "\n";
        if (!order) {
            err << "The source has " << eligible << " players of the positions "
                << positions.toStdString() << ", fewer than the 98 of 14 boxes. Nothing written.\n";
            return kCliFileError;
        }
        plan.fill(*order);
    } else {
        const SourceText text = DecodeSourceBytes(ReadInputFile(boxes, env, kMaxSourceBytes));
        const BoxesRead read = ReadBoxesCsv(text.text, boxes, players);
        if (!read.plan) {
            err << boxes.toStdString() << " is refused; nothing written:\n";
            for (const QString& p : read.problems) err << "  " << p.toStdString() << "\n";
            return kCliFileError;
        }
        plan = *read.plan;
    }

    BuildPicksFile(outPath, PlanEntries(plan, players));
    for (int b = 0; b < kBoxes; ++b) {
        const BoxRange range = RangeOf(plan, b, players);
        out << "Box " << b + 1 << ": " << range.lowest << "-" << range.highest << " points\n";
        for (int i : plan.box(b)) {
            const SeasonPlayer& p = players[static_cast<std::size_t>(i)];
            out << "  " << Utf8(SeasonPickEntry(p)) << "  " << p.points;
            if (EntryCutsName(p)) out << "  (cut from " << p.spelling.toStdString() << ")";
            out << "\n";
        }
    }
    out << "Wrote " << outPath.toStdString() << ": 98 players in 14 boxes\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
