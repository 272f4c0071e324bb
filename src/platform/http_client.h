#pragma once
// Fetching one page by address, reporting the numbered transfer states while it runs.

#include <QString>
#include <functional>
#include <string>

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
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Fetches the page synchronously: the interface stays live and states arrive through onState
    // meanwhile. Blanks and line breaks around the address are not part of it. Ends with
    // kStateError for any failure (also an HTTP error status, a time-out or a page too large).
    virtual HttpFetch fetch(const QString& address,
                            const std::function<void(int state)>& onState) = 0;
};

// The real client, on QtNetwork: http and https, redirects followed (never from https to http).
class QtHttpClient final : public HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 60'000;
    static constexpr qint64 kDefaultMaxBytes = 64ll << 20;

    // timeoutMs: the longest wait for the next data; maxBytes: the largest page accepted.
    explicit QtHttpClient(int timeoutMs = kDefaultTimeoutMs, qint64 maxBytes = kDefaultMaxBytes)
        : timeoutMs_(timeoutMs), maxBytes_(maxBytes) {}
    HttpFetch fetch(const QString& address, const std::function<void(int state)>& onState) override;

private:
    int timeoutMs_;
    qint64 maxBytes_;
};

}  // namespace rinkbook
