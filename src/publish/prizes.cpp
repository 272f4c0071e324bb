// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/prizes.h"

#include <QCoreApplication>
#include <numeric>

#include "platform/translations.h"
#include "publish/places.h"

namespace rinkbook {

// Zero counts as given and a negative amount as not given, so a fee of 0 with no places still
// yields a prizes section.
bool HasPrizes(const SeasonSettings::Prizes& p) {
    return p.feeCents >= 0 || p.potCents >= 0 || !p.splits.empty() || !p.amountsCents.empty();
}

PublishedPrizes ComputePrizes(const SeasonSettings::Prizes& p,
                              const std::vector<PublishedClient>& clients,
                              std::optional<int> paid) {
    PublishedPrizes out;
    if (!HasPrizes(p)) return out;
    out.present = true;
    out.currency = p.currency.toStdString();
    if (p.potCents >= 0) {
        out.potCents = p.potCents;
    } else if (p.feeCents >= 0) {
        // Zero payers differs from an unknown number: with paid at 0 the pot is 0, while without a
        // value each client counts. A fee of 2000 cents with 12 clients then makes 24000.
        const int payers = paid ? *paid : static_cast<int>(clients.size());
        out.potCents = p.feeCents * payers;
        if (paid && *paid == 0)
            out.note = PageText(QT_TRANSLATE_NOOP("Page", "no participant is marked paid yet"));
    } else {
        // The paying places are set before the money is: a pot of 0 until it is.
        out.note = PageText(QT_TRANSLATE_NOOP("Page", "no fee or pot is given yet"));
    }
    std::vector<std::int64_t> prize;
    if (!p.amountsCents.empty()) {
        // Amounts win over splits and do not depend on the pot.
        prize = p.amountsCents;
    } else {
        // Integer division drops fractions of a cent: 50 per cent of 1001 is 500.
        for (int split : p.splits) prize.push_back(out.potCents * split / 100);
    }

    // Clients by place: a place and how many share it.
    std::size_t k = 0;
    while (k < prize.size()) {
        const int place = static_cast<int>(k) + 1;
        PublishedPrize row;
        row.place = place;
        for (const PublishedClient& c : clients)
            if (c.place == place) row.holders.push_back(c.name);
        // A tie of n clients covers n places, those that pay.
        const std::size_t covers = std::max<std::size_t>(row.holders.size(), 1);
        // A tie may run past the last paying place, so the range is cut there. With prizes 5000,
        // 3000 and 2000 and three clients at place 2, k is 1, last is 3, cents is 5000, each share
        // 1666 and 2 cents stay unshared. A place without a holder covers itself and keeps its
        // full amount.
        const std::size_t last = std::min(prize.size(), k + covers);
        row.lastPlace = static_cast<int>(last);
        for (std::size_t i = k; i < last; ++i) row.cents += prize[i];
        if (!row.holders.empty()) {
            const auto n = static_cast<std::int64_t>(row.holders.size());
            row.shareCents = row.cents / n;
            row.unsharedCents = row.cents - row.shareCents * n;
        }
        out.places.push_back(std::move(row));
        // Jumps over the places the tie has used up, so each prize is counted in exactly one row.
        k = last;
    }
    return out;
}

std::string MoneyShown(std::int64_t cents, const std::string& currency) {
    // A decimal comma on a French page or mail (never in a file).
    const char* point = WrittenLanguage::current() == Language::French ? "," : ".";
    // The zero keeps two decimals: 14405 cents gives 144, the point, then 05.
    std::string out = std::to_string(cents / 100) + point + (cents % 100 < 10 ? "0" : "") +
                      std::to_string(cents % 100);
    return currency.empty() ? out : out + " " + currency;
}

std::string PrizePlaceText(const PublishedPrize& z) {
    std::string out = z.holders.size() > 1 ? PlaceText({z.place, true}) : PlaceOrdinal(z.place);
    // A tie on the last paying place covers just that one, so it shows its tied place without a
    // range.
    if (z.lastPlace > z.place)
        out += " (" + PlaceOrdinal(z.place) + "\u2013" + PlaceOrdinal(z.lastPlace) + ")";
    return out;
}

std::string PrizeHoldersText(const PublishedPrize& z) {
    std::string names;
    for (const std::string& h : z.holders) names += (names.empty() ? "" : ", ") + h;
    return names;
}

std::string PrizeShareText(const PublishedPrize& z, const std::string& currency) {
    if (z.holders.empty()) return {};
    std::string out = MoneyShown(z.shareCents, currency);
    // The rest of the division is always smaller than the number of holders.
    if (z.unsharedCents > 0)
        out += " (" + MoneyShown(z.unsharedCents, currency) + " " +
               PageText(QT_TRANSLATE_NOOP("Page", "not shared")) + ")";
    return out;
}

}  // namespace rinkbook
