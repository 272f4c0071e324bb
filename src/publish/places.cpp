// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/places.h"

#include <algorithm>
#include <map>

#include "platform/translations.h"

namespace rinkbook {

std::vector<CompetitionPlace> CompetitionPlaces(const std::vector<int>& points) {
    // How many clients have each total; a total's place is 1 + those of every higher total.
    std::map<int, int, std::greater<>> count;
    for (int p : points) ++count[p];
    std::map<int, CompetitionPlace> placeOf;
    int above = 0;
    for (const auto& [total, clients] : count) {
        placeOf[total] = {above + 1, clients > 1};
        above += clients;
    }
    std::vector<CompetitionPlace> out;
    out.reserve(points.size());
    for (int p : points) out.push_back(placeOf[p]);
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
