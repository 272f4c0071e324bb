// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fetching one page by address, reporting the numbered transfer states while it runs.

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

class QNetworkReply;

namespace rinkbook {

// The numbered transfer states an HTTP client reports.
enum TransferState {
    kStateResolving = 1,
    kStateResolved = 2,
    kStateConnecting = 3,
    kStateConnected = 4,
    kStateRequesting = 5,
    kStateRequestSent = 6,
    kStateReceiving = 7,
    kStateResponseReceived = 8,
    kStateDisconnecting = 9,
    kStateDisconnected = 10,
    kStateError = 11,
    kStateResponseCompleted = 12,
};

struct HttpFetch {
    bool ok = false;
    std::string body;  // the page's bytes exactly as received
    QString error;     // why it failed, for the organiser
    // Stopped by abort() or by the program's end: there is nothing to store and nothing to tell.
    bool aborted = false;
    // What a caller that tries again needs: the HTTP status (0 when no answer came), the answer's
    // Retry-After and Date headers as sent, and whether the connection broke before the whole
    // answer was in (closed, reset or refused; a page cut short).
    int status = 0;
    QByteArray retryAfter{};
    QByteArray date{};
    bool dropped = false;
    bool timedOut = false;  // ended by the limits' deadline
};

// What a fetch may take: the whole download, the wait for the next data, the page's size.
struct HttpLimits {
    static constexpr int kDefaultDeadlineMs = 120'000;
    static constexpr int kDefaultIdleMs = 60'000;
    static constexpr qint64 kDefaultMaxBytes = 64ll << 20;
    int deadlineMs = kDefaultDeadlineMs;  // however the site sends it, the fetch ends by then
    int idleMs = kDefaultIdleMs;
    qint64 maxBytes = kDefaultMaxBytes;  // counted as the bytes arrive
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Fetches the page synchronously: the interface stays live and states arrive through onState
    // meanwhile. Blanks and line breaks around the address are not part of it. Ends with
    // kStateError for any failure: an HTTP status other than 200 (204, 304, a redirect without a
    // place, 404, ...), a page cut short or whose end cannot be checked, lengths that disagree, a
    // page past limits().maxBytes, no data for limits().idleMs, or a fetch still running at
    // limits().deadlineMs.
    virtual HttpFetch fetch(const QString& address,
                            const std::function<void(int state)>& onState) = 0;
    // Ends the fetch that is running at once (the program is ending): it returns not ok and
    // aborted. Nothing happens when none runs.
    virtual void abort() {}

    const HttpLimits& limits() const { return limits_; }
    void setLimits(const HttpLimits& limits) { limits_ = limits; }

protected:
    HttpLimits limits_;
};

// The real client, on QtNetwork: http and https, redirects followed (never from https to http).
class QtHttpClient final : public HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = HttpLimits::kDefaultIdleMs;
    static constexpr qint64 kDefaultMaxBytes = HttpLimits::kDefaultMaxBytes;

    explicit QtHttpClient(const HttpLimits& limits) { limits_ = limits; }
    // timeoutMs: the longest wait for the next data; maxBytes: the largest page accepted.
    explicit QtHttpClient(int timeoutMs = kDefaultTimeoutMs, qint64 maxBytes = kDefaultMaxBytes) {
        limits_.idleMs = timeoutMs;
        limits_.maxBytes = maxBytes;
    }
    HttpFetch fetch(const QString& address, const std::function<void(int state)>& onState) override;
    void abort() override;

private:
    QNetworkReply* running_ = nullptr;  // the reply of the fetch under way
    bool abortRequested_ = false;
};

}  // namespace rinkbook
