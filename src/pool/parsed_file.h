// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parsed player record of parsed.txt and parspik.txt: name (27 characters, capitals), team
// code, position, games, goals, assists, points.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"

namespace rinkbook {

struct ParsedRecord {
    std::string name;
    std::string team;
    std::string position;
    double games = 0;
    double goals = 0;
    double assists = 0;
    double points = 0;
    friend bool operator==(const ParsedRecord&, const ParsedRecord&) = default;
};

void WriteParsedRecord(FieldWriter& w, const ParsedRecord& r);

// Every record of the file, in file order. Throws FileError naming the record that is cut short.
std::vector<ParsedRecord> ParseParsedRecords(std::string_view bytes, const QString& fileName);
std::vector<ParsedRecord> LoadParsedFile(const QString& path);

}  // namespace rinkbook
