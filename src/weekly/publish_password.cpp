#include "weekly/publish_password.h"

#include <QSettings>

#include "base/errors.h"
#if __has_include("platform/secrets.h")
#include "platform/qt_keychain_secrets.h"
#include "platform/secrets.h"
#define RINKBOOK_WEEKLY_SECRETS 1
#endif

namespace rinkbook {

QString PublishPassword(const RemoteAddress& address) {
#ifdef RINKBOOK_WEEKLY_SECRETS
    const QSettings settings(ProgramSettingsPath(), QSettings::IniFormat);
    KeychainSecretStore keyring;
    return ObtainPassword({address.scheme, address.user, address.host, address.port},
                          PasswordCommandFor(settings, QStringLiteral("publish")), &keyring);
#else
    throw RinkbookError(
        QStringLiteral("%1 needs a password, and this build has no keyring").arg(address.url()));
#endif
}

void StorePublishPassword(const RemoteAddress& address, const QString& password) {
#ifdef RINKBOOK_WEEKLY_SECRETS
    KeychainSecretStore keyring;
    keyring.write({address.scheme, address.user, address.host, address.port}, password);
#else
    (void)password;
    throw RinkbookError(
        QStringLiteral("This build has no keyring to keep the password of %1").arg(address.url()));
#endif
}

}  // namespace rinkbook
