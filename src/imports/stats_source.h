// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A statistics source read into rows: a CSV export of a statistics site or a spreadsheet, or the
// JSON of the league's statistics service. Each accepted row holds a normalised name, its team
// codes, position and the three numbers; a row that cannot be used is refused with its line and a
// reason and is no candidate for any player.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "base/int16.h"
#include "base/progress.h"

namespace rinkbook {

class HttpClient;

enum class SourceKind { Csv, Json };

struct SourceRow {
    int line = 0;      // CSV: the file line where the row starts; JSON: its place in the array
    std::string name;  // normalised, "LAST, FIRST"
    std::vector<std::string> codes;  // the team text split and upper-cased, in order
    bool seasonTotal = false;        // only code TOT or 2TM, 3TM, ...: a traded player's total
    std::string position;            // trimmed, upper-cased
    Int16 games;
    Int16 goals;
    Int16 assists;
    // A goalie's wins, shutouts and overtime losses (0 when the source has none, or null).
    Int16 wins;
    Int16 shutouts;
    Int16 otLosses;
    // The league service's player id (0: the row carries none) and the name as the source spells
    // it, in full Unicode ("Kirk Gallant"), for the pool's player file.
    qint64 playerId = 0;
    QString spelling;

    // The team the row names: its last code; none for a season-total row.
    std::string currentTeam() const {
        return seasonTotal || codes.empty() ? std::string() : codes.back();
    }
    // How a candidate shows its team: the current team, or a total row's own code.
    std::string teamLabel() const { return seasonTotal ? codes.front() : currentTeam(); }
    // The letter positions are compared by (C, L, R, D, G); 0 when there is none.
    char positionLetter() const { return position.empty() ? '\0' : position.front(); }
};

struct RefusedRow {
    int line = 0;
    QString reason;
};

struct StatsSource {
    QString origin;  // the path or address, as given
    SourceKind kind = SourceKind::Csv;
    std::vector<SourceRow> rows;      // accepted rows, in source order
    std::vector<RefusedRow> refused;  // in source order
    int skipped = 0;                  // CSV rows without a name and repeated header rows
    int pages = 0;                    // the league service's pages read; 0 for a file or address
    QByteArray httpDate;              // the first page's Date header, as sent (an address only)
    // Data rows read: the refused counted, the skipped not.
    int rowsRead() const { return static_cast<int>(rows.size() + refused.size()); }
};

// The team text of a row split at commas, slashes and blanks, upper-cased.
std::vector<std::string> SplitTeamCodes(const QString& text);
// True for TOT and for digits followed by TM (2TM, 3TM).
bool IsSeasonTotalCode(std::string_view code);
// The position letter of a text: first letter of its trimmed, upper-cased form.
char PositionLetter(const std::string& position);

// Reads a source's bytes: JSON when its text starts with "[" or "{", else CSV. Throws FileError
// naming origin when the source cannot be read at all (an empty or binary file, an open quote,
// malformed JSON, a missing column); a row that cannot be used is refused instead.
// progress (of a CSV source) counts its records as they are read, then its rows as they are taken;
// throws WorkStopped when it asks to stop.
StatsSource ReadStatsSource(std::string_view bytes, const QString& origin,
                            StepProgress* progress = nullptr);
StatsSource ReadCsvSource(const QString& text, const QString& origin,
                          StepProgress* progress = nullptr);
StatsSource ReadJsonSource(const QString& text, const QString& origin);
// The rows of a JSON array into source, numbered from firstLine: what ReadJsonSource does with
// the list it finds, for the league's pages.
void ReadJsonRows(const QJsonArray& players, int firstLine, StatsSource& source);
// A JSON document as text into a value (reading past-range numbers as ReadJsonSource does).
// Throws FileError naming origin when it is no JSON.
QJsonDocument ParseSourceJson(const QString& text, const QString& origin);

// The largest source file read (a season of every league player is well under a megabyte).
constexpr std::size_t kMaxSourceBytes = 64u << 20;

// Reads a file source. Throws FileError when it is missing, unreadable or larger than the bound.
StatsSource LoadStatsSourceFile(const QString& path, StepProgress* progress = nullptr);

// True when the source is an http or https address rather than a file.
bool IsSourceAddress(const QString& source);

// A file path, or an http/https address fetched with the program's HTTP client (none: a build
// without network support, and an address is refused). Throws FileError naming the source when
// it cannot be fetched or read.
StatsSource LoadStatsSource(const QString& source, HttpClient* http,
                            StepProgress* progress = nullptr);

}  // namespace rinkbook
