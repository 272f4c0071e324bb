// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/picks_file.h"

#include "base/fields.h"

namespace rinkbook {

// Builds pick entries and turns lists of them into file bytes and back. A name shorter than 22
// characters shifts what follows: after 10 characters the team starts at column 12, not 24.
std::string MakePickEntry(std::string_view parsedName, std::string_view team,
                          std::string_view position) {
    std::string entry(parsedName.substr(0, 22));
    entry += ' ';
    entry += team;
    entry += ' ';
    entry += position;
    return entry;
}

std::string FormatPicksFile(const std::vector<std::string>& entries) {
    FieldWriter w;
    for (const std::string& e : entries) w.text(e).endRecord();
    return w.take();
}

void BuildPicksFile(const QString& path, const std::vector<std::string>& entries,
                    const RawWrite& rawWrite) {
    WriteFileAtomically({path, FormatPicksFile(entries)}, rawWrite);
}

PicksTable ParsePicksTable(std::string_view bytes, const QString& fileName) {
    PicksTable table;
    FieldReader reader(bytes, fileName);
    // The count limit keeps the index inside the fixed array; fields past the 98th are left
    // unread.
    for (int i = 0; i < kPicksInFile && !reader.atEnd(); ++i) {
        reader.beginRecord(i + 1);
        table.entries[static_cast<std::size_t>(i)] = reader.readText();
        // Raised only after the read succeeds, so a file of three entries ends with count 3 and
        // entries[3] onward empty.
        table.count = i + 1;
    }
    return table;
}

PicksTable LoadPicksTable(const QString& path) {
    return ParsePicksTable(ReadWholeFile(path), path);
}

}  // namespace rinkbook
