/*
 * Gives today's date through an interface whose system version reads the local date.
 */
#pragma once
#include <QDate>

namespace rinkbook {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
};

class SystemClock final : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
};

}  // namespace rinkbook
