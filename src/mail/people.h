// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The participants: NAME.people beside the pair, one record per client with an e-mail address, a
// display name (any length, any script), paid and no-mail. The pool itself keeps only a short
// Latin-1 name per client, so a client is found by the key the season history follows it by: its
// name, the sorted first ten characters of its picks' players (joined by tabs) and its twin number
// (its order among clients alike in both). The file is in the program's field syntax, UTF-8 in
// its quoted fields, CR LF, mode 0600 (it holds personal data):
//   "NAME","PICKS",TWIN,"ADDRESS","DISPLAY NAME",PAID,NO-MAIL
// A pool without the file has no addresses.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"

namespace rinkbook {

struct ClientKey {
    std::string name;   // Latin-1, as the data file holds it
    std::string picks;  // Latin-1: the sorted first ten characters of each pick, tab-joined
    int twin = 0;
    friend bool operator==(const ClientKey&, const ClientKey&) = default;
};

struct Person {
    ClientKey key;
    QString address;
    QString displayName;
    bool paid = false;
    bool noMail = false;
    friend bool operator==(const Person&, const Person&) = default;
    // Worth a record: anything beyond the key.
    bool holdsSomething() const {
        return !address.isEmpty() || !displayName.isEmpty() || paid || noMail;
    }
};

QString PeoplePath(const PoolPaths& pair);

// The key as one text, as the season history's mail table keeps it: a JSON array
// ["NAME", "PICKS", TWIN] of UTF-8 texts.
QString ClientKeyText(const ClientKey& key);

// The key of every client (index c for client c, index 0 unused).
std::vector<ClientKey> ClientKeys(const PoolState& pool);

// Why an address is not one `local@domain` that the program sends to (empty when it is): a
// dot-atom local part of printable ASCII, a domain of LDH labels (IDNA A-labels included), at most
// 254 bytes; no display name, comment, group or quoted local part.
QString AddressProblem(const QString& address);
// Why a display name cannot be stored (a line break, a double quote, a control character).
QString DisplayNameProblem(const QString& name);

std::vector<Person> ParsePeople(std::string_view bytes, const QString& fileName);
std::string FormatPeople(const std::vector<Person>& people);
// A missing file is no one. Throws FileError for one that cannot be read or holds a bad record.
std::vector<Person> ReadPeople(const QString& path);
// Written whole or not at all, mode 0600; records holding nothing are left out.
void SavePeople(const QString& path, const std::vector<Person>& people);

// Each client's record (index c; index 0 unused): the stored one, else a blank one with its key.
// Records of clients no longer in the pool are not kept.
std::vector<Person> PeopleOfPool(const PoolState& pool, const std::vector<Person>& stored);

// The records re-keyed for a change of the pool's picks (a player renamed): the client c of
// `before` becomes the client c of `after` (the clients themselves are the same rows).
std::vector<Person> RekeyPeople(const PoolState& before, const PoolState& after,
                                const std::vector<Person>& stored);

// NAME.people re-keyed for a change from `before` to `after` (both the pair's pool), to be
// committed with the pair as one: nothing when the pool has no such file, when it cannot be read
// (it is left as it is) or when no key changes.
std::optional<FileContent> RekeyedPeopleFile(const PoolPaths& pair, const PoolState& before,
                                             const PoolState& after);

// The CSV of the participants: a header, then one row per client, columns
//   Client,Picks,Email,Display Name,Paid,No Mail
// UTF-8, CR LF; a cell a spreadsheet would take for a formula gets a leading ' .
std::string FormatPeopleCsv(const std::vector<Person>& people);

// Reads such a CSV (columns by header, trimmed, any case, any order; Picks optional, the rest
// optional but Client) and returns the pool's records with its rows applied (index c). A row
// whose client is not in the pool, a row without Picks naming two clients, a bad address or a
// line break refuses the whole file: FileError naming the file, the line and why.
std::vector<Person> ApplyPeopleCsv(const PoolState& pool, const std::vector<Person>& current,
                                   std::string_view csvBytes, const QString& fileName);

}  // namespace rinkbook
