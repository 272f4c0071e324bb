// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/reports.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "base/numbers.h"
#include "pool/pool_files.h"
#include "pool/pool_reload.h"
#include "views/player_list.h"

namespace rinkbook {

namespace {

// Lays out the pool's reports and the submit sheet as text, tabs and rules on a Printer, and ends
// each with endDocument(), so the same code serves paper and PDF. Two helpers set the columns: one
// for a client's totals, one for a pick's statistics, each used by two reports. Client and pick
// rows are counted from 1. The players' report is the only one that changes the pool: it has the
// pick table rebuilt, prints from it and has the tables restored, whether printing succeeds or
// throws.
constexpr int kPageRule = 11000;

// The reports' words, one context for the translator. A translated heading keeps each word at
// the column of the English one, over its numbers.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Reports)
};

// The printer takes Latin-1 bytes; the French of the reports stays within it.
std::string Latin1(const QString& text) {
    // toLatin1() gives no error for a character it cannot hold, it only loses or replaces it, so a
    // wrong letter in a translation would show up only in print.
    return text.toLatin1().toStdString();
}

void TabNumber(Printer& printer, int column, int value) {
    printer.tab(column);
    PrintNumber(printer, value);
}

// Name; Tab 25 goals; Tab 38 assists; Tab 53 points; Tab 67 week points.
void PrintClientLine(const PoolState& pool, int c, Printer& printer) {
    // c is not checked here; the callers keep it within 1 to clientCount.
    const ClientRow& client = pool.clients[static_cast<std::size_t>(c)];
    printer.text(client.name);
    TabNumber(printer, 25, client.goals.value());
    TabNumber(printer, 38, client.assists.value());
    TabNumber(printer, 53, client.points.value());
    TabNumber(printer, 67, pool.weekPoints(c).value());
    printer.endLine();
}

// Tab 27 goals; Tab 37 assists; Tab 47 games; Tab 57 points; Tab 67 (the caller prints appg).
void PrintPickStatistics(const PickRow& pick, Printer& printer) {
    TabNumber(printer, 27, pick.goals.value());
    TabNumber(printer, 37, pick.assists.value());
    TabNumber(printer, 47, pick.games.value());
    TabNumber(printer, 57, pick.points.value());
    // The line is left open at the APPG column: the caller prints the value and ends the line,
    // because the two reports format it differently.
    printer.tab(67);
}

void PrintPlayerRows(const PoolState& pool, Printer& printer) {
    PrintLine(printer, Latin1(Texts::tr("HOCKEY PLAYER'S STANDINGS AS OF ")) + pool.updateDate);
    PrintBlankLines(printer, 1);
    PrintLine(printer,
              Latin1(Texts::tr(
                  "Player      Team          Goals    Assist     Games     Points    APPG")));
    printer.rule(2500);
    PrintBlankLines(printer, 1);
    // The limit counts printed rows, not visited ones, so a removed row takes no place from the
    // others. With picksPerClient 10 and only rows 2 and 5 removed, the loop runs to row 12 to
    // print 10; a shorter table ends it earlier.
    const int wanted = pool.picksPerClient.value();
    int printed = 0;
    for (int i = 1; i <= pool.pickRowCount.value() && printed < wanted; ++i) {
        const PickRow& pick = pool.picks[static_cast<std::size_t>(i)];
        if (IsRemovedRow(pick)) continue;
        printer.text(pick.player);
        PrintPickStatistics(pick, printer);
        PrintSingle(printer, pick.appg);
        printer.endLine();
        ++printed;
    }
    printer.endDocument();
}

}  // namespace

std::optional<QString> PrintPlayersStats(PoolState& pool, Printer& printer,
                                         ProgressSink& progress) {
    // Kept until the data file has put the table back, in case it cannot.
    const std::vector<PickRow> picks = pool.picks;
    try {
        BuildPlayerList(pool, progress);
        PrintPlayerRows(pool, printer);
    } catch (...) {
        // Every exception comes through here, not just the program's own. The tables are put back
        // before it goes on, and a reason returned by the restore is dropped in favour of the
        // exception.
        RestorePoolTables(pool, pool.clients, picks);
        throw;
    }
    return RestorePoolTables(pool, pool.clients, picks);
}

void PrintClientsOnly(const PoolState& pool, Printer& printer) {
    PrintBlankLines(printer, 1);
    PrintLine(printer, Latin1(Texts::tr("POOL PLAYER'S STANDINGS AS OF ")) + pool.updateDate);
    PrintBlankLines(printer, 1);
    PrintLine(printer,
              Latin1(Texts::tr(
                  "Player's Name       Total Goals  Total Assists  Total Points  Week.Points")));
    // A row of characters, not rule(), so its length follows the print font.
    PrintLine(printer, std::string(74, '-'));
    for (int c = 1; c <= pool.clientCount.value(); ++c) PrintClientLine(pool, c, printer);
    printer.endDocument();
}

void PrintClientsStats(const PoolState& pool, Printer& printer) {
    int onPage = 0;
    for (int c = 1; c <= pool.clientCount.value(); ++c) {
        ++onPage;
        printer.text(Latin1(Texts::tr("DATE ")) + pool.updateDate);
        printer.text(Latin1(Texts::tr(" Players Standing ")));
        PrintNumber(printer, c);
        printer.endLine();
        PrintBlankLines(printer, 2);
        printer.rule(kPageRule);
        PrintBlankLines(printer, 1);
        PrintLine(printer, Latin1(Texts::tr("Client's Name       Total Goals  Total Assists  "
                                            "Total Points   Week.Points")));
        PrintClientLine(pool, c, printer);
        printer.rule(kPageRule);
        PrintBlankLines(printer, 3);
        printer.rule(kPageRule);
        PrintBlankLines(printer, 1);
        PrintLine(printer,
                  Latin1(Texts::tr(
                      "Player            Team    Goals    Assist     Games    Points     APPG")));
        // Both ends of the range belong to the client. Rows are printed as they stand, without the
        // IsRemovedRow test of the players' list.
        for (int i = pool.firstPickRow(c); i <= pool.lastPickRow(c); ++i) {
            const PickRow& pick = pool.picks[static_cast<std::size_t>(i)];
            // The name is cut at 20 characters but not padded here: the team lines up only if the
            // stored name fills those 20 places.
            printer.text(pick.player.substr(0, 20) + pick.team);
            PrintPickStatistics(pick, printer);
            printer.text(FormatPointsPerGameReport(pick.appg));
            printer.endLine();
        }
        printer.rule(kPageRule);
        PrintBlankLines(printer, 5);
        // Two blocks fill a page: with 5 clients the break comes after clients 2 and 4, and client
        // 5 stands alone on the third page.
        if (onPage == 2) {
            printer.newPage();
            onPage = 0;
        }
    }
    printer.endDocument();
}

std::string SubmitSheetTitle(const QString& poolDataPath) {
    // Folder and last suffix are dropped, so "west.dat" gives "WEST" and "west.2.dat" gives
    // "WEST.2".
    const QString name = QFileInfo(poolDataPath).completeBaseName().toUpper();
    // The pool's name where the language puts it ("WEST HOCKEY POOL", "POOL DE HOCKEY WEST").
    if (name.isEmpty())
        return Latin1(QCoreApplication::translate("Reports", "HOCKEY POOL - SUBMIT FORM"));
    return Latin1(QCoreApplication::translate("Reports", "%1 HOCKEY POOL - SUBMIT FORM").arg(name));
}

void PrintSubmitSheet(const SubmitSheet& sheet, Printer& printer) {
    constexpr int kSecondBox = 39;
    constexpr int kSheetRule = 10800;  // the width of the two boxes
    constexpr std::size_t kEntryNameWidth = 22;
    PrintLine(printer, sheet.title);
    PrintLine(printer, Latin1(Texts::tr("Name: ")) +
                           (sheet.clientName.empty() ? std::string(40, '_') : sheet.clientName));
    PrintLine(printer, Latin1(Texts::tr("Mark one player in each box.")));
    // The player's name, then his team and position at their own column, so that they line up
    // in a proportional font as well.
    auto entry = [&](int index, int column) {
        const std::string& text = sheet.picks.entries[static_cast<std::size_t>(index)];
        // An empty entry prints nothing, not even a mark box. The caller still ends the line, so
        // the rows of the two boxes stay level.
        if (text.empty()) return;
        printer.tab(column);
        printer.text(sheet.marked[static_cast<std::size_t>(index)] ? "[X] " : "[ ] ");
        std::string name = text.substr(0, kEntryNameWidth);
        // Cuts the blanks at the end of the name. If the part is all blanks, find_last_not_of
        // gives npos, and npos + 1 wraps to 0, so the name becomes empty.
        name.erase(name.find_last_not_of(' ') + 1);
        printer.text(name);
        // The character at index 22 only separates the two parts and is not printed. The size test
        // keeps substr from starting past the end of a short entry.
        if (text.size() > kEntryNameWidth + 1) {
            // Start column, 4 for the mark, 22 for the name, 1 for the separator: 1 + 27 = 28 in
            // the left box and 39 + 27 = 66 in the right one.
            printer.tab(column + 4 + static_cast<int>(kEntryNameWidth) + 1);
            printer.text(text.substr(kEntryNameWidth + 1));
        }
    };
    // Boxes are numbered from 1 and taken in pairs, so kBoxes has to be even; otherwise the last
    // pass would reach for entries of a box that does not exist.
    for (int box = 1; box <= kBoxes; box += 2) {
        printer.rule(kSheetRule);
        printer.text(Latin1(Texts::tr("BOX ")) + std::to_string(box));
        printer.tab(kSecondBox);
        printer.text(Latin1(Texts::tr("BOX ")) + std::to_string(box + 1));
        printer.endLine();
        for (int row = 0; row < kPicksPerBox; ++row) {
            // Entries are counted from 0, box after box. With seven to a box, box 3 starts at 14
            // and box 4 at 21, so row 2 of that pair prints entries 16 and 23.
            entry((box - 1) * kPicksPerBox + row, 1);
            entry(box * kPicksPerBox + row, kSecondBox);
            printer.endLine();
        }
    }
    printer.rule(kSheetRule);
    printer.endDocument();
}

}  // namespace rinkbook
