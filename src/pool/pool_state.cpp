// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/pool_state.h"

#include <QCoreApplication>

namespace rinkbook {

namespace {
// Sizes the pool's tables from the header counts and works out week points within 16 bits.
// WeekPointsOf reports a difference that does not fit as nothing, and PoolState::weekPoints turns
// that into an OverflowError naming the client. SizePoolTables has to run before rows are read, as
// weekPoints indexes the client table directly.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(PoolCore)
};
}  // namespace

void SizePoolTables(PoolState& pool) {
    if (pool.clientCount < 1 || pool.picksPerClient < 1)
        throw RinkbookError(Texts::tr("The pool must have at least one client and one pick."));
    // Kept in a local until the product is known to fit: 200 x 200 = 40000 throws here, before any
    // member changes.
    Int16 rows = pool.clientCount * pool.picksPerClient;  // throws past 32767
    pool.pickRowCount = rows;
    // One more than the count for the unused row 0: 10 clients make 11 elements.
    pool.clients.assign(static_cast<std::size_t>(pool.clientCount.value()) + 1, ClientRow{});
    pool.picks.assign(static_cast<std::size_t>(rows.value()) + 1, PickRow{});
}

std::optional<int> WeekPointsOf(int points, int prevPoints) {
    // Widened before subtracting, so the int difference cannot overflow; 30000 - (-10000) = 40000
    // then fails Fits and gives nothing.
    const long long week = static_cast<long long>(points) - prevPoints;
    if (!Int16::Fits(week)) return std::nullopt;
    return static_cast<int>(week);
}

QString WeekPointsOverflowText(int client, std::string_view name, const QString& detail) {
    return Texts::tr(
               "Overflow: the week points of client %1, %2, leave the range -32768 to "
               "32767 (%3).")
        .arg(client)
        .arg(QString::fromLatin1(name).trimmed(), detail);
}

Int16 PoolState::weekPoints(int c) const {
    const ClientRow& client = clients[static_cast<std::size_t>(c)];
    const std::optional<int> week = WeekPointsOf(client.points.value(), client.prevPoints.value());
    if (!week)
        throw OverflowError(
            WeekPointsOverflowText(c, client.name,
                                   QStringLiteral("%1 points now, %2 when the update began")
                                       .arg(client.points.value())
                                       .arg(client.prevPoints.value())));
    return Int16(*week);
}

}  // namespace rinkbook
