// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/update_date.h"

#include <QCoreApplication>

#include "base/fields.h"
#include "base/latin1_text.h"

namespace rinkbook {

// Settles the date stamped on an update. AskUpdateDate prompts in a loop, turns away control
// characters first, lets StorableText convert the rest to bytes, and passes the result through
// ApplyUpdateDateRule before storing it in the pool. The clock is read once, so the date offered
// and the date substituted agree even if midnight passes during the prompt.
std::string ApplyUpdateDateRule(const std::string& answer, const QDate& today) {
    return answer == "7/13/97" ? DateMmDdYyyy(today) : answer;
}

std::optional<std::string> StorableText(const QString& typed) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(typed.size()));
    for (QChar ch : typed) {
        // A character beyond the 16-bit range arrives as two surrogates, both above 0xFF, so it is
        // refused here too.
        if (ch.unicode() > 0xFF || ch == QLatin1Char('"')) return std::nullopt;
        bytes.push_back(static_cast<char>(ch.unicode()));
    }
    return bytes;
}

std::string AskUpdateDate(PoolState& pool, Dialogs& dialogs, const Clock& clock) {
    const QDate today = clock.today();
    const QString todayText = QString::fromLatin1(DateMmDdYyyy(today));
    const QString prompt =
        QCoreApplication::translate("Update",
                                    "Enter Date of update\r or Press Enter for\rtodays date-\r\r") +
        todayText;
    QString typed = todayText;
    for (;;) {
        typed =
            dialogs.input(prompt, QCoreApplication::translate("Update", "DATE OF UPDATE"), typed);
        // StorableText would let a tab (0x09) through, so control characters need this check of
        // their own.
        if (HasControlCharacter(typed)) {
            dialogs.message(
                QCoreApplication::translate("Update",
                                            "The date cannot hold a line break, a tab or another "
                                            "control character.\rPlease type it again."));
            continue;
        }
        // An empty answer converts to an empty string, not to nullopt, so it ends the loop and is
        // stored in updateDate as well.
        if (std::optional<std::string> answer = StorableText(typed)) {
            pool.updateDate = ApplyUpdateDateRule(*answer, today);
            return pool.updateDate;
        }
        dialogs.message(QCoreApplication::translate(
            "Update",
            "The date cannot hold a double quote or a character outside the "
            "Latin-1 set.\rPlease type it again."));
    }
}

}  // namespace rinkbook
