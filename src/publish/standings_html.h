// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standings as one self-contained web page: UTF-8, inline style and script, artwork as data:
// URIs, nothing fetched from anywhere. Tables: "standings" (a row per client in ranked order),
// a <details> block of picks per client, "players" (every player once, in the player list's order).

#include <string>

#include "base/progress.h"
#include "platform/translations.h"
#include "publish/standings.h"

namespace rinkbook {

// `iconSvg` is the program's icon (an SVG document) shown in the heading; none when empty.
// progress counts the clients written (its begin is the caller's); throws WorkStopped when it
// asks to stop.
std::string FormatStandingsHtml(const PublishedStandings& standings,
                                const std::string& iconSvg = {}, StepProgress* progress = nullptr);

// The content security policy's source of the page's one script: "sha256-" and its hash.
std::string PageScriptHash(Language language = Language::English);

// Text made safe for HTML: & < > " ' as character references, control characters (which HTML does
// not allow) as U+FFFD.
void AppendHtmlEscaped(std::string& out, const std::string& utf8);

}  // namespace rinkbook
