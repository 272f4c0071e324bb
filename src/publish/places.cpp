// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/places.h"

#include <algorithm>
#include <functional>

#include "platform/translations.h"

namespace rinkbook {

std::vector<CompetitionPlace> CompetitionPlaces(const std::vector<int>& points) {
    // A total's place is 1 + the number of clients on a higher total. Called for every update of
    // a season: totals within a few thousand of each other (always, for a pool's 16-bit points)
    // are counted, others sorted.
    std::vector<CompetitionPlace> out;
    out.reserve(points.size());
    if (points.empty()) return out;
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    const long long range = static_cast<long long>(*high) - *low + 1;
    if (range <= (1 << 17)) {
        // above[t]: the clients on a total higher than *low + t, then how many share it.
        std::vector<int> count(static_cast<std::size_t>(range), 0);
        for (int p : points) ++count[static_cast<std::size_t>(p - *low)];
        std::vector<int> above(static_cast<std::size_t>(range), 0);
        int higher = 0;
        for (auto t = static_cast<std::size_t>(range); t-- > 0;) {
            above[t] = higher;
            higher += count[t];
        }
        for (int p : points) {
            const auto t = static_cast<std::size_t>(p - *low);
            out.push_back({above[t] + 1, count[t] > 1});
        }
        return out;
    }
    std::vector<int> sorted(points);
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (int p : points) {
        const auto [first, last] =
            std::equal_range(sorted.begin(), sorted.end(), p, std::greater<>());
        out.push_back({static_cast<int>(first - sorted.begin()) + 1, last - first > 1});
    }
    return out;
}

std::string PlaceText(const CompetitionPlace& place) {
    // French standings mark a shared place "=5".
    const char* tied = WrittenLanguage::current() == Language::French ? "=" : "T";
    return (place.tied ? tied : "") + std::to_string(place.number);
}

std::string PlaceOrdinal(int number) {
    if (WrittenLanguage::current() == Language::French)
        return OrdinalIn(Language::French, number).toStdString();
    const int lastTwo = number % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (number % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(number) + suffix;
}

}  // namespace rinkbook
