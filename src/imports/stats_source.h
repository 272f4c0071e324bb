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
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/int16.h"
#include "base/progress.h"

namespace rinkbook {

class HttpClient;

enum class SourceKind { Csv, Json };

// The texts of a source's rows, kept once for all of them in large blocks: a row of a large
// source costs a few dozen bytes instead of a few hundred. Texts kept never move.
class SourceTextStore {
public:
    std::string_view keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;  // the room left in the block being filled
    std::size_t room_ = 0;
};

// A row's team codes in order, as views of one text holding them a line each.
class TeamCodes {
public:
    TeamCodes() = default;
    explicit TeamCodes(std::string_view lines) : lines_(lines) {}

    class iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(std::string_view rest) : rest_(rest) {}  // NOLINT(google-explicit-constructor)
        std::string_view operator*() const { return rest_.substr(0, rest_.find('\n')); }
        iterator& operator++() {
            const std::size_t at = rest_.find('\n');
            rest_ = at == std::string_view::npos ? std::string_view() : rest_.substr(at + 1);
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator& o) const {
            return rest_.data() == o.rest_.data() ? rest_.size() == o.rest_.size()
                                                  : rest_.empty() && o.rest_.empty();
        }

    private:
        std::string_view rest_;
    };
    iterator begin() const { return lines_; }
    iterator end() const { return {}; }
    bool empty() const { return lines_.empty(); }
    std::size_t size() const {
        return lines_.empty()
                   ? 0
                   : static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), '\n')) + 1;
    }
    std::string_view front() const { return *begin(); }
    std::string_view back() const {
        const std::size_t at = lines_.rfind('\n');
        return at == std::string_view::npos ? lines_ : lines_.substr(at + 1);
    }
    // The codes joined by sep ("BOS/NYR").
    std::string joined(char sep) const {
        std::string out(lines_);
        std::replace(out.begin(), out.end(), '\n', sep);
        return out;
    }

private:
    std::string_view lines_;
};

// One accepted row. Its texts are views into the store of the StatsSource it came from (copies
// of that source share the store), so a row is read while its source lives.
class SourceRow {
public:
    int line = 0;  // CSV: the file line where the row starts; JSON: its place in the array
    bool seasonTotal = false;  // only code TOT or 2TM, 3TM, ...: a traded player's total
    Int16 games;
    Int16 goals;
    Int16 assists;
    // A goalie's wins, shutouts and overtime losses (0 when the source has none, or null).
    Int16 wins;
    Int16 shutouts;
    Int16 otLosses;
    // The league service's player id (0: the row carries none).
    qint64 playerId = 0;

    // The normalised name, "LAST, FIRST" (Latin-1 bytes).
    std::string_view name() const { return {text_, nameSize_}; }
    // The team text split and upper-cased, in order.
    TeamCodes codes() const { return TeamCodes({text_ + nameSize_, codesSize_}); }
    // Trimmed, upper-cased.
    std::string_view position() const { return {text_ + nameSize_ + codesSize_, positionSize_}; }
    // The name as the source spells it, in full Unicode ("Kirk Gallant"), for the pool's player
    // file.
    QString spelling() const {
        return QString::fromUtf8(text_ + nameSize_ + codesSize_ + positionSize_,
                                 static_cast<qsizetype>(spellingSize_));
    }

    // The team the row names: its last code; none for a season-total row.
    std::string currentTeam() const {
        return seasonTotal || codesSize_ == 0 ? std::string() : std::string(codes().back());
    }
    // How a candidate shows its team: the current team, or a total row's own code.
    std::string teamLabel() const {
        return seasonTotal ? std::string(codes().front()) : currentTeam();
    }
    // The letter positions are compared by (C, L, R, D, G); 0 when there is none.
    char positionLetter() const { return positionSize_ == 0 ? '\0' : position().front(); }

    // Keeps the row's texts in store.
    void setTexts(SourceTextStore& store, std::string_view name,
                  const std::vector<std::string>& codes, std::string_view position,
                  const QString& spelling);

private:
    const char* text_ = "";
    std::uint32_t nameSize_ = 0;
    std::uint32_t codesSize_ = 0;
    std::uint32_t positionSize_ = 0;
    std::uint32_t spellingSize_ = 0;
};

// A row that cannot be used, and why; the reason's text sits in the source's store as a row's
// texts do (a source of refused rows costs a little more than its size, not several times it).
class RefusedRow {
public:
    int line = 0;
    QString reason() const {
        return QString::fromUtf8(reason_.data(), static_cast<qsizetype>(reason_.size()));
    }
    void setReason(SourceTextStore& store, const QString& reason) {
        const QByteArray utf8 = reason.toUtf8();
        reason_ = store.keep({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    }

private:
    std::string_view reason_;
};

struct StatsSource {
    QString origin;  // the path or address, as given
    SourceKind kind = SourceKind::Csv;
    std::vector<SourceRow> rows;  // accepted rows, in source order
    std::shared_ptr<SourceTextStore> texts =
        std::make_shared<SourceTextStore>();  // the rows' texts
    std::vector<RefusedRow> refused;          // in source order
    int skipped = 0;                          // CSV rows without a name and repeated header rows
    int pages = 0;        // the league service's pages read; 0 for a file or address
    QByteArray httpDate;  // the first page's Date header, as sent (an address only)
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
// A CSV source is read record by record, keeping only its rows; a JSON one whole. progress (of a
// CSV source) counts its records as they are read; throws WorkStopped when it asks to stop.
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
// The same from the UTF-8 bytes of the document.
QJsonDocument ParseSourceJsonBytes(const QByteArray& utf8, const QString& origin);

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
