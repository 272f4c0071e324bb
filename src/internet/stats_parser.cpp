#include "internet/stats_parser.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pool/fields.h"
#include "pool/numbers.h"
#include "pool/parsed_file.h"

namespace rinkbook {

namespace {

constexpr std::size_t kPickKeyLength = 10;
// The observer and the keep-alive hook are reached after this many bytes of the page.
constexpr std::size_t kPumpEveryBytes = 64 * 1024;
// A stored page may be somewhat larger than the download bound: the record adds the address.
constexpr std::size_t kMaxRawStatsBytes = 256u << 20;

// Positions are counted from 1; a column beyond the end of the line reads as empty.
std::string_view Column(std::string_view line, std::size_t first, std::size_t length) {
    if (first - 1 >= line.size()) return {};
    return line.substr(first - 1, length);
}

// What each byte of a name, team or position column is stored as: Latin-1 capitals for a-z and
// the accented small letters that have a capital in Latin-1. A double quote cannot stand inside a
// quoted field of the parsed files; it is stored as an apostrophe so the record stays readable.
constexpr std::array<char, 256> kStoredByte = [] {
    std::array<char, 256> table{};
    for (int u = 0; u < 256; ++u) {
        int stored = u;
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) stored = u - 0x20;
        if (u == '"') stored = '\'';
        table[static_cast<std::size_t>(u)] = static_cast<char>(stored);
    }
    return table;
}();

// The stored text of a column, into out (whose storage is reused from line to line).
void StoredText(std::string_view column, std::string& out) {
    out.resize(column.size());
    for (std::size_t i = 0; i < column.size(); ++i)
        out[i] = kStoredByte[static_cast<unsigned char>(column[i])];
}

// A number column. Columns of digits and blanks (nearly all of them) are read here directly;
// anything else goes through the general leading-number reading, which gives the same value
// for the simple ones.
double NumberColumn(std::string_view column) {
    double value = 0;
    for (char c : column) {
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
        else if (c != ' ' && c != '\t')
            return LeadingNumber(column);
    }
    return value;
}

bool IsPlayerLine(std::string_view line) {
    if (line.size() < 20) return false;
    // ", " starting at position 1 to 17.
    for (std::size_t i = 0; i < 17; ++i)
        if (line[i] == ',' && line[i + 1] == ' ') return true;
    return false;
}

void CutPlayerLine(std::string_view line, ParsedRecord& r) {
    StoredText(Column(line, 1, 27), r.name);
    StoredText(Column(line, 28, 3), r.team);
    StoredText(Column(line, 32, 2), r.position);
    r.games = NumberColumn(Column(line, 35, 3));
    r.goals = NumberColumn(Column(line, 50, 3));
    r.assists = NumberColumn(Column(line, 54, 3));
    r.points = NumberColumn(Column(line, 59, 3));
}

// The first 10 characters of the pick names, packed into numbers and sorted for lookup. A name of
// the page always has 10 characters there (a player line has at least 20), so a shorter pick name
// never matches.
class PickKeys {
public:
    explicit PickKeys(const std::array<std::string, kPicksInFile>& pickNames) {
        for (const std::string& name : pickNames)
            if (name.size() >= kPickKeyLength) keys_.push_back(Key(name));
        std::sort(keys_.begin(), keys_.end());
    }
    bool matches(std::string_view name) const {
        return name.size() >= kPickKeyLength &&
               std::binary_search(keys_.begin(), keys_.end(), Key(name));
    }

private:
    using PackedKey = std::pair<std::uint64_t, std::uint16_t>;
    static PackedKey Key(std::string_view s) {
        PackedKey k{};
        std::memcpy(&k.first, s.data(), 8);
        std::memcpy(&k.second, s.data() + 8, 2);
        return k;
    }
    std::vector<PackedKey> keys_;
};

}  // namespace

PageParse ParsePage(std::string_view raw, const std::array<std::string, kPicksInFile>& pickNames,
                    ParseObserver& observer, KeepAlive& keepAlive) {
    observer.showStatus(QStringLiteral("Please wait while file is being parsed"));
    const PickKeys picks(pickNames);
    PageParse result;
    FieldWriter parsed;
    FieldWriter parspik;
    // A record is about as long as the page line it comes from: room for the common case.
    parsed.reserve(raw.size() + raw.size() / 8);
    ParsedRecord record;
    bool nameChanged = false;
    std::size_t nextPump = kPumpEveryBytes;
    std::size_t start = 0;
    while (start < raw.size()) {
        const void* found = std::memchr(raw.data() + start, '\n', raw.size() - start);
        // Text after the last line feed is never examined.
        if (!found) break;
        const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - raw.data());
        const std::string_view line = raw.substr(start, end - start);
        ++result.lineCount;
        if (IsPlayerLine(line)) {
            CutPlayerLine(line, record);
            if (picks.matches(record.name)) {
                WriteParsedRecord(parspik, record);
                ++result.parspikRecords;
            }
            WriteParsedRecord(parsed, record);
            ++result.parsedRecords;
            nameChanged = true;
        }
        start = end + 1;
        if (start >= nextPump) {
            nextPump = start + kPumpEveryBytes;
            if (nameChanged) observer.showName(record.name);
            nameChanged = false;
            keepAlive.pump();
        }
    }
    if (nameChanged) observer.showName(record.name);
    result.parsed = parsed.take();
    result.parspik = parspik.take();
    return result;
}

StatsParseResult ParseStatsPage(const QString& appDir, ParseObserver& observer,
                                KeepAlive& keepAlive, const RawWrite& rawWrite) {
    auto file = [&](const QString& name) { return appDir + QLatin1Char('/') + name; };
    const std::string raw = ReadWholeFile(file(RawStatsFileName()), kMaxRawStatsBytes);
    StatsParseResult result;
    std::array<std::string, kPicksInFile> pickNames;
    const QString picksPath = file(PicksFileName());
    if (QFileInfo::exists(picksPath)) {
        pickNames = LoadPicksTable(picksPath).entries;
        result.picksFileFound = true;
    }
    PageParse page = ParsePage(raw, pickNames, observer, keepAlive);
    WriteFilesAtomically({{file(ParsedFileName()), std::move(page.parsed)},
                          {file(ParspikFileName()), std::move(page.parspik)}},
                         rawWrite);
    result.lineCount = page.lineCount;
    result.parsedRecords = page.parsedRecords;
    result.parspikRecords = page.parspikRecords;
    return result;
}

QString NotAStatsFileMessage() {
    return QStringLiteral(
        "This may not be a Stats file.\n\rUse notepad to check CBSstats.txt\n\rbefofe updating the "
        "stats");
}

QString NoPicksFileMessage() {
    return QStringLiteral(
        "There is no picks file (pickfile.pik) in the program's folder.\rparsed.txt lists every "
        "player of the page; parspik.txt lists none.");
}

}  // namespace rinkbook
