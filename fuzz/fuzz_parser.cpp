// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics page parser on arbitrary bytes: it never crashes, hangs or reads out of bounds;
// it counts every line feed, what it writes the parsed-file reader reads back, record for record,
// and the page cut in pieces gives the same bytes as the page whole.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "internet/stats_parser.h"
#include "pool/parsed_file.h"

using namespace rinkbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    // Pick names from the page's own lines, upper-cased as the parser writes names, so that some
    // of them match.
    std::array<std::string, kPicksInFile> picks;
    std::size_t slot = 0, start = 0;
    while (slot < picks.size() && start < page.size()) {
        std::size_t end = std::min(page.find('\n', start), page.size());
        std::string name(page.substr(start, std::min<std::size_t>(end - start, 27)));
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        picks[slot++] = name;
        start = end + 1;
    }
    SilentParseObserver observer;
    NoKeepAlive keepAlive;
    const PageParse parse = ParsePage(page, picks, observer, keepAlive);
    if (parse.lineCount != std::count(page.begin(), page.end(), '\n')) std::abort();
    if (parse.parspikRecords > parse.parsedRecords) std::abort();
    // Pieces of sizes taken from the page's first byte.
    const std::size_t pieceSize = size > 0 ? 1 + data[0] % 97 : 1;
    std::string parsed, parspik;
    PageCut cut(picks, parsed, parspik);
    for (std::size_t at = 0; at < size; at += pieceSize) cut.feed(page.substr(at, pieceSize));
    if (parsed != parse.parsed || parspik != parse.parspik) std::abort();
    if (cut.lineCount() != parse.lineCount) std::abort();
    try {
        const auto parsed = ParseParsedRecords(parse.parsed, QStringLiteral("parsed.txt"));
        const auto parspik = ParseParsedRecords(parse.parspik, QStringLiteral("parspik.txt"));
        if (static_cast<int>(parsed.size()) != parse.parsedRecords) std::abort();
        if (static_cast<int>(parspik.size()) != parse.parspikRecords) std::abort();
        for (const ParsedRecord& r : parsed)
            if (r.name.size() > 27 || r.team.size() > 3 || r.position.size() > 2) std::abort();
    } catch (const RinkbookError&) {
        std::abort();  // the parser's own output must always read back
    }
    return 0;
}
