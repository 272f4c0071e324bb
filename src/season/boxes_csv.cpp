// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/boxes_csv.h"

#include <QCoreApplication>

#include "base/errors.h"
#include "imports/csv_reader.h"
#include "imports/player_names.h"

namespace rinkbook {

namespace {
// Turns a spreadsheet's text into a BoxPlan or a list of problems. ReadBoxesCsv settles which of
// two header forms the file has, resolves the names in its cells through OnePlayer and gathers the
// hits as Placed entries. Place then puts them into a plan in file order. Problems are collected
// along the way instead of stopping at the first, and a plan is returned only when there are none;
// a header of neither form throws.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(NewSeasonCore)
};
}  // namespace

namespace {

// The one player a cell names, or why there is none. `team` and `id` narrow several down.
std::optional<int> OnePlayer(const QString& cell, const QString& team, const QString& id,
                             const std::vector<SeasonPlayer>& players, QString* why) {
    std::vector<int> found = FindPlayersNamed(cell, players);
    // Id is applied before Team and both must hold: a right id beside another team's code leaves
    // nobody, and the message then names the id.
    if (!id.isEmpty()) {
        std::vector<int> kept;
        for (int i : found)
            if (QString::fromStdString(players[static_cast<std::size_t>(i)].playerId) == id)
                kept.push_back(i);
        found = kept;
    }
    if (!team.isEmpty()) {
        const std::string code = FoldCode(team);
        std::vector<int> kept;
        for (int i : found)
            if (players[static_cast<std::size_t>(i)].team == code) kept.push_back(i);
        found = kept;
    }
    if (found.size() == 1) return found.front();
    if (found.empty())
        *why = QStringLiteral("\"%1\"%2 is not a player of the source")
                   .arg(cell, id.isEmpty()
                                  ? (team.isEmpty() ? QString() : QStringLiteral(" of ") + team)
                                  : QStringLiteral(" with id ") + id);
    else
        *why = QStringLiteral(
                   "\"%1\" names %2 players of the source: give a Team or Id column to tell "
                   "them apart")
                   .arg(cell)
                   .arg(found.size());
    return std::nullopt;
}

struct Placed {
    int line;
    int box;
    int player;
};

// Problems from reading the cells come first in the result, followed by those found here. An entry
// refused here is skipped, so that later ones are still tested.
BoxesRead Place(const std::vector<Placed>& placed, QStringList problems,
                const std::vector<SeasonPlayer>& players) {
    BoxesRead read;
    BoxPlan plan;
    // The line that placed each player, by player index, so a duplicate can name both lines.
    std::vector<int> lineOf(players.size(), 0);
    for (const Placed& p : placed) {
        const auto index = static_cast<std::size_t>(p.player);
        // Tested ahead of add, which would refuse the player as well but knows no line numbers.
        if (plan.boxOf(p.player)) {
            problems << Texts::tr(
                            "line %1: %2 is in box %3 already (line %4): a player can "
                            "be in one box only")
                            .arg(p.line)
                            .arg(QString::fromLatin1(players[index].name))
                            .arg(*plan.boxOf(p.player) + 1)
                            .arg(lineOf[index]);
            continue;
        }
        if (plan.box(p.box).size() >= static_cast<std::size_t>(kPicksPerBox)) {
            problems
                << Texts::tr("line %1: box %2 has more than 7 players").arg(p.line).arg(p.box + 1);
            continue;
        }
        // What add() refuses now is two players of one pool name.
        if (const std::optional<QString> why = plan.add(p.box, p.player, players)) {
            problems << Texts::tr("line %1: %2").arg(p.line).arg(*why);
            continue;
        }
        lineOf[index] = p.line;
    }
    // A short box is reported only when nothing else went wrong, since a refused cell would leave
    // its box short too. The test also ends the reports after the first short box, as its own
    // message fills the list.
    for (int b = 0; b < kBoxes; ++b)
        if (plan.box(b).size() < static_cast<std::size_t>(kPicksPerBox) && problems.isEmpty())
            problems
                << Texts::tr("box %1 has %2 players, not 7").arg(b + 1).arg(plan.box(b).size());
    read.problems = problems;
    if (problems.isEmpty()) read.plan = plan;
    return read;
}

}  // namespace

BoxesRead ReadBoxesCsv(const QString& text, const QString& fileName,
                       const std::vector<SeasonPlayer>& players) {
    const CsvTable table = ReadCsv(text, fileName);
    const QStringList& header = table.header.cells;
    std::vector<Placed> placed;
    QStringList problems;

    std::array<int, kBoxes> boxColumns{};
    bool columnForm = true;
    // One missing header among the 14 is enough to fall through to the row form.
    for (int b = 0; b < kBoxes; ++b) {
        boxColumns[static_cast<std::size_t>(b)] =
            CsvColumn(header, {QStringLiteral("Box %1").arg(b + 1)});
        if (boxColumns[static_cast<std::size_t>(b)] < 0) columnForm = false;
    }
    if (columnForm) {
        int rows = 0;
        for (const CsvRecord& r : table.records) {
            if (CsvRecordBlank(r)) continue;
            ++rows;
            for (int b = 0; b < kBoxes; ++b) {
                const QString cell = CsvCell(r, boxColumns[static_cast<std::size_t>(b)]);
                // An empty cell is no problem by itself; it leaves the box short, and Place
                // reports that if nothing else is wrong.
                if (cell.isEmpty()) continue;
                QString why;
                // This form has no Team or Id to tell namesakes apart, so a name that fits two
                // players is refused.
                if (const std::optional<int> p = OnePlayer(cell, {}, {}, players, &why))
                    placed.push_back({r.line, b, *p});
                else
                    problems << Texts::tr("line %1, box %2: %3").arg(r.line).arg(b + 1).arg(why);
            }
        }
        if (rows != kPicksPerBox && problems.isEmpty())
            problems << Texts::tr("the file has %1 rows of players, not 7").arg(rows);
        return Place(placed, problems, players);
    }

    const int box = CsvColumn(header, {QStringLiteral("Box")});
    const int player = CsvColumn(header, {QStringLiteral("Player")});
    const int team = CsvColumn(header, {QStringLiteral("Team")});
    const int id = CsvColumn(header, {QStringLiteral("Id")});
    // Team and Id are optional; an empty text for either skips its narrowing in OnePlayer.
    if (box < 0 || player < 0)
        throw FileError(fileName, table.header.line,
                        Texts::tr("The file has neither the columns \"Box 1\" to \"Box 14\" "
                                  "nor the columns \"Box\" and \"Player\"."));
    int rows = 0;
    for (const CsvRecord& r : table.records) {
        if (CsvRecordBlank(r)) continue;
        ++rows;
        bool ok = false;
        // toInt leaves ok false for an empty or non-numeric cell. The file counts boxes from 1, so
        // "3" becomes index 2 below.
        const int b = CsvCell(r, box).toInt(&ok);
        if (!ok || b < 1 || b > kBoxes) {
            problems << Texts::tr("line %1: the box \"%2\" is not a number from 1 to 14")
                            .arg(r.line)
                            .arg(CsvCell(r, box));
            continue;
        }
        const QString name = CsvCell(r, player);
        if (name.isEmpty()) {
            problems << Texts::tr("line %1: no player").arg(r.line);
            continue;
        }
        QString why;
        if (const std::optional<int> p =
                OnePlayer(name, CsvCell(r, team), CsvCell(r, id), players, &why))
            placed.push_back({r.line, b - 1, *p});
        else
            problems << Texts::tr("line %1: %2").arg(r.line).arg(why);
    }
    // Refused rows are counted too, but the count is reported only when there is no other problem,
    // so one mistake is not told twice.
    if (rows != kPicksInFile && problems.isEmpty())
        problems << Texts::tr("the file has %1 rows of players, not 98").arg(rows);
    return Place(placed, problems, players);
}

}  // namespace rinkbook
