// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sending the participants' mails through libcurl's SMTP client, the message built with libcurl's
// MIME API:
//   multipart/mixed { multipart/alternative { text/plain, text/html (quoted-printable UTF-8) },
//                     application/pdf standings.pdf (when attached) }
// A message without HTML (the weekly routine's notice to the organiser) is its plain text alone.
// Certificates are checked (the system's CAs; SSL_CERT_FILE names others, as for OpenSSL); with
// "starttls" the server must offer STARTTLS (CURLUSESSL_ALL) or nothing is sent; "none" only to
// this machine. At most five messages a second.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "mail/mail_message.h"

namespace rinkbook {

struct SmtpServer {
    QString host;
    int port = 587;
    QString security = QStringLiteral("starttls");  // "starttls", "tls" or "none"
    QString user;                                   // none: no AUTH
    QString password;
};

// Why these settings cannot be used (empty when they can): no host, a port outside 1..65535, an
// unknown security, "none" to a host that is not this machine.
QString SmtpServerProblem(const SmtpServer& server);

// The server's default port for a security: 587, 465 for "tls", 25 for "none".
int DefaultSmtpPort(const QString& security);

// One connection to the server, kept open from message to message.
class SmtpSender {
public:
    // `from` is the envelope sender (the From address).
    SmtpSender(SmtpServer server, QString from);
    ~SmtpSender();
    SmtpSender(const SmtpSender&) = delete;
    SmtpSender& operator=(const SmtpSender&) = delete;

    struct Outcome {
        bool sent = false;
        // The server's or the connection's reason when not sent; never a password.
        QString reason;
        // The failure is the server's or the connection's, not this recipient's: the next
        // messages would fail alike.
        bool serverFailed = false;
    };
    // `pdf` none: no attachment.
    Outcome send(const MailMessage& message, const QByteArray* pdf);

private:
    struct Handle;
    SmtpServer server_;
    QString from_;
    std::unique_ptr<Handle> handle_;
};

// The message exactly as libcurl sends it (the bytes after DATA, undotted): for the .eml files of
// a dry run and for measuring. Nothing leaves the process.
std::string RenderMail(const MailMessage& message, const QString& from, const QByteArray* pdf);

// How one sending went for one message.
struct MailResult {
    int client = 0;
    ClientKey key;
    QString address;
    bool sent = false;
    QString reason;  // when not sent
};

// Sends every message, at most `perSecond` a second, telling `each` of every result as it comes;
// a server failure (cannot connect, TLS refused, login refused) marks the rest "not sent" with
// its reason instead of trying each. `stop` asked before each message: true ends the run (the
// rest are not sent, and not listed).
std::vector<MailResult> SendMails(SmtpSender& sender, const std::vector<MailMessage>& messages,
                                  const QByteArray* pdf,
                                  const std::function<void(const MailResult&, int done)>& each,
                                  const std::function<bool()>& stop = {}, int perSecond = 5);

}  // namespace rinkbook
