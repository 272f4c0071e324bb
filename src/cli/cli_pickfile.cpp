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

// Builds a season's picks file from one statistics source. The options are checked first, so a
// wrong combination ends the command before the source is read. The source becomes a list of
// players, and a BoxPlan of indexes into that list is filled either by points or from a boxes CSV.
// Either route returns kCliFileError before BuildPicksFile when it gives no plan. The boxes are
// listed on out once the file is built, while refused rows and left-out players go to err.
int PickfileCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                    std::ostream& err) {
    QStringList rest;
    const QString boxes = OptionValue(args, QStringLiteral("--boxes"), QString(), &rest);
    const QString positionsText =
        OptionValue(rest, QStringLiteral("--positions"), QString(), &rest);
    const QString outPath = OptionValue(rest, QStringLiteral("--out"), QString(), &rest);
    const QString leagueUrl = OptionValue(rest, QStringLiteral("--league-url"), QString(), &rest);
    const bool byPoints = TakeFlag(rest, QStringLiteral("--fill-by-points"));
    // Runs after the known options are taken out, so whatever still begins with two dashes is
    // unknown and can be named in the message. The single dash for standard input passes this
    // test.
    for (const QString& r : rest)
        if (r.startsWith(QStringLiteral("--")))
            throw UsageError{CliText::tr("pickfile has no option %1").arg(r).toStdString()};
    if (rest.size() != 1) throw UsageError{CliText::tr("pickfile takes one source").toStdString()};
    if (outPath.isEmpty()) throw UsageError{CliText::tr("pickfile needs --out FILE").toStdString()};
    // Standard input can be read through only once, so the source and the boxes cannot both come
    // from it.
    if (IsStandardStream(rest[0]) && IsStandardStream(boxes))
        throw UsageError{QCoreApplication::translate(
                             "rinkbook-cli", "standard input (-) can be only one of the files")
                             .toStdString()};
    // True when both or neither are given. With neither, both sides are true; with both, both
    // sides are false; with exactly one, the sides differ and the command goes on.
    if (boxes.isEmpty() == !byPoints)
        throw UsageError{CliText::tr("pickfile takes either --boxes BOXES.csv or --fill-by-points")
                             .toStdString()};
    if (!positionsText.isEmpty() && !byPoints)
        throw UsageError{CliText::tr("--positions goes with --fill-by-points").toStdString()};
    QString positions = kFillPositions;
    if (!positionsText.isEmpty()) {
        const std::optional<QString> letters = ReadPositionLetters(positionsText);
        if (!letters)
            throw UsageError{
                CliText::tr("--positions takes letters of C, L, R, D and G, such as C,L,R")
                    .toStdString()};
        positions = *letters;
    }

    // The refusal is worked out even when no address was given, so the isEmpty test is what keeps
    // a missing --league-url from being an error.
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
    // Refused rows do not stop the command; the file is made from the players that remain.
    if (!source.refused.empty())
        err << CliText::tr("%1 rows of the source were refused and are no players")
                   .arg(source.refused.size())
                   .toStdString()
            << "\n";

    BoxPlan plan;
    if (byPoints) {
        int eligible = 0;
        QStringList leftOut;
        const std::optional<std::vector<int>> order =
            FillByPoints(players, positions, &eligible, &leftOut);
        // Printed before the order is checked, so the reasons are also shown when too few players
        // are left, which is when they help most.
        for (const QString& why : leftOut)
            err << CliText::tr("left out: %1").arg(why).toStdString() << "\n";
        // 14 boxes of 7 players need 98, so 97 eligible players end the command here, with the
        // picks file not yet touched.
        if (!order) {
            err << CliText::tr(
                       "The source has %1 players of the positions %2, fewer than the 98 "
                       "of 14 boxes. Nothing written.")
                       .arg(eligible)
                       .arg(positions)
                       .toStdString()
                << "\n";
            return kCliFileError;
        }
        plan.fill(*order);
    } else {
        const SourceText text = DecodeSourceBytes(ReadInputFile(boxes, env, kMaxSourceBytes));
        const BoxesRead read = ReadBoxesCsv(text.text, boxes, players);
        // Lists all the problems the reader returned, so that the spreadsheet can be corrected in
        // one go.
        if (!read.plan) {
            err << CliText::tr("%1 is refused; nothing written:").arg(boxes).toStdString() << "\n";
            for (const QString& p : read.problems) err << "  " << p.toStdString() << "\n";
            return kCliFileError;
        }
        plan = *read.plan;
    }

    BuildPicksFile(outPath, PlanEntries(plan, players));
    // Boxes count from 0 in the plan and from 1 in the output, so the last one, kBoxes - 1, is
    // shown as kBoxes.
    for (int b = 0; b < kBoxes; ++b) {
        const BoxRange range = RangeOf(plan, b, players);
        out << CliText::tr("Box %1: %2-%3 points")
                   .arg(b + 1)
                   .arg(range.lowest)
                   .arg(range.highest)
                   .toStdString()
            << "\n";
        // The plan holds positions in players, not players, so it must be read against the same
        // unchanged vector it was filled from.
        for (int i : plan.box(b)) {
            const SeasonPlayer& p = players[static_cast<std::size_t>(i)];
            out << "  " << Utf8(SeasonPickEntry(p)) << "  " << p.points;
            // Shows the full spelling beside an entry that had to be shortened, as the cut entry
            // alone may not tell who is meant.
            if (EntryCutsName(p))
                out << CliText::tr("  (cut from %1)").arg(p.spelling).toStdString();
            out << "\n";
        }
    }
    out << CliText::tr("Wrote %1: 98 players in 14 boxes").arg(outPath).toStdString() << "\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
