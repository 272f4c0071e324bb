#pragma once
// A small HTTP server on 127.0.0.1 for the download tests (link Qt6::Network).

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace rinkbook::test {

// Serves /page (the body set), /redirect (to /page), /missing (404), /big (a page larger than
// the client's bound in the tests), /silent (never answers) and /stall (the first part of the
// page, then nothing more: onStall is called once that part is sent).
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
    QByteArray page;
    QStringList requests;
    std::function<void()> onStall;

private:
    void Serve(QTcpSocket* socket) {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) return;
        const QByteArray path = buffer.split(' ').value(1);
        requests << QString::fromLatin1(path);
        buffer.clear();
        if (path == "/silent") return;
        if (path == "/stall") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                          QByteArray::number(page.size()) + "\r\n\r\n" +
                          page.left(page.size() / 2));
            socket->flush();
            if (onStall) onStall();
            return;
        }
        QByteArray status = "200 OK", body = page, extra;
        if (path == "/redirect") {
            status = "302 Found";
            extra = "Location: /page\r\n";
            body = "moved";
        } else if (path == "/missing") {
            status = "404 Not Found";
            body = "<HTML>Not found</HTML>\n";
        } else if (path == "/big") {
            body = QByteArray(4096, 'x');
        }
        socket->write("HTTP/1.1 " + status + "\r\n" + extra +
                      "Content-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

}  // namespace rinkbook::test
