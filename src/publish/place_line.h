// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A client's place over the season as a small inline SVG line, drawn by the program: place 1 at
// the top, one step to the right for each update; no script and nothing fetched. The words of
// the drawing are its label ("5th, up from 8th") for those who cannot see it.

#include <string>

#include "publish/standings.h"

namespace rinkbook {

// The standings row's line (`large` false: it holds the points, which the client's section
// reuses), or the client's section's larger one.
void AppendPlaceLine(std::string& out, const PublishedClient& client, bool large);

}  // namespace rinkbook
