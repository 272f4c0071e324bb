#pragma once
// A fixed date and a chosen screen size for tests.

#include "platform/clock.h"
#include "platform/screen.h"

namespace rinkbook::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDate d = QDate(1998, 3, 15)) : date_(d) {}
    QDate today() const override { return date_; }
    void set(QDate d) { date_ = d; }

private:
    QDate date_;
};

class FixedScreen final : public Screen {
public:
    explicit FixedScreen(QSize s = QSize(1024, 768)) : size_(s) {}
    QSize size() const override { return size_; }

private:
    QSize size_;
};

}  // namespace rinkbook::test
