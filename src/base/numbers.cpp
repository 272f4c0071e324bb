#include "base/numbers.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace rinkbook {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

double LeadingNumber(std::string_view text) {
    // Collect the characters of the number, skipping blanks wherever they stand.
    std::string number;
    std::size_t i = 0;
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
    return std::strtod(number.c_str(), nullptr);
}

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double floor = std::floor(v);
    double diff = v - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

Int16 ReadInt16(std::string_view text) {
    double v = RoundHalfEven(LeadingNumber(text));
    if (!(v >= Int16::kMin && v <= Int16::kMax)) throw OverflowError();
    return Int16(static_cast<long long>(v));
}

bool FitsInt16(std::string_view text) {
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
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, scaled / scale);
    std::string text = buffer;
    std::size_t point = text.find('.');
    if (point != std::string::npos) {
        std::size_t keep = text.size();
        while (keep > point + 1 + static_cast<std::size_t>(minDecimals) && text[keep - 1] == '0')
            --keep;
        text.resize(keep);
        if (minDecimals == 0 && text.back() == '.') text.pop_back();
    }
    if (negative && scaled != 0.0) text.insert(text.begin(), '-');
    return text;
}

std::string FormatPointsPerGame(int points, int games) {
    long long num = points;
    long long den = games == 0 ? 1 : games;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const long long magnitude = negative ? -num : num;
    // Hundredths, the half rounded up in magnitude.
    const long long hundredths = (magnitude * 200 + den) / (2 * den);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", negative && hundredths != 0 ? "-" : "",
                  hundredths / 100, hundredths % 100);
    return buffer;
}

std::string FormatNumberItem(int v) {
    return (v < 0 ? std::string() : std::string(" ")) + std::to_string(v) + " ";
}

std::string FormatSingleItem(float v) {
    if (v == 0.0f) return " 0 ";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(v));
    std::string text = buffer;
    // No zero before the decimal point: "0.5" -> ".5", "-0.5" -> "-.5".
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return (v < 0 ? std::string() : std::string(" ")) + text + " ";
}

}  // namespace rinkbook
