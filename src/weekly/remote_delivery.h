// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote places of the weekly routine, through libcurl: a WebDAV folder (each file PUT to a
// hidden temporary name in the folder, then MOVEd over its final name with Overwrite: T; MKCOL
// for every missing level) and an SFTP folder (the server's key always checked against
// ~/.ssh/known_hosts, never added by the program; keys from the agent, then ~/.ssh/id_ed25519,
// id_ecdsa, id_rsa).

#include <QString>
#include <functional>
#include <memory>

#include "pool/publish_address.h"
#include "weekly/weekly_run.h"

namespace rinkbook {

// The password of an address's user (the keyring's, or password-command's); throws RinkbookError
// when it cannot be had. Asked only when the server asks for one.
using PasswordLookup = std::function<QString(const RemoteAddress& address)>;

struct RemoteOptions {
    QString homeDir;  // ~: where .ssh/ lies
    QString caFile;   // extra certificates to trust (empty: the system's)
    int connectTimeoutMs = 20'000;
    int transferTimeoutMs = 120'000;
};

std::unique_ptr<Delivery> MakeWebDavDelivery(const RemoteAddress& address, PasswordLookup password,
                                             const RemoteOptions& options);
std::unique_ptr<Delivery> MakeSftpDelivery(const RemoteAddress& address,
                                           const RemoteOptions& options);

// The options of this process: $HOME, and $SSL_CERT_FILE when it names a file of certificates.
RemoteOptions RemoteOptionsFromEnvironment();

// A remote target of the settings as a delivery (throws RinkbookError for an address that cannot
// be used).
std::unique_ptr<Delivery> MakeRemoteDelivery(const PublishTarget& target, PasswordLookup password,
                                             const RemoteOptions& options);

}  // namespace rinkbook
