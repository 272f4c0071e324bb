// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/mail_setup.h"

#include <QCoreApplication>
#include <QSettings>
#include <QUrl>

#include "mail/people.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    // Settles which mail settings hold for a pool and finds the first reason they cannot be used.
    // MailSetupFor takes the pool's section or copies the program's group key by key, and keeps
    // the path it came from beside it. MailSetupProblem checks the two together and puts that path
    // in its messages. Nothing is checked while reading, so a result straight from MailSetupFor
    // may still be unusable.
    Q_DECLARE_TR_FUNCTIONS(MailSetup)
};
}  // namespace

namespace {

// 127.0.0.0/8, ::1 or localhost (written out here: the core has no network module).
bool IsThisMachine(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (host == u"::1" || host == u"0:0:0:0:0:0:0:1") return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4) return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || n > 255 || part.isEmpty() || part.size() > 3) return false;
    }
    return parts.front() == u"127";
}

QString Text(const QSettings& s, const char* key) {
    const QVariant v = s.value(QStringLiteral("mail/") + QLatin1String(key));
    // QSettings reads an unquoted value with commas as a list, and toString on a list of several
    // gives nothing. Joining keeps the text, so two addresses in one key reach AddressProblem and
    // are refused there instead of looking unset.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString().trimmed();
}

}  // namespace

MailSetup MailSetupFor(const SeasonSettings& pool, const QString& poolSettingsPath,
                       const QSettings* program, const QString& programSettingsPath) {
    if (pool.mail.present || !program) return {pool.mail, poolSettingsPath};
    SeasonSettings::Mail m;
    m.present = program->childGroups().contains(QStringLiteral("mail"));
    m.server = Text(*program, "server");
    // Text that is not a number becomes 0, which MailPort takes as no port set.
    m.port = Text(*program, "port").toInt();
    const QString security = Text(*program, "security");
    // A blank value leaves the default of SeasonSettings::Mail in place. The case is kept, so
    // "TLS" is later refused by MailSetupProblem.
    if (!security.isEmpty()) m.security = security;
    m.user = Text(*program, "user");
    m.from = Text(*program, "from");
    m.replyTo = Text(*program, "reply-to");
    m.pageUrl = Text(*program, "page-url");
    const QString participants = Text(*program, "participants").toLower();
    m.participants = participants == u"true" || participants == u"1";
    return {m, programSettingsPath};
}

int MailPort(const SeasonSettings::Mail& mail) {
    if (mail.port > 0) return mail.port;
    if (mail.security == u"tls") return 465;
    if (mail.security == u"none") return 25;
    return 587;
}

QString MailFrom(const SeasonSettings::Mail& mail) {
    return mail.from.isEmpty() ? mail.user : mail.from;
}

QString MailSetupProblem(const MailSetup& setup) {
    const SeasonSettings::Mail& m = setup.mail;
    const QString& where = setup.origin;
    if (m.server.isEmpty())
        return Texts::tr("No mail server is set: [mail] server (%1).").arg(where);
    // 0 passes here because it means not set; MailPort then picks the port from the security.
    if (m.port < 0 || m.port > 65535)
        return Texts::tr("[mail] port must be 1 to 65535 (%1).").arg(where);
    if (m.security != u"starttls" && m.security != u"tls" && m.security != u"none")
        return Texts::tr("[mail] security must be \"starttls\", \"tls\" or \"none\" (%1).")
            .arg(where);
    if (m.security == u"none" && !IsThisMachine(m.server))
        return Texts::tr(
                   "[mail] security = \"none\" would send the password and every mail in "
                   "plain text; it is allowed only to this machine (127.0.0.1, ::1, "
                   "localhost). Use \"starttls\" or \"tls\" (%1).")
            .arg(where);
    const QString from = MailFrom(m);
    if (from.isEmpty())
        return Texts::tr("No address to send from: set [mail] from (%1).").arg(where);
    // AddressProblem accepts an empty text, so the empty sender had to be caught before this. The
    // message names the key that gave the address: with no from and the user "clerk", it says that
    // user has no @.
    if (const QString why = AddressProblem(from); !why.isEmpty())
        return (m.from.isEmpty()
                    ? Texts::tr("[mail] user \"%1\" is not one plain address: it %2 (%3).")
                    : Texts::tr("[mail] from \"%1\" is not one plain address: it %2 (%3)."))
            .arg(from, why, where);
    if (const QString why = AddressProblem(m.replyTo); !why.isEmpty())
        return Texts::tr("[mail] reply-to \"%1\" is not one plain address: it %2 (%3).")
            .arg(m.replyTo, why, where);
    if (!m.pageUrl.isEmpty()) {
        const QUrl url(m.pageUrl, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") ||
            url.host().isEmpty() || m.pageUrl.contains(u'\r') || m.pageUrl.contains(u'\n'))
            return Texts::tr("[mail] page-url must be an http or https address (%1).").arg(where);
        // A login written into the address would be shown to whoever is given the page's address.
        if (!url.userInfo().isEmpty())
            return Texts::tr("[mail] page-url must not hold a user or password (%1).").arg(where);
    }
    if (m.user.contains(u'\r') || m.user.contains(u'\n') || m.server.contains(u'/') ||
        m.server.contains(u' '))
        return Texts::tr("[mail] server or user holds a character it cannot (%1).").arg(where);
    return {};
}

}  // namespace rinkbook
