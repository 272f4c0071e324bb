// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/place_line.h"

#include <algorithm>
#include <charconv>

#include "publish/standings_html.h"

namespace rinkbook {

namespace {

// A number written straight onto the page: 2340 lines of up to 52 steps each.
void AppendNumber(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

void AppendPlaceLine(std::string& out, const PublishedClient& c, bool large) {
    // The height is the lowest place of the client's season, drawn on at most 99 steps: finer
    // than the line's few pixels, and short to write 2340 times.
    int lowest = 1;
    for (const std::optional<int>& p : c.line)
        if (p) lowest = std::max(lowest, *p);
    const int span = std::max(lowest - 1, 1);
    const int height = std::min(span, 99);
    const std::size_t steps = c.line.size() > 1 ? c.line.size() - 1 : 1;
    out += large ? "<svg class=plx" : "<svg class=pl";
    out += " viewBox=\"0 0 ";
    AppendNumber(out, static_cast<long long>(steps));
    out += ' ';
    AppendNumber(out, height);
    out += "\" preserveAspectRatio=none role=img aria-label=\"";
    AppendHtmlEscaped(out, c.lineLabel);
    out += "\">";
    if (large) {
        // The same line as the row's, used again rather than written twice.
        out += "<use href=\"#l";
        out += c.anchor;
        out += "\"/></svg>";
        return;
    }
    // A path from the first place on, each next one relative to the last (a place missed is
    // stepped over).
    out += "<path id=l";
    out += c.anchor;
    out += " d=\"";
    std::optional<std::pair<int, int>> last;
    bool firstStep = true;
    for (std::size_t i = 0; i < c.line.size(); ++i) {
        if (!c.line[i]) continue;
        const int x = static_cast<int>(i);
        const int y = static_cast<int>(
            (static_cast<long long>(*c.line[i] - 1) * height * 2 + span) / (2LL * span));
        if (!last) {
            out += 'M';
            AppendNumber(out, x);
            out += ' ';
            AppendNumber(out, y);
        } else {
            const int dy = y - last->second;
            out += firstStep ? 'l' : ' ';
            AppendNumber(out, x - last->first);
            if (dy >= 0) out += ' ';
            AppendNumber(out, dy);
            firstStep = false;
        }
        last = {x, y};
    }
    out += "\"/></svg>";
}

}  // namespace rinkbook
