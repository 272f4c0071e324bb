// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/address_rule.h"

#include <QStringList>
#include <QUrl>

namespace rinkbook {

// Judges an address by its text alone, with no name lookup. HttpsOnlyRefusal parses it, tests
// scheme and host, and asks IsLoopbackHost only when the scheme is plain http.
bool IsLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (host == QStringLiteral("::1")) return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    // Four parts are required, so 127.0.0.1.example.com, which splits into six, is not taken for
    // this machine.
    if (parts.size() != 4 || parts[0] != QStringLiteral("127")) return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || n > 255) return false;
    }
    return true;
}

QString HttpsOnlyRefusal(const QString& address) {
    // StrictMode makes a malformed address invalid where the tolerant mode would try to repair it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return QStringLiteral("is not an https address.");
    if (scheme == QStringLiteral("http") && !IsLoopbackHost(url.host()))
        return QStringLiteral(
            "is plain http: only https is taken, but for this machine (127.0.0.1, ::1, "
            "localhost).");
    return {};
}

}  // namespace rinkbook
