// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places a pool's standings are published to, as NAME.season names them: a WebDAV folder
// (https, or http to this machine only) and an SFTP folder (sftp://user@host[:port]/path/). An
// address never holds a password: a pool's folder may be shared or synced.

#include <QString>
#include <optional>

namespace rinkbook {

struct RemoteAddress {
    QString scheme;  // "https", "http" or "sftp"
    QString user;    // may be empty for WebDAV
    QString host;
    int port = 0;  // the scheme's own when the address names none
    QString path;  // the folder, always ending in '/': "/dav/pool/", "/~/www/"
    // The address with the folder, without a user: what messages show and what is requested.
    QString url() const;
};

// The address read, or why it cannot be used (for the organiser, naming the key's rule).
struct RemoteAddressRead {
    std::optional<RemoteAddress> address;
    QString problem;
};
RemoteAddressRead ReadWebDavAddress(const QString& text);
RemoteAddressRead ReadSftpAddress(const QString& text);

// Why a published file name cannot be used (empty when it can): a plain name, no '/', no "..".
QString PublishedNameProblem(const QString& name);

}  // namespace rinkbook
