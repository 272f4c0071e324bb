// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Season menu's mail entries: "Participants..." and "Send Standings...".

namespace rinkbook {

class Shell;

void AddMailEntries(Shell& shell);

}  // namespace rinkbook
