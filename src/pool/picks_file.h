// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picks file: the season's 98 offered players in the order the organiser chose them; entries
// 7(b-1)+1 to 7b form box b.

#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"

namespace rinkbook {

constexpr int kPicksInFile = 98;
constexpr int kPicksPerBox = 7;
constexpr int kBoxes = 14;

// Columns 1-22 the first 22 characters of the parsed name, a blank, the team code, a blank, the
// position: 29 characters for a parsed record. Nothing is trimmed or padded.
std::string MakePickEntry(std::string_view parsedName, std::string_view team,
                          std::string_view position);

struct PicksTable {
    std::array<std::string, kPicksInFile> entries;  // entries the file does not supply are empty
    int count = 0;                                  // how many the file supplied
};

// One quoted entry a line, CR LF.
std::string FormatPicksFile(const std::vector<std::string>& entries);
// Replaces the picks file whole, or leaves the old one untouched and throws FileError.
void BuildPicksFile(const QString& path, const std::vector<std::string>& entries,
                    const RawWrite& rawWrite = {});

// At most 98 fields, stopping at the end of the file. Throws FileError when the file cannot be
// read; an empty file gives count 0.
PicksTable ParsePicksTable(std::string_view bytes, const QString& fileName);
PicksTable LoadPicksTable(const QString& path);

}  // namespace rinkbook
