// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/standings_csv.h"

#include <algorithm>
#include <optional>

#include "publish/standings_columns.h"

namespace rinkbook {

void AppendCsvField(std::string& out, const std::string& utf8) {
    // A tab stays only inside quotes, where no reader takes it for a delimiter.
    if (utf8.find_first_of(",\"\r\n\t") == std::string::npos) {
        out += utf8;
        return;
    }
    out += '"';
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool LooksLikeFormula(std::string_view utf8) {
    return !utf8.empty() &&
           std::string_view("=+-@\t\r").find(utf8.front()) != std::string_view::npos;
}

void AppendCsvTextField(std::string& out, const std::string& utf8) {
    if (!LooksLikeFormula(utf8)) {
        AppendCsvField(out, utf8);
        return;
    }
    AppendCsvField(out, '\'' + utf8);
}

namespace {

// The fields of a row, each after a comma but the row's first.
class CsvRow {
public:
    // `first`: no field is before this one on the line.
    explicit CsvRow(std::string& out, bool first = true) : out_(out), first_(first) {}
    void field(const std::string& utf8, bool text = true) {
        if (!first_) out_ += ',';
        first_ = false;
        if (text)
            AppendCsvTextField(out_, utf8);
        else
            AppendCsvField(out_, utf8);
    }
    template <class Row>
    void heads(const std::vector<const PublishedColumn<Row>*>& columns) {
        for (const auto* c : columns) field(std::string(c->heading));
    }
    template <class Row>
    void cells(const std::vector<const PublishedColumn<Row>*>& columns, const Row& row) {
        // The left-aligned columns are the texts (names, teams); the others are numbers.
        for (const auto* c : columns) field(c->cell(row), c->align == ColumnAlign::Left);
    }

private:
    std::string& out_;
    bool first_;
};

}  // namespace

namespace {

// The standings with the pool's own names where display names stand in for them: a table is read
// against the pool, by the names it holds.
std::optional<PublishedStandings> WithPoolNames(const PublishedStandings& s) {
    const bool shown = std::any_of(s.clients.begin(), s.clients.end(), [](const auto& c) {
        return !c.poolName.empty() ||
               std::any_of(c.picks.begin(), c.picks.end(),
                           [](const auto& p) { return !p.poolPlayer.empty(); });
    });
    if (!shown) return std::nullopt;
    PublishedStandings plain = s;
    for (PublishedClient& c : plain.clients) {
        if (!c.poolName.empty()) c.name = c.poolName;
        for (PublishedPick& p : c.picks)
            if (!p.poolPlayer.empty()) p.player = p.poolPlayer;
    }
    return plain;
}

}  // namespace

std::string FormatStandingsCsv(const PublishedStandings& standings, bool onePerPick,
                               StepProgress* progress) {
    const std::optional<PublishedStandings> plain = WithPoolNames(standings);
    const PublishedStandings& s = plain ? *plain : standings;
    std::string out = "\xEF\xBB\xBF";
    const PublishFormat format = onePerPick ? PublishFormat::CsvPicks : PublishFormat::Csv;
    const auto clientColumns = ColumnsFor(StandingsColumns(), format, s);
    const auto pickColumns = ColumnsFor(PickColumns(), format, s);
    {
        CsvRow head(out);
        head.heads(clientColumns);
        if (onePerPick) head.heads(pickColumns);
        out += "\r\n";
    }
    std::size_t done = 0;
    for (const PublishedClient& c : s.clients) {
        StepEvery(progress, ++done, s.clients.size());
        if (!onePerPick) {
            CsvRow(out).cells(clientColumns, c);
            out += "\r\n";
            continue;
        }
        // The client's cells lead each of its picks' rows.
        std::string client;
        CsvRow lead(client);
        lead.cells(clientColumns, c);
        for (const PublishedPick& p : c.picks) {
            out += client;
            CsvRow(out, client.empty()).cells(pickColumns, p);
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace rinkbook
