// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/standings_html.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <algorithm>
#include <string_view>

#include "platform/translations.h"
#include "publish/place_line.h"
#include "publish/places.h"
#include "publish/prizes.h"
#include "publish/standings_columns.h"

namespace rinkbook {

// Builds the standings page as one string, from the doctype to the script. FormatStandingsHtml
// sets the language first, because the tables and page texts are looked up in whichever language
// is current when they are made. It then appends head, style, sections and script in page order.
// HtmlTable prepares a table's heading and opening tags once and writes rows from them, passing a
// cell's text through AppendHtmlEscaped unless the column makes its own markup. PageScript and
// PageScriptHash work from the same string, so the policy in the head admits the script written at
// the end.
void AppendHtmlEscaped(std::string& out, const std::string& utf8) {
    // Runs of plain text are copied whole: the largest pool's page escapes some 600000 cells.
    const auto plain = [](unsigned char c) {
        // 0xC2 is the UTF-8 lead byte of U+0080 to U+00BF, so it ends a run and the byte after it
        // decides what is written. Other bytes from 0x80 up count as plain, so accented letters
        // and the rest of UTF-8 are copied untouched.
        return c >= 0x20 && c != 0x7F && c != 0xC2 && c != '&' && c != '<' && c != '>' &&
               c != '"' && c != '\'';
    };
    // Everything before `run` has already been written, copied or replaced. With "a<b" the loop
    // stops at index 1, copies "a", sets run to 2 and writes the reference; the append after the
    // loop copies "b".
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (plain(c)) continue;
        out.append(utf8, run, i - run);
        run = i + 1;
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Tabs and line breaks are replaced here too, so a caller that wants to keep its
                // lines must split the text first, as the organiser's note is below.
                if (c < 0x20 || c == 0x7F) {
                    out += "\uFFFD";
                } else if (i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
                    // U+0080..U+009F, the C1 controls.
                    out += "\uFFFD";
                    // The character's second byte is consumed with its lead. C2 85 becomes one
                    // replacement character, and without the skip a stray 85 would be copied after
                    // it.
                    ++i;
                    run = i + 1;
                } else {
                    // C2 A0, the no-break space, comes here: the lead byte is written now and A0,
                    // being plain, starts the next run. A C2 that ends the text is also written as
                    // it is.
                    out += static_cast<char>(c);
                }
        }
    }
    // Copies what follows the last replaced character. Text with nothing to replace still has run
    // at 0 and is copied here in one go.
    out.append(utf8, run, utf8.size() - run);
}

namespace {

// HtmlTable writes the classes t (left), b (bold) and m (hidden on a narrow screen) that these
// rules style, so the names must change in both places. Rules appended after this text win over
// equally specific ones in it, which the goalie layout below relies on.
constexpr std::string_view kStyle = R"css(
:root{color-scheme:light;--ink:#1b2330;--muted:#5b6576;--line:#d9dee7;--head:#123a63;--stripe:#f3f6fa}
*{box-sizing:border-box}
body{margin:0;font:16px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Liberation Sans",Arial,sans-serif;color:var(--ink);background:#fff}
header{display:flex;align-items:center;gap:.75rem;padding:1rem;background:var(--head);color:#fff}
header img{width:48px;height:48px;flex:none}
h1{margin:0;font-size:1.6rem;line-height:1.2}
header p{margin:.15rem 0 0;color:#d6e2f0}
main{padding:0 1rem 1rem;max-width:62rem}
h2{font-size:1.25rem;margin:1.5rem 0 .5rem}
.scroll{overflow-x:auto;-webkit-overflow-scrolling:touch;border:1px solid var(--line);border-radius:6px}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}
th,td{padding:.35rem .6rem;border-bottom:1px solid var(--line);white-space:nowrap;text-align:right}
th{background:#e8eef6;font-weight:600}
tbody tr:nth-child(even){background:var(--stripe)}
.t{text-align:left}
td.b{font-weight:600}
.picks,#players{table-layout:fixed;min-width:34rem}
details{margin:.5rem 0;border:1px solid var(--line);border-radius:6px}
summary{padding:.45rem .6rem;cursor:pointer;font-weight:600}
summary span{color:var(--muted);font-weight:400}
details .scroll{border:0;border-top:1px solid var(--line);border-radius:0}
th[tabindex]{cursor:pointer}
th[aria-sort=ascending]::after{content:" \25B4"}
th[aria-sort=descending]::after{content:" \25BE"}
footer{padding:1rem;color:var(--muted);font-size:.85rem}
header .note{color:#fff;white-space:pre-line}
#week ul{margin:0;padding-left:1.25rem}
#week li{margin:.15rem 0}
.left{color:var(--muted)}
.find{margin:0 0 .5rem}
.find input{font:inherit;min-height:44px;width:100%;max-width:20rem;padding:.25rem .5rem;margin-left:.25rem}
#standings a{color:inherit}
.pl{width:4rem;height:1.2rem;vertical-align:middle;overflow:visible}
.plx{display:block;width:calc(100% - 1.2rem);max-width:24rem;height:3rem;margin:.2rem .6rem .5rem;overflow:visible;background:var(--stripe)}
path,use{fill:none;stroke:var(--head);stroke-width:2;stroke-linejoin:round;vector-effect:non-scaling-stroke}
@media (max-width:40rem){body{font-size:15px}main{padding:0 .5rem .5rem}th,td{padding:.3rem .3rem}th{white-space:normal}
.m{display:none}
#standings td.t,.picks td.t,#players td.t{white-space:normal}
#standings td.t{overflow-wrap:anywhere;min-width:6.5rem}
#standings a{display:block;min-height:44px;padding:.6rem 0}
th[tabindex],summary{min-height:44px}
summary{padding:.6rem .5rem;font-size:16px}
#standings th{font-size:13px}
#standings th,#standings td{padding:.3rem .15rem}
#standings th.line{font-size:12px}
.picks,#players{min-width:0;table-layout:auto;font-size:12px}
.picks th,.picks td,#players th,#players td{padding:.3rem .15rem}
#players{font-size:11px}
.pl{width:2.25rem}}
@media print{
body{font-size:9.5pt}
th,td{padding:.12rem .4rem}
h2{margin:.5rem 0 .35rem}
summary{padding:.2rem 0}
header{background:none;color:#000;padding:0 0 .5rem;border-bottom:2px solid #000}
header p{color:#000}
main{max-width:none;padding:0}
.scroll{overflow:visible;border:0}
section+section{break-before:page}
thead{display:table-header-group}
tr,details{break-inside:avoid}
details{border:0}
summary{list-style:none;padding-left:0}
summary::-webkit-details-marker{display:none}
footer{display:none}
}
)css";

// Sorting by a heading: click or Enter on a heading orders the rows by that column, numbers as
// numbers. "Find your team" shows only the standings rows whose name holds what is typed. The
// page reads the same without the script.
constexpr std::string_view kScript = R"js(
(function(){
function key(t){t=t.trim();var m=t.match(/^T?([\u25B2\u25BC]?)(-?\d+(?:\.\d+)?)$/);
if(m){var v=parseFloat(m[2]);return m[1]=="\u25BC"?-v:v;}
if(t=="\u2013")return 0;return null;}
document.querySelectorAll("table").forEach(function(table){
var heads=table.tHead?table.tHead.rows[0].cells:[];
Array.prototype.forEach.call(heads,function(th,col){
th.tabIndex=0;
function sort(){var body=table.tBodies[0],rows=Array.prototype.slice.call(body.rows);
var asc=th.getAttribute("aria-sort")!="ascending";
Array.prototype.forEach.call(heads,function(h){h.removeAttribute("aria-sort");});
th.setAttribute("aria-sort",asc?"ascending":"descending");
rows.sort(function(a,b){var x=a.cells[col].textContent,y=b.cells[col].textContent,kx=key(x),ky=key(y);
var r=(kx!==null&&ky!==null)?kx-ky:(kx!==null?-1:(ky!==null?1:x.localeCompare(y)));return asc?r:-r;});
rows.forEach(function(r){body.appendChild(r);});}
th.addEventListener("click",sort);
th.addEventListener("keydown",function(e){if(e.key=="Enter"||e.key==" "){e.preventDefault();sort();}});
});});
var find=document.getElementById("find"),standings=document.getElementById("standings");
if(find&&standings){find.parentNode.hidden=false;
find.addEventListener("input",function(){var q=find.value.trim().toLowerCase();
Array.prototype.forEach.call(standings.tBodies[0].rows,function(r){
r.hidden=q!==""&&r.cells[1].textContent.toLowerCase().indexOf(q)<0;});});}
})();
)js";

// A table's columns as the page writes them: the opening tag of each column's cells made once.
// Cells are numbers to the right unless their column says otherwise; a cell's end tag is left
// out, as HTML allows, which keeps the largest pool's page small.
template <class Row>
class HtmlTable {
public:
    // The column pointers go into `table`, which must outlive this object. The heading is fixed in
    // the language current now, so a WrittenLanguage has to be in force before construction.
    HtmlTable(const std::vector<PublishedColumn<Row>>& table, const PublishedStandings& s)
        : columns_(ColumnsFor(table, PublishFormat::Html, s)) {
        for (const auto* c : columns_) {
            std::string classes;
            if (c->align == ColumnAlign::Left) classes += "t";
            if (c->strong) classes += classes.empty() ? "b" : " b";
            if (c->hiddenOnPhone) classes += classes.empty() ? "m" : " m";
            // HTML lets an attribute value go unquoted only without spaces. A plain right-aligned
            // column gets no class, a left-aligned one gets class=t, and a left-aligned strong one
            // needs quotes around "t b".
            if (classes.empty())
                opens_.emplace_back("<td>");
            else if (classes.find(' ') == std::string::npos)
                opens_.push_back("<td class=" + classes + ">");
            else
                opens_.push_back("<td class=\"" + classes + "\">");
        }
        head_ = "<thead><tr>";
        for (const auto* c : columns_) {
            // True when the key is the heading's sole class, which can then go unquoted. A
            // left-aligned or phone-hidden column adds a second class after a space, so both its
            // quotes must be written.
            const bool one = c->align != ColumnAlign::Left && !c->hiddenOnPhone;
            head_ += one ? "<th class=" : "<th class=\"";
            head_ += c->key;
            if (c->align == ColumnAlign::Left) head_ += " t";
            if (c->hiddenOnPhone) head_ += " m";
            head_ += one ? ">" : "\">";
            // The heading goes in as markup, without AppendHtmlEscaped, so a translation must
            // already be fit for HTML.
            head_ += TextIn(WrittenLanguage::current(), "StandingsColumn",
                            std::string(c->heading).c_str())
                         .toStdString();
        }
        // Leaves the table body open. Whoever calls head() must write the closing tags of the body
        // and the table after the last row.
        head_ += "</thead>\n<tbody>\n";
    }

    // Heading cells and rows end where the next begins, as HTML lets them: each client's table
    // repeats its heading and there are 35000 rows, so this counts on the largest pool's page.
    // The heading is made once, in the language written now.
    void head(std::string& out) const { out += head_; }

    // opens_ and columns_ run in step, so index i gives both the tag and the maker of a cell. A
    // column's `html` takes precedence over `cell`, whose text is then not asked for.
    void row(std::string& out, const Row& r) const {
        out += "<tr>";
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            out += opens_[i];
            if (columns_[i]->html)
                columns_[i]->html(out, r);
            else
                AppendHtmlEscaped(out, columns_[i]->cell(r));
        }
        // No line break between rows: it would be text of the row's last cell.
    }

    // The widths the columns ask for, as rules of the page's style for the table `selector`.
    void widthRules(std::string& out, std::string_view selector) const {
        // For the selector "#players", a key "x" and a width "30%", this writes #players
        // th.x{width:30%}. Rules on the heading are enough because a fixed table layout takes its
        // widths from the first row. The selector must be a single one: after a comma list, the
        // heading part would join only the last.
        for (const auto* c : columns_) {
            if (c->htmlWidth.empty()) continue;
            out += selector;
            out += " th.";
            out += c->key;
            out += "{width:";
            out += c->htmlWidth;
            out += "}\n";
        }
    }

private:
    // Points into the column table given to the constructor; the order is the order of the cells.
    std::vector<const PublishedColumn<Row>*> columns_;
    // The opening tag of each column's cells, index for index with columns_.
    std::vector<std::string> opens_;
    std::string head_;
};

// Each paying place, its prize and who holds it now; a tie shares the prizes of the places it
// covers.
void AppendPrizes(std::string& out, const PublishedPrizes& p) {
    // Amounts are kept in cents and become text through MoneyShown with the prizes' one currency,
    // so the pot, the prizes and the shares read alike.
    out += "<section id=\"prizes\" aria-labelledby=\"h-prizes\">\n<h2 id=\"h-prizes\">" +
           PageText(QT_TRANSLATE_NOOP("Page", "Prizes")) + "</h2>\n";
    out += "<p>" + PageText(QT_TRANSLATE_NOOP("Page", "Pot:")) + " ";
    AppendHtmlEscaped(out, MoneyShown(p.potCents, p.currency));
    if (!p.note.empty()) {
        out += " (";
        AppendHtmlEscaped(out, p.note);
        out += ")";
    }
    out += "</p>\n";
    // Without paying places the section ends after the pot and its note, rather than showing a
    // heading over no rows.
    if (!p.places.empty()) {
        out += "<div class=\"scroll\"><table id=\"prize-table\">\n<thead><tr><th class=\"place\">" +
               PageText(QT_TRANSLATE_NOOP("Page", "Place")) + "</th><th class=\"prize\">" +
               PageText(QT_TRANSLATE_NOOP("Page", "Prize")) + "</th><th class=\"holders t\">" +
               PageText(QT_TRANSLATE_NOOP("Page", "Held by")) + "</th><th class=\"share\">" +
               PageText(QT_TRANSLATE_NOOP("Page", "Each")) + "</th></tr></thead>\n<tbody>\n";
        for (const PublishedPrize& z : p.places) {
            out += "<tr><td>";
            out += PrizePlaceText(z);
            out += "<td>";
            AppendHtmlEscaped(out, MoneyShown(z.cents, p.currency));
            out += "<td class=t>";
            AppendHtmlEscaped(out, PrizeHoldersText(z));
            out += "<td>";
            // A place that nobody holds keeps its row, but its last cell stays empty because there
            // is no one to share the prize.
            if (!z.holders.empty()) {
                AppendHtmlEscaped(out, MoneyShown(z.shareCents, p.currency));
                // The unshared amount follows in parentheses only when it is above zero; otherwise
                // the share stands alone.
                if (z.unsharedCents > 0) {
                    out += " <span class=left>(";
                    AppendHtmlEscaped(out, MoneyShown(z.unsharedCents, p.currency));
                    out += " " + PageText(QT_TRANSLATE_NOOP("Page", "not shared")) + ")</span>";
                }
            }
            // This row is closed explicitly, so the line break falls between rows and does not
            // become text of the last cell, as it would in HtmlTable's rows.
            out += "</tr>\n";
        }
        out += "</tbody>\n</table></div>\n";
    }
    out += "</section>\n";
}

// The French page writes a shared place "=5" and a decimal comma: its script reads them as
// numbers too. The English page keeps its script as it was.
const std::string& PageScript(Language language) {
    // Both scripts are built once, on the first call, and handed out by reference. The hash is
    // taken from these same strings.
    static const std::string english(kScript);
    static const std::string french = [] {
        std::string script(kScript);
        const auto swap = [&script](std::string_view from, std::string_view to) {
            // `from` must occur in kScript: when find fails, replace throws std::out_of_range. An
            // edit to the script's number pattern therefore has to be carried into the three swaps
            // below.
            script.replace(script.find(from), from.size(), to);
        };
        // "=5" now matches with an empty arrow group and the number 5, so a shared place sorts
        // beside "5" and not among the texts.
        swap("/^T?(", "/^[T=]?(");
        swap("(?:\\.\\d+)?", "(?:[.,]\\d+)?");
        // parseFloat stops at a comma, so "3,5" would sort as 3. The comma is turned into a point
        // first, which gives 3.5.
        swap("parseFloat(m[2])", "parseFloat(m[2].replace(\",\",\".\"))");
        return script;
    }();
    return language == Language::French ? french : english;
}

}  // namespace

// The page is returned whole or not at all: a stop is thrown from the loop over the clients' picks
// and the text so far is dropped. Without clients or players their tables still come out, as
// headings with no rows.
std::string FormatStandingsHtml(const PublishedStandings& s, const std::string& iconSvg,
                                StepProgress* progress) {
    // Every word, place and number of the page in the pool's language.
    const WrittenLanguage written(s.language);
    std::string out;
    std::size_t picks = 0;
    for (const PublishedClient& c : s.clients) picks += c.picks.size();
    // An estimate that spares repeated growth of the string; too low a figure costs only a
    // reallocation. 100 clients with 15 picks each and 300 players reserve 8192 + 70000 + 105000 +
    // 33000 = 216192 bytes.
    out.reserve(8192 + s.clients.size() * 700 + picks * 70 + s.players.size() * 110);

    std::string title;
    // The pool's texts are escaped as they are added, so `title` is markup from here on. Escaping
    // it again at the title element would show the references themselves.
    AppendHtmlEscaped(title, s.title);
    title += PageText(QT_TRANSLATE_NOOP("Page", " \u2013 standings as of "));
    AppendHtmlEscaped(title, s.updateDate);

    std::string icon;
    // An empty icon leaves out both its uses, the link in the head and the image in the heading.
    // Base64 has no quotes or angle brackets, so the URI can stand in an attribute unescaped, and
    // the policy's img-src admits data: URIs.
    if (!iconSvg.empty()) {
        const QByteArray base64 =
            QByteArray(iconSvg.data(), static_cast<qsizetype>(iconSvg.size())).toBase64();
        icon = "data:image/svg+xml;base64," + base64.toStdString();
    }

    out += "<!DOCTYPE html>\n<html lang=\"" + LanguageTag(s.language).toStdString() +
           "\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // Nothing from anywhere else; the one script by its hash, never any other.
    out +=
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; script-src '";
    // The browser hashes the exact text between the script tags, so what is written there must be
    // PageScript for this same language and nothing more.
    out += PageScriptHash(s.language);
    out += "'; img-src data:\">\n";
    out += "<meta name=\"generator\" content=\"Rinkbook\">\n";
    out += "<title>" + title + "</title>\n";
    if (!icon.empty()) out += "<link rel=\"icon\" href=\"" + icon + "\">\n";
    out += "<style>";
    out += kStyle;
    // The tables are made inside the style element because the width rules below need their column
    // lists. They are used again for the rows further down.
    const HtmlTable<PublishedClient> standingsTable(StandingsColumns(), s);
    const HtmlTable<PublishedPick> pickTable(PickColumns(), s);
    const HtmlTable<PublishedPlayer> playerTable(PlayerColumns(), s);
    // The goalies' three columns leave the set shares too little room for the headings (the
    // players' "Picked by" most of all): with them the tables are laid out by their content, as on
    // a phone, and ask no widths.
    if (s.goalieRules) {
        // Has the same selectors as the fixed layout in kStyle, so it wins by coming later. It
        // must stay after kStyle.
        out += ".picks,#players{table-layout:auto}\n";
    } else {
        // Widths are written for the picks and the players alone; an htmlWidth on a client column
        // has no effect on the page.
        pickTable.widthRules(out, ".picks");
        playerTable.widthRules(out, "#players");
    }
    out += "</style>\n</head>\n<body>\n<header>";
    if (!icon.empty()) out += "<img src=\"" + icon + "\" alt=\"\" width=\"48\" height=\"48\">";
    out += "<div><h1>";
    AppendHtmlEscaped(out, s.title);
    out += "</h1><p>" + PageText(QT_TRANSLATE_NOOP("Page", "Standings as of")) + " <strong>";
    AppendHtmlEscaped(out, s.updateDate);
    out += "</strong></p>";
    if (!s.note.empty()) {
        // The organiser's note keeps its lines (the style shows each on its own); every other
        // control is escaped as anywhere else.
        out += "<p class=note>";
        // The note is cut at its line breaks and escaped piece by piece, because AppendHtmlEscaped
        // would replace the breaks themselves. "a\r\nb" comes out as "a", a line feed and "b".
        std::size_t start = 0;
        for (;;) {
            std::size_t end = s.note.find('\n', start);
            const bool last = end == std::string::npos;
            if (last) end = s.note.size();
            std::size_t cut = end;
            // Drops the carriage return of a CR LF pair. The test against `start` keeps an empty
            // line from looking back into the line before it, or before the start of the note.
            if (!last && cut > start && s.note[cut - 1] == '\r') --cut;
            AppendHtmlEscaped(out, s.note.substr(start, cut - start));
            // The last piece has no line break after it. When the note ends in a line break, that
            // piece is empty and the break has already been written.
            if (last) break;
            out += '\n';
            start = end + 1;
        }
        out += "</p>";
    }
    if (!s.scoringRules.empty()) {
        out += "<p class=note id=rules>";
        // The rules are put into the sentence first and the whole is escaped afterwards, so the
        // organiser's text cannot reach the page as markup.
        AppendHtmlEscaped(out,
                          QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Scoring: %1")))
                              .arg(QString::fromStdString(s.scoringRules))
                              .toStdString());
        out += "</p>";
    }
    out += "</div></header>\n<main>\n";

    if (s.week) {
        out += "<section id=\"week\" aria-labelledby=\"h-week\">\n<h2 id=\"h-week\">" +
               PageText(QT_TRANSLATE_NOOP("Page", "The week")) + "</h2>\n<ul>\n";
        // The PDF report makes the same call with the same second argument, so both formats tell
        // the week in the same sentences.
        for (const std::string& sentence : WeekSentences(*s.week, kPageWeekNames)) {
            out += "<li>";
            AppendHtmlEscaped(out, sentence);
            out += "</li>\n";
        }
        out += "</ul>\n</section>\n";
    }
    if (s.prizes.present) AppendPrizes(out, s.prizes);

    out += "<section aria-labelledby=\"h-standings\">\n<h2 id=\"h-standings\">" +
           PageText(QT_TRANSLATE_NOOP("Page", "Standings")) + "</h2>\n";
    // Shown by the script; without it the names in the table are the list of links.
    out += "<p class=find hidden><label for=\"find\">" +
           PageText(QT_TRANSLATE_NOOP("Page", "Find your team")) +
           "</label> <input id=\"find\" type=\"search\" autocomplete=\"off\" "
           "aria-controls=\"standings\"></p>\n";
    // The script finds this table by its id and searches the second cell of each row, so the
    // client's name must stay the second column the page carries.
    out += "<div class=\"scroll\"><table id=\"standings\">\n";
    standingsTable.head(out);
    for (const PublishedClient& c : s.clients) standingsTable.row(out, c);
    out += "</tbody>\n</table></div>\n</section>\n";

    out += "<section aria-labelledby=\"h-picks\">\n<h2 id=\"h-picks\">" +
           PageText(QT_TRANSLATE_NOOP("Page", "Picks")) + "</h2>\n";
    // One client with two or more entries in its line turns the place lines on for every client;
    // otherwise none is asked for.
    const bool lines = std::any_of(s.clients.begin(), s.clients.end(),
                                   [](const PublishedClient& c) { return c.line.size() >= 2; });
    // "%1 points" looked up once, not for each of 2340 clients.
    const QString pointsText =
        QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "%1 points")));
    // Splits the phrase around its number: "%1 points" gives an empty text before and " points"
    // after, so 12 makes "12 points" by plain appending.
    const qsizetype pointsAt = pointsText.indexOf(QLatin1String("%1"));
    const std::string pointsBefore = pointsText.left(pointsAt).toStdString();
    const std::string pointsAfter = pointsText.mid(pointsAt + 2).toStdString();
    // False when a translation has no %1 or repeats it. The split would then lose or misplace
    // text, so the loop falls back to QString::arg, which replaces every occurrence.
    const bool pointsOnce =
        pointsAt >= 0 && pointsText.indexOf(QLatin1String("%1"), pointsAt + 2) < 0;
    std::size_t done = 0;
    for (const PublishedClient& c : s.clients) {
        // `done` is raised before the call, so the count runs from 1 up to the number of clients.
        StepEvery(progress, ++done, s.clients.size());
        out += "<details open id=\"client-";
        // Each block can be reached by two ids, its record number here and its anchor on the
        // summary. Ids must be unique in a page, so neither may be shared by two clients.
        out += std::to_string(c.record);
        out += "\"><summary id=\"";
        out += c.anchor;
        out += "\">";
        out += PlaceText({c.place, c.tied});
        out += ". ";
        AppendHtmlEscaped(out, c.name);
        out += " <span>";
        if (pointsOnce) {
            out += pointsBefore;
            out += std::to_string(c.points);
            out += pointsAfter;
        } else {
            out += pointsText.arg(c.points).toStdString();
        }
        out += "</span></summary>\n";
        if (lines) AppendPlaceLine(out, c, true);
        out += "<div class=\"scroll\"><table class=\"picks\">\n";
        pickTable.head(out);
        for (const PublishedPick& p : c.picks) pickTable.row(out, p);
        out += "</tbody>\n</table></div></details>\n";
    }
    out += "</section>\n";

    out += "<section aria-labelledby=\"h-players\">\n<h2 id=\"h-players\">" +
           PageText(QT_TRANSLATE_NOOP("Page", "Players")) + "</h2>\n";
    out += "<div class=\"scroll\"><table id=\"players\">\n";
    playerTable.head(out);
    for (const PublishedPlayer& p : s.players) playerTable.row(out, p);
    out += "</tbody>\n</table></div>\n</section>\n</main>\n";
    out += "<footer>" +
           PageText(QT_TRANSLATE_NOOP("Page", "PPG: points per game. Made with Rinkbook.")) +
           "</footer>\n<script>";
    // Nothing may be added between the tags and the script, not even a line break: the hash would
    // no longer match and the browser would refuse to run it.
    out += PageScript(s.language);
    out += "</script>\n</body>\n</html>\n";
    return out;
}

// Both hashes are computed on the first call, whichever language is asked for. A SHA-256 digest
// has 32 bytes, which is 44 characters in Base64, so the source is 51 characters long with its
// prefix.
std::string PageScriptHash(Language language) {
    const auto hashOf = [](const std::string& script) {
        const QByteArray digest = QCryptographicHash::hash(
            QByteArrayView(script.data(), static_cast<qsizetype>(script.size())),
            QCryptographicHash::Sha256);
        return "sha256-" + digest.toBase64().toStdString();
    };
    static const std::string english = hashOf(PageScript(Language::English));
    static const std::string french = hashOf(PageScript(Language::French));
    return language == Language::French ? french : english;
}
}  // namespace rinkbook
