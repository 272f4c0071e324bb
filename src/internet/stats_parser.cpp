// SPDX-License-Identifier: GPL-3.0-or-later
#include "internet/stats_parser.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/fields.h"
#include "base/file_lock.h"
#include "base/file_stream.h"
#include "base/numbers.h"
#include "internet/stats_download.h"

namespace rinkbook {

namespace {

constexpr std::size_t kPickKeyLength = 10;
// The observer and the keep-alive hook are reached after this many bytes of the page.
constexpr std::size_t kPumpEveryBytes = std::size_t{64} * 1024;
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

// A number column that is not only digits and blanks: the general leading-number reading, written
// as the field syntax writes a real number.
[[gnu::noinline]] char* PutGeneralNumber(char* out, std::string_view column) {
    FieldWriter w;
    w.real(LeadingNumber(column));
    const std::string& text = w.bytes();
    // A cursor into the line being built, not a C string: nothing ends it here.
    return std::copy(text.begin(), text.end(), out);
}

// Appends a number column's value as the parsed files write it: a plain decimal, whole numbers
// without a decimal point. A column of digits and blanks (nearly all of them) is its digits
// without the blanks and the leading zeros.
inline char* PutNumber(char* out, std::string_view column) {
    char* const start = out;
    for (char c : column) {
        if (c >= '0' && c <= '9') {
            if (c != '0' || out != start) *out++ = c;
        } else if (c != ' ' && c != '\t') {
            return PutGeneralNumber(start, column);
        }
    }
    if (out == start) *out++ = '0';
    return out;
}

char* PutStored(char* out, std::string_view column) {
    for (char c : column) *out++ = kStoredByte[static_cast<unsigned char>(c)];
    return out;
}

// The name column, eight bytes at a time when the line holds all of it: plain ASCII without a
// double quote (nearly every name) needs only a-z raised; anything else goes through the table.
char* PutStoredName(char* out, std::string_view line) {
    constexpr std::size_t kName = 27;
    if constexpr (std::endian::native == std::endian::little) {
        if (line.size() >= 32) {
            constexpr std::uint64_t kOnes = 0x0101010101010101ull;
            constexpr std::uint64_t kHigh = 0x80 * kOnes;
            std::uint64_t words[4];
            std::memcpy(words, line.data(), sizeof words);
            words[3] &= 0xFFFFFFull;  // the name's last three bytes; zero bytes pass the tests
            std::uint64_t refused = 0;
            for (std::uint64_t& w : words) {
                // Any byte from 0x80 up, or any byte equal to the quote.
                const std::uint64_t quote = w ^ ('"' * kOnes);
                refused |= (w & kHigh) | ((quote - kOnes) & ~quote & kHigh);
                // Bytes below 0x80 cannot carry into their neighbours here.
                const std::uint64_t fromA = w + (0x80 - 'a') * kOnes;
                const std::uint64_t pastZ = w + (0x80 - 'z' - 1) * kOnes;
                w -= (fromA & ~pastZ & kHigh) >> 2;
            }
            if (refused == 0) {
                std::memcpy(out, words, kName);
                return out + kName;
            }
        }
    }
    return PutStored(out, line.substr(0, kName));
}

bool IsPlayerLine(std::string_view line) {
    if (line.size() < 20) return false;
    // ", " starting at position 1 to 17.
    for (std::size_t i = 0; i < 17; ++i)
        if (line[i] == ',' && line[i + 1] == ' ') return true;
    return false;
}

std::uint64_t Head(const char* s) {
    std::uint64_t v;
    std::memcpy(&v, s, sizeof v);
    return v;
}

std::uint16_t Tail(const char* s) {
    std::uint16_t v;
    std::memcpy(&v, s + 8, sizeof v);
    return v;
}

std::size_t SlotOf(std::uint64_t head, std::uint16_t tail) {
    const std::uint64_t h = (head ^ (std::uint64_t{tail} << 48)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 56);
}

// The longest record: three quoted texts, four numbers of at most 24 characters, separators.
constexpr std::size_t kMaxRecordBytes = 27 + 3 + 2 + 4 * 24 + 16;

}  // namespace

PageCut::PageCut(const std::array<std::string, kPicksInFile>& pickNames, std::string& parsed,
                 std::string& parspik)
    : parsed_(parsed), parspik_(parspik) {
    static_assert(kPickSlots > std::size_t{2} * kPicksInFile, "room for every pick");
    // A name of the page always has 10 characters there (a player line has at least 20), so a
    // shorter pick name never matches.
    for (const std::string& name : pickNames) {
        if (name.size() < kPickKeyLength) continue;
        const std::uint64_t head = Head(name.data());
        const std::uint16_t tail = Tail(name.data());
        std::size_t slot = SlotOf(head, tail);
        while (picks_[slot].used && (picks_[slot].head != head || picks_[slot].tail != tail))
            slot = (slot + 1) % kPickSlots;
        picks_[slot] = PickSlot{head, tail, true};
        anyPick_ = true;
    }
    carry_.reserve(kLineKeep);
    name_.reserve(27);
}

bool PageCut::IsPick(std::string_view name) const {
    if (!anyPick_ || name.size() < kPickKeyLength) return false;
    const std::uint64_t head = Head(name.data());
    const std::uint16_t tail = Tail(name.data());
    for (std::size_t slot = SlotOf(head, tail); picks_[slot].used; slot = (slot + 1) % kPickSlots)
        if (picks_[slot].head == head && picks_[slot].tail == tail) return true;
    return false;
}

void PageCut::Line(std::string_view line) {
    ++lineCount_;
    if (!IsPlayerLine(line)) return;
    char record[kMaxRecordBytes];
    char* out = record;
    *out++ = '"';
    char* const name = out;
    out = PutStoredName(out, line);
    name_.assign(name, out);
    out = std::copy_n("\",\"", 3, out);
    out = PutStored(out, Column(line, 28, 3));
    out = std::copy_n("\",\"", 3, out);
    out = PutStored(out, Column(line, 32, 2));
    out = std::copy_n("\",", 2, out);
    out = PutNumber(out, Column(line, 35, 3));
    *out++ = ',';
    out = PutNumber(out, Column(line, 50, 3));
    *out++ = ',';
    out = PutNumber(out, Column(line, 54, 3));
    *out++ = ',';
    out = PutNumber(out, Column(line, 59, 3));
    *out++ = '\r';
    *out++ = '\n';
    const std::size_t size = static_cast<std::size_t>(out - record);
    if (IsPick(name_)) {
        parspik_.append(record, size);
        ++parspikRecords_;
    }
    parsed_.append(record, size);
    ++parsedRecords_;
}

void PageCut::feed(std::string_view piece) {
    const char* p = piece.data();
    const char* const end = p + piece.size();
    if (!carry_.empty()) {
        // The line that the last piece left open.
        const void* lf = std::memchr(p, '\n', piece.size());
        const char* stop = lf ? static_cast<const char*>(lf) : end;
        const std::size_t room = kLineKeep - carry_.size();
        carry_.append(p, std::min(room, static_cast<std::size_t>(stop - p)));
        if (!lf) return;
        Line(carry_);
        carry_.clear();
        p = stop + 1;
    }
    while (p < end) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!lf) {
            // Text after the last line feed waits for the next piece; if none comes it is never
            // examined.
            carry_.assign(p, std::min(kLineKeep, static_cast<std::size_t>(end - p)));
            return;
        }
        const char* stop = static_cast<const char*>(lf);
        Line(std::string_view(p, std::min(kLineKeep, static_cast<std::size_t>(stop - p))));
        p = stop + 1;
    }
}

namespace {

// Feeds the page in pieces, showing progress and keeping the interface live after each; after is
// called with the cut after every piece.
template <typename Next, typename After>
void RunCut(PageCut& cut, Next next, After after, ParseObserver& observer, KeepAlive& keepAlive) {
    observer.showStatus(
        QCoreApplication::translate("Parser", "Please wait while file is being parsed"));
    int shownRecords = 0;
    for (std::string_view piece = next(); !piece.empty(); piece = next()) {
        cut.feed(piece);
        after();
        if (cut.parsedRecords() != shownRecords) {
            shownRecords = cut.parsedRecords();
            observer.showName(cut.lastName());
        }
        keepAlive.pump();
    }
}

}  // namespace

PageParse ParsePage(std::string_view raw, const std::array<std::string, kPicksInFile>& pickNames,
                    ParseObserver& observer, KeepAlive& keepAlive) {
    PageParse result;
    // A record is about as long as the page line it comes from: room for the common case.
    result.parsed.reserve(raw.size() + raw.size() / 8);
    PageCut cut(pickNames, result.parsed, result.parspik);
    std::size_t at = 0;
    auto next = [&] {
        const std::string_view piece = raw.substr(at, kPumpEveryBytes);
        at += piece.size();
        return piece;
    };
    RunCut(
        cut, next, [] {}, observer, keepAlive);
    result.lineCount = cut.lineCount();
    result.parsedRecords = cut.parsedRecords();
    result.parspikRecords = cut.parspikRecords();
    return result;
}

namespace {

QString AppFile(const QString& appDir, const QString& name) {
    return appDir + QLatin1Char('/') + name;
}

std::array<std::string, kPicksInFile> PickNames(const QString& appDir, StatsParseResult& result) {
    std::array<std::string, kPicksInFile> pickNames;
    const QString picksPath = AppFile(appDir, PicksFileName());
    if (PathExists(picksPath)) {
        pickNames = LoadPicksTable(picksPath).entries;
        result.picksFileFound = true;
    }
    return pickNames;
}

// Puts the staged files in place as one, unless the page held no player line (an error page, a
// moved site): that is no statistics page, and the last good files stay.
void CommitPage(const QString& appDir, const PageCut& cut, const std::vector<StagedFile*>& files,
                StatsParseResult& result, KeepAlive& keepAlive, const CommitFaults& faults) {
    result.lineCount = cut.lineCount();
    result.parsedRecords = cut.parsedRecords();
    result.parspikRecords = cut.parspikRecords();
    if (cut.parsedRecords() == 0) return;
    CommitStagedStatsFiles(appDir, files, faults, &keepAlive);
    result.stored = true;
}

}  // namespace

QString StatsLockPath(const QString& appDir) {
    return AppFile(appDir, QStringLiteral("CBSstats.lock"));
}

QString StatsRecordPath(const QString& appDir) {
    return AppFile(appDir, QStringLiteral("CBSstats.commit"));
}

void RecoverStatsFiles(const QString& appDir) {
    if (PathExists(StatsRecordPath(appDir))) {
        FileLock lock(StatsLockPath(appDir));
        if (lock.lock(kDefaultLockWaitMs)) RecoverCommit(StatsRecordPath(appDir));
    }
    RemoveStaleTemporaries(
        appDir, {AppFile(appDir, RawStatsFileName()), AppFile(appDir, ParsedFileName()),
                 AppFile(appDir, ParspikFileName()), AppFile(appDir, QStringLiteral("url.txt")),
                 AppFile(appDir, PicksFileName())});
    RemoveStaleLock(StatsLockPath(appDir));
}

void CommitStatsFiles(const QString& appDir, const std::vector<FileContent>& files,
                      const CommitFaults& faults) {
    FileLock lock(StatsLockPath(appDir));
    if (!lock.lock(kDefaultLockWaitMs))
        throw FileBusyError(InUseText(
            QCoreApplication::translate("FileError", "The statistics page of %1").arg(appDir),
            lock));
    RecoverCommit(StatsRecordPath(appDir));
    CommitFiles(StatsRecordPath(appDir), files, faults);
}

void CommitStagedStatsFiles(const QString& appDir, const std::vector<StagedFile*>& files,
                            const CommitFaults& faults, KeepAlive* keepAlive) {
    FileLock lock(StatsLockPath(appDir));
    if (!lock.lock(kDefaultLockWaitMs, keepAlive))
        throw FileBusyError(InUseText(
            QCoreApplication::translate("FileError", "The statistics page of %1").arg(appDir),
            lock));
    RecoverCommit(StatsRecordPath(appDir));
    CommitStagedFiles(StatsRecordPath(appDir), files, faults);
}

StatsParseResult ParseStatsPage(const QString& appDir, ParseObserver& observer,
                                KeepAlive& keepAlive, const CommitFaults& faults) {
    RecoverStatsFiles(appDir);
    FileChunkReader raw(AppFile(appDir, RawStatsFileName()), kMaxRawStatsBytes);
    StatsParseResult result;
    const std::array<std::string, kPicksInFile> pickNames = PickNames(appDir, result);
    StagedFile parsed(AppFile(appDir, ParsedFileName()), faults.write);
    StagedFile parspik(AppFile(appDir, ParspikFileName()), faults.write);
    PageCut cut(pickNames, parsed.buffer(), parspik.buffer());
    auto after = [&] {
        parsed.flushIfFull();
        parspik.flushIfFull();
    };
    RunCut(
        cut, [&] { return raw.next(); }, after, observer, keepAlive);
    CommitPage(appDir, cut, {&parsed, &parspik}, result, keepAlive, faults);
    return result;
}

StatsParseResult StoreStatsPage(const QString& appDir, std::string_view page,
                                const QString& address, ParseObserver& observer,
                                KeepAlive& keepAlive, const CommitFaults& faults) {
    RecoverStatsFiles(appDir);
    StatsParseResult result;
    const std::array<std::string, kPicksInFile> pickNames = PickNames(appDir, result);
    StagedFile raw(AppFile(appDir, RawStatsFileName()), faults.write);
    StagedFile parsed(AppFile(appDir, ParsedFileName()), faults.write);
    StagedFile parspik(AppFile(appDir, ParspikFileName()), faults.write);
    // The stored record is the page between quotes, then the address: fed to the file and to the
    // cut in the same pieces, so that the page is never copied whole.
    const std::string empty = FormatRawStatsRecord({}, address);
    const std::string_view pieces[] = {std::string_view(empty).substr(0, 1), page,
                                       std::string_view(empty).substr(1)};
    std::size_t piece = 0, at = 0;
    auto next = [&]() -> std::string_view {
        while (piece < std::size(pieces)) {
            const std::string_view rest = pieces[piece].substr(at);
            if (rest.empty()) {
                ++piece;
                at = 0;
                continue;
            }
            const std::string_view part = rest.substr(0, kPumpEveryBytes);
            at += part.size();
            raw.write(part);
            return part;
        }
        return {};
    };
    PageCut cut(pickNames, parsed.buffer(), parspik.buffer());
    auto after = [&] {
        parsed.flushIfFull();
        parspik.flushIfFull();
    };
    RunCut(cut, next, after, observer, keepAlive);
    CommitPage(appDir, cut, {&raw, &parsed, &parspik}, result, keepAlive, faults);
    return result;
}

QString NoPlayerLineMessage() {
    return QCoreApplication::translate(
        "Parser",
        "The page holds no player line, so it is no statistics page.\rCBSstats.txt, parsed.txt "
        "and parspik.txt keep the last good page.");
}

QString NotAStatsFileMessage() {
    // "befofe" is the program's own word here: keep it as it is (French renders it in kind).
    return QCoreApplication::translate(
        "Parser",
        "This may not be a Stats file.\n\rUse notepad to check CBSstats.txt\n\rbefofe updating the "
        "stats");
}

QString NoPicksFileMessage() {
    return QCoreApplication::translate(
        "Parser",
        "There is no picks file (pickfile.pik) in the program's folder.\rparsed.txt lists every "
        "player of the page; parspik.txt lists none.");
}

}  // namespace rinkbook
