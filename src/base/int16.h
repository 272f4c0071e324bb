// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one 16-bit signed type of every count and statistic: arithmetic that leaves -32768..32767
// throws OverflowError and never wraps.

#include <compare>
#include <cstdint>

#include "base/errors.h"

namespace rinkbook {

class Int16 {
public:
    constexpr Int16() = default;
    // Checked: a value outside the range throws, so a stray int can never be stored truncated.
    constexpr Int16(long long v) : v_(Check(v)) {}  // NOLINT(google-explicit-constructor)

    constexpr int value() const { return v_; }

    friend constexpr Int16 operator+(Int16 a, Int16 b) { return Int16(a.value() + b.value()); }
    friend constexpr Int16 operator-(Int16 a, Int16 b) { return Int16(a.value() - b.value()); }
    friend constexpr Int16 operator*(Int16 a, Int16 b) {
        return Int16(static_cast<long long>(a.value()) * b.value());
    }
    constexpr Int16 operator-() const { return Int16(-static_cast<long long>(v_)); }
    constexpr Int16& operator+=(Int16 o) { return *this = *this + o; }
    constexpr Int16& operator-=(Int16 o) { return *this = *this - o; }

    friend constexpr bool operator==(Int16 a, Int16 b) = default;
    friend constexpr auto operator<=>(Int16 a, Int16 b) = default;

    static constexpr int kMin = -32768;
    static constexpr int kMax = 32767;
    static constexpr bool Fits(long long v) { return v >= kMin && v <= kMax; }

private:
    static constexpr std::int16_t Check(long long v) {
        if (!Fits(v)) throw OverflowError();
        return static_cast<std::int16_t>(v);
    }
    std::int16_t v_ = 0;
};

}  // namespace rinkbook
