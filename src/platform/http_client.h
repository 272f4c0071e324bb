#pragma once
// Fetching one page by address, reporting the numbered transfer states while it runs.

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
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Fetches the page synchronously: the interface stays live and states arrive through onState
    // meanwhile. Blanks and line breaks around the address are not part of it. Ends with
    // kStateError for any failure (also an HTTP error status, a time-out or a page too large).
    virtual HttpFetch fetch(const QString& address,
                            const std::function<void(int state)>& onState) = 0;
    // Ends the fetch that is running at once (the program is ending): it returns not ok and
    // aborted. Nothing happens when none runs.
    virtual void abort() {}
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
    void abort() override;

private:
    int timeoutMs_;
    qint64 maxBytes_;
    QNetworkReply* running_ = nullptr;  // the reply of the fetch under way
    bool abortRequested_ = false;
};

}  // namespace rinkbook
