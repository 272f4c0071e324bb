// SPDX-License-Identifier: GPL-3.0-or-later
#include "create/picks_builder.h"

#include <algorithm>

#include "create/client_entry.h"
#include "pool/picks_file.h"

namespace rinkbook {

namespace {
// Turns parsed records into sorted pick entries, finds the row a letter button leads to, and keeps
// the choices made. LetterJump expects the order that CandidateEntries gives, since its later
// starting points skip the front of the list. PicksBuilder appends choices until its counter
// reaches 0 and can take back the newest one until another is added.
const LetterButton kLetters[kLetterButtons] = {
    {" A", 'A'},  {" B", 'B'},  {" C", 'C'}, {"  D", 'D'}, {" E", 'E'}, {" F", 'F'},  {" G", 'G'},
    {" H", 'H'},  {" IJ", 'I'}, {" K", 'K'}, {" L", 'L'},  {" M", 'M'}, {" N", 'N'},  {" OP", 'O'},
    {" QR", 'Q'}, {" S", 'S'},  {" T", 'T'}, {" UV", 'U'}, {" W", 'W'}, {" XYZ", 'X'}};

// Integer division: with 202 candidates K starts at row 50 and T at row 101. The start follows the
// letter being searched, so it moves when a search passes from S to T.
int ScanStart(char letter, int n) {
    if (letter > 'S') return n / 2;
    if (letter > 'I') return n / 4;
    return 0;
}
}  // namespace

const LetterButton& LetterButtonAt(int index) {
    return kLetters[index];
}

std::vector<std::string> CandidateEntries(const std::vector<ParsedRecord>& records) {
    std::vector<std::string> entries;
    entries.reserve(records.size());
    for (const ParsedRecord& r : records)
        entries.push_back(MakePickEntry(r.name, r.team, r.position));
    std::stable_sort(entries.begin(), entries.end(), AlphabeticalLess);
    return entries;
}

std::optional<int> LetterJump(const std::vector<std::string>& candidates, int buttonIndex) {
    const int n = static_cast<int>(candidates.size());
    for (char letter = LetterButtonAt(buttonIndex).letter; letter <= 'Z'; ++letter) {
        for (int i = ScanStart(letter, n); i < n; ++i) {
            const std::string& e = candidates[static_cast<std::size_t>(i)];
            if (!e.empty() && e.front() == letter) return i;
        }
    }
    return std::nullopt;
}

bool PicksBuilder::choose(const std::string& entry) {
    // A full list takes nothing more but still answers true, so a caller can repeat the step that
    // follows the last choice.
    if (counter() <= 0) return true;
    chosen_.push_back(entry);
    lastAdded_ = chosen_.size() - 1;
    return counter() == 0;
}

bool PicksBuilder::deleteLast() {
    if (!lastAdded_) return false;
    chosen_.erase(chosen_.begin() + static_cast<long>(*lastAdded_));
    lastAdded_.reset();
    return true;
}

}  // namespace rinkbook
