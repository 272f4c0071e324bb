// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's notification (org.freedesktop.Notifications on the session D-Bus), for a weekly
// run that held or failed. QtDBus needs only QtCore, so the command-line tool shows it too.

#include "weekly/weekly_run.h"

namespace rinkbook {

class DBusNotifier final : public Notifier {
public:
    // How long the notification service is waited for.
    static constexpr int kTimeoutMs = 10'000;
    bool notify(const QString& summary, const QString& body, QString* error) override;
};

}  // namespace rinkbook
