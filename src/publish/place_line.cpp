// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/place_line.h"

#include <algorithm>

#include "publish/standings_html.h"

namespace rinkbook {

void AppendPlaceLine(std::string& out, const PublishedClient& c, bool large) {
    // The height is the lowest place of the season, so that lines compare across clients.
    int lowest = 1;
    for (const std::optional<int>& p : c.line)
        if (p) lowest = std::max(lowest, *p);
    const std::size_t steps = c.line.size() > 1 ? c.line.size() - 1 : 1;
    out += large ? "<svg class=plx" : "<svg class=pl";
    out += " viewBox=\"0 0 " + std::to_string(steps) + " " +
           std::to_string(lowest - 1 > 0 ? lowest - 1 : 1) +
           "\" preserveAspectRatio=none role=img aria-label=\"";
    AppendHtmlEscaped(out, PlaceLineLabel(c.line, c.tied));
    out += "\">";
    if (large) {
        // The same points as the row's line, used again rather than written twice.
        out += "<use href=\"#l";
        out += c.anchor;
        out += "\"/></svg>";
        return;
    }
    out += "<polyline id=l";
    out += c.anchor;
    out += " points=\"";
    bool first = true;
    for (std::size_t i = 0; i < c.line.size(); ++i) {
        if (!c.line[i]) continue;
        if (!first) out += ' ';
        first = false;
        out += std::to_string(i);
        out += ',';
        out += std::to_string(*c.line[i] - 1);
    }
    out += "\"/></svg>";
}

}  // namespace rinkbook
