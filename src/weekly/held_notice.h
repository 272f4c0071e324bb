// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's notice when the last weekly run held: "The weekly routine needs you: 2
// decreases", counted from NAME.held matched against the pool as it stands.

#include <QString>
#include <optional>
#include <string>

#include "pool/pool_state.h"

namespace rinkbook {

// Nothing when NAME.held is absent, cannot be read, or holds the rows of the pool's last applied
// import (the organiser applied it meanwhile). appDir: where the import's aliases are.
std::optional<QString> HeldNoticeText(const PoolState& pool, const QString& appDir,
                                      const std::string& lastImportDigest);

}  // namespace rinkbook
