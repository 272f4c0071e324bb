// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixed date (and time), a clock that moves on at each reading, and a chosen screen size for
// tests.

#include <utility>

#include "platform/clock.h"
#include "platform/screen.h"

namespace rinkbook::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDate d = QDate(1998, 3, 15)) : date_(d) {}
    QDate today() const override { return date_; }
    QDateTime now() const override { return QDateTime(date_, QTime(12, 0), Qt::UTC); }
    void set(QDate d) { date_ = d; }

private:
    QDate date_;
};

// Each reading of the time is `step` seconds after the one before (the first: start + step), so
// that every recorded change has a time of its own; the date stays.
class SteppingClock final : public Clock {
public:
    SteppingClock(QDate today, QDateTime start, int step = 60)
        : today_(today), time_(std::move(start)), step_(step) {}
    QDate today() const override { return today_; }
    QDateTime now() const override { return time_ = time_.addSecs(step_); }
    // The last time read.
    const QDateTime& last() const { return time_; }

private:
    QDate today_;
    mutable QDateTime time_;
    int step_;
};

class FixedScreen final : public Screen {
public:
    explicit FixedScreen(QSize s = QSize(1024, 768)) : size_(s) {}
    QSize size() const override { return size_; }

private:
    QSize size_;
};

}  // namespace rinkbook::test
