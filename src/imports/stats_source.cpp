// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/stats_source.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "base/errors.h"
#include "base/file_io.h"
#include "imports/csv_reader.h"
#include "imports/player_names.h"
#include "imports/source_text.h"
#include "platform/http_client.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ImportCore)
};
}  // namespace

namespace {

// The numbers of a row as read, before the row is accepted.
struct RowNumbers {
    long long games = 0;
    long long goals = 0;
    long long assists = 0;
    long long wins = 0;
    long long shutouts = 0;
    long long otLosses = 0;
};

// A cell or value shown inside a reason: short, on one line.
QString Shown(const QString& text) {
    QString shown = text.left(24);
    for (QChar& c : shown)
        if (c.unicode() < 0x20) c = QLatin1Char(' ');
    if (text.size() > 24) shown += QStringLiteral("...");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The numbers are each in range already; their sum must be as well.
std::optional<QString> CheckRange(const RowNumbers& n) {
    const long long points = n.goals + n.assists;
    if (points > Int16::kMax)
        return Texts::tr("goals plus assists (%1) is above 32767").arg(points);
    if (points < Int16::kMin)
        return Texts::tr("goals plus assists (%1) is below -32768").arg(points);
    return std::nullopt;
}

// Adds a refused row to source, its reason kept in the source's store.
void Refuse(StatsSource& source, int line, const QString& reason) {
    RefusedRow& row = source.refused.emplace_back();
    row.line = line;
    row.setReason(*source.texts, reason);
}

// Adds an accepted row to source, its texts kept in the source's store.
void AddRow(StatsSource& source, int line, const std::string& name,
            const std::vector<std::string>& codes, const std::string& position,
            const QString& spelling, const RowNumbers& n, qint64 playerId = 0) {
    SourceRow& row = source.rows.emplace_back();
    row.line = line;
    row.seasonTotal = codes.size() == 1 && IsSeasonTotalCode(codes.front());
    row.games = n.games;
    row.goals = n.goals;
    row.assists = n.assists;
    row.wins = n.wins;
    row.shutouts = n.shutouts;
    row.otLosses = n.otLosses;
    row.playerId = playerId;
    row.setTexts(*source.texts, name, codes, position, spelling);
}

// Rows and PositionLetter both go through here, so positions are compared in the same form.
std::string FoldPosition(const QString& text) {
    return FoldCode(text.trimmed());
}

QString NoStorableName(const QString& name) {
    return Texts::tr("the name %1 holds nothing the pool can store").arg(Shown(name));
}

// ---- CSV -------------------------------------------------------------------------------------

struct ColumnMap {
    int name = -1, first = -1, last = -1, team = -1, position = -1, games = -1, goals = -1,
        assists = -1, wins = -1, shutouts = -1, otLosses = -1;
};

struct ColumnNames {
    // The pointer to member lets one loop in MapColumns fill whichever field a name belongs to.
    int ColumnMap::*field;
    std::initializer_list<const char*> names;
};

const ColumnNames kColumns[] = {
    {&ColumnMap::name, {"Player", "Name", "Player Name", "Skater"}},
    {&ColumnMap::first, {"First Name", "First"}},
    {&ColumnMap::last, {"Last Name", "Last"}},
    {&ColumnMap::team, {"Team", "Tm", "Teams"}},
    {&ColumnMap::position, {"Pos", "Position"}},
    {&ColumnMap::games, {"GP", "Games", "Games Played"}},
    {&ColumnMap::goals, {"G", "Goals"}},
    {&ColumnMap::assists, {"A", "Assists"}},
    // A goalie's; a source without them has none (0).
    {&ColumnMap::wins, {"W", "Wins"}},
    {&ColumnMap::shutouts, {"SO", "Shutouts"}},
    {&ColumnMap::otLosses, {"OTL", "OT Losses"}},
};

// Header cells are trimmed and compared without regard to case.
ColumnMap MapColumns(const QStringList& header) {
    ColumnMap map;
    for (int i = 0; i < header.size(); ++i) {
        const QString text = header[i].trimmed();
        for (const ColumnNames& c : kColumns) {
            // The leftmost match wins: for the header Player, G, A, G the goals come from column 1
            // and column 3 is ignored.
            if (map.*c.field >= 0) continue;
            for (const char* name : c.names)
                if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                    map.*c.field = i;
                    break;
                }
        }
    }
    // A name column wins over first and last.
    if (map.name >= 0) map.first = map.last = -1;
    return map;
}

QString HeaderAsRead(const CsvReader& table) {
    const QString delimiter = table.delimiter() == QLatin1Char('\t')
                                  ? Texts::tr("a tab")
                                  : QStringLiteral("\"%1\"").arg(table.delimiter());
    QStringList cells;
    for (const QString& c : table.header().cells) cells << QLatin1Char('"') + c + QLatin1Char('"');
    return Texts::tr("The header, on line %1, read with %2 between columns: %3")
        .arg(table.header().line)
        .arg(delimiter, cells.join(QStringLiteral(", ")));
}

void CheckColumns(const ColumnMap& map, const CsvReader& table, const QString& origin) {
    QStringList missing;
    if (map.name < 0 && (map.first < 0 || map.last < 0))
        missing << Texts::tr(
            "name column (Player, Name, Player Name or Skater; or First Name and Last Name)");
    if (map.games < 0) missing << Texts::tr("games column (GP, Games or Games Played)");
    if (map.goals < 0) missing << Texts::tr("goals column (G or Goals)");
    if (map.assists < 0) missing << Texts::tr("assists column (A or Assists)");
    if (missing.isEmpty()) return;
    throw FileError(origin, 0,
                    Texts::tr("The file has no %1, so nothing was read.\r%2")
                        .arg(missing.join(QStringLiteral(", no ")), HeaderAsRead(table)));
}

// A record shorter than the header is no error: its absent cells read as empty, which CsvNumber
// then takes as 0.
QString Cell(const CsvRecord& record, int column) {
    return column >= 0 && column < record.cells.size() ? record.cells[column] : QString();
}

// Digits only, blanks and tabs around them ignored; an empty cell is 0.
std::optional<QString> CsvNumber(const QString& cell, const char* field, long long* value) {
    // Returns the reason for refusal, or nullopt on success; value is written only on success.
    // Signs and decimals are refused, so "-3" and "12.0" both fail here, although JsonNumber
    // accepts such values.
    qsizetype begin = 0, end = cell.size();
    auto blank = [&](qsizetype i) {
        return cell[i] == QLatin1Char(' ') || cell[i] == QLatin1Char('\t');
    };
    while (begin < end && blank(begin)) ++begin;
    while (end > begin && blank(end - 1)) --end;
    const QString digits = cell.mid(begin, end - begin);
    // v stops growing once it is past 32767, so a long run of digits cannot overflow: for twenty
    // nines it halts at 99999. The loop still goes on, to find any later character that is not a
    // digit.
    long long v = 0;
    for (QChar ch : digits) {
        const char16_t c = ch.unicode();
        if (c < u'0' || c > u'9')
            return QStringLiteral("%1 %2 is not a whole number of digits")
                .arg(QLatin1String(field), Shown(digits));
        // Past the range the exact value no longer matters.
        if (v <= Int16::kMax) v = v * 10 + (c - u'0');
    }
    if (v > Int16::kMax)
        return QStringLiteral("%1 %2 is above 32767").arg(QLatin1String(field), digits);
    *value = v;
    return std::nullopt;
}

}  // namespace

// ---- shared ----------------------------------------------------------------------------------

std::string_view SourceTextStore::keep(std::string_view text) {
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    if (text.empty()) return {};
    char* at = nullptr;
    if (text.size() > kBlock / 4) {
        // A long text has a block of its own; the one being filled goes on.
        at = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(text.size())).get();
    } else {
        if (text.size() > room_) {
            free_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kBlock)).get();
            room_ = kBlock;
        }
        at = free_;
        free_ += text.size();
        room_ -= text.size();
    }
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
}

void SourceRow::setTexts(SourceTextStore& store, std::string_view name,
                         const std::vector<std::string>& codes, std::string_view position,
                         const QString& spelling) {
    const QByteArray utf8 = spelling.toUtf8();
    std::string all(name);
    for (std::size_t i = 0; i < codes.size(); ++i) (all += i ? "\n" : "") += codes[i];
    const std::size_t codesSize = all.size() - name.size();
    all += position;
    all.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const std::string_view kept = store.keep(all);
    text_ = kept.empty() ? "" : kept.data();
    nameSize_ = static_cast<std::uint32_t>(name.size());
    codesSize_ = static_cast<std::uint32_t>(codesSize);
    positionSize_ = static_cast<std::uint32_t>(position.size());
    spellingSize_ = static_cast<std::uint32_t>(utf8.size());
}

std::vector<std::string> SplitTeamCodes(const QString& text) {
    std::vector<std::string> codes;
    qsizetype start = 0;
    // Runs one step past the last character so that the end closes the final code as a separator
    // does. In "BOS, NYR" the comma at 3 closes BOS, the blank at 4 finds nothing between start
    // and itself, and the end at 8 closes NYR.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text[i];
        if (end || c == QLatin1Char(',') || c == QLatin1Char('/') || c == QLatin1Char(' ') ||
            c == QLatin1Char('\t') || c.unicode() == 0xA0) {
            if (i > start) {
                std::string code = FoldCode(text.mid(start, i - start));
                // A piece that folds to nothing is dropped, so the result holds no empty codes.
                if (!code.empty()) codes.push_back(std::move(code));
            }
            start = i + 1;
        }
    }
    return codes;
}

bool IsSeasonTotalCode(std::string_view code) {
    if (code == "TOT") return true;
    // The length test keeps the subtraction from wrapping round and demands something before TM:
    // "2TM" passes, "TM" alone does not. The comparison is case-sensitive, so callers pass a
    // folded code.
    if (code.size() < 3 || code.substr(code.size() - 2) != "TM") return false;
    for (char c : code.substr(0, code.size() - 2))
        if (c < '0' || c > '9') return false;
    return true;
}

char PositionLetter(const std::string& position) {
    // A pool's positions are stored as the picks file gave them: a new pool's are the last three
    // characters of the entry, " LW" and " C ".
    const std::string folded = FoldPosition(QString::fromLatin1(position));
    // " LW" gives L; a blank text gives the null character.
    return folded.empty() ? '\0' : folded.front();
}

namespace {

// The rows of a CSV table, record by record.
StatsSource ReadCsvRows(CsvReader& table, const QString& origin, StepProgress* progress,
                        std::size_t recordsAtMost) {
    const ColumnMap map = MapColumns(table.header().cells);
    CheckColumns(map, table, origin);
    const bool split = map.name < 0;
    const QString nameHeader = Cell(table.header(), split ? map.last : map.name).trimmed();

    StatsSource source;
    source.origin = origin;
    source.kind = SourceKind::Csv;
    // Room for every line: what is not used is never touched, so costs no memory.
    source.rows.reserve(recordsAtMost);
    std::size_t done = 0;
    for (CsvRecord record; table.next(record);) {
        StepEvery(progress, ++done, std::numeric_limits<std::size_t>::max(), 4096);
        const QString nameCell = Cell(record, split ? map.last : map.name);
        const QString sourceName = split ? SourceNameFromParts(Cell(record, map.first), nameCell)
                                         : SourceNameLastFirst(nameCell);
        // Blank lines, rows without a name and the header rows that sites repeat are no data.
        if (sourceName.isEmpty() ||
            nameCell.trimmed().compare(nameHeader, Qt::CaseInsensitive) == 0) {
            ++source.skipped;
            continue;
        }
        std::string name = NormalisePlayerName(sourceName);
        if (name.empty()) {
            Refuse(source, record.line, NoStorableName(sourceName));
            continue;
        }
        RowNumbers n;
        std::optional<QString> why = CsvNumber(Cell(record, map.games), "games", &n.games);
        if (!why) why = CsvNumber(Cell(record, map.goals), "goals", &n.goals);
        if (!why) why = CsvNumber(Cell(record, map.assists), "assists", &n.assists);
        if (!why && map.wins >= 0) why = CsvNumber(Cell(record, map.wins), "wins", &n.wins);
        if (!why && map.shutouts >= 0)
            why = CsvNumber(Cell(record, map.shutouts), "shutouts", &n.shutouts);
        if (!why && map.otLosses >= 0)
            why = CsvNumber(Cell(record, map.otLosses), "OT losses", &n.otLosses);
        if (!why) why = CheckRange(n);
        if (why) {
            Refuse(source, record.line, *why);
            continue;
        }
        const QString spelling =
            split ? (Cell(record, map.first).trimmed() + QLatin1Char(' ') + nameCell.trimmed())
                        .trimmed()
                  : nameCell.trimmed();
        AddRow(source, record.line, name, SplitTeamCodes(Cell(record, map.team)),
               FoldPosition(Cell(record, map.position)), spelling, n);
    }
    // The last count, which a small source's only is.
    StepEvery(progress, done, done, 4096);
    return source;
}

// Line ends in a text as LineAt counts them: CR LF, LF and CR each one.
template <typename Unit>
int LinesBefore(const Unit* s, std::size_t at) {
    int line = 1;
    for (std::size_t i = 0; i < at; ++i)
        if (s[i] == Unit('\n') || (s[i] == Unit('\r') && s[i + 1] != Unit('\n'))) ++line;
    return line;
}

// The line of the text's first NUL character, read from its bytes; 0 when it holds none.
int NulLine(const SourceTextStream& text) {
    const std::string_view body = text.body();
    if (text.encoding() == SourceEncoding::Utf16LE || text.encoding() == SourceEncoding::Utf16BE) {
        const bool little = text.encoding() == SourceEncoding::Utf16LE;
        int lines = 1;
        char16_t previous = 0;
        for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
            const auto a = static_cast<unsigned char>(body[i]);
            const auto b = static_cast<unsigned char>(body[i + 1]);
            const char16_t unit = little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
            if (previous == u'\r' && unit != u'\n') ++lines;
            if (unit == 0) return lines;
            if (unit == u'\n') ++lines;
            previous = unit;
        }
        return 0;
    }
    const void* nul = std::memchr(body.data(), 0, body.size());
    if (!nul) return 0;
    return LinesBefore(body.data(),
                       static_cast<std::size_t>(static_cast<const char*>(nul) - body.data()));
}

// The rows room is made for at first: one a line (its line ends, and one), but no more than a
// row for every eight bytes, so that a text of empty lines asks for no more than it is.
std::size_t RowsRoom(std::size_t lineEnds, std::size_t bytes) {
    return std::min(lineEnds + 1, bytes / 8 + 1);
}

}  // namespace

StatsSource ReadCsvSource(const QString& text, const QString& origin, StepProgress* progress) {
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        throw FileError(origin, 0,
                        Texts::tr("Line %1 holds a NUL character: this is not a text file.")
                            .arg(LineAt(text, nul)));
    bool given = false;
    CsvReader table(
        [&](QString& piece, std::size_t) {
            if (given) return false;
            piece += text;
            given = true;
            return true;
        },
        origin);
    const auto lineEnds =
        static_cast<std::size_t>(text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')));
    return ReadCsvRows(table, origin, progress,
                       RowsRoom(lineEnds, static_cast<std::size_t>(text.size())));
}

// ---- JSON ------------------------------------------------------------------------------------

namespace {

// A text field: a string, or an object whose "default" is one; an empty text counts as absent.
QString JsonText(const QJsonObject& o, const char* key) {
    // Both "BOS" and {"default": "BOS"} give BOS. A missing key is undefined, not a string, and so
    // gives an empty text, as a number does. Other text is returned untrimmed.
    QJsonValue v = o.value(QLatin1String(key));
    if (v.isObject()) v = v.toObject().value(QLatin1String("default"));
    if (!v.isString()) return {};
    const QString s = v.toString();
    return s.trimmed().isEmpty() ? QString() : s;
}

// Starts the text that stands for a number no double holds (QuoteNumbersPastRange).
constexpr char16_t kPastRange = 0xE000;

// Looser than JSON's own grammar: it only bounds a run of bytes, and from_chars then judges
// whether the run is one number.
bool IsNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Qt's reader gives up on the whole document at a number no double holds (1e400, 1e-400), where
// the import refuses only the row holding it: outside strings, each such number becomes a marked
// text, which no field takes for a number. No line end is added, so lines stay as they were.
QByteArray QuoteNumbersPastRange(const QByteArray& json) {
    QByteArray out;
    out.reserve(json.size() + 64);
    const qsizetype n = json.size();
    bool inString = false;
    for (qsizetype i = 0; i < n;) {
        const char c = json[i];
        // Bytes inside strings and bytes that cannot start a number are copied unchanged. After a
        // backslash the next byte is copied with it, so an escaped quote does not end the string.
        if (inString || (c != '-' && (c < '0' || c > '9'))) {
            out.append(c);
            ++i;
            if (inString && c == '\\' && i < n)
                out.append(json[i++]);
            else if (c == '"')
                inString = !inString;
            continue;
        }
        // For 1e400 the run is five bytes long; from_chars reports out of range and stops at its
        // end, so the run is wrapped in quotes behind the mark. A malformed run such as 1e400-2
        // stops early and is copied as it was, leaving the error to the JSON parser.
        qsizetype end = i;
        while (end < n && IsNumberByte(json[end])) ++end;
        double ignored = 0;
        const char* last = json.constData() + end;
        const auto [stop, ec] = std::from_chars(json.constData() + i, last, ignored);
        const bool past = ec == std::errc::result_out_of_range && stop == last;
        if (past) out.append("\"\xEE\x80\x80");  // kPastRange in UTF-8
        out.append(json.constData() + i, end - i);
        if (past) out.append('"');
        i = end;
    }
    return out;
}

// Present, finite and whole in value: 12 and 12.0 are 12; 12.5, a string or null are not.
std::optional<QString> JsonNumber(const QJsonObject& o, const char* key, const char* field,
                                  long long* value) {
    const QJsonValue v = o.value(QLatin1String(key));
    const QString name = QLatin1String(field);
    if (v.isUndefined()) return QStringLiteral("%1 (%2) is missing").arg(name, QLatin1String(key));
    if (v.isString() && v.toString().startsWith(QChar(kPastRange)))
        return QStringLiteral("%1 (%2) %3 is too large or too small to be a number")
            .arg(name, QLatin1String(key), v.toString().mid(1));
    if (!v.isDouble())
        return QStringLiteral("%1 (%2) is not a number").arg(name, QLatin1String(key));
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return QStringLiteral("%1 (%2) %3 is not a whole number")
            .arg(name, QLatin1String(key))
            .arg(d, 0, 'g', 17);
    if (d > Int16::kMax) return QStringLiteral("%1 %2 is above 32767").arg(name).arg(d, 0, 'g', 17);
    // A count is never below 0, as a CSV's digits cannot be.
    if (d < 0) return QStringLiteral("%1 %2 is below 0").arg(name).arg(d, 0, 'g', 17);
    *value = static_cast<long long>(d);
    return std::nullopt;
}

// A goalie's count: absent or null is 0 (the skaters' report has none; the service writes null
// for a goalie without a decision), else a number as the others are.
std::optional<QString> JsonCount(const QJsonObject& o, const char* key, long long* value) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        *value = 0;
        return std::nullopt;
    }
    return JsonNumber(o, key, key, value);
}

// The parser reports its error as an offset in UTF-8 bytes, so lines are counted in the bytes
// rather than in the QString, where positions differ after any non-ASCII character.
int LineOfByte(const QByteArray& bytes, qsizetype offset) {
    int line = 1;
    for (qsizetype i = 0; i < std::min(offset, bytes.size()); ++i)
        if (bytes[i] == '\n') ++line;
    return line;
}

}  // namespace

QJsonDocument ParseSourceJson(const QString& text, const QString& origin) {
    return ParseSourceJsonBytes(text.toUtf8(), origin);
}

QJsonDocument ParseSourceJsonBytes(const QByteArray& bytes, const QString& origin) {
    QByteArray utf8 = bytes;
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error == QJsonParseError::IllegalNumber) {
        utf8 = QuoteNumbersPastRange(utf8);
        doc = QJsonDocument::fromJson(utf8, &error);
    }
    if (error.error != QJsonParseError::NoError)
        throw FileError(origin, 0,
                        Texts::tr("The JSON cannot be read: %1 on line %2.")
                            .arg(error.errorString())
                            .arg(LineOfByte(utf8, error.offset)));
    return doc;
}

namespace {

StatsSource ReadJsonDocument(const QJsonDocument& doc, const QString& origin) {
    QJsonArray players;
    if (doc.isArray()) {
        players = doc.array();
    } else {
        const QJsonObject top = doc.object();
        const QJsonValue data = top.value(QLatin1String("data"));
        const QJsonValue skaters = top.value(QLatin1String("skaters"));
        if (data.isArray())
            players = data.toArray();
        else if (skaters.isArray())
            players = skaters.toArray();
        else
            throw FileError(origin, 0,
                            Texts::tr("The JSON holds no list of players: neither an array "
                                      "nor an object whose \"data\" or \"skaters\" is one."));
    }

    // A list that says how long it is and is shorter was cut short: the players missing from it
    // would be "not found" without a word.
    if (doc.isObject()) {
        const QJsonValue total = doc.object().value(QLatin1String("total"));
        if (total.isDouble() && total.toDouble() > static_cast<double>(players.size()))
            throw FileError(origin, 0,
                            Texts::tr("The JSON says it holds %1 players (\"total\") but "
                                      "lists %2: it is not the whole answer, so nothing was "
                                      "read.")
                                .arg(total.toDouble(), 0, 'g', 17)
                                .arg(players.size()));
    }
    StatsSource source;
    source.origin = origin;
    source.kind = SourceKind::Json;
    ReadJsonRows(players, 1, source);
    return source;
}

}  // namespace

StatsSource ReadJsonSource(const QString& text, const QString& origin) {
    return ReadJsonDocument(ParseSourceJson(text, origin), origin);
}

void ReadJsonRows(const QJsonArray& players, int firstLine, StatsSource& source) {
    source.rows.reserve(source.rows.size() + static_cast<std::size_t>(players.size()));
    for (qsizetype i = 0; i < players.size(); ++i) {
        const int line = static_cast<int>(firstLine + i);
        if (!players[i].isObject()) {
            Refuse(source, line, Texts::tr("the element is not an object"));
            continue;
        }
        const QJsonObject o = players[i].toObject();
        QString full = JsonText(o, "skaterFullName");
        if (full.isEmpty()) full = JsonText(o, "goalieFullName");
        const QString first = JsonText(o, "firstName"), last = JsonText(o, "lastName");
        const QString sourceName =
            !full.isEmpty() ? SourceNameLastFirst(full) : SourceNameFromParts(first, last);
        if (sourceName.isEmpty()) {
            Refuse(source, line,
                   Texts::tr("no name (skaterFullName, goalieFullName, firstName or lastName)"));
            continue;
        }
        std::string name = NormalisePlayerName(sourceName);
        if (name.empty()) {
            Refuse(source, line, NoStorableName(sourceName));
            continue;
        }
        RowNumbers n;
        std::optional<QString> why = JsonNumber(o, "gamesPlayed", "games", &n.games);
        if (!why) why = JsonNumber(o, "goals", "goals", &n.goals);
        if (!why) why = JsonNumber(o, "assists", "assists", &n.assists);
        if (!why) why = CheckRange(n);
        long long wins = 0, shutouts = 0, otLosses = 0;
        if (!why) why = JsonCount(o, "wins", &wins);
        if (!why) why = JsonCount(o, "shutouts", &shutouts);
        if (!why) why = JsonCount(o, "otLosses", &otLosses);
        if (why) {
            Refuse(source, line, *why);
            continue;
        }
        QString team = JsonText(o, "teamAbbrevs");
        if (team.isEmpty()) team = JsonText(o, "teamAbbrev");
        if (team.isEmpty()) team = JsonText(o, "team");
        n.wins = wins;
        n.shutouts = shutouts;
        n.otLosses = otLosses;
        qint64 playerId = 0;
        const QJsonValue id = o.value(QLatin1String("playerId"));
        if (id.isDouble() && id.toDouble() >= 1 && id.toDouble() < 9e15 &&
            id.toDouble() == std::floor(id.toDouble()))
            playerId = static_cast<qint64>(id.toDouble());
        AddRow(source, line, name, SplitTeamCodes(team), FoldPosition(JsonText(o, "positionCode")),
               (!full.isEmpty() ? full : (first + QLatin1Char(' ') + last)).trimmed(), n, playerId);
    }
}

StatsSource ReadStatsSource(std::string_view bytes, const QString& origin, StepProgress* progress) {
    SourceTextStream stream(bytes);
    // The text up to its first character that is not a blank tells JSON from CSV.
    QString head;
    qsizetype looked = 0;
    bool json = false;
    for (bool more = true; more;) {
        more = stream.appendTo(head, 4096);
        for (; looked < head.size(); ++looked)
            if (!head[looked].isSpace()) break;
        if (looked < head.size()) {
            json = head[looked] == QLatin1Char('[') || head[looked] == QLatin1Char('{');
            break;
        }
    }
    if (json) {
        // JSON read from its own bytes when they are UTF-8 already, not from a copy as text.
        if (stream.encoding() == SourceEncoding::Utf8) {
            const std::string_view body = stream.body();
            return ReadJsonDocument(
                ParseSourceJsonBytes(
                    QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())),
                    origin),
                origin);
        }
        return ReadJsonSource(DecodeSourceBytes(bytes).text, origin);
    }
    if (const int line = NulLine(stream))
        throw FileError(
            origin, 0,
            Texts::tr("Line %1 holds a NUL character: this is not a text file.").arg(line));
    // The text read so far is the reader's first piece; the rest follows piece by piece.
    CsvReader table(
        [&](QString& text, std::size_t want) {
            if (!head.isNull()) {
                text += head;
                head = QString();
                return true;
            }
            return stream.appendTo(text, want);
        },
        origin);
    const std::string_view body = stream.body();
    const auto lineEnds = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n') +
                                                   std::count(body.begin(), body.end(), '\r'));
    return ReadCsvRows(table, origin, progress, RowsRoom(lineEnds, body.size()));
}

StatsSource LoadStatsSourceFile(const QString& path, StepProgress* progress) {
    const QFileInfo info(path);
    // A pipe or a device would be read for ever: only a file is a source.
    if (info.exists() && !info.isFile() && !info.isDir())
        throw FileError(path, 0, Texts::tr("This is not a file but a pipe or a device."));
    if (info.isFile() && static_cast<std::size_t>(info.size()) > kMaxSourceBytes)
        throw FileError(path, 0,
                        Texts::tr("The file is larger than %1 MB: far larger than any "
                                  "statistics source, so it was not read.")
                            .arg(kMaxSourceBytes >> 20));
    return ReadStatsSource(ReadWholeFile(path, kMaxSourceBytes), path, progress);
}

// Surrounding blanks and the case of the scheme do not matter; whatever has neither prefix is
// treated as a file path.
bool IsSourceAddress(const QString& source) {
    const QString s = source.trimmed();
    return s.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           s.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

StatsSource LoadStatsSource(const QString& source, HttpClient* http, StepProgress* progress) {
    if (!IsSourceAddress(source)) return LoadStatsSourceFile(source, progress);
    if (!http)
        throw FileError(source, 0,
                        Texts::tr("This program was built without network support, so "
                                  "the address cannot be fetched."));
    const HttpFetch fetched = http->fetch(source, {});
    if (!fetched.ok)
        throw FileError(source, 0,
                        Texts::tr("The address could not be fetched: %1").arg(fetched.error));
    if (fetched.body.size() > kMaxSourceBytes)
        throw FileError(source, 0,
                        Texts::tr("The page is larger than %1 MB, far larger than any "
                                  "statistics source.")
                            .arg(kMaxSourceBytes >> 20));
    return ReadStatsSource(fetched.body, source, progress);
}

}  // namespace rinkbook
