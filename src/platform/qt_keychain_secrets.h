// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's keyring: the Secret Service (GNOME Keyring, KeePassXC, KWallet's bridge) through
// QtKeychain, without its plain-text fallback. Headless: it needs a QCoreApplication and the
// session's D-Bus, nothing of the GUI, so the command-line tool uses it too.
//
// Every call waits at most kSecretBound: a keyring that is absent, locked or puts up a question
// nobody can answer throws SecretError(kKeyringUnreachable) instead of hanging the run.

#include <chrono>

#include "platform/secrets.h"

namespace rinkbook {

class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(std::chrono::milliseconds bound = kSecretBound) : bound_(bound) {}
    std::optional<QString> read(const SecretKey& key) override;
    void write(const SecretKey& key, const QString& password) override;
    void remove(const SecretKey& key) override;

private:
    std::chrono::milliseconds bound_;
};

}  // namespace rinkbook
