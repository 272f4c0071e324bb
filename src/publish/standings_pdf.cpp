// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/standings_pdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/printer.h"
#include "platform/translations.h"
#include "publish/places.h"
#include "publish/prizes.h"
#include "publish/standings_columns.h"
#include "publish/week_summary.h"

namespace rinkbook {

// Lays out the standings as a paged report and draws it on a paint device or into PDF bytes, with
// two functions that choose Letter or A4 from a locale. RenderStandingsPdf sets up a PDF writer in
// memory and hands it to DrawStandings, which sets the language and runs a Report. Report works in
// a fixed order: Build makes blocks of items, Paginate gives every item a page and a height on it,
// and DrawPage paints one page. Pages point at items and items point at the Report's tables, so
// blocks and tables must not change once placed. Positions are in points and are turned into
// device units only for measuring and drawing.
QPageSize ReportPageSizeFor(const QLocale& locale) {
    switch (locale.territory()) {
        case QLocale::UnitedStates:
        case QLocale::Canada:
        case QLocale::Mexico:
        case QLocale::Chile:
        case QLocale::Colombia:
        case QLocale::CostaRica:
        case QLocale::Guatemala:
        case QLocale::Panama:
        case QLocale::Philippines:
        case QLocale::PuertoRico:
        case QLocale::Venezuela:
        case QLocale::DominicanRepublic:
        case QLocale::ElSalvador:
        case QLocale::Nicaragua:
        case QLocale::Belize:
        case QLocale::UnitedStatesVirginIslands:
        case QLocale::AmericanSamoa:
        case QLocale::Guam:
        case QLocale::NorthernMarianaIslands:
        case QLocale::UnitedStatesOutlyingIslands:
            return QPageSize(QPageSize::Letter);
        default:
            return QPageSize(QPageSize::A4);
    }
}

// The first of the three variables that is set decides, and the later ones are not looked at.
// LC_ALL=C with LANG=en_US.UTF-8 gives A4, while LANG=en_US.UTF-8 alone gives Letter.
QPageSize ReportPageSize() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (name.isEmpty()) continue;
        // "en_US.UTF-8" -> "en_US"; "C" and "POSIX" name no territory.
        const QString locale = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        // Tested after the encoding and the modifier are cut off, so "C.UTF-8" counts as "C" too.
        if (locale == QStringLiteral("C") || locale == QStringLiteral("POSIX"))
            return QPageSize(QPageSize::A4);
        return ReportPageSizeFor(QLocale(locale));
    }
    // Reached when none of the three variables holds anything.
    return QPageSize(QPageSize::A4);
}

namespace {

// Measures in points (1/72 inch) on the page; the painter works in the writer's device units.
constexpr int kResolution = 1200;
// Kept by the report itself on all four sides, because the PDF's page layout has no margins. On a
// printer it is added inside the printable area.
constexpr double kMargin = 40;
// The running header's rule is drawn 20 points down, which leaves 10 points clear above the body.
constexpr double kHeaderHeight = 30;  // the running header above the body
constexpr double kFooterHeight = 24;  // the page number below it
constexpr double kRowHeight = 14;
constexpr double kHeadRowHeight = 16;
// The heights here must cover what DrawPage draws for the item: a title is 30 points of heading
// and 16 of date, leaving 6 of the 52. A section's text ends 26 points down out of 30, a subhead's
// 20 out of 22.
constexpr double kTitleHeight = 52;
constexpr double kSectionHeight = 30;
constexpr double kSubheadHeight = 22;
constexpr double kLineHeight = 13;  // a line of the week's sentences, the note, the pot
// Space after each block; HeightOf for a block counts it as well.
constexpr double kGap = 10;

// The ink, the muted colour and the heading fill are the page's --ink, --muted and --head. The
// stripe and the line are shades of their own.
const QColor kInk(0x1b, 0x23, 0x30);
const QColor kMuted(0x5b, 0x65, 0x76);
const QColor kHeadFill(0x12, 0x3a, 0x63);
const QColor kStripe(0xf0, 0xf4, 0xf9);
const QColor kLine(0xd0, 0xd6, 0xe0);

// A column as the report draws it, its heading already in the report's language. Widths are in
// points, and FitToBody may reduce them before anything is drawn.
struct Column {
    QString heading;
    double width;  // 0: takes what the others leave
    bool right;
    bool strong;
};

// A table of the report: its columns as the column table gives them for the PDF, and the text of
// each of a row's cells.
struct Table {
    std::vector<Column> columns;
};

// Looks the headings up at once, so it has to run while the report's language is current.
template <class Row>
Table TableOf(const std::vector<const PublishedColumn<Row>*>& columns) {
    Table t;
    for (const auto* c : columns)
        t.columns.push_back(
            {TextIn(WrittenLanguage::current(), "StandingsColumn", std::string(c->heading).c_str()),
             c->pdfWidth, c->align == ColumnAlign::Right, c->strong});
    return t;
}

// Every kind needs a height in HeightOf and a case in DrawPage. Head and Row are drawn through
// their item's table, which must therefore be set.
enum class Kind { Title, Section, Subhead, Head, Row, Line };

// First draws the dot and indents the text, Rest only indents, None does neither.
enum class Bullet { None, First, Rest };
constexpr double kBulletIndent = 12;

// One strip of a page. The texts that are not table cells are read from cells[0] without a check,
// and a subhead also needs cells[1], its text on the right.
struct Item {
    Kind kind;
    const Table* table = nullptr;
    std::vector<QString> cells;  // a row's cells; the text of a title, section or subhead in [0]
    bool stripe = false;         // a row on the stripe's colour; a line in the muted colour
    Bullet bullet = Bullet::None;
};

// Items that follow one another down the page. A block too tall for one page is split even when
// keepTogether is set.
struct Block {
    std::vector<Item> items;
    bool newPage = false;       // starts on a page of its own
    bool keepTogether = false;  // moves whole to the next page rather than split
};

// The one source of item heights: Paginate moves down by it and DrawRow fills and rules by it, so
// the two cannot drift apart.
double HeightOf(const Item& item) {
    switch (item.kind) {
        case Kind::Title:
            return kTitleHeight;
        case Kind::Section:
            return kSectionHeight;
        case Kind::Subhead:
            return kSubheadHeight;
        case Kind::Head:
            return kHeadRowHeight;
        case Kind::Row:
            return kRowHeight;
        case Kind::Line:
            return kLineHeight;
    }
    // No kind gets here, since the switch returns for each of them.
    return kRowHeight;
}

// Includes the gap after the block. A client with 10 picks takes 22 + 16 + 140 + 10 = 188 points.
double HeightOf(const Block& block) {
    double h = 0;
    for (const Item& item : block.items) h += HeightOf(item);
    return h + kGap;
}

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString Number(int v) {
    return QString::number(v);
}

// The report uses the column's plain `cell` text and ignores its `html`. The cells come in the
// order of `columns`, which must be the list the table was made from.
template <class Row>
std::vector<QString> CellsOf(const std::vector<const PublishedColumn<Row>*>& columns,
                             const Row& row) {
    std::vector<QString> cells;
    cells.reserve(columns.size());
    for (const auto* c : columns) cells.push_back(FromUtf8(c->cell(row)));
    return cells;
}

// Keeps the address of `table`, which must outlive the block. The first row is plain and the
// second shaded, like the even rows on the page.
void AddTable(Block& block, const Table& table, std::vector<std::vector<QString>> rows) {
    block.items.push_back({Kind::Head, &table, {}, false});
    bool stripe = false;
    for (auto& cells : rows) {
        block.items.push_back({Kind::Row, &table, std::move(cells), stripe});
        stripe = !stripe;
    }
}

// `y` is in points from the top of the page. A heading repeated on a later page is a second Placed
// with the same item.
struct Placed {
    const Item* item;
    double y;
};

class Report {
public:
    // Only references to the standings, the device, the painter and the two hooks are kept, so all
    // five must outlive the Report. The texts of the prize table's headings are looked up here, in
    // the language current now.
    Report(const PublishedStandings& s, QPagedPaintDevice& writer, QPainter& painter,
           const StandingsPageHook& onPage, const StandingsPagesWanted& wanted)
        : s_(s),
          writer_(writer),
          painter_(painter),
          onPage_(onPage),
          wanted_(wanted),
          resolution_(writer.logicalDpiY()),
          standingsColumns_(ColumnsFor(StandingsColumns(), PublishFormat::Pdf, s)),
          pickColumns_(ColumnsFor(PickColumns(), PublishFormat::Pdf, s)),
          playerColumns_(ColumnsFor(PlayerColumns(), PublishFormat::Pdf, s)),
          standings_(TableOf(standingsColumns_)),
          picks_(TableOf(pickColumns_)),
          players_(TableOf(playerColumns_)),
          prizes_({{{QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Place"))), 90,
                     false, true},
                    {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Prize"))), 90, true,
                     false},
                    {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Held by"))), 0,
                     false, false},
                    {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Each"))), 150, true,
                     false}}}) {
        // The area the painter covers: the whole page of the PDF file (no margins), the printable
        // area of a printer.
        pageWidth_ = writer.pageLayout().paintRect(QPageLayout::Point).width();
        pageHeight_ = writer.pageLayout().paintRect(QPageLayout::Point).height();
        // On A4, 595 by 842 points, the body is 515 points wide and runs from y = 70 to y = 778,
        // which is 708 points of height.
        bodyWidth_ = pageWidth_ - 2 * kMargin;
        bodyTop_ = kMargin + kHeaderHeight;
        bodyBottom_ = pageHeight_ - kMargin - kFooterHeight;
        body_ = MakeFont(9, false);
        bold_ = MakeFont(9, true);
        headFont_ = MakeFont(8.5, true);
        subhead_ = MakeFont(10.5, true);
        section_ = MakeFont(14, true);
        title_ = MakeFont(20, true);
        small_ = MakeFont(8, false);
        runningBold_ = MakeFont(9, true);
        // Needs the fonts and the body's width, so it comes after both. The prize table is left
        // out: its set widths of 90 + 90 + 150 leave 185 of A4's 515 points for the holders.
        for (Table* t : {&standings_, &picks_, &players_}) FitToBody(*t);
    }

    // All pages are laid out before the first is drawn, so the page total is known from the start.
    // onPage_ is asked about every page reached, even one that wanted_ then skips, and its false
    // ends the run.
    void run() {
        Build();
        Paginate();
        bool begun = false;
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            const int number = static_cast<int>(p) + 1;
            if (onPage_ && !onPage_(number, static_cast<int>(pages_.size()))) return;
            if (wanted_ && !wanted_(number)) continue;
            // The painter already stands on a first page, so a new one is begun only before the
            // second page drawn and those after it. Counting drawn pages matters: with pages 3 and
            // 5 wanted there is one newPage, between them.
            if (begun && !writer_.newPage())
                throw PrintError(QStringLiteral("A page could not be begun."));
            begun = true;
            DrawPage(number);
        }
    }

private:
    // The style hint lets Qt choose another sans serif where Liberation Sans is not installed.
    // Texts are measured in the font actually used, so wrapping and cutting follow it.
    QFont MakeFont(double points, bool bold) const {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }

    // Points to device units. At 1200 units to the inch, a row of 14 points is about 233 units
    // high.
    double U(double points) const { return points * resolution_ / 72.0; }
    QRectF R(double x, double y, double w, double h) const { return {U(x), U(y), U(w), U(h)}; }

    // A text as lines that fit the body's width in the body's type, broken between words (a word
    // wider than the line is cut when drawn).
    std::vector<QString> Wrapped(const QString& text, double indent) {
        // Measured on the output device, so widths are in its units and `room` is converted to
        // match.
        const QFontMetricsF m(body_, &writer_);
        // Lines are drawn 8 points wider than they are wrapped, so a line that just fits here is
        // not cut by Text.
        const double room = U(bodyWidth_ - indent - 8);
        std::vector<QString> lines;
        // Each line break in the text starts a new line, and an empty paragraph stays as an empty
        // line. Runs of spaces shrink to one because empty parts are skipped.
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                // The first word of a line is taken whatever its width. Without that test, a word
                // wider than the room would push an empty line before it.
                if (!line.isEmpty() && m.horizontalAdvance(longer) > room) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
            }
            lines.push_back(line);
        }
        return lines;
    }

    // Lines of text; a bullet's lines after the first are indented under its text.
    void AddLines(Block& block, const QString& text, bool bullet, bool muted = false) {
        // `first` covers the whole text, so a sentence gets one dot however many lines it wraps
        // to.
        bool first = true;
        for (QString& line : Wrapped(text, bullet ? kBulletIndent : 0)) {
            Item item{Kind::Line, nullptr, {std::move(line)}, muted};
            item.bullet = bullet ? (first ? Bullet::First : Bullet::Rest) : Bullet::None;
            block.items.push_back(std::move(item));
            first = false;
        }
    }

    // The order of the blocks is the order of the report. No pointers into blocks_ exist until
    // Paginate runs, so the vector may still grow and move its blocks here.
    void Build() {
        Block top;
        top.items.push_back({Kind::Title, nullptr, {FromUtf8(s_.title)}, false});
        if (!s_.note.empty()) AddLines(top, FromUtf8(s_.note), false);
        if (!s_.scoringRules.empty())
            AddLines(top,
                     QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Scoring: %1")))
                         .arg(FromUtf8(s_.scoringRules)),
                     false);
        blocks_.push_back(std::move(top));

        // The week in words and the prizes, above the standings as on the page.
        if (s_.week) {
            Block week;
            week.keepTogether = true;
            week.items.push_back(
                {Kind::Section,
                 nullptr,
                 {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "The week")))},
                 false});
            for (const std::string& sentence : WeekSentences(*s_.week, kPageWeekNames))
                AddLines(week, FromUtf8(sentence), true);
            blocks_.push_back(std::move(week));
        }
        if (s_.prizes.present) {
            const PublishedPrizes& p = s_.prizes;
            Block prizes;
            prizes.keepTogether = true;
            prizes.items.push_back(
                {Kind::Section,
                 nullptr,
                 {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Prizes")))},
                 false});
            QString pot = QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Pot:"))) +
                          u' ' + FromUtf8(MoneyShown(p.potCents, p.currency));
            if (!p.note.empty()) pot += QStringLiteral(" (") + FromUtf8(p.note) + u')';
            AddLines(prizes, pot, false);
            // With no paying places the block holds just its heading and the pot.
            if (!p.places.empty()) {
                std::vector<std::vector<QString>> rows;
                for (const PublishedPrize& z : p.places)
                    rows.push_back(
                        {FromUtf8(PrizePlaceText(z)), FromUtf8(MoneyShown(z.cents, p.currency)),
                         FromUtf8(PrizeHoldersText(z)), FromUtf8(PrizeShareText(z, p.currency))});
                AddTable(prizes, prizes_, std::move(rows));
            }
            blocks_.push_back(std::move(prizes));
        }

        // This block may split: it starts right below what stands above it, and Paginate repeats
        // the heading row on the pages it runs on to.
        Block first;
        first.items.push_back(
            {Kind::Section,
             nullptr,
             {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Standings")))},
             false});
        std::vector<std::vector<QString>> rows;
        rows.reserve(s_.clients.size());
        for (const PublishedClient& c : s_.clients) rows.push_back(CellsOf(standingsColumns_, c));
        AddTable(first, standings_, std::move(rows));
        blocks_.push_back(std::move(first));

        bool firstClient = true;
        for (const PublishedClient& c : s_.clients) {
            Block b;
            b.keepTogether = true;
            // The section heading travels in the first client's block, so it shares a page with
            // that client. Without clients there is no Picks section at all.
            if (firstClient) {
                b.newPage = true;
                b.items.push_back(
                    {Kind::Section,
                     nullptr,
                     {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Picks")))},
                     false});
                firstClient = false;
            }
            // The first text goes to the left of the line and the second, the client's points, to
            // the right.
            b.items.push_back(
                {Kind::Subhead,
                 nullptr,
                 {FromUtf8(PlaceText({c.place, c.tied})) + QStringLiteral(". ") + FromUtf8(c.name),
                  QString::fromStdString(
                      PageText(QT_TRANSLATE_NOOP("Page", "%1 points, %2 this week")))
                      .arg(Number(c.points), Number(c.weekPoints))},
                 false});
            std::vector<std::vector<QString>> picks;
            for (const PublishedPick& p : c.picks) picks.push_back(CellsOf(pickColumns_, p));
            AddTable(b, picks_, std::move(picks));
            blocks_.push_back(std::move(b));
        }

        // Added even when there are no players; the page then shows the section and the table's
        // heading row.
        Block players;
        players.newPage = true;
        players.items.push_back(
            {Kind::Section,
             nullptr,
             {QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Players")))},
             false});
        std::vector<std::vector<QString>> prow;
        for (const PublishedPlayer& p : s_.players) prow.push_back(CellsOf(playerColumns_, p));
        AddTable(players, players_, std::move(prow));
        blocks_.push_back(std::move(players));
    }

    void Paginate() {
        // `y` is where the next item goes on the last page of pages_. newPage must reset it each
        // time it adds a page.
        double y = bodyTop_;
        auto newPage = [&] {
            pages_.emplace_back();
            y = bodyTop_;
        };
        newPage();
        for (const Block& block : blocks_) {
            // An empty current page is used as it is, so a block that asks for its own page does
            // not leave a blank one behind.
            if (block.newPage && !pages_.back().empty()) newPage();
            const double h = HeightOf(block);
            // Moves the block only if that helps: it does not fit here, something is already above
            // it, and it fits on an empty page. On A4, a block of 188 points at y = 600 would end
            // at 788, past 778, and moves. A client with 48 picks needs 720 of the 708 points, so
            // it starts where it is and splits.
            if (block.keepTogether && y + h > bodyBottom_ && y > bodyTop_ &&
                h <= bodyBottom_ - bodyTop_)
                newPage();
            // Cleared for every block, so the heading of an earlier table is not repeated over
            // this one's rows.
            const Item* head = nullptr;
            for (std::size_t i = 0; i < block.items.size(); ++i) {
                const Item& item = block.items[i];
                if (item.kind == Kind::Head) head = &item;
                // A heading never stands alone at the foot of a page: it needs its first row.
                double need = HeightOf(item);
                // Kinds other than Row must fit together with the item after them. On A4 a heading
                // row at y = 750 needs 16 + 14 points, would end at 780, and goes to the next page
                // with its first row.
                if (item.kind != Kind::Row && i + 1 < block.items.size())
                    need += HeightOf(block.items[i + 1]);
                // At the top of a page the item is placed even if it is too tall, since another
                // new page would give it no more room.
                if (y + need > bodyBottom_ && y > bodyTop_) {
                    newPage();
                    // Only a row that opens a page gets the heading above it; a Head that moves
                    // over is placed there itself.
                    if (item.kind == Kind::Row && head) {
                        pages_.back().push_back({head, y});
                        y += HeightOf(*head);
                    }
                }
                pages_.back().push_back({&item, y});
                y += HeightOf(item);
            }
            // May carry `y` past the foot of the body. The next block's first item then opens a
            // new page, where the gap is dropped.
            y += kGap;
        }
    }

    // A table whose set widths leave its name column less than the least it ever had (the goalies'
    // columns of a pool with scoring rules, on the table of players) would run past the right
    // edge: its set columns give up room, none below its heading or a five-digit count, until the
    // name has kNameRoom again. Every other table keeps its widths as they are.
    void FitToBody(Table& t) const {
        // The same 80 points that Layout gives the flexible column at the least. A table that
        // passes this test is not widened by that floor.
        constexpr double kLeastFlex = 80;
        constexpr double kNameRoom = 110;
        constexpr double kPadding = 8;  // a cell's text is drawn 4 points in from each side
        double fixed = 0;
        for (const Column& c : t.columns) fixed += c.width;
        if (bodyWidth_ - fixed >= kLeastFlex) return;
        const QFontMetricsF head(headFont_, &writer_);
        const QFontMetricsF body(body_, &writer_);
        const double count = body.horizontalAdvance(QStringLiteral("00000"));
        std::vector<double> slack;
        double spare = 0;
        for (const Column& c : t.columns) {
            // Text widths come in device units, and dividing by U(1) turns them into points before
            // the padding is added.
            const double least =
                std::max(head.horizontalAdvance(c.heading), count) / U(1) + kPadding;
            // The flexible column has width 0 and gets no slack, so it stays 0 and keeps its
            // meaning for Layout.
            slack.push_back(c.width > 0 ? std::max(0.0, c.width - least) : 0.0);
            spare += slack.back();
        }
        // Nothing can be given up, and the division below needs a positive spare.
        if (spare <= 0) return;
        // Each set column gives up the same share of its slack. With a body of 515, set widths of
        // 460 and a spare of 100, 55 points are wanted and the share is 0.55: the set widths fall
        // to 405 and the name gets 110. The cap of 1 keeps every column at or above its least
        // width.
        const double share = std::min(1.0, (fixed + kNameRoom - bodyWidth_) / spare);
        for (std::size_t i = 0; i < t.columns.size(); ++i) t.columns[i].width -= slack[i] * share;
    }

    // The x of each column's left edge and its width, over the body's width.
    std::vector<std::pair<double, double>> Layout(const Table& t) const {
        double fixed = 0;
        for (const Column& c : t.columns) fixed += c.width;
        // Each column of width 0 gets all the room left over, so a table can have just one of
        // them. The floor of 80 may carry a table past the body's right edge.
        const double flex = std::max(80.0, bodyWidth_ - fixed);
        std::vector<std::pair<double, double>> out;
        double x = kMargin;
        for (const Column& c : t.columns) {
            const double w = c.width > 0 ? c.width : flex;
            out.emplace_back(x, w);
            x += w;
        }
        return out;
    }

    // One line of text in the rect, vertically centred: drawn at a point, which is many times
    // faster than laying it out in a rect, for the thousands of cells of a large pool. A text too
    // wide for its rect is cut with an ellipsis.
    void Text(const QRectF& rect, int flags, const QString& text, const QFont& font) {
        // Metrics are kept by the font's address, so `font` must be one of this Report's members.
        // A temporary would leave an entry that a later font at the same address could pick up.
        auto it = metrics_.find(&font);
        if (it == metrics_.end()) it = metrics_.emplace(&font, QFontMetricsF(font, &writer_)).first;
        const QFontMetricsF& m = it->second;
        QString shown = text;
        double width = m.horizontalAdvance(shown);
        // The cut text is measured again, since right-aligned and centred texts are placed by
        // their drawn width.
        if (width > rect.width()) {
            shown = m.elidedText(text, Qt::ElideRight, rect.width());
            width = m.horizontalAdvance(shown);
        }
        double x = rect.left();
        if (flags & Qt::AlignRight)
            x = rect.right() - width;
        else if (flags & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - width) / 2;
        // Centres the ascent and descent together. In a height of 20 with ascent 10 and descent 4,
        // 3 units stay free above and below, and the baseline is 13 down.
        const double baseline = rect.top() + (rect.height() + m.ascent() - m.descent()) / 2;
        if (painter_.font() != font) painter_.setFont(font);
        painter_.drawText(QPointF(x, baseline), shown);
    }

    void DrawRow(const Item& item, double y) {
        const auto cols = Layout(*item.table);
        const bool head = item.kind == Kind::Head;
        const double h = HeightOf(item);
        // The fill and the rule end at the table's own right edge, which need not be the body's.
        // Reading the last column requires a table with at least one.
        const double right = cols.back().first + cols.back().second;
        if (head)
            painter_.fillRect(R(kMargin, y, right - kMargin, h), kHeadFill);
        else if (item.stripe)
            painter_.fillRect(R(kMargin, y, right - kMargin, h), kStripe);
        painter_.setPen(head ? QColor(Qt::white) : kInk);
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const Column& c = item.table->columns[i];
            // A row with fewer cells than the table has columns leaves the remaining ones blank.
            const QString text =
                head ? c.heading : (i < item.cells.size() ? item.cells[i] : QString());
            // The 4 points on either side are the 8 that FitToBody counts as kPadding; the two
            // must agree.
            const QRectF rect = R(cols[i].first + 4, y, cols[i].second - 8, h);
            Text(rect, c.right ? Qt::AlignRight : Qt::AlignLeft, text,
                 head ? headFont_ : (c.strong ? bold_ : body_));
        }
        if (!head) {
            painter_.setPen(QPen(kLine, U(0.5)));
            painter_.drawLine(QPointF(U(kMargin), U(y + h)), QPointF(U(right), U(y + h)));
        }
    }

    void DrawPage(int number) {
        // Running header: the pool and its date, over a rule.
        painter_.setPen(kInk);
        // The title and the date each have half the width, so a long title is cut before it can
        // run into the date.
        Text(R(kMargin, kMargin, bodyWidth_ / 2, 16), Qt::AlignLeft, FromUtf8(s_.title),
             runningBold_);
        painter_.setPen(kMuted);
        Text(R(kMargin + bodyWidth_ / 2, kMargin, bodyWidth_ / 2, 16), Qt::AlignRight,
             QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Standings as of %1")))
                 .arg(FromUtf8(s_.updateDate)),
             small_);
        painter_.setPen(QPen(kHeadFill, U(1)));
        painter_.drawLine(QPointF(U(kMargin), U(kMargin + 20)),
                          QPointF(U(kMargin + bodyWidth_), U(kMargin + 20)));

        // Page numbers start at 1, the vector at 0.
        for (const Placed& p : pages_[static_cast<std::size_t>(number - 1)]) {
            const Item& item = *p.item;
            switch (item.kind) {
                case Kind::Title:
                    painter_.setPen(kInk);
                    Text(R(kMargin, p.y, bodyWidth_, 30), Qt::AlignLeft, item.cells[0], title_);
                    painter_.setPen(kMuted);
                    // The date under the title comes from the standings, not from the item's
                    // cells; the title's height includes this line.
                    Text(R(kMargin, p.y + 30, bodyWidth_, 16), Qt::AlignLeft,
                         QString::fromStdString(
                             PageText(QT_TRANSLATE_NOOP("Page", "Standings as of %1")))
                             .arg(FromUtf8(s_.updateDate)),
                         body_);
                    break;
                case Kind::Section:
                    painter_.setPen(kHeadFill);
                    Text(R(kMargin, p.y + 4, bodyWidth_, 22), Qt::AlignLeft, item.cells[0],
                         section_);
                    break;
                case Kind::Subhead:
                    painter_.setPen(kInk);
                    // The name has 65 percent of the width and the points the other 35, so each is
                    // cut within its own part.
                    Text(R(kMargin, p.y + 2, bodyWidth_ * 0.65, 18), Qt::AlignLeft, item.cells[0],
                         subhead_);
                    painter_.setPen(kMuted);
                    Text(R(kMargin + bodyWidth_ * 0.65, p.y + 2, bodyWidth_ * 0.35, 18),
                         Qt::AlignRight, item.cells[1], body_);
                    break;
                case Kind::Head:
                case Kind::Row:
                    DrawRow(item, p.y);
                    break;
                case Kind::Line: {
                    // For a line, `stripe` means the muted colour, not a shaded ground.
                    painter_.setPen(item.stripe ? kMuted : kInk);
                    const double indent = item.bullet == Bullet::None ? 0 : kBulletIndent;
                    if (item.bullet == Bullet::First)
                        Text(R(kMargin, p.y, kBulletIndent, kLineHeight), Qt::AlignLeft,
                             QStringLiteral("\u2022"), body_);
                    Text(R(kMargin + indent, p.y, bodyWidth_ - indent, kLineHeight), Qt::AlignLeft,
                         item.cells[0], body_);
                    break;
                }
            }
        }

        painter_.setPen(kMuted);
        // The total counts all pages laid out, so a page printed alone still says, for instance,
        // page 3 of 12. The first arg fills %1 and the second %2.
        Text(R(kMargin, pageHeight_ - kMargin - 14, bodyWidth_, 14), Qt::AlignHCenter,
             QString::fromStdString(PageText(QT_TRANSLATE_NOOP("Page", "Page %1 of %2")))
                 .arg(number)
                 .arg(pages_.size()),
             small_);
    }

    const PublishedStandings& s_;
    QPagedPaintDevice& writer_;
    QPainter& painter_;
    const StandingsPageHook& onPage_;
    const StandingsPagesWanted& wanted_;
    double resolution_;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    double bodyWidth_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
    QFont body_, bold_, headFont_, subhead_, section_, title_, small_, runningBold_;
    // The lists behind both the tables and the cells, which keeps cell i under heading i. They are
    // declared before the tables because members are initialised in this order and the tables are
    // made from them.
    std::vector<const ClientColumn*> standingsColumns_;
    std::vector<const PickColumn*> pickColumns_;
    std::vector<const PlayerColumn*> playerColumns_;
    Table standings_, picks_, players_, prizes_;
    // Must not change after Paginate: pages_ holds pointers to the items inside.
    std::vector<Block> blocks_;
    std::vector<std::vector<Placed>> pages_;
    // Filled as Text first meets each font, so a font is measured for the device once.
    std::map<const QFont*, QFontMetricsF> metrics_;
};

}  // namespace

// The painter must already be active on `device`, and ending it is left to the caller. The
// language is set before the Report is made because its constructor looks up headings.
void DrawStandings(const PublishedStandings& standings, QPagedPaintDevice& device,
                   QPainter& painter, const StandingsPageHook& onPage,
                   const StandingsPagesWanted& wanted) {
    // Every word, place and number of the report in the pool's language.
    const WrittenLanguage written(standings.language);
    Report report(standings, device, painter, onPage, wanted);
    report.run();
}

QByteArray RenderStandingsPdf(const PublishedStandings& standings, const QPageSize& pageSize,
                              const StandingsPageHook& onPage) {
    // Declared outside the inner scope so that the painter, the writer and the buffer are gone, in
    // that order, before the bytes are returned.
    bool stopped = false;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        // With no margins the paint rectangle is the whole page, from which the report takes its
        // own margins.
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Point));
        writer.setTitle(QString::fromUtf8(standings.poolName.data(),
                                          static_cast<qsizetype>(standings.poolName.size())) +
                        QStringLiteral(" standings"));
        writer.setCreator(QStringLiteral("Rinkbook"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw PrintError(QStringLiteral("The PDF report could not be drawn."));
        DrawStandings(standings, writer, painter, [&](int page, int pages) {
            // Remembers the refusal, because DrawStandings returns in the same way whether it
            // finished or was stopped. An empty hook lets every page through.
            stopped = onPage && !onPage(page, pages);
            return !stopped;
        });
        // Ended after a stop as well, so the writer is closed properly before the result is
        // dropped.
        if (!painter.end())
            throw PrintError(QStringLiteral("The PDF report could not be completed."));
    }
    // A stopped run gives an empty array and not the pages drawn so far; a failure has already
    // thrown PrintError.
    return stopped ? QByteArray() : bytes;
}

}  // namespace rinkbook
