// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/smtp_sender.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QHostAddress>
#include <QRandomGenerator>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <thread>

namespace rinkbook {

namespace {

// Sends mails through libcurl and can also render one without contacting a server. SmtpSender
// checks its settings and keeps a single handle; its send() sets that handle up afresh for a
// message and tells a failure of the server from one of the message. SendMails() drives it at a
// limited pace and gives up on the rest once the server has failed. RenderMail() builds the mail
// from the same parts, but lets libcurl deliver it to a thread of this process that plays the
// server. libcurl's global setup must come before the first handle and runs once, whichever path
// is first.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsThisMachine(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::string UrlOf(const SmtpServer& server) {
    QString host = server.host;
    if (host.contains(u':')) host = u'[' + host + u']';
    // "tls" encrypts from the first byte and needs the smtps scheme. "starttls" and "none" share
    // smtp and are told apart by CURLOPT_USE_SSL in SetServer().
    return ((server.security == QStringLiteral("tls")) ? "smtps://" : "smtp://") +
           host.toStdString() + ":" + std::to_string(server.port);
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct MimeDeleter {
    // Frees the whole tree, including the sub-parts attached to it.
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

// curl_slist_append() copies the string, so `items` may be a temporary, as it is for the
// recipient. No items give a null list.
Slist ListOf(const std::vector<std::string>& items) {
    curl_slist* list = nullptr;
    for (const std::string& s : items) list = curl_slist_append(list, s.c_str());
    return Slist(list);
}

// The message's MIME tree on the handle; the caller keeps it until the transfer is done.
Mime BuildMime(CURL* curl, const MailMessage& m, const QByteArray* pdf) {
    Mime root(curl_mime_init(curl));
    // Without HTML the mail is a single text part, and `pdf` is not looked at.
    if (m.html.empty()) {
        // A notice: its plain text alone.
        curl_mimepart* part = curl_mime_addpart(root.get());
        // curl_mime_data() copies the bytes, so the tree does not depend on the message or the PDF
        // staying alive.
        curl_mime_data(part, m.text.data(), m.text.size());
        curl_mime_type(part, "text/plain; charset=utf-8");
        curl_mime_encoder(part, "quoted-printable");
        return root;
    }
    // A plain pointer, since the root takes this sub-tree over below; a second owner would free it
    // twice.
    curl_mime* alternative = curl_mime_init(curl);
    // Plain text goes first and HTML second: in multipart/alternative the last form a reader can
    // show is the preferred one.
    curl_mimepart* part = curl_mime_addpart(alternative);
    curl_mime_data(part, m.text.data(), m.text.size());
    curl_mime_type(part, "text/plain; charset=utf-8");
    curl_mime_encoder(part, "quoted-printable");
    part = curl_mime_addpart(alternative);
    curl_mime_data(part, m.html.data(), m.html.size());
    curl_mime_type(part, "text/html; charset=utf-8");
    curl_mime_encoder(part, "quoted-printable");
    part = curl_mime_addpart(root.get());
    curl_mime_subparts(part, alternative);  // the part owns it now
    curl_mime_type(part, "multipart/alternative");
    if (pdf) {
        // Attached to the root, beside the alternatives and not among them; otherwise a mail
        // reader could take the PDF for another version of the text.
        part = curl_mime_addpart(root.get());
        curl_mime_data(part, pdf->constData(), static_cast<std::size_t>(pdf->size()));
        curl_mime_type(part, "application/pdf");
        curl_mime_filename(part, "standings.pdf");
        curl_mime_encoder(part, "base64");
    }
    return root;
}

std::string EnvelopeAddress(const QString& address) {
    return "<" + address.toStdString() + ">";
}

// Errors that say the server (or the way to it) cannot take any message.
bool IsServerFailure(CURLcode code) {
    // The answer decides how far a failure reaches. For the codes listed, SendMails() reports the
    // remaining messages as not sent without trying them; for others, such as a refused recipient,
    // it goes on with the next.
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// Sets what every transfer of a handle shares: the server, its security, the login.
void SetServer(CURL* curl, const SmtpServer& server, const std::string& url) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps the handle to mail transfers, whatever the URL says.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Sending may run on a worker thread, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering: less than a byte a second for a minute ends the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // CURLUSESSL_ALL makes encryption a condition: if the server does not offer STARTTLS, the
    // transfer fails before the login instead of going on in plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     server.security == QStringLiteral("none") ? static_cast<long>(CURLUSESSL_NONE)
                                                               : static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate be issued for the host name in the URL, besides being signed by
    // a known authority.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl's own CA bundle would hide SSL_CERT_FILE, which OpenSSL's tools honour.
    const QByteArray caFile = qgetenv("SSL_CERT_FILE");
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    const QByteArray caDir = qgetenv("SSL_CERT_DIR");
    if (!caDir.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAPATH, caDir.constData());
    // Without a user no login is set. libcurl copies both strings, so the temporaries may end with
    // their statements.
    if (!server.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.toUtf8().constData());
    }
}

}  // namespace

// Anything but "tls" and "none" gets the STARTTLS port, even a misspelt value; refusing such a
// value is left to SmtpServerProblem().
int DefaultSmtpPort(const QString& security) {
    if (security == QStringLiteral("tls")) return 465;
    if (security == QStringLiteral("none")) return 25;
    return 587;
}

// Returns the first problem found, or an empty string when the settings can be used.
QString SmtpServerProblem(const SmtpServer& server) {
    if (server.host.trimmed().isEmpty())
        return QStringLiteral("No mail server is set ([mail] server).");
    if (server.port < 1 || server.port > 65535)
        return QStringLiteral("The mail server's port must be 1 to 65535 ([mail] port).");
    // The match is exact, capitals included, which lets UrlOf() and SetServer() compare with these
    // same three strings.
    if (server.security != QStringLiteral("starttls") && server.security != QStringLiteral("tls") &&
        server.security != QStringLiteral("none"))
        return QStringLiteral("[mail] security must be \"starttls\", \"tls\" or \"none\".");
    if (server.security == QStringLiteral("none") && !IsThisMachine(server.host))
        return QStringLiteral(
            "[mail] security = \"none\" would send the password and the mails "
            "in plain text; it is allowed only to this machine (127.0.0.1, ::1, "
            "localhost). Use \"starttls\" or \"tls\".");
    return {};
}

// Owns the libcurl handle for as long as the sender lives, so that a connection can serve more
// than one message.
struct SmtpSender::Handle {
    CURL* curl = nullptr;
    std::string url;
    ~Handle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

SmtpSender::SmtpSender(SmtpServer server, QString from)
    : server_(std::move(server)), from_(std::move(from)), handle_(std::make_unique<Handle>()) {
    // Has to precede curl_easy_init() below.
    GlobalInit();
    const QString problem = SmtpServerProblem(server_);
    // Bad settings are refused before a handle exists. No connection is made here; the first
    // send() does that.
    if (!problem.isEmpty()) throw RinkbookError(problem);
    handle_->url = UrlOf(server_);
    handle_->curl = curl_easy_init();
    if (!handle_->curl) throw RinkbookError(QStringLiteral("The mail library could not start."));
}

// Defined here, where Handle is complete, as the unique_ptr needs that to delete it.
SmtpSender::~SmtpSender() = default;

SmtpSender::Outcome SmtpSender::send(const MailMessage& message, const QByteArray* pdf) {
    CURL* curl = handle_->curl;
    // Clears the options of the previous message but keeps open connections, so the next one can
    // go over the same connection. All options therefore have to be set again.
    curl_easy_reset(curl);
    SetServer(curl, server_, handle_->url);
    // Lives on this call's stack, which is why the handle must not keep its address after the
    // return.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const std::string envelopeFrom = EnvelopeAddress(from_);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, envelopeFrom.c_str());
    // libcurl does not copy the lists or the MIME tree; these local owners keep them alive through
    // the transfer.
    Slist recipients = ListOf({EnvelopeAddress(message.address)});
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    Slist headers = ListOf(message.headers);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    Mime mime = BuildMime(curl, message, pdf);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    const CURLcode code = curl_easy_perform(curl);
    // The handle may keep pointers to these until its next use; take them off first.
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code == CURLE_OK) return {true, {}, false};
    // The error buffer often holds more detail than the general text for the code, which steps in
    // when the buffer is empty.
    QString reason = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code)).trimmed();
    if (code == CURLE_USE_SSL_FAILED)
        reason = QStringLiteral("the server does not offer STARTTLS, so nothing was sent (") +
                 reason + u')';
    // The last field tells SendMails() whether trying further messages makes sense.
    return {false, reason, IsServerFailure(code)};
}

namespace {

// The far end of a socket pair that takes one message as a server would and keeps its bytes:
// how a dry run gets libcurl's own rendering of a message without sending it anywhere.
void CaptureSession(int fd, std::string* message) {
    // Holds bytes not yet dealt with. A read may end in the middle of a line or bring several at
    // once, so lines are cut from here and not from a single read.
    std::string in;
    char buffer[65536];
    const auto say = [fd](const char* line) {
        const std::size_t n = std::strlen(line);
        (void)!::write(fd, line, n);
    };
    // In SMTP the server speaks first; the client waits for this greeting.
    say("220 localhost\r\n");
    bool inData = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // The other side has closed or the read failed. A message not yet complete is dropped,
        // leaving *message as it was.
        if (got <= 0) break;
        in.append(buffer, static_cast<std::size_t>(got));
        if (inData) {
            // Searched in all that has gathered, since the closing line with its lone dot may be
            // split between reads.
            const std::size_t end = in.find("\r\n.\r\n");
            if (end == std::string::npos) continue;
            // Keeps the line break that ends the last line and drops the rest of the mark. For
            // "Hi\r\n.\r\n" the find gives 2, so 4 characters are kept as data and 7 are removed
            // from `in`.
            std::string data = in.substr(0, end + 2);
            in.erase(0, end + 5);
            // Lines that libcurl dotted for the transfer lose their added dot.
            std::size_t at = 0;
            // The first line has no line break before it, so the loop below would miss its dot.
            if (data.rfind("..", 0) == 0) data.erase(0, 1);
            while ((at = data.find("\r\n..", at)) != std::string::npos) {
                data.erase(at + 2, 1);
                // Steps past the dot that stays. A line ".." travels as "..." and must lose one
                // dot; searching again from the same place would take a second.
                at += 3;
            }
            *message = std::move(data);
            inData = false;
            say("250 kept\r\n");
        }
        std::size_t eol;
        // Stops as soon as DATA is seen, because what follows is message text and not commands.
        while (!inData && (eol = in.find("\r\n")) != std::string::npos) {
            const std::string command = in.substr(0, 4);
            in.erase(0, eol + 2);
            // EHLO, HELO, MAIL, RCPT and anything else are taken as they come.
            if (command == "DATA") {
                say("354 go on\r\n");
                inData = true;
            } else if (command == "QUIT") {
                say("221 bye\r\n");
                ::close(fd);
                return;
            } else {
                // A bare 250 in answer to EHLO offers no extensions, so the session goes on
                // without encryption or login.
                say("250 ok\r\n");
            }
        }
    }
    ::close(fd);
}

}  // namespace

// Runs both ends of a mail session: libcurl sends on this thread while a second one answers and
// collects the bytes. It throws if no socket can be had, the transfer fails or nothing was
// collected.
std::string RenderMail(const MailMessage& message, const QString& from, const QByteArray* pdf) {
    GlobalInit();
    // A socket of this process alone (Linux's abstract namespace: no file, nothing on a network).
    static std::atomic<unsigned> serial{0};
    // Process id, counter and random number keep names apart between programs and between calls
    // running at once. The result has at most 46 characters and fits sun_path.
    const std::string name = "rinkbook-mail-" + std::to_string(::getpid()) + "-" +
                             std::to_string(serial++) + "-" +
                             std::to_string(QRandomGenerator::global()->generate());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Starts at the second byte: a zero first byte is what marks an abstract name.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // Counts exactly the bytes used, because in an abstract name trailing zeros would be part of
    // it. With a name of 30 bytes this is 2 + 1 + 30 = 33.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    // Listening begins before the thread and libcurl start, so the connection cannot come too
    // early.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 1) != 0) {
        if (listener >= 0) ::close(listener);
        throw RinkbookError(QStringLiteral("The message could not be prepared (no socket)."));
    }
    std::string rendered;
    // Takes a single connection and closes the listener. `rendered` belongs to this thread until
    // it is joined.
    std::thread far([listener, &rendered] {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        ::close(listener);
        if (fd >= 0) CaptureSession(fd, &rendered);
    });
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, "smtp://localhost");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Sends the connection to the socket above; the host in the URL is not contacted.
    curl_easy_setopt(curl, CURLOPT_ABSTRACT_UNIX_SOCKET, name.c_str());
    const std::string envelopeFrom = EnvelopeAddress(from);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, envelopeFrom.c_str());
    Slist recipients = ListOf({EnvelopeAddress(message.address)});
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    Slist headers = ListOf(message.headers);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    Mime mime = BuildMime(curl, message, pdf);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    const CURLcode code = curl_easy_perform(curl);
    // Has to come before the join: the far end reads on until it gets QUIT or the connection
    // closes.
    curl_easy_cleanup(curl);  // says QUIT and closes its end
    if (code != CURLE_OK) {
        // The far end may still wait for its one connection.
        const int poke = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // If libcurl never connected, this connection wakes accept4() and closes at once, letting
        // the thread end. If it did connect, the listener is already closed and the failing
        // connect does no harm.
        if (poke >= 0) {
            (void)::connect(poke, reinterpret_cast<sockaddr*>(&address), length);
            ::close(poke);
        }
    }
    // After this the thread has finished writing, and `rendered` can be read here.
    far.join();
    mime.reset();
    if (code != CURLE_OK || rendered.empty())
        throw RinkbookError(QStringLiteral("The message could not be prepared: ") +
                            QString::fromUtf8(curl_easy_strerror(code)));
    return rendered;
}

// Returns one result per message in the order given, ending early if `stop` says so; messages
// after that point have no result at all. Both callbacks may be empty.
std::vector<MailResult> SendMails(SmtpSender& sender, const std::vector<MailMessage>& messages,
                                  const QByteArray* pdf,
                                  const std::function<void(const MailResult&, int done)>& each,
                                  const std::function<bool()>& stop, int perSecond) {
    using Clock = std::chrono::steady_clock;
    std::vector<MailResult> results;
    results.reserve(messages.size());
    // At 5 a second the gap is 200 ms. A rate of 0 or less counts as 1, which avoids dividing by
    // zero.
    const auto gap = std::chrono::milliseconds(1000 / std::max(perSecond, 1));
    Clock::time_point next = Clock::now();
    QString serverReason;
    for (const MailMessage& m : messages) {
        // Asked between messages, so one already under way is finished first.
        if (stop && stop()) break;
        MailResult r{m.client, m.key, m.address, false, {}};
        // After a server failure the rest are reported without a try or a wait. If the third of
        // ten fails to log in, results 4 to 10 carry its reason after "not sent: ".
        if (!serverReason.isEmpty()) {
            r.reason = QStringLiteral("not sent: ") + serverReason;
        } else {
            std::this_thread::sleep_until(next);
            // Measured from the start of this message, before it is sent. If sending takes 350 ms
            // of a 200 ms gap, the next one starts at once, but lost time is not made up by a
            // burst.
            next = Clock::now() + gap;
            const SmtpSender::Outcome outcome = sender.send(m, pdf);
            r.sent = outcome.sent;
            r.reason = outcome.reason;
            if (outcome.serverFailed) serverReason = outcome.reason;
        }
        results.push_back(r);
        // Called for failures as well, on the thread that runs this loop; the count includes the
        // result just added.
        if (each) each(results.back(), static_cast<int>(results.size()));
    }
    return results;
}

}  // namespace rinkbook
