/*
 * Builds the whole table in one string, either a row per client or a row per pick. Every row
 * starts with its place written bare, and the helpers put a comma before each later field, so no
 * trailing comma has to be removed.
 */
#include "publish/standings_csv.h"

namespace rinkbook {

// A field holding Al "Ace" becomes "Al ""Ace""": each inner quote is doubled and one pair encloses
// the whole.
void AppendCsvField(std::string& out, const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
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

namespace {

void Number(std::string& out, int value) {
    out += ',';
    out += std::to_string(value);
}

void Text(std::string& out, const std::string& utf8) {
    out += ',';
    AppendCsvField(out, utf8);
}

}  // namespace

std::string FormatStandingsCsv(const PublishedStandings& s, bool onePerPick) {
    // The byte order mark must stay first, as spreadsheet programs use it to recognise UTF-8.
    std::string out = "\xEF\xBB\xBF";
    if (!onePerPick) {
        out += "Place,Client,Goals,Assists,Points,Week Points\r\n";
        for (const PublishedClient& c : s.clients) {
            out += std::to_string(c.place);
            Text(out, c.name);
            Number(out, c.goals);
            Number(out, c.assists);
            Number(out, c.points);
            Number(out, c.weekPoints);
            out += "\r\n";
        }
        return out;
    }
    out += "Place,Client,Player,Team,Goals,Assists,Games,Points\r\n";
    for (const PublishedClient& c : s.clients) {
        // The place and quoted name are built once and repeated before each pick; a client without
        // picks gets no row.
        std::string client = std::to_string(c.place);
        Text(client, c.name);
        for (const PublishedPick& p : c.picks) {
            out += client;
            Text(out, p.player);
            Text(out, p.team);
            Number(out, p.goals);
            Number(out, p.assists);
            Number(out, p.games);
            Number(out, p.points);
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace rinkbook
