// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/publish_address.h"

#include <QUrl>

#include "platform/address_rule.h"

namespace rinkbook {

namespace {

// Reads the WebDAV and SFTP addresses a pool publishes to, and checks the file names published
// there. Both readers test the scheme first, hand the text and the scheme's default port to
// ReadCommon, then add a rule of their own on the parsed result. A refusal travels back as a
// RemoteAddressRead without an address, its problem text filled in, so callers test the address
// before using it. RemoteAddress::url later joins the parsed parts again, leaving the user out.
RemoteAddressRead Refused(const QString& why) {
    return RemoteAddressRead{std::nullopt, why};
}

// The parts every remote address shares; the scheme is checked by the caller.
RemoteAddressRead ReadCommon(const QString& text, int defaultPort) {
    // StrictMode makes QUrl reject a malformed address instead of repairing it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return Refused(QStringLiteral("%1 is not a complete address").arg(text));
    // The search for ":@" catches user:@host, where the password is present but empty and
    // password() alone would not show it.
    if (!url.password().isEmpty() || text.contains(QStringLiteral(":@")))
        return Refused(
            QStringLiteral("an address never holds a password (user:password@): the "
                           "password belongs in the desktop's keyring or in "
                           "password-command of the program's settings"));
    if (url.hasQuery() || url.hasFragment())
        return Refused(QStringLiteral("%1 holds a query or a fragment").arg(text));
    RemoteAddress a;
    a.scheme = url.scheme().toLower();
    a.user = url.userName();
    a.host = url.host();
    a.port = url.port(defaultPort);
    // Stays percent-encoded, so url() can append it unchanged.
    a.path = url.path(QUrl::FullyEncoded);
    if (a.path.isEmpty()) a.path = QStringLiteral("/");
    // Keeps the rule that path names a folder: "/dav/pool" becomes "/dav/pool/", and an address
    // without a path has become "/" above.
    if (!a.path.endsWith(QLatin1Char('/'))) a.path += QLatin1Char('/');
    // Compared part by part, so a folder named "a..b" passes while "/dav/../x/" is refused.
    for (const QString& part : a.path.split(QLatin1Char('/')))
        if (part == QStringLiteral("..") || part == QStringLiteral("."))
            return Refused(QStringLiteral("%1 climbs out of its folder (..)").arg(text));
    return RemoteAddressRead{a, QString()};
}

}  // namespace

QString RemoteAddress::url() const {
    // The port is left out only when it is the scheme's own: https with 443 shows none, https with
    // 8443 shows ":8443".
    const bool usual = (scheme == QStringLiteral("https") && port == 443) ||
                       (scheme == QStringLiteral("http") && port == 80) ||
                       (scheme == QStringLiteral("sftp") && port == 22);
    // A colon in the host means an IPv6 address, which needs brackets to keep its colons apart
    // from the port's: "::1" becomes "[::1]".
    QString hostPart =
        host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    if (!usual) hostPart += QLatin1Char(':') + QString::number(port);
    return scheme + QStringLiteral("://") + hostPart + path;
}

RemoteAddressRead ReadWebDavAddress(const QString& text) {
    const QString scheme = QUrl(text.trimmed()).scheme().toLower();
    if (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))
        return Refused(QStringLiteral("a WebDAV address starts with https://"));
    RemoteAddressRead read = ReadCommon(text, scheme == QStringLiteral("https") ? 443 : 80);
    // Has to follow ReadCommon, as the loopback test needs the parsed host; an earlier refusal
    // passes through with its own reason.
    if (read.address && scheme == QStringLiteral("http") && !IsLoopbackHost(read.address->host))
        return Refused(
            QStringLiteral("a WebDAV address starts with https:// (http only to this "
                           "machine itself: the password would travel in the clear)"));
    return read;
}

RemoteAddressRead ReadSftpAddress(const QString& text) {
    if (QUrl(text.trimmed()).scheme().toLower() != QStringLiteral("sftp"))
        return Refused(QStringLiteral("an SFTP address starts with sftp://"));
    RemoteAddressRead read = ReadCommon(text, 22);
    if (read.address && read.address->user.isEmpty())
        return Refused(QStringLiteral("an SFTP address names its user: sftp://user@host/path/"));
    return read;
}

QString PublishedNameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("a file name cannot be empty");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("%1 is not a plain file name (no /)").arg(name);
    // Refuses ".." anywhere in the name, so "a..b.html" fails too, which is stricter than the path
    // rule in ReadCommon.
    if (name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QStringLiteral("..")))
        return QStringLiteral("%1 is not a plain file name (no ..)").arg(name);
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("%1 would be hidden (it starts with a dot)").arg(name);
    // Covers tab, line breaks and DEL; a space (0x20) is the lowest character let through.
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("%1 holds a control character").arg(name);
    return QString();
}

}  // namespace rinkbook
