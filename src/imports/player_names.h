// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a player's name is compared between the pool and a statistics source: every name becomes
// "LAST, FIRST" in capitals that the pool's Latin-1 files can hold, with accents outside Latin-1
// dropped and blanks tidied, so that "Šimon" on a site matches "SIMON" in a pool.

#include <QString>
#include <string>

namespace rinkbook {

// A name as a source writes it, put in "LAST, FIRST" order before it is normalised: trimmed; a
// name holding a comma is last-first already; otherwise it is split at its first blank
// ("Pieter van Houten" -> "van Houten, Pieter"); a single word stays as it is.
QString SourceNameLastFirst(const QString& name);
// The same from separate first and last parts: "LAST, FIRST", or the one part alone when the
// other is empty.
QString SourceNameFromParts(const QString& first, const QString& last);

// The comparison form of a name already in "LAST, FIRST" order (pool names, alias records, the
// result of the two functions above): NFC, full upper-casing, each character outside Latin-1
// decomposed with its combining marks dropped and whatever is still outside Latin-1 dropped, runs
// of blanks (space, tab, no-break space) one space, exactly ", " around a comma, trimmed. The
// result is Latin-1 bytes; it may be empty.
std::string NormalisePlayerName(const QString& name);

// The same folding for a short code (a team or a position): upper-cased and held to what Latin-1
// can store, blanks kept as they are. A double quote, which no quoted field can hold, and control
// characters are dropped.
std::string FoldCode(const QString& code);

// The first ten characters of a normalised name (a shorter name whole): the old page's rule.
inline std::string FirstTen(const std::string& name) {
    return name.substr(0, 10);
}

}  // namespace rinkbook
