// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading numbers out of typed or stored text, rounding, and the number formats of the views and
// reports. Every part of the program reads and writes numbers through these.

#include <string>
#include <string_view>

#include "base/int16.h"

namespace rinkbook {

// The value of the leading number of a text: blanks and tabs anywhere are ignored; an optional
// sign, digits, a decimal point and an exponent (E or D) are read up to the first character that
// cannot continue the number. A text without a number gives 0.
double LeadingNumber(std::string_view text);

// The value of a whole number text in the C locale's form (an optional sign, digits, a point, an
// exponent with E), in every locale: too large gives an infinity, too small zero, as strtod does.
// A text that is not a number gives 0.
double ParseNumberText(std::string_view number);

// Rounds to the nearest whole number; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);

// The leading number, rounded half to even, as a checked 16-bit value (OverflowError outside the
// range, also for infinities).
Int16 ReadInt16(std::string_view text);

// True when the leading number, rounded, fits 16 bits (ReadInt16 would not throw).
bool FitsInt16(std::string_view text);

// Plain decimal: "12", "-3", "0".
std::string FormatPlain(int v);

// Fixed-point text with at least minDecimals and at most maxDecimals decimals, at least one digit
// before the point, rounded half away from zero at the last decimal: the patterns "0.00##"
// (FormatFixed(v, 2, 4)) and "0.0#" (FormatFixed(v, 1, 2)).
std::string FormatFixed(double v, int minDecimals, int maxDecimals);
inline std::string FormatPointsPerGamePage(float appg) {
    return FormatFixed(appg, 2, 4);
}
inline std::string FormatPointsPerGameReport(float appg) {
    return FormatFixed(appg, 1, 2);
}

// Points per game to exactly two decimals, rounded half away from zero on the exact quotient of
// the two counts (9 in 8 games -> "1.13"; a single-precision quotient would round 7 in 40 down);
// 0 games count as 1, as loading counts them.
std::string FormatPointsPerGame(int points, int games);

// The printf form "%.NG" (N significant digits, the shorter of fixed and exponent forms, an
// upper-case E), with a point in every locale.
std::string FormatGeneral(double v, int significantDigits);

// A printed number item: a blank (or the minus sign) before the digits and a blank after them.
std::string FormatNumberItem(int v);
// A printed single-precision number item: at most seven significant digits, no zero before the
// decimal point (" .5 ", " 1.416667 ", "-2.5 ").
std::string FormatSingleItem(float v);

}  // namespace rinkbook
