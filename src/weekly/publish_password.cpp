// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/publish_password.h"

#include <QSettings>

#include "platform/qt_keychain_secrets.h"
#include "platform/secrets.h"

namespace rinkbook {

// Reads and stores a remote place's password under one key, which both functions must build alike
// for a stored password to be found again. The path is no part of it, so folders of one account
// share an item.
QString PublishPassword(const RemoteAddress& address) {
    const QSettings settings(ProgramSettingsPath(), QSettings::IniFormat);
    KeychainSecretStore keyring;
    return ObtainPassword({address.scheme, address.user, address.host, address.port},
                          PasswordCommandFor(settings, QStringLiteral("publish")), &keyring);
}

void StorePublishPassword(const RemoteAddress& address, const QString& password) {
    KeychainSecretStore keyring;
    keyring.write({address.scheme, address.user, address.host, address.port}, password);
}

}  // namespace rinkbook
