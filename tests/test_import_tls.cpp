// SPDX-License-Identifier: GPL-3.0-or-later
// The league's statistics service is https only: the import reads its JSON over TLS from a server
// on 127.0.0.1 with a certificate made for the test and trusted by it, and refuses a certificate
// it cannot trust, or one made out to another host, with a message that says so.

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include "base/errors.h"
#include "imports/import_apply.h"
#include "imports/import_match.h"
#include "imports/stats_source.h"
#include "platform/http_client.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Loads the shipped statistics over TLS from a server inside the test and checks both outcomes: a
// trusted certificate carries the data on through matching and applying into a sample pool, a
// refused one ends in an error text. initTestCase comes first: it makes three certificates and
// puts two into Qt's default TLS configuration, which the whole process shares. Client and server
// live in one thread, so the server can answer only while the client's wait lets events run.
struct Certificate {
    QSslCertificate certificate;
    QSslKey key;
};

// A self-signed certificate and its key, made by the openssl tool for the names given.
Certificate MakeCertificate(const QString& folder, const QString& name, const QString& altName) {
    const QString key = folder + QLatin1Char('/') + name + QStringLiteral(".key");
    const QString cert = folder + QLatin1Char('/') + name + QStringLiteral(".pem");
    QProcess openssl;
    // -nodes leaves the key file without a passphrase, so it can be read back below without one.
    // The subjectAltName entry is what sets the certificates apart: an IP address or a DNS name.
    openssl.start(
        QStringLiteral("openssl"),
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
         "-addext", "subjectAltName=" + altName, "-keyout", key, "-out", cert});
    // False from waitForFinished also covers a tool that could not be started. Failure is reported
    // as a null certificate, which initTestCase checks for.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return Certificate{QSslCertificate(), QSslKey()};
    QFile certFile(cert), keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return Certificate{QSslCertificate(), QSslKey()};
    // The algorithm and encoding given here must match the rsa:2048 and PEM output asked of
    // openssl above.
    return {QSslCertificate(&certFile, QSsl::Pem), QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem)};
}

// Answers every request over TLS with the body (application/json), then closes.
class TlsServer : public QObject {
public:
    TlsServer(const Certificate& c, QByteArray body) : body_(std::move(body)) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(c.certificate);
        config.setPrivateKey(c.key);
        // The server asks the client for no certificate; it is the client's check of the server
        // that is under test.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(config);
        // With no port named the system picks a free one, and url() reads it back, so listening
        // has to come before the first url().
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { Serve(socket); });
            }
        });
    }
    QString url(const char* path) const {
        return QStringLiteral("https://127.0.0.1:%1%2")
            .arg(server_.serverPort())
            .arg(QLatin1String(path));
    }

private:
    void Serve(QTcpSocket* socket) {
        // A request can arrive in pieces, so the bytes are gathered until the blank line that ends
        // the headers. The buffer is shared by the sockets, which suits requests that come one
        // after another.
        buffer_ += socket->readAll();
        if (!buffer_.contains("\r\n\r\n")) return;
        buffer_.clear();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        // Qt sends what is still waiting to be written before it closes, so the body is not cut
        // short.
        socket->disconnectFromHost();
    }
    QSslServer server_;
    QByteArray body_;
    QByteArray buffer_;
};

QByteArray ShippedJson() {
    const std::string bytes = ReadBytes(ShippedData("stats-1997-12-28.json"));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The message of the FileError that loading the address throws; empty when it loads.
QString LoadError(const QString& address) {
    QtHttpClient http(10'000);
    try {
        // Only a FileError becomes text. An exception of another type leaves this function and
        // fails the test.
        LoadStatsSource(address, &http);
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

class ImportTlsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void jsonOverTls();
    void certificateRefused_data();
    void certificateRefused();

private:
    QTemporaryDir folder_;
    Certificate trusted_, untrusted_, otherHost_;
};

void ImportTlsTest::initTestCase() {
    if (!QSslSocket::supportsSsl()) QFAIL("this Qt has no TLS backend");
    trusted_ = MakeCertificate(folder_.path(), "127.0.0.1", "IP:127.0.0.1");
    untrusted_ = MakeCertificate(folder_.path(), "stranger", "IP:127.0.0.1");
    otherHost_ = MakeCertificate(folder_.path(), "wrong.example", "DNS:wrong.example");
    QVERIFY2(!trusted_.certificate.isNull() && !untrusted_.certificate.isNull() &&
                 !otherHost_.certificate.isNull(),
             "openssl could not make the test's certificates");
    // The client trusts what this test made (and what the system trusts), nothing else.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // A self-signed certificate is its own issuer, so it is added as an authority. untrusted_
    // stays out, which the "not trusted" row depends on.
    config.addCaCertificate(trusted_.certificate);
    config.addCaCertificate(otherHost_.certificate);
    QSslConfiguration::setDefaultConfiguration(config);
}

void ImportTlsTest::jsonOverTls() {
    TlsServer server(trusted_, ShippedJson());
    QtHttpClient http(10'000);
    const QString address = server.url("/v1/skater/summary?season=1997");
    const StatsSource source = LoadStatsSource(address, &http);
    QCOMPARE(source.kind, SourceKind::Json);
    QCOMPARE(source.origin, address);
    QCOMPARE(source.rowsRead(), 598);
    QVERIFY(source.refused.empty());

    // And on into the sample pool, as the window and the command-line tool apply it.
    TempAppDir dir;
    const PoolPaths pair = DerivePoolPaths(dir.file("sample.dat"));
    PoolChangeScope scope(pair, nullptr);
    PoolState pool = PoolFromFiles(pair, scope.read(), QDate(1997, 12, 28));
    const ImportPreview preview = MatchPool(pool, source, {});
    QCOMPARE(preview.matched, 54);
    ImportOptions options;
    options.appDir = dir.path();
    NullProgress progress;
    const ImportResult result =
        ApplyImport(pool, preview, source, "12-28-1997", options, progress, scope);
    QCOMPARE(result.playersUpdated, 54);
    // Read back from the files rather than from pool, to show that the import reached the disk.
    QCOMPARE(OpenPoolFiles(dir.file("sample.dat"), QDate(1997, 12, 28)).updateDate,
             std::string("12-28-1997"));
}

void ImportTlsTest::certificateRefused_data() {
    QTest::addColumn<int>("which");  // 0: not trusted, 1: made out to another host
    QTest::addColumn<QString>("reason");
    // Both reasons are pieces of Qt's own TLS error texts, so they are looked for inside the
    // message and without regard to case.
    QTest::newRow("not trusted") << 0 << "certificate is self-signed, and untrusted";
    QTest::newRow("another host") << 1 << "host name did not match";
}

void ImportTlsTest::certificateRefused() {
    QFETCH(int, which);
    QFETCH(QString, reason);
    TlsServer server(which == 0 ? untrusted_ : otherHost_, ShippedJson());
    const QString address = server.url("/stats.json");
    const QString message = LoadError(address);
    // Had the address loaded, the message would be empty and this check would fail.
    QVERIFY2(message.startsWith(QStringLiteral("File: ") + address +
                                QStringLiteral("\rThe address could not be fetched: SSL "
                                               "handshake failed")),
             qPrintable(message));
    QVERIFY2(message.contains(reason, Qt::CaseInsensitive), qPrintable(message));
}

// No widgets are used, so a core application is enough to run the events the sockets need.
QTEST_GUILESS_MAIN(ImportTlsTest)
#include "test_import_tls.moc"
