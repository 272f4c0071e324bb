// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date of an update, asked of the organiser before the manual and the internet update.

#include <QDate>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "pool/pool_state.h"

namespace rinkbook {

// "7/13/97" (the date the old prompt offered) stands for today; any other answer is kept as typed.
std::string ApplyUpdateDateRule(const std::string& answer, const QDate& today);

// The typed text as Latin-1 bytes fit for a quoted field, or nothing when it holds a character
// Latin-1 lacks or a double quote.
std::optional<std::string> StorableText(const QString& typed);

// Asks for the date of the update (today's date offered), stores the answer in updateDate and
// returns it; empty means the update is not to run. An answer the header file could not hold is
// refused with a message and asked for again.
std::string AskUpdateDate(PoolState& pool, Dialogs& dialogs, const Clock& clock);

}  // namespace rinkbook
