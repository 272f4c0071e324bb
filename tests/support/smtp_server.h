// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real SMTP server of smtp_server.py on 127.0.0.1, and certificates made for the test: a CA of
// its own and a server certificate it signed for localhost and 127.0.0.1.
//
//   TestCertificates certs(folder);             // certs.ca, certs.cert, certs.key
//   SharedTestCertificates()                    // the same, made once for the whole test program
//   SmtpTestServer server({"--cert", certs.cert, "--key", certs.key, "--user", "u", ...});
//   server.port(); server.mailboxes();          // one folder per recipient, one .eml a message
// The server stops when the object goes (its input closes), or by itself after two minutes.

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace rinkbook::test {

struct TestCertificates {
    QString ca, cert, key;
    bool ok = false;

    explicit TestCertificates(const QString& folder)
        : ca(folder + QStringLiteral("/ca.pem")),
          cert(folder + QStringLiteral("/server.pem")),
          key(folder + QStringLiteral("/server.key")) {
        const QString caKey = folder + QStringLiteral("/ca.key");
        const QString csr = folder + QStringLiteral("/server.csr");
        const QString ext = folder + QStringLiteral("/server.ext");
        QFile f(ext);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        f.close();
        ok = Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                      "/CN=Rinkbook test CA", "-keyout", caKey, "-out", ca}) &&
             Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout",
                      key, "-out", csr}) &&
             Openssl({"x509", "-req", "-in", csr, "-CA", ca, "-CAkey", caKey, "-CAcreateserial",
                      "-days", "2", "-extfile", ext, "-out", cert});
    }

private:
    static bool Openssl(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
};

// Making the two RSA keys costs about a second of CPU; no test changes the certificates, so one
// set serves every case of a test program.
inline const TestCertificates& SharedTestCertificates() {
    static const QTemporaryDir folder;
    static const TestCertificates certs(folder.path());
    return certs;
}

class SmtpTestServer {
public:
    explicit SmtpTestServer(const QStringList& args) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral(RINKBOOK_TEST_SUPPORT "/smtp_server.py"),
                                   QStringLiteral("--mailboxes"), mailboxes()} +
                           args);
        for (int i = 0; i < 200 && !process_.canReadLine(); ++i) process_.waitForReadyRead(100);
        const QByteArray line = process_.readLine().trimmed();
        if (line.startsWith("PORT ")) port_ = line.mid(5).toInt();
    }
    ~SmtpTestServer() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int port() const { return port_; }
    QString mailboxes() const { return dir_.path(); }

    // What Python's email package reads in every mailbox (read_mailboxes.py): address -> messages.
    static QJsonObject Read(const QString& folder) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(RINKBOOK_TEST_SUPPORT "/read_mailboxes.py"), folder});
        p.waitForFinished(60000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
    QJsonObject read() const { return Read(mailboxes()); }

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace rinkbook::test
