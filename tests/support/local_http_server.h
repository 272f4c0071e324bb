// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small HTTP server on 127.0.0.1 for the download tests (link Qt6::Network), with the hostile
// answers a bad or broken site gives.

#include <sys/socket.h>

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <functional>
#include <memory>
#include <vector>

namespace rinkbook::test {

// The answers of LocalHttpServer, good and hostile, with what the HTTP client makes of each.
struct ServerAnswer {
    const char* name;
    const char* path;
    bool ok;            // the client takes the page whole
    const char* error;  // a part of the client's reason; empty: any
    // Tried through `fetch` too: it fails at once and the page's files stay as they were (the
    // slow, the endless and the short answers have tests of their own).
    bool fetched;
};

inline const std::vector<ServerAnswer>& ServerAnswers() {
    // clang-format off
    static const std::vector<ServerAnswer> answers{
        {"a page with its length", "/page", true, "", false},
        {"a page in chunks", "/chunked", true, "", false},
        {"a byte every 100 ms", "/drip", false, "did not finish within 1.5 seconds", false},
        {"chunks without end", "/endless", false, "larger than 1 MiB", false},
        {"reset half way, no length", "/reset", false, "without its length", true},
        {"closed before the length", "/short", false, "", false},
        {"closed, no length", "/close", false, "without its length", true},
        {"two lengths that disagree", "/conflicting", false, "disagree", true},
        {"204 No Content", "/204", false, "204 No Content, which carries no page", true},
        {"304 Not Modified", "/304", false, "304 Not Modified", true},
        {"a redirect to nowhere", "/nolocation", false, "without saying where", true},
        {"a redirect loop", "/loop", false, "redirect", true},
        {"gzip that is none", "/gzip-broken", false, "compressed data is damaged", true},
    };
    // clang-format on
    return answers;
}

// Paths served:
//   /page           the body set, with its length         /redirect   302 to /page
//   /chunked        the body set, in chunks (no length)   /missing    404
//   /big            a body larger than the tests' bound   /silent     never answers
//   /drip           the body set, one byte every 100 ms, its length announced
//   /endless        chunks of 64 KiB without end, as fast as the client takes them
//   /reset          half the body set, no length, then a connection reset
//   /short          a length twice the body's, the body, then the connection closed
//   /close          the body set, no length, then the connection closed (an old server's way)
//   /conflicting    two Content-Length headers that disagree
//   /204, /304      those statuses, no body                /nolocation 302 without a Location
//   /loop           a redirect to itself, for ever         /gzip-broken gzip that is no gzip
//   /stall          its length, half the body set, then nothing more (onStall is called then)
class LocalHttpServer : public QObject {
public:
    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { Serve(socket); });
            }
        });
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(server_.serverPort())
            .arg(QLatin1String(path));
    }
    quint16 port() const { return server_.serverPort(); }
    QByteArray page;
    QStringList requests;
    // Bytes of /endless sent so far.
    qint64 endlessSent = 0;
    // Called once /stall has sent the first half of its page.
    std::function<void()> onStall;

private:
    static QByteArray Head(const QByteArray& status, const QByteArray& headers) {
        return "HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n";
    }
    static QByteArray Whole(const QByteArray& status, const QByteArray& body,
                            const QByteArray& extra = {}) {
        return Head(status, extra + "Content-Type: text/plain\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\n") +
               body;
    }
    // Ends the connection with a reset instead of an orderly close.
    static void Reset(QTcpSocket* socket) {
        socket->flush();
        struct linger hard {
            1, 0
        };
        ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
                     sizeof hard);
        socket->abort();
    }
    void Drip(QTcpSocket* socket) {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent] {
            if (*sent >= page.size() || socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(page.mid((*sent)++, 1));
        });
        timer->start(100);
    }
    void Endless(QTcpSocket* socket) {
        static const QByteArray chunk = QByteArray::number(qsizetype{64} * 1024, 16) + "\r\n" +
                                        QByteArray(qsizetype{64} * 1024, 'x') + "\r\n";
        auto more = [this, socket] {
            // A few chunks ahead of what the client has taken.
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * chunk.size()) {
                socket->write(chunk);
                endlessSent += qint64{64} * 1024;
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }
    void Serve(QTcpSocket* socket) {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) return;
        const QByteArray path = buffer.split(' ').value(1);
        requests << QString::fromLatin1(path);
        buffer.clear();
        if (path == "/silent") return;
        if (path == "/stall") {
            socket->write(
                Head("200 OK", "Content-Length: " + QByteArray::number(page.size()) + "\r\n") +
                page.left(page.size() / 2));
            socket->flush();
            if (onStall) onStall();
            return;
        }
        if (path == "/drip") {
            socket->write(
                Head("200 OK", "Content-Length: " + QByteArray::number(page.size()) + "\r\n"));
            Drip(socket);
            return;
        }
        if (path == "/endless") {
            socket->write(Head("200 OK", "Transfer-Encoding: chunked\r\n"));
            Endless(socket);
            return;
        }
        if (path == "/reset") {
            socket->write(Head("200 OK", "Content-Type: text/plain\r\n") +
                          page.left(page.size() / 2));
            socket->waitForBytesWritten(1000);
            Reset(socket);
            return;
        }
        QByteArray reply;
        if (path == "/redirect") {
            reply = Whole("302 Found", "moved", "Location: /page\r\n");
        } else if (path == "/loop") {
            reply = Whole("302 Found", "again", "Location: /loop\r\n");
        } else if (path == "/nolocation") {
            reply = Whole("302 Found", "");
        } else if (path == "/missing") {
            reply = Whole("404 Not Found", "<HTML>Not found</HTML>\n");
        } else if (path == "/big") {
            reply = Whole("200 OK", QByteArray(4096, 'x'));
        } else if (path == "/204") {
            reply = Head("204 No Content", {});
        } else if (path == "/304") {
            reply = Head("304 Not Modified", {});
        } else if (path == "/chunked") {
            reply = Head("200 OK", "Transfer-Encoding: chunked\r\n");
            for (qsizetype at = 0; at < page.size(); at += 7) {
                const QByteArray part = page.mid(at, 7);
                reply += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
            }
            reply += "0\r\n\r\n";
        } else if (path == "/short") {
            reply =
                Head("200 OK", "Content-Length: " + QByteArray::number(2 * page.size()) + "\r\n") +
                page;
        } else if (path == "/close") {
            reply = Head("200 OK", "Content-Type: text/plain\r\n") + page;
        } else if (path == "/conflicting") {
            reply =
                Head("200 OK", "Content-Length: " + QByteArray::number(page.size()) +
                                   "\r\nContent-Length: " + QByteArray::number(page.size() / 2) +
                                   "\r\n") +
                page;
        } else if (path == "/gzip-broken") {
            const QByteArray junk = "this is not gzip at all, not a single byte of it";
            reply = Whole("200 OK", junk, "Content-Encoding: gzip\r\n");
        } else {
            reply = Whole("200 OK", page);
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

// A server of its own thread that answers every request with chunks of 64 KiB without end, as fast
// as the connection takes them: however busy the client's thread is, the bytes keep coming.
class EndlessServerThread : public QThread {
public:
    EndlessServerThread() {
        QMutexLocker hold(&mutex_);
        start();
        while (port_ == 0) started_.wait(&mutex_);
    }
    ~EndlessServerThread() override {
        quit();
        wait();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/endless").arg(port_); }

protected:
    void run() override {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                static const QByteArray chunk = QByteArray::number(qsizetype{64} * 1024, 16) +
                                                "\r\n" + QByteArray(qsizetype{64} * 1024, 'x') +
                                                "\r\n";
                auto more = [socket] {
                    while (socket->state() == QAbstractSocket::ConnectedState &&
                           socket->bytesToWrite() < 4 * chunk.size())
                        socket->write(chunk);
                };
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, more] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    socket->write(
                        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: "
                        "close\r\n\r\n");
                    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
                    more();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        {
            QMutexLocker hold(&mutex_);
            port_ = server.serverPort();
            started_.wakeAll();
        }
        exec();
    }

private:
    QMutex mutex_;
    QWaitCondition started_;
    quint16 port_ = 0;
};

}  // namespace rinkbook::test
