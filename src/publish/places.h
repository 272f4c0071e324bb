// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places the participants read: a client's competition place is 1 + the number of clients
// with more points, so clients on equal points share it ("T5"); the rows keep the pool's order.

#include <string>
#include <vector>

namespace rinkbook {

struct CompetitionPlace {
    int number = 0;     // 1 = first
    bool tied = false;  // shared with another client
    friend bool operator==(const CompetitionPlace&, const CompetitionPlace&) = default;
};

// The place of each of `points` (one a client, in any order), index for index.
std::vector<CompetitionPlace> CompetitionPlaces(const std::vector<int>& points);

// "5", or "T5" for a shared place.
std::string PlaceText(const CompetitionPlace& place);

// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", ...
std::string PlaceOrdinal(int number);

}  // namespace rinkbook
