// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mail settings in force for a pool: its NAME.season's [mail] when the file has that section
// (it replaces the program's whole), else the [mail] group of the program's own settings
// (~/.config/rinkbook/rinkbook.conf), with the same keys: server, port, security, user, from,
// reply-to, page-url, participants. The password is never among them (platform/secrets.h).

#include <QString>

#include "pool/season_settings.h"

class QSettings;

namespace rinkbook {

struct MailSetup {
    SeasonSettings::Mail mail;
    QString origin;  // where it was read: the pool's settings file, or the program's
};

// `program` none: no settings of the program's.
MailSetup MailSetupFor(const SeasonSettings& pool, const QString& poolSettingsPath,
                       const QSettings* program, const QString& programSettingsPath);

// The port to connect to: the one set, else the security's usual one (587, 465, 25).
int MailPort(const SeasonSettings::Mail& mail);
// The From address: `from`, else `user`.
QString MailFrom(const SeasonSettings::Mail& mail);

// Why mail cannot be sent with these settings, naming the key and where it is set; empty when it
// can: a server, an address to send from, addresses that are one plain address, a page address
// that is http(s), "none" only to this machine.
QString MailSetupProblem(const MailSetup& setup);

}  // namespace rinkbook
