// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building a new picks file from the parsed statistics page: the candidates in alphabetical order,
// the choices in order of choice, the one-step Delete Last, and the letter buttons that scroll the
// candidates to a letter.

#include <optional>
#include <string>
#include <vector>

#include "pool/parsed_file.h"
#include "pool/picks_file.h"

namespace rinkbook {

constexpr int kLetterButtons = 20;

struct LetterButton {
    const char* caption;
    char letter;  // the letter searched first
};
// Index 0 at the top: " A" to " XYZ".
const LetterButton& LetterButtonAt(int index);

// The pick entry of every record, in the alphabetical (case-insensitive) order of the candidates'
// list.
std::vector<std::string> CandidateEntries(const std::vector<ParsedRecord>& records);

// The entry to scroll to the top of the candidates' list for letter button i, or nothing (the list
// stays where it is). The search for a letter after I starts at a quarter of the list, after S at
// half of it; a letter with no entry from there on passes to the next letter, up to Z.
std::optional<int> LetterJump(const std::vector<std::string>& candidates, int buttonIndex);

class PicksBuilder {
public:
    // Adds an entry at the end of the choices; true when the 98th has been chosen.
    bool choose(const std::string& entry);
    // Removes the entry added last, once; false (nothing removed) when there is none to remove.
    bool deleteLast();
    // 98 minus the number of choices.
    int counter() const { return kPicksInFile - static_cast<int>(chosen_.size()); }
    const std::vector<std::string>& chosen() const { return chosen_; }

private:
    std::vector<std::string> chosen_;
    std::optional<std::size_t> lastAdded_;
};

}  // namespace rinkbook
