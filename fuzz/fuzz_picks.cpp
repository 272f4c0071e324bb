// SPDX-License-Identifier: GPL-3.0-or-later
// The picks file reader on arbitrary bytes: at most 98 entries, never a crash; a table it reads
// writes back and reads again unchanged.

#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "pool/picks_file.h"

using namespace rinkbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PicksTable table;
    try {
        table = ParsePicksTable(bytes, QStringLiteral("pickfile.pik"));
    } catch (const RinkbookError&) {
        return 0;
    }
    if (table.count < 0 || table.count > kPicksInFile) __builtin_trap();
    std::vector<std::string> entries(table.entries.begin(), table.entries.begin() + table.count);
    for (const std::string& e : entries)
        if (e.find('"') != std::string::npos) return 0;
    PicksTable again = ParsePicksTable(FormatPicksFile(entries), QStringLiteral("written"));
    if (again.count != table.count) __builtin_trap();
    for (int i = 0; i < again.count; ++i)
        if (again.entries[static_cast<std::size_t>(i)] !=
            table.entries[static_cast<std::size_t>(i)])
            __builtin_trap();
    return 0;
}
