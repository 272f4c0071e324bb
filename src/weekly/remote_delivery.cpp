// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/remote_delivery.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <cstring>
#include <mutex>
#include <vector>

#include "base/errors.h"

namespace rinkbook {

namespace {

// Delivers files to a WebDAV folder or over SFTP through libcurl, with a fresh Request for each
// exchange. MakeRemoteDelivery parses the target's address and picks the delivery. Both kinds
// upload under a hidden temporary name and rename afterwards, so that a reader does not meet a
// half-written page; WebDAV uploads the whole set before its first rename, while SFTP finishes one
// file before the next. WebDAV requests go through Prepare and share one password lookup, and SFTP
// requests go through Attempt, which tries the available keys in turn. Failures of check and
// deliver are thrown as RinkbookError.
void GlobalInit() {
    static std::once_flag once;
    // curl_global_init has to run before the first handle is made; call_once keeps two threads
    // that build their first Request together from both running it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A request's body from memory.
struct Upload {
    const std::string* bytes = nullptr;
    std::size_t offset = 0;
};

// Curl takes a return of 0 as the end of the body. With 10 bytes in all, offset 8 and room for
// 16384, left is 2, so 2 bytes are copied and the next call returns 0.
std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const std::size_t left = up->bytes->size() - up->offset;
    const std::size_t n = std::min(left, size * count);
    std::memcpy(buffer, up->bytes->data() + up->offset, n);
    up->offset += n;
    return n;
}

// The body again from a place (curl rewinds it when the server asks for a password first).
int SeekUpload(void* user, curl_off_t offset, int origin) {
    auto* up = static_cast<Upload*>(user);
    // An offset equal to the size is allowed and leaves nothing to read; one past it would make
    // the subtraction in ReadUpload wrap around. CANTSEEK lets curl look for another way to
    // rewind.
    if (origin != SEEK_SET || offset < 0 || static_cast<std::size_t>(offset) > up->bytes->size())
        return CURL_SEEKFUNC_CANTSEEK;
    up->offset = static_cast<std::size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

// Claims the whole block as taken, because curl fails a transfer whose write callback returns
// less. Without a callback the replies would go to standard output.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// One easy handle, its header list and its strings kept alive while it runs.
class Request {
public:
    Request() {
        GlobalInit();
        curl_ = curl_easy_init();
        if (!curl_) throw RinkbookError(QStringLiteral("libcurl could not start"));
        // Keeps curl from using signals for its timeouts, since signals belong to the whole
        // process and do not suit a program with threads.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
        // Emptied so that error() can tell when curl wrote no detail and fall back to the general
        // text of the code.
        error_[0] = '\0';
    }
    ~Request() {
        if (headers_) curl_slist_free_all(headers_);
        if (quote_) curl_slist_free_all(quote_);
        curl_easy_cleanup(curl_);
    }
    // Curl holds the addresses of error_ and upload_ inside this object, and the destructor frees
    // the handle and the lists, so a copy would point into the other object and free them twice.
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    CURL* get() { return curl_; }
    void text(CURLoption option, const QByteArray& value) {
        // Keeps the characters alive as long as the request, whether or not curl copies the
        // option. When the vector grows, the QByteArray objects move but their characters stay
        // where they are.
        keep_.push_back(value);
        curl_easy_setopt(curl_, option, keep_.back().constData());
    }
    void header(const QByteArray& line) {
        // curl_slist_append copies the line, so callers may pass a temporary.
        headers_ = curl_slist_append(headers_, line.constData());
    }
    void postQuote(const QByteArray& command) {
        quote_ = curl_slist_append(quote_, command.constData());
    }
    // Only the address of bytes is kept, so the string must outlive perform(). The upload option
    // makes this a PUT over HTTP and a file write over SFTP.
    void body(const std::string& bytes) {
        upload_.bytes = &bytes;
        upload_.offset = 0;
        curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &ReadUpload);
        curl_easy_setopt(curl_, CURLOPT_READDATA, &upload_);
        curl_easy_setopt(curl_, CURLOPT_SEEKFUNCTION, &SeekUpload);
        curl_easy_setopt(curl_, CURLOPT_SEEKDATA, &upload_);
        // A size known beforehand lets curl announce the length over HTTP instead of sending the
        // body in chunks.
        curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    }
    // The lists are handed over only now, because their heads are null until a first line has been
    // appended.
    CURLcode perform() {
        if (headers_) curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
        if (quote_) curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, quote_);
        return curl_easy_perform(curl_);
    }
    long status() {
        long code = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    QString error(CURLcode code) const {
        const QString detail = QString::fromUtf8(error_).trimmed();
        return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
    }

private:
    CURL* curl_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_slist* quote_ = nullptr;
    std::vector<QByteArray> keep_;
    Upload upload_;
    char error_[CURL_ERROR_SIZE];
};

// The result is already percent-encoded: "week 3.html" becomes ".week%203.html.rinkbook-", then up
// to 16 random hex digits and ".tmp". It can go into a URL as it is, but has to be decoded for an
// SFTP command. The random part keeps two deliveries of the same page apart.
QByteArray HiddenTemporaryName(const QString& name) {
    return QByteArray(".") + QUrl::toPercentEncoding(name) + ".rinkbook-" +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
}

QString HttpProblem(long status) {
    switch (status) {
        case 401:
            return QStringLiteral("the server refused the user name or password (401)");
        case 403:
            return QStringLiteral("the server forbids writing there (403)");
        case 404:
            return QStringLiteral("the folder was not found on the server (404)");
        case 405:
            return QStringLiteral("the server does not take WebDAV there (405)");
        case 409:
            return QStringLiteral("a folder on the way is missing (409)");
        case 413:
            return QStringLiteral("the server refuses a file this large (413)");
        case 423:
            return QStringLiteral("the file is locked on the server (423)");
        case 507:
            return QStringLiteral("the server has no room left (507 Insufficient Storage)");
        default:
            return QStringLiteral("the server answered %1").arg(status);
    }
}

class WebDavDelivery final : public Delivery {
public:
    WebDavDelivery(RemoteAddress address, PasswordLookup password, RemoteOptions options)
        : address_(std::move(address)),
          password_(std::move(password)),
          options_(std::move(options)) {}

    void check() override {
        const long status = Propfind(address_.url());
        if (status == 207 || status == 404) return;  // a missing folder is made at delivery
        throw RinkbookError(HttpProblem(status));
    }

    // Works in two passes, so a failed upload leaves the published pages as they were. A failure
    // among the moves leaves the files before it new and the rest old.
    void deliver(const std::vector<PublishedFile>& files) override {
        MakeFolder();
        std::vector<std::pair<QByteArray, QByteArray>> moves;  // temporary, final
        try {
            for (const PublishedFile& f : files) {
                const QByteArray temporary = Base() + HiddenTemporaryName(f.name);
                Request r;
                Prepare(r, temporary);
                r.body(f.bytes);
                const long status = Run(r);
                // A PUT answers 201 for a new file and 200 or 204 for one that was replaced.
                if (status != 200 && status != 201 && status != 204)
                    throw RinkbookError(QStringLiteral("%1: %2").arg(f.name, HttpProblem(status)));
                // One entry is added per file, in order, so moves[i] belongs to files[i] in the
                // loop below.
                moves.push_back({temporary, Base() + QUrl::toPercentEncoding(f.name)});
            }
            for (std::size_t i = 0; i < moves.size(); ++i) {
                Request r;
                Prepare(r, moves[i].first);
                curl_easy_setopt(r.get(), CURLOPT_CUSTOMREQUEST, "MOVE");
                // MOVE names its target by a full, percent-encoded URL, which is why moves holds
                // whole URLs and not names. The Overwrite header lets it replace the page already
                // there.
                r.header("Destination: " + moves[i].second);
                r.header("Overwrite: T");
                const long status = Run(r);
                if (status != 201 && status != 204)
                    throw RinkbookError(
                        QStringLiteral("%1: %2").arg(files[i].name, HttpProblem(status)));
                // Once moved, the temporary name no longer exists; clearing it keeps the cleanup
                // below to those still waiting.
                moves[i].first.clear();
            }
        } catch (...) {
            // Temporaries left behind are hidden, but not kept.
            for (const auto& m : moves)
                if (!m.first.isEmpty()) Delete(m.first);
            // Delete lets no exception out, so the caller receives the error that stopped the
            // delivery and not one from the cleanup.
            throw;
        }
    }

private:
    // Names are appended straight to this, so the address's path has to end in a slash, as the
    // levels in MakeFolder do.
    QByteArray Base() const { return address_.url().toUtf8(); }

    void Prepare(Request& r, const QByteArray& url) {
        r.text(CURLOPT_URL, url);
        r.text(CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed: a 301 comes back as the status, is none of the accepted
        // ones, and is reported as "the server answered 301".
        curl_easy_setopt(r.get(), CURLOPT_FOLLOWLOCATION, 0L);
        // A body sent again after the server asked for the password goes wrong over HTTP/2 with
        // some servers (lighttpd); WebDAV needs nothing of HTTP/2.
        curl_easy_setopt(r.get(), CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(r.get(), CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options_.connectTimeoutMs));
        curl_easy_setopt(r.get(), CURLOPT_TIMEOUT_MS,
                         static_cast<long>(options_.transferTimeoutMs));
        if (!options_.caFile.isEmpty()) r.text(CURLOPT_CAINFO, QFile::encodeName(options_.caFile));
        if (!address_.user.isEmpty()) {
            // The lookup waits for the first request that needs it, and its result is kept even
            // when empty, which is why a flag and not the text tells whether it ran. If the lookup
            // throws, the flag stays false and the next request asks again.
            if (!passwordKnown_) {
                password_text_ = password_ ? password_(address_) : QString();
                passwordKnown_ = true;
            }
            r.text(CURLOPT_USERNAME, address_.user.toUtf8());
            r.text(CURLOPT_PASSWORD, password_text_.toUtf8());
            // With two methods allowed, curl waits for the server's offer and prefers Digest to
            // Basic. The first answer may thus be a 401 inside curl, after which the body is
            // rewound through SeekUpload.
            curl_easy_setopt(r.get(), CURLOPT_HTTPAUTH,
                             static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
        }
    }

    // Throws only when curl itself fails. A refusal such as 403 is still a completed exchange for
    // curl, so each caller has to judge the returned status.
    long Run(Request& r) {
        const CURLcode code = r.perform();
        if (code != CURLE_OK)
            throw RinkbookError(
                QStringLiteral("%1 could not be reached: %2").arg(address_.url(), r.error(code)));
        return r.status();
    }

    long Propfind(const QString& url) {
        Request r;
        Prepare(r, url.toUtf8());
        curl_easy_setopt(r.get(), CURLOPT_CUSTOMREQUEST, "PROPFIND");
        // Depth 0 asks about the folder alone; without the header a server may take the request as
        // one for the whole tree below it.
        r.header("Depth: 0");
        return Run(r);
    }

    // Runs inside the catch block of deliver, where a second exception must not escape. The answer
    // is ignored, so a temporary the server will not delete stays there.
    void Delete(const QByteArray& url) noexcept {
        try {
            Request r;
            Prepare(r, url);
            curl_easy_setopt(r.get(), CURLOPT_CUSTOMREQUEST, "DELETE");
            r.perform();
        } catch (...) {
        }
    }

    // MKCOL for each level of the folder that is missing, from the top.
    void MakeFolder() {
        // When the folder exists, this one request spares the MKCOL for every level.
        const long status = Propfind(address_.url());
        if (status == 207) return;
        if (status != 404) throw RinkbookError(HttpProblem(status));
        RemoteAddress level = address_;
        const QStringList parts = address_.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString path = QStringLiteral("/");
        // A server refuses MKCOL with 409 while the parent is missing, so the levels go from the
        // top: /a/b/ gives /a/ and then /a/b/.
        for (const QString& part : parts) {
            path += part + QLatin1Char('/');
            level.path = path;
            Request r;
            Prepare(r, level.url().toUtf8());
            curl_easy_setopt(r.get(), CURLOPT_CUSTOMREQUEST, "MKCOL");
            const long made = Run(r);
            // 405: the level is there already.
            if (made != 201 && made != 405)
                throw RinkbookError(QStringLiteral("the folder %1 could not be made: %2")
                                        .arg(path, HttpProblem(made)));
        }
    }

    RemoteAddress address_;
    PasswordLookup password_;
    RemoteOptions options_;
    QString password_text_;
    bool passwordKnown_ = false;
};

// Carries the callback's finding out of curl, so that Attempt can tell a host key problem from
// other failures and word it.
struct HostKeyCheck {
    curl_khmatch match = CURLKHMATCH_OK;
    bool asked = false;
};

int CheckHostKey(CURL*, const curl_khkey*, const curl_khkey*, curl_khmatch match, void* user) {
    auto* check = static_cast<HostKeyCheck*>(user);
    check->asked = true;
    check->match = match;
    // Only a key known_hosts holds for this host is good; the program never adds one.
    return match == CURLKHMATCH_OK ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
}

// A path of an SFTP quote command: /~/ is the home folder, where the session starts.
QByteArray QuotePath(const QString& path) {
    QString p = path;
    // "/~/site/a.html" becomes "site/a.html", relative to the starting folder; other paths stay as
    // they are.
    if (p.startsWith(QStringLiteral("/~/"))) p = p.mid(3);
    QByteArray bytes = p.toUtf8();
    // Backslashes are doubled before the quotes are escaped; in the other order the backslashes
    // added for the quotes would be doubled too, and the quote would end the path early.
    bytes.replace("\\", "\\\\");
    bytes.replace("\"", "\\\"");
    return '"' + bytes + '"';
}

class SftpDelivery final : public Delivery {
public:
    SftpDelivery(RemoteAddress address, RemoteOptions options)
        : address_(std::move(address)), options_(std::move(options)) {}

    // A missing folder passes here because deliver has curl create it.
    void check() override {
        Attempt(
            [&](Request& r) {
                r.text(CURLOPT_URL, UrlOf(QString()));
                // Listing the folder proves the login; the listing itself is dropped.
                curl_easy_setopt(r.get(), CURLOPT_DIRLISTONLY, 1L);
            },
            /*missingFolderIsFine=*/true);
    }

    void deliver(const std::vector<PublishedFile>& files) override {
        // The path is percent-encoded for the URL, but the rm and rename commands take plain
        // paths, so it is decoded here, as the temporary name is below.
        const QString folder = QUrl::fromPercentEncoding(address_.path.toUtf8());
        for (const PublishedFile& f : files) {
            const QString temporary = QString::fromLatin1(HiddenTemporaryName(f.name));
            Attempt(
                [&](Request& r) {
                    r.text(CURLOPT_URL, UrlOf(temporary));
                    curl_easy_setopt(r.get(), CURLOPT_FTP_CREATE_MISSING_DIRS,
                                     static_cast<long>(CURLFTP_CREATE_DIR));
                    r.body(f.bytes);
                    // SFTP's rename does not replace a file: the old page goes first (a reader
                    // may then miss it a moment, but never sees half of one).
                    r.postQuote("*rm " + QuotePath(folder + f.name));
                    // Runs after the upload and the rm. The star before rm lets that command fail,
                    // as it does when there is no old page yet; rename has none, so its failure
                    // fails the transfer.
                    r.postQuote("rename " +
                                QuotePath(folder + QUrl::fromPercentEncoding(temporary.toUtf8())) +
                                ' ' + QuotePath(folder + f.name));
                },
                false);
        }
    }

private:
    QByteArray UrlOf(const QString& name) const {
        return (address_.scheme + QStringLiteral("://") +
                QString::fromLatin1(QUrl::toPercentEncoding(address_.user)) + QLatin1Char('@') +
                address_.url().mid(address_.scheme.size() + 3) + name)
            .toUtf8();
    }

    QString KnownHosts() const { return options_.homeDir + QStringLiteral("/.ssh/known_hosts"); }

    // Runs the request with each way of logging in, in order, until one is let in.
    template <typename Setup>
    void Attempt(const Setup& setup, bool missingFolderIsFine) {
        // Looked at before any connection is made, so that the message can name the missing file
        // and the ssh command that creates it.
        if (!QFileInfo(KnownHosts()).isFile())
            throw RinkbookError(
                QStringLiteral("%1 is missing, so the server's key cannot be checked: connect once "
                               "with ssh (ssh -p %2 %3@%4) and accept its key")
                    .arg(KnownHosts())
                    .arg(address_.port)
                    .arg(address_.user, address_.host));
        struct Login {
            long types;
            QString key;
        };
        std::vector<Login> logins;
        // The agent comes first, then the key files that exist, in the order of the list below.
        if (!qEnvironmentVariableIsEmpty("SSH_AUTH_SOCK"))
            logins.push_back({CURLSSH_AUTH_AGENT, {}});
        for (const char* name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
            const QString key = options_.homeDir + QStringLiteral("/.ssh/") + QLatin1String(name);
            if (QFileInfo(key).isFile()) logins.push_back({CURLSSH_AUTH_PUBLICKEY, key});
        }
        if (logins.empty())
            throw RinkbookError(QStringLiteral(
                "no SSH key: neither an agent nor ~/.ssh/id_ed25519, id_ecdsa or id_rsa"));
        QString lastError;
        for (const Login& login : logins) {
            Request r;
            HostKeyCheck hostKey;
            r.text(CURLOPT_PROTOCOLS_STR, "sftp");
            r.text(CURLOPT_SSH_KNOWNHOSTS, QFile::encodeName(KnownHosts()));
            curl_easy_setopt(r.get(), CURLOPT_SSH_KEYFUNCTION, &CheckHostKey);
            curl_easy_setopt(r.get(), CURLOPT_SSH_KEYDATA, &hostKey);
            // Each attempt allows a single way of logging in, so a denied login speaks for that
            // one alone and the loop can move on to the next.
            curl_easy_setopt(r.get(), CURLOPT_SSH_AUTH_TYPES, login.types);
            curl_easy_setopt(r.get(), CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(options_.connectTimeoutMs));
            curl_easy_setopt(r.get(), CURLOPT_TIMEOUT_MS,
                             static_cast<long>(options_.transferTimeoutMs));
            if (!login.key.isEmpty()) {
                r.text(CURLOPT_SSH_PRIVATE_KEYFILE, QFile::encodeName(login.key));
                const QString pub = login.key + QStringLiteral(".pub");
                // The .pub file is optional; without it the public key is worked out from the
                // private one.
                if (QFileInfo(pub).isFile())
                    r.text(CURLOPT_SSH_PUBLIC_KEYFILE, QFile::encodeName(pub));
            }
            // Runs again for every login, because each attempt has a Request of its own; a setup
            // must therefore be repeatable, and a body starts at its first byte each time.
            setup(r);
            const CURLcode code = r.perform();
            if (code == CURLE_OK) return;
            // A refused host key ends the attempts at once, since another login would meet the
            // same key. MISMATCH means known_hosts has a different key for the host, otherwise it
            // has none.
            if (hostKey.asked && hostKey.match != CURLKHMATCH_OK)
                throw RinkbookError(
                    hostKey.match == CURLKHMATCH_MISMATCH
                        ? QStringLiteral(
                              "the key of %1 is not the one %2 holds: the server changed "
                              "or someone stands in its place; nothing was sent")
                              .arg(address_.host, KnownHosts())
                        : QStringLiteral("%1 is not in %2: connect once with ssh (ssh -p %3 %4@%1) "
                                         "and accept its key")
                              .arg(address_.host, KnownHosts())
                              .arg(address_.port)
                              .arg(address_.user));
            // The folder can only be found missing after the login was accepted, which is all that
            // check needs to know.
            if (code == CURLE_REMOTE_FILE_NOT_FOUND && missingFolderIsFine) return;
            lastError = r.error(code);
            // Only a denied login is worth trying with the next key; a timeout, for example, ends
            // the loop. When every login is denied, the message is that of the last one.
            if (code != CURLE_LOGIN_DENIED) break;
        }
        throw RinkbookError(QStringLiteral("%1: %2").arg(address_.url(), lastError));
    }

    RemoteAddress address_;
    RemoteOptions options_;
};

}  // namespace

std::unique_ptr<Delivery> MakeWebDavDelivery(const RemoteAddress& address, PasswordLookup password,
                                             const RemoteOptions& options) {
    return std::make_unique<WebDavDelivery>(address, std::move(password), options);
}

std::unique_ptr<Delivery> MakeSftpDelivery(const RemoteAddress& address,
                                           const RemoteOptions& options) {
    return std::make_unique<SftpDelivery>(address, options);
}

// An SSL_CERT_FILE that names no existing file is passed over, and Prepare then leaves curl's own
// certificate setting in place. Without HOME, homeDir is empty and known_hosts is looked for under
// /.ssh.
RemoteOptions RemoteOptionsFromEnvironment() {
    RemoteOptions o;
    o.homeDir = qEnvironmentVariable("HOME");
    const QString ca = qEnvironmentVariable("SSL_CERT_FILE");
    if (!ca.isEmpty() && QFileInfo(ca).isFile()) o.caFile = ca;
    return o;
}

// Any kind other than WebDav is read as an SFTP address, so the caller must pass remote targets
// only. The password lookup goes unused for SFTP, which logs in with keys.
std::unique_ptr<Delivery> MakeRemoteDelivery(const PublishTarget& target, PasswordLookup password,
                                             const RemoteOptions& options) {
    const RemoteAddressRead read = target.kind == TargetKind::WebDav
                                       ? ReadWebDavAddress(target.address)
                                       : ReadSftpAddress(target.address);
    // An address that does not parse is reported here with the reader's own wording, before a
    // delivery exists or a connection is tried.
    if (!read.address) throw RinkbookError(read.problem);
    if (target.kind == TargetKind::WebDav)
        return MakeWebDavDelivery(*read.address, std::move(password), options);
    return MakeSftpDelivery(*read.address, options);
}

}  // namespace rinkbook
