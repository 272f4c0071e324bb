// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of the published standings, one table for the page, the CSV and the PDF: each row a
// column with its heading, alignment, width, how its cell is made and which formats carry it.
// Adding a column is adding one row here; the three writers read nothing else.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "publish/standings.h"

namespace rinkbook {

// The page, the CSV table of clients, the CSV table of picks (a row per pick, led by its client's
// columns that this format carries), the PDF report.
enum class PublishFormat : unsigned { Html = 1, Csv = 2, CsvPicks = 4, Pdf = 8 };

template <class... F>
constexpr unsigned Formats(F... formats) {
    return (static_cast<unsigned>(formats) | ...);
}
constexpr unsigned kAllFormats = 15;

enum class ColumnAlign { Left, Right };

template <class Row>
struct PublishedColumn {
    // The class of the column's heading on the page, and its rules in the page's style.
    std::string_view key = {};
    std::string_view heading = {};
    ColumnAlign align = ColumnAlign::Right;
    // Points on the PDF's page; 0 takes what the other columns leave.
    double pdfWidth = 0;
    // The column's share of the page's table ("30%"); empty: the browser decides.
    std::string_view htmlWidth = {};
    // Set in bold in the page and the PDF (the client's name).
    bool strong = false;
    // Left out of the page on a phone's narrow screen (by the page's style alone).
    bool hiddenOnPhone = false;
    unsigned formats = kAllFormats;
    // The cell's text, UTF-8.
    std::function<std::string(const Row&)> cell = {};
    // The page's cell as markup, when it is more than the text (a link, a drawing); it escapes
    // whatever text it holds itself.
    std::function<void(std::string& out, const Row&)> html = {};
    // Whether these standings have the column at all; always when empty.
    std::function<bool(const PublishedStandings&)> present = {};
};

using ClientColumn = PublishedColumn<PublishedClient>;
using PickColumn = PublishedColumn<PublishedPick>;
using PlayerColumn = PublishedColumn<PublishedPlayer>;

// One row a client, in ranked order.
const std::vector<ClientColumn>& StandingsColumns();
// One row a pick, in each client's section.
const std::vector<PickColumn>& PickColumns();
// One row a player, every player once.
const std::vector<PlayerColumn>& PlayerColumns();

// The columns of `table` that `format` carries for these standings, in the table's order.
template <class Row>
std::vector<const PublishedColumn<Row>*> ColumnsFor(const std::vector<PublishedColumn<Row>>& table,
                                                    PublishFormat format,
                                                    const PublishedStandings& standings) {
    std::vector<const PublishedColumn<Row>*> out;
    for (const PublishedColumn<Row>& c : table)
        if ((c.formats & Formats(format)) != 0 && (!c.present || c.present(standings)))
            out.push_back(&c);
    return out;
}

}  // namespace rinkbook
