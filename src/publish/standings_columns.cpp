// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/standings_columns.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/translations.h"
#include "publish/place_line.h"
#include "publish/places.h"
#include "publish/standings_html.h"

namespace rinkbook {

namespace {

using enum PublishFormat;
// Describes the columns of the clients, picks and players tables as data: a heading, the formats a
// column belongs to, a function that gives the cell's text and, for some, a test on the standings
// for whether the column is present at all. The players' list is derived from the picks' list, so
// a change to a pick column reaches both. The lists are built on first use and then shared, while
// anything that depends on the page's language is worked out when a cell is asked for.
constexpr unsigned kPageAndPdf = Formats(Html, Pdf);
// For a client's own totals. The picks CSV leaves them out, since the pick columns there use the
// same keys for the goals, assists and points of the pick.
constexpr unsigned kNotPicksCsv = Formats(Html, Csv, Pdf);
// The counterpart for pick columns: they go into the picks CSV but not into the one with a row for
// each client.
constexpr unsigned kNotClientsCsv = Formats(Html, CsvPicks, Pdf);

// The `present` test of the goalie columns. CollectStandings sets the flag only when it is given
// scoring rules that weigh goalies.
bool GoalieRules(const PublishedStandings& s) {
    return s.goalieRules;
}

// Writes plain digits without grouping, so the same text suits the CSV, the page and the PDF.
std::string Number(int value) {
    return std::to_string(value);
}

// "1.50" as the page's language writes it ("1,50" in French); the CSV never comes here.
std::string WrittenDecimalText(std::string text) {
    // The language is read at each call, so one shared column list can serve pages in either
    // language. The text is taken by value, and the standings keep their "1.50".
    if (WrittenLanguage::current() == Language::French)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The change of place, whose one word is the page's language's.
std::string WrittenChange(const std::string& change) {
    // Arrows, the dash and an empty text pass through unchanged. Translating here rather than in
    // the standings keeps the stored word the same in any language.
    return change == "new" ? PageText(QT_TRANSLATE_NOOP("Page", "new")) : change;
}

// When this is false SetPlaceChanges has left the change texts empty, so the column would have
// nothing to show.
bool HasChange(const PublishedStandings& s) {
    return s.hasChange;
}

// One client with two entries brings the column in for all. An entry without a place counts too,
// so a client who joined at the second update, with nothing and then 4, is enough.
bool HasLines(const PublishedStandings& s) {
    return std::any_of(s.clients.begin(), s.clients.end(),
                       [](const PublishedClient& c) { return c.line.size() >= 2; });
}

// The name links to the client's own section, by the anchor that stays the same all season.
void ClientLink(std::string& out, const PublishedClient& c) {
    // The anchor goes in as it is because ClientAnchor builds it from "p-" and hex digits alone.
    // The name is free text and must be escaped, or a "<" in it would be read as markup.
    out += "<a href=\"#";
    out += c.anchor;
    out += "\">";
    AppendHtmlEscaped(out, c.name);
    out += "</a>";
}

}  // namespace

// The two "place" entries share a key but no format, so a given output meets one of them: a shared
// fifth place is "T5" on the page and 5 in the CSV. Headings are only marked for translation here;
// translating them in this static list would fix them in whatever language was current at the
// first call. The "line" column has an empty cell because its `html` function does the drawing.
// Fields in an entry must keep the order in which ClientColumn declares them.
const std::vector<ClientColumn>& StandingsColumns() {
    using enum ColumnAlign;
    // clang-format off
    static const std::vector<ClientColumn> columns = {
        // The page and the PDF show a shared place as "T5"; the CSV keeps the number alone, for
        // spreadsheets.
        {.key = "place",
         .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Place"),
         .align = Right,
         .pdfWidth = 44,
         .formats = kPageAndPdf,
         .cell = [](const PublishedClient& c) { return PlaceText({c.place, c.tied}); }},
        {.key = "place",
         .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Place"),
         .formats = Formats(Csv, CsvPicks),
         .cell = [](const PublishedClient& c) { return Number(c.place); }},
        {.key = "client", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Client"), .align = Left, .strong = true,
         .cell = [](const PublishedClient& c) { return c.name; },
         .html = ClientLink},
        {.key = "goals", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Goals"), .pdfWidth = 56, .hiddenOnPhone = true,
         .formats = kNotPicksCsv, .cell = [](const PublishedClient& c) { return Number(c.goals); }},
        {.key = "assists", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Assists"), .pdfWidth = 56, .hiddenOnPhone = true,
         .formats = kNotPicksCsv,
         .cell = [](const PublishedClient& c) { return Number(c.assists); }},
        {.key = "points", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Points"), .pdfWidth = 56, .formats = kNotPicksCsv,
         .cell = [](const PublishedClient& c) { return Number(c.points); }},
        {.key = "week", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Week Points"), .pdfWidth = 72, .formats = kNotPicksCsv,
         .cell = [](const PublishedClient& c) { return Number(c.weekPoints); }},
        {.key = "change", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Change"), .pdfWidth = 56, .formats = kPageAndPdf,
         .cell = [](const PublishedClient& c) { return WrittenChange(c.change); },
         .present = HasChange},
        // The client's place over the season, drawn; its words are the drawing's label.
        {.key = "line", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Season"), .formats = Formats(Html),
         .cell = [](const PublishedClient&) { return std::string(); },
         .html = [](std::string& out, const PublishedClient& c) { AppendPlaceLine(out, c, false); },
         .present = HasLines},
    };
    // clang-format on
    return columns;
}

// The goalie columns come twice under the same keys, with formats that do not overlap. A goalie
// with 12 wins shows 12 in both, while a skater's cell is blank on the page and 0 in the picks
// CSV, so that the column there stays numeric. The CSV's goalie headings are plain literals, not
// marked for translation, unlike the others. Points per game is left out of the CSV, which has the
// points and games to work it out from.
const std::vector<PickColumn>& PickColumns() {
    using enum ColumnAlign;
    // clang-format off
    static const std::vector<PickColumn> columns = {
        {.key = "player", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Player"), .align = Left, .htmlWidth = "30%",
         .formats = kNotClientsCsv, .cell = [](const PublishedPick& p) { return p.player; }},
        {.key = "team", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Team"), .align = Left, .pdfWidth = 48, .htmlWidth = "10%",
         .formats = kNotClientsCsv, .cell = [](const PublishedPick& p) { return p.team; }},
        {.key = "goals", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Goals"), .pdfWidth = 52, .formats = kNotClientsCsv,
         .cell = [](const PublishedPick& p) { return Number(p.goals); }},
        {.key = "assists", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Assists"), .pdfWidth = 52, .formats = kNotClientsCsv,
         .cell = [](const PublishedPick& p) { return Number(p.assists); }},
        {.key = "games", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Games"), .pdfWidth = 52, .formats = kNotClientsCsv,
         .cell = [](const PublishedPick& p) { return Number(p.games); }},
        {.key = "points", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Points"), .pdfWidth = 52, .formats = kNotClientsCsv,
         .cell = [](const PublishedPick& p) { return Number(p.points); }},
        {.key = "ppg", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "PPG"), .pdfWidth = 52,
         .formats = kPageAndPdf,
         .cell = [](const PublishedPick& p) { return WrittenDecimalText(p.pointsPerGame); }},
        // A goalie's, in a pool whose rules weigh them: short headings on the page and the PDF
        // (a skater's cell empty; left out on a phone, where the points already count them), the
        // CSV's at the end of its rows, a number for every pick.
        {.key = "wins", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "W"), .pdfWidth = 30, .hiddenOnPhone = true, .formats = kPageAndPdf,
         .cell = [](const PublishedPick& p) { return p.goalie ? Number(p.wins) : std::string(); },
         .present = GoalieRules},
        {.key = "shutouts", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "SO"), .pdfWidth = 30, .hiddenOnPhone = true, .formats = kPageAndPdf,
         .cell = [](const PublishedPick& p) {
             // Tests `goalie` rather than the number, so a goalie without a shutout shows 0 and is
             // not taken for a skater.
             return p.goalie ? Number(p.shutouts) : std::string(); },
         .present = GoalieRules},
        {.key = "otlosses", .heading = QT_TRANSLATE_NOOP("StandingsColumn", "OTL"), .pdfWidth = 30, .hiddenOnPhone = true, .formats = kPageAndPdf,
         .cell = [](const PublishedPick& p) {
             return p.goalie ? Number(p.otLosses) : std::string(); },
         .present = GoalieRules},
        {.key = "wins", .heading = "Wins", .formats = Formats(PublishFormat::CsvPicks),
         .cell = [](const PublishedPick& p) { return Number(p.wins); }, .present = GoalieRules},
        {.key = "shutouts", .heading = "Shutouts", .formats = Formats(PublishFormat::CsvPicks),
         .cell = [](const PublishedPick& p) { return Number(p.shutouts); },
         .present = GoalieRules},
        {.key = "otlosses", .heading = "OT Losses", .formats = Formats(PublishFormat::CsvPicks),
         .cell = [](const PublishedPick& p) { return Number(p.otLosses); },
         .present = GoalieRules},
    };
    // clang-format on
    return columns;
}

// Gives the pick columns, in their order, followed by the count of picks. It calls PickColumns, so
// that list is built first if nothing has asked for it yet.
const std::vector<PlayerColumn>& PlayerColumns() {
    // The lambda runs once, on the first call, and later calls return the same finished vector.
    static const std::vector<PlayerColumn> columns = [] {
        // A player's row is a pick's row and how many picked him.
        std::vector<PlayerColumn> out;
        for (const PickColumn& pick : PickColumns()) {
            // Copied field by field because the two column types take different rows in `cell`. A
            // property added to PickColumn has to be added here as well, or the players' table
            // falls back to its default.
            PlayerColumn c{.key = pick.key,
                           .heading = pick.heading,
                           .align = pick.align,
                           .pdfWidth = pick.pdfWidth,
                           .htmlWidth = pick.htmlWidth,
                           .strong = pick.strong,
                           .hiddenOnPhone = pick.hiddenOnPhone,
                           .formats = pick.formats,
                           .present = pick.present};
            // Holds its own copy of the pick column's function and passes it the player's `stats`,
            // so wording rules such as the decimal comma or a skater's blank cell apply here too.
            c.cell = [cell = pick.cell](const PublishedPlayer& p) { return cell(p.stats); };
            out.push_back(std::move(c));
        }
        // Added after the loop so that it stands last. It has no pick column to come from, as the
        // count belongs to the player and not to a single pick.
        out.push_back({.key = "picked",
                       .heading = QT_TRANSLATE_NOOP("StandingsColumn", "Picked by"),
                       .pdfWidth = 62,
                       .formats = kPageAndPdf,
                       .cell = [](const PublishedPlayer& p) { return Number(p.pickedBy); }});
        return out;
    }();
    return columns;
}

}  // namespace rinkbook
