// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace rinkbook {

namespace {
// Turns text into numbers and numbers into text with the same result under every user locale. On
// the way in, LeadingNumber gathers the characters that form a number and hands them to
// ParseNumberText; ReadInt16 and FitsInt16 then round that value with RoundHalfEven and test it
// against the 16-bit range. On the way out, the formatters build on to_chars or to_string and then
// adjust signs, zeros and blanks by hand. The functions share no state, so they can be called in
// any order.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

double ParseNumberText(std::string_view number) {
    // from_chars reads the C locale's form whatever the user's locale is (strtod would stop at the
    // point under a decimal-comma locale); it takes no plus sign.
    const bool negative = !number.empty() && number.front() == '-';
    // The sign is taken off here and put back on the return line, so the out-of-range branch below
    // has only digits, a point and an exponent to look at.
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        number.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero, as strtod gives them: the decimal exponent of
        // the first significant digit decides.
        long long magnitude = 0;
        // magnitude becomes the count of digits before the point from the first non-zero one on,
        // or minus the count of zeros right after the point. "12e400" gives 2 + 400, above zero,
        // so infinity; "0.001e-400" gives -2 - 400, so zero.
        bool seenDigit = false;
        bool afterPoint = false;
        std::size_t i = 0;
        for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
            if (number[i] == '.') {
                afterPoint = true;
            } else if (!seenDigit && number[i] == '0') {
                if (afterPoint) --magnitude;
            } else {
                seenDigit = true;
                if (!afterPoint) ++magnitude;
            }
        }
        long long exponent = 0;
        if (i < number.size()) {
            std::string_view e = number.substr(i + 1);
            const bool down = !e.empty() && e.front() == '-';
            // from_chars refuses a plus sign, so either sign is removed and a minus is applied
            // afterwards.
            if (!e.empty() && (e.front() == '+' || e.front() == '-')) e.remove_prefix(1);
            std::from_chars(e.data(), e.data() + e.size(), exponent);
            if (down) exponent = -exponent;
        }
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    (void)end;
    return negative ? -value : value;
}

double LeadingNumber(std::string_view text) {
    // Collect the characters of the number, skipping blanks wherever they stand.
    std::string number;
    std::size_t i = 0;
    // Skips blanks and shows the next character without consuming it, or -1 at the end of the
    // text. The caller moves past a character with ++i and then calls this again, which is how "1
    // 234" reads as 1234.
    auto next = [&]() -> int {
        while (i < text.size() && IsBlank(text[i])) ++i;
        return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
    };
    int c = next();
    if (c == '+' || c == '-') {
        number += static_cast<char>(c);
        ++i;
        c = next();
    }
    // One digit on either side of the point is enough: ".5" and "5." are numbers, while a lone "."
    // or a sign gives 0.
    bool digits = false;
    while (c >= 0 && IsDigit(static_cast<char>(c))) {
        number += static_cast<char>(c);
        digits = true;
        ++i;
        c = next();
    }
    if (c == '.') {
        number += '.';
        ++i;
        c = next();
        while (c >= 0 && IsDigit(static_cast<char>(c))) {
            number += static_cast<char>(c);
            digits = true;
            ++i;
            c = next();
        }
    }
    if (!digits) return 0.0;
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        std::size_t save = i;
        // The exponent is collected apart and joined only when it has digits, so "5 east" reads as
        // 5. It starts with "e" whatever letter was typed, because from_chars does not know the D
        // form.
        std::string exponent = "e";
        ++i;
        c = next();
        if (c == '+' || c == '-') {
            exponent += static_cast<char>(c);
            ++i;
            c = next();
        }
        bool expDigits = false;
        while (c >= 0 && IsDigit(static_cast<char>(c))) {
            // However many digits are typed, at most nine characters are kept, so the exponent
            // cannot overflow when it is parsed: "e123456789" is kept as "e12345679".
            if (exponent.size() < 8)
                exponent += static_cast<char>(c);  // beyond that it is inf or 0
            else if (exponent.size() == 8)
                exponent += '9';
            expDigits = true;
            ++i;
            c = next();
        }
        if (expDigits)
            number += exponent;
        else
            i = save;
    }
    return ParseNumberText(number);
}

double RoundHalfEven(double v) {
    // An infinity minus its own floor is NaN, which would slip through the comparisons below.
    if (!std::isfinite(v)) return v;
    double floor = std::floor(v);
    double diff = v - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // Only an exact half gets here. For -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

Int16 ReadInt16(std::string_view text) {
    double v = RoundHalfEven(LeadingNumber(text));
    // Written as a negated range test so that a NaN would fail it as well. It must come before the
    // cast, which is undefined for a double that long long cannot hold. Rounding comes first:
    // "32767.4" fits, "32767.5" becomes 32768 and throws.
    if (!(v >= Int16::kMin && v <= Int16::kMax)) throw OverflowError();
    return Int16(static_cast<long long>(v));
}

bool FitsInt16(std::string_view text) {
    // Must keep the same rounding and bounds as ReadInt16, or a text accepted here could still
    // throw there.
    double v = RoundHalfEven(LeadingNumber(text));
    return v >= Int16::kMin && v <= Int16::kMax;
}

std::string FormatPlain(int v) {
    return std::to_string(v);
}

std::string FormatFixed(double v, int minDecimals, int maxDecimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf");
    bool negative = v < 0;
    double scale = std::pow(10.0, maxDecimals);
    // Round half away from zero on the value as the reader sees it (single precision texts such as
    // 1.41666663 round at the fourth decimal to 1.4167).
    double scaled = std::round(std::fabs(v) * scale);
    // The largest double has 309 digits before the point, which leaves room for the point and 90
    // decimals.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, scaled / scale,
                                       std::chars_format::fixed, maxDecimals);
    std::string text(buffer, written.ptr);
    std::size_t point = text.find('.');
    if (point != std::string::npos) {
        std::size_t keep = text.size();
        // Drops trailing zeros but stops at minDecimals: with 2 and 4, "1.5000" becomes "1.50".
        while (keep > point + 1 + static_cast<std::size_t>(minDecimals) && text[keep - 1] == '0')
            --keep;
        text.resize(keep);
        if (minDecimals == 0 && text.back() == '.') text.pop_back();
    }
    // The sign depends on the rounded value, so -0.00001 at four decimals does not become a
    // negative zero.
    if (negative && scaled != 0.0) text.insert(text.begin(), '-');
    return text;
}

std::string FormatPointsPerGame(int points, int games) {
    long long num = points;
    long long den = games == 0 ? 1 : games;
    // The sign is moved to the numerator, so the rounding below works on a positive divisor.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const long long magnitude = negative ? -num : num;
    // Hundredths, the half rounded up in magnitude.
    const long long hundredths = (magnitude * 200 + den) / (2 * den);
    // "%lld.%02lld" by hand: the participants' page writes this for every pick and player.
    std::string text;
    // -1 in 1000 games gives (200 + 1000) / 2000 = 0 hundredths and is written "0.00" without a
    // minus.
    if (negative && hundredths != 0) text += '-';
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr);
    text += '.';
    // Both decimals are written even when zero: 105 hundredths gives "1.05".
    text += static_cast<char>('0' + hundredths % 100 / 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

std::string FormatGeneral(double v, int significantDigits) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, v,
                                       std::chars_format::general, significantDigits);
    std::string text(buffer, written.ptr);
    // The printf form "%.NG": an upper-case exponent, INF and NAN.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string FormatNumberItem(int v) {
    // The blank stands where a minus would, so 5 gives " 5 " and -5 gives "-5 ".
    return (v < 0 ? std::string() : std::string(" ")) + std::to_string(v) + " ";
}

std::string FormatSingleItem(float v) {
    // Negative zero compares equal to zero and is caught here too; further down it would keep its
    // minus.
    if (v == 0.0f) return " 0 ";
    // Seven digits hide what widening the float to double adds: 0.1f prints as " .1 ".
    std::string text = FormatGeneral(v, 7);
    // No zero before the decimal point: "0.5" -> ".5", "-0.5" -> "-.5".
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return (v < 0 ? std::string() : std::string(" ")) + text + " ";
}

}  // namespace rinkbook
