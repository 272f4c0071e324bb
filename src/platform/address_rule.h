// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program sends what it fetches or delivers over HTTP: https, or plain http to this
// machine only (a server a test or the organiser runs on 127.0.0.1).

#include <QString>

namespace rinkbook {

// localhost, 127.0.0.0/8 or ::1 (as QUrl gives hosts: without brackets).
bool IsLoopbackHost(const QString& host);

// Why the address cannot be used: not an http(s) address with a host, or plain http to another
// machine; empty when it can. The reason is a sentence's end: "is not an https address.", "is
// plain http: ...".
QString HttpsOnlyRefusal(const QString& address);

}  // namespace rinkbook
