// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace rinkbook {

// Sends one desktop notification as a blocking method call on the session bus and reports a
// missing bus or an error reply as false, with a sentence in error when the caller passed one.
bool DBusNotifier::notify(const QString& summary, const QString& body, QString* error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (error)
            *error = QStringLiteral("no desktop session bus answers this run (%1)")
                         .arg(bus.lastError().message());
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The body is plain text: a player's name never becomes markup.
    QString plain = body.toHtmlEscaped();
    // The order and types must match Notify's signature: 0u replaces no earlier notification,
    // urgency has to travel as a byte, hence the uchar, and -1 leaves the expiry to the server.
    call << QStringLiteral("Rinkbook") << 0u << QStringLiteral("rinkbook") << summary << plain
         << QStringList() << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}}
         << -1;
    // Blocks the calling thread until the reply; a timeout also comes back as an ErrorMessage.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (error)
            *error = QStringLiteral("the desktop's notification service did not answer: %1")
                         .arg(reply.errorMessage());
        return false;
    }
    return true;
}

}  // namespace rinkbook
