// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The prizes of the pool ([prizes] of NAME.season) as the page and the PDF show them: the pot,
// each paying place's prize and who holds it now. Ties share: the prizes of the places a tie
// covers are added and split evenly among the tied clients, each share rounded down to the cent,
// the cents left over shown as not shared.

#include <optional>

#include "pool/season_settings.h"
#include "publish/standings.h"

namespace rinkbook {

// `paid`: how many participants NAME.people marks paid, nothing without that file (then every
// client pays the fee).
PublishedPrizes ComputePrizes(const SeasonSettings::Prizes& prizes,
                              const std::vector<PublishedClient>& clients, std::optional<int> paid);

// Whether the settings ask for prizes at all.
bool HasPrizes(const SeasonSettings::Prizes& prizes);

// How the page and the PDF show the prizes (UTF-8): an amount ("144.00 CAD"), the place a row
// covers ("1st", or "T2 (2nd–3rd)" for a tie), its holders ("A, B") and each one's share
// ("40.00 CAD", "33.33 CAD (0.01 CAD not shared)"; empty without a holder).
std::string MoneyShown(std::int64_t cents, const std::string& currency);
std::string PrizePlaceText(const PublishedPrize& prize);
std::string PrizeHoldersText(const PublishedPrize& prize);
std::string PrizeShareText(const PublishedPrize& prize, const std::string& currency);

}  // namespace rinkbook
