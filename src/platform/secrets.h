// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Passwords for the servers the program talks to (SMTP, WebDAV, SFTP): never in a file of ours.
//
// A password comes from one of two places:
//  - the desktop's keyring (the Secret Service, through QtKeychain:
//  platform/qt_keychain_secrets.h),
//    one item per server, keyed by scheme, user, host and port, so a changed host never receives
//    a password stored for another;
//  - a `password-command` in the program's own settings (~/.config/rinkbook/rinkbook.conf, never
//    a pool's file, which may sit in a shared or synced folder), for runs without a desktop
//    session (a timer, a server). It is read from the group the caller names (`[mail]`, the
//    weekly routine's groups), else from the top of the file; it runs as `/bin/sh -c COMMAND`
//    with no input, at most 10 seconds, with RINKBOOK_PASSWORD_FOR set to the item's key
//    (`smtp://USER@HOST:PORT`) so that one command can serve several servers; the first line of
//    its output is the password. Neither the password nor the command's output is ever logged.
//
// Use:
//   SecretKey key{QStringLiteral("smtp"), user, host, port};
//   QString password = ObtainPassword(key, PasswordCommandFor(*settings, u"mail"), &keychain);
// which throws SecretError with a sentence for the organiser when there is none.

#include <QString>
#include <chrono>
#include <optional>

#include "base/errors.h"

class QSettings;

namespace rinkbook {

struct SecretKey {
    QString scheme;  // "smtp", "https", "sftp"
    QString user;
    QString host;
    int port = 0;
};

// "smtp://USER@HOST:PORT", the user percent-encoded; the name of the keyring item.
QString SecretKeyText(const SecretKey& key);

// No password could be had; the message names the item and what to do.
class SecretError : public RinkbookError {
    using RinkbookError::RinkbookError;
};

// What a keyring that is absent, locked or asks a question says, within its bound.
inline constexpr char16_t kKeyringUnreachable[] =
    u"the keyring cannot be reached from this run; set password-command";

// How long the keyring and a password-command may take before the step fails.
inline constexpr std::chrono::milliseconds kSecretBound{10000};

// A keyring. The real one is KeychainSecretStore; tests use a map.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The stored password, or none when the keyring holds no item for the key. Throws SecretError
    // (kKeyringUnreachable) when the keyring cannot answer within its bound.
    virtual std::optional<QString> read(const SecretKey& key) = 0;
    // Throws SecretError when the keyring cannot store it.
    virtual void write(const SecretKey& key, const QString& password) = 0;
    // Nothing stored is no error.
    virtual void remove(const SecretKey& key) = 0;
};

// The program's own settings file: ~/.config/rinkbook/rinkbook.conf (XDG_CONFIG_HOME honoured).
QString ProgramSettingsPath();

// The password-command for `group` ("mail", ...): that group's `password-command`, else the one
// at the top of the file; empty when neither is set.
QString PasswordCommandFor(const QSettings& programSettings, const QString& group);

// Runs the command and returns the first line of its output. Throws SecretError when it cannot
// start, fails, times out (the whole process group is ended) or prints no password.
QString RunPasswordCommand(const QString& command, const SecretKey& key,
                           std::chrono::milliseconds bound = kSecretBound);

// The password for the key: from the password-command when one is set, else from the keyring
// (none given: no keyring in this run). Throws SecretError saying what to set.
QString ObtainPassword(const SecretKey& key, const QString& passwordCommand, SecretStore* keyring);

}  // namespace rinkbook
