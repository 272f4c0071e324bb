// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics page parser: cuts the player lines of the stored page (CBSstats.txt) into
// parsed.txt (every player line) and parspik.txt (the lines of the players in the picks file).
// The page is plain data: its fixed columns are read, nothing in it is interpreted.

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/progress.h"
#include "pool/picks_file.h"

namespace rinkbook {

class StagedFile;

// The fixed-name files of the program's directory that the download and the parse use.
inline QString RawStatsFileName() {
    return QStringLiteral("CBSstats.txt");
}
inline QString ParsedFileName() {
    return QStringLiteral("parsed.txt");
}
inline QString ParspikFileName() {
    return QStringLiteral("parspik.txt");
}
inline QString PicksFileName() {
    return QStringLiteral("pickfile.pik");
}

// What the parse shows while it runs: the download window's message line, and the name of the
// player line being parsed in its progress box.
class ParseObserver {
public:
    virtual ~ParseObserver() = default;
    virtual void showStatus(const QString& text) = 0;
    virtual void showName(const std::string& latin1Name) = 0;
};

class SilentParseObserver final : public ParseObserver {
public:
    void showStatus(const QString&) override {}
    void showName(const std::string&) override {}
};

// A page below this many lines is probably not a statistics page.
constexpr int kStatsPageMinLines = 100;

struct PageParse {
    int lineCount = 0;    // line feeds read
    std::string parsed;   // the bytes of parsed.txt
    std::string parspik;  // the bytes of parspik.txt
    int parsedRecords = 0;
    int parspikRecords = 0;
};

// The cut of a page that arrives in pieces of any size: the records of its player lines are
// appended to the two outputs as their lines end. Memory stays bounded whatever the page: of a line
// still open at the end of a piece only the part that the columns read is kept.
class PageCut {
public:
    PageCut(const std::array<std::string, kPicksInFile>& pickNames, std::string& parsed,
            std::string& parspik);

    void feed(std::string_view piece);

    int lineCount() const { return lineCount_; }
    int parsedRecords() const { return parsedRecords_; }
    int parspikRecords() const { return parspikRecords_; }
    // The stored name of the last player line cut; empty before the first.
    const std::string& lastName() const { return name_; }

    // The columns end at position 61: a longer line is cut as its first 64 bytes.
    static constexpr std::size_t kLineKeep = 64;

private:
    void Line(std::string_view line);
    bool IsPick(std::string_view name) const;

    // The first 10 characters of the pick names, in an open-addressed table of packed keys.
    struct PickSlot {
        std::uint64_t head = 0;
        std::uint16_t tail = 0;
        bool used = false;
    };
    static constexpr std::size_t kPickSlots = 256;
    std::array<PickSlot, kPickSlots> picks_{};
    bool anyPick_ = false;

    std::string& parsed_;
    std::string& parspik_;
    std::string carry_;  // the start of a line that the last piece left open
    std::string name_;
    int lineCount_ = 0;
    int parsedRecords_ = 0;
    int parspikRecords_ = 0;
};

// Parses the bytes of a stored page against the pick names (only their first 10 characters
// count). Cost is linear in the size of the page; the observer and keepAlive are reached every
// few tens of kilobytes.
PageParse ParsePage(std::string_view raw, const std::array<std::string, kPicksInFile>& pickNames,
                    ParseObserver& observer, KeepAlive& keepAlive);

struct StatsParseResult {
    int lineCount = 0;
    int parsedRecords = 0;
    int parspikRecords = 0;
    bool picksFileFound = false;  // false: parsed with empty pick names, parspik.txt is empty
    // False when the page held no player line: nothing was written, the last good files stand.
    bool stored = false;
};

// The page's files (CBSstats.txt, parsed.txt, parspik.txt) change as one: under this lock,
// through this commit record, both in the program's directory.
QString StatsLockPath(const QString& appDir);
QString StatsRecordPath(const QString& appDir);
// Finishes a commit of the page's files that a crash left, and removes the temporaries and the
// lock that writers no longer running left in the folder.
void RecoverStatsFiles(const QString& appDir);
// Replaces some of the page's files as one (an import's parsed.txt and parspik.txt), under the
// lock. Throws FileError (the old files then stand) or FileBusyError.
void CommitStatsFiles(const QString& appDir, const std::vector<FileContent>& files,
                      const CommitFaults& faults = {});
// The same for files written in pieces.
void CommitStagedStatsFiles(const QString& appDir, const std::vector<StagedFile*>& files,
                            const CommitFaults& faults = {}, KeepAlive* keepAlive = nullptr);

// Reads CBSstats.txt and pickfile.pik of appDir and replaces parsed.txt and parspik.txt as one.
// The page is read and the files are written as streams, in memory of a few megabytes whatever the
// page's size. A page without a player line replaces nothing. Throws FileError when the page
// cannot be read or the files cannot be written; the old parsed files then stay as they were.
StatsParseResult ParseStatsPage(const QString& appDir, ParseObserver& observer,
                                KeepAlive& keepAlive, const CommitFaults& faults = {});

// A page just downloaded: parsed, then stored with its parsed files, all three as one
// (CBSstats.txt, parsed.txt, parspik.txt). A page without a player line stores nothing.
StatsParseResult StoreStatsPage(const QString& appDir, std::string_view page,
                                const QString& address, ParseObserver& observer,
                                KeepAlive& keepAlive, const CommitFaults& faults = {});

// The messages that the parse's callers show.
QString NotAStatsFileMessage();  // fewer than kStatsPageMinLines lines
QString NoPicksFileMessage();    // parsed without a picks file
QString NoPlayerLineMessage();   // a page without a player line: nothing replaced

}  // namespace rinkbook
