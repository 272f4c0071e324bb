// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// aliases.txt: the organiser's own pairs of a pool name and the name a source gives the same
// player, for the players no rule matches. Records of two quoted fields, pool name then source
// name, in the program's field syntax; both are names in "LAST, FIRST" form already.

#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_io.h"

namespace rinkbook {

inline QString AliasesFileName() {
    return QStringLiteral("aliases.txt");
}

// Normalised pool name -> normalised source name; of two records for one pool name the later
// wins.
using AliasTable = std::map<std::string, std::string>;

// Throws FileError when a record is cut short.
AliasTable ParseAliases(std::string_view bytes, const QString& fileName);
// A missing file is an empty table.
AliasTable LoadAliases(const QString& path);

// The record of one pair, CR LF ended. Throws RinkbookError when a name holds a double quote.
std::string FormatAliasRecord(const std::string& poolName, const std::string& sourceName);
// Adds the records at the end of the file (made when missing), written as every file is: the old
// file stays whole should the write fail.
void AppendAliases(const QString& path,
                   const std::vector<std::pair<std::string, std::string>>& pairs,
                   const CommitFaults& faults = {});

}  // namespace rinkbook
