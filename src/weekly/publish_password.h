// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password of a remote place of the weekly routine, from the one secrets module of the
// program: password-command of the program's own settings ([publish], else the top of the file),
// else the desktop's keyring, the item keyed by scheme, user, host and port.

#include <QString>

#include "pool/publish_address.h"

namespace rinkbook {

// Throws RinkbookError saying what to set when there is none.
QString PublishPassword(const RemoteAddress& address);
// Keeps the password in the desktop's keyring; throws RinkbookError when it cannot.
void StorePublishPassword(const RemoteAddress& address, const QString& password);

}  // namespace rinkbook
