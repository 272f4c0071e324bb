// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real servers of the weekly routine's tests, each on 127.0.0.1 in a folder of the test's
// own and stopped when it goes: lighttpd with mod_webdav over https (a certificate made for the
// test), openssh-server's sshd on a high port (host and user keys made for the test, its own
// known_hosts), and a session D-Bus with a stand-in notification service.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace rinkbook::test {

// A port no one listens on now.
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // No port (0) when none can be had: the server then fails to start, saying so.
    const bool got = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                     ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    ::close(fd);
    return got ? ntohs(a.sin_port) : 0;
}

inline bool RunTool(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok =
        p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output) *output = QString::fromUtf8(p.readAll());
    return ok;
}

inline void WriteText(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Waits until something listens on the port (bounded).
inline bool Listening(int port) {
    for (int i = 0; i < 200; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (up) return true;
        QThread::msleep(25);
    }
    return false;
}

class ServerProcess {
public:
    ~ServerProcess() { stop(); }
    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

protected:
    QProcess process_;
};

// A command run in a mount namespace of its own, where it may mount a small tmpfs: a full disk
// for real (ENOSPC), which no other process sees and which goes with the command. Root needs no
// user namespace for it; anyone else maps themselves to root in a new one.
inline QStringList PrivateMountPrefix() {
    if (::geteuid() == 0) return {QStringLiteral("unshare"), QStringLiteral("--mount")};
    return {QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"),
            QStringLiteral("--mount")};
}

// lighttpd with mod_webdav: https://127.0.0.1:PORT/ over root(), basic authentication for
// user() with password(); certFile() is the certificate a client must trust. With `roomKb` the
// root is a tmpfs of that size in a mount namespace of the server's own, `fillKb` of it taken by
// a file named "filler" (an account out of room: PUT answers 507).
class WebDavServer : public ServerProcess {
public:
    bool start(int roomKb = 0, int fillKb = 0) {
        port_ = FreePort();
        const QString d = dir_.path();
        QDir().mkpath(root());
        if (!RunTool(QStringLiteral("openssl"),
                     {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/key.pem",
                      "-out", certFile(), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                      "subjectAltName=IP:127.0.0.1,DNS:localhost"}))
            return false;
        WriteText(d + "/users", user() + ":" + password() + "\n");
        WriteText(d + "/lighttpd.conf",
                  QStringLiteral("server.document-root = \"%1\"\n"
                                 "server.port = %2\n"
                                 "server.bind = \"127.0.0.1\"\n"
                                 "server.modules = (\"mod_webdav\", \"mod_auth\", "
                                 "\"mod_authn_file\", \"mod_openssl\")\n"
                                 "server.errorlog = \"%3/error.log\"\n"
                                 "ssl.engine = \"enable\"\n"
                                 "ssl.pemfile = \"%3/cert.pem\"\n"
                                 "ssl.privkey = \"%3/key.pem\"\n"
                                 "webdav.activate = \"enable\"\n"
                                 "webdav.is-readonly = \"disable\"\n"
                                 "auth.backend = \"plain\"\n"
                                 "auth.backend.plain.userfile = \"%3/users\"\n"
                                 "auth.require = (\"/\" => (\"method\" => \"basic\", \"realm\" => "
                                 "\"dav\", \"require\" => \"valid-user\"))\n")
                      .arg(root())
                      .arg(port_)
                      .arg(d));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (roomKb > 0) {
            // The server itself becomes lighttpd (exec), so stopping it ends the namespace.
            QStringList command = PrivateMountPrefix();
            command << QStringLiteral("/bin/sh") << QStringLiteral("-c")
                    << QStringLiteral(
                           "mount -t tmpfs -o size=\"$0\"k rinkbook-dav \"$1\" && "
                           "{ [ \"$2\" -eq 0 ] || head -c \"$(($2 * 1024))\" /dev/zero > "
                           "\"$1/filler\"; } && exec /usr/sbin/lighttpd -D -f \"$3\"")
                    << QString::number(roomKb) << root() << QString::number(fillKb)
                    << d + "/lighttpd.conf";
            process_.start(command.front(), command.mid(1));
        } else {
            process_.start(QStringLiteral("/usr/sbin/lighttpd"),
                           {"-D", "-f", d + "/lighttpd.conf"});
        }
        return process_.waitForStarted(10000) && Listening(port_);
    }
    // A request of curl's to the server as its user: the status it answered (0: none).
    int request(const QString& method, const QString& path, QByteArray* body = nullptr) const {
        QProcess curl;
        // A listing one level deep: lighttpd refuses an infinite one.
        curl.start(QStringLiteral("curl"),
                   {"-s", "--cacert", certFile(), "-u", user() + ":" + password(), "-X", method,
                    "-H", "Depth: 1", "-o", dir_.path() + "/answer", "-w", "%{http_code}",
                    QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(path)});
        if (!curl.waitForFinished(30000)) return 0;
        if (body) {
            QFile f(dir_.path() + "/answer");
            *body = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return curl.readAllStandardOutput().toInt();
    }
    QString root() const { return dir_.path() + "/root"; }
    QString certFile() const { return dir_.path() + "/cert.pem"; }
    QString user() const { return QStringLiteral("alice"); }
    QString password() const { return QStringLiteral("s3cret;pw"); }
    QString url(const QString& path) const {
        return QStringLiteral("https://%1@127.0.0.1:%2%3").arg(user()).arg(port_).arg(path);
    }
    int port() const { return port_; }

private:
    QTemporaryDir dir_;
    int port_ = 0;
};

// sshd on 127.0.0.1:PORT for the user running the test, who logs in with home()/.ssh/id_ed25519;
// home()/.ssh/known_hosts holds the server's key.
class SftpServer : public ServerProcess {
public:
    bool start() {
        port_ = FreePort();
        const QString d = dir_.path();
        QDir().mkpath(home() + "/.ssh");
        QDir().mkpath(root());
        // sshd started by root wants its privilege separation folder.
        if (::geteuid() == 0) QDir().mkpath(QStringLiteral("/run/sshd"));
        if (!RunTool("ssh-keygen", {"-q", "-t", "ed25519", "-f", d + "/hostkey", "-N", ""}) ||
            !RunTool("ssh-keygen",
                     {"-q", "-t", "ed25519", "-f", home() + "/.ssh/id_ed25519", "-N", ""}))
            return false;
        QFile::copy(home() + "/.ssh/id_ed25519.pub", d + "/authorized_keys");
        WriteText(d + "/sshd_config",
                  QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/hostkey\n"
                                 "PidFile %2/sshd.pid\nAuthorizedKeysFile %2/authorized_keys\n"
                                 "StrictModes no\nPasswordAuthentication no\n"
                                 "KbdInteractiveAuthentication no\nUsePAM no\n"
                                 "Subsystem sftp internal-sftp\n")
                      .arg(port_)
                      .arg(d));
        WriteText(home() + "/.ssh/known_hosts", knownHostsLine(d + "/hostkey.pub"));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/sbin/sshd"), {"-D", "-f", d + "/sshd_config"});
        return process_.waitForStarted(10000) && Listening(port_);
    }
    // A known_hosts line for this server with the key of a public key file.
    QString knownHostsLine(const QString& publicKeyFile) const {
        QFile f(publicKeyFile);
        f.open(QIODevice::ReadOnly);
        const QStringList parts = QString::fromUtf8(f.readAll()).split(' ');
        return QStringLiteral("[127.0.0.1]:%1 %2 %3\n")
            .arg(port_)
            .arg(parts.value(0), parts.value(1));
    }
    QString home() const { return dir_.path() + "/home"; }
    QString root() const { return dir_.path() + "/served"; }
    QString folder() const { return dir_.path(); }
    QString url(const QString& path) const {
        return QStringLiteral("sftp://%1@127.0.0.1:%2%3")
            .arg(qEnvironmentVariable("USER", QStringLiteral("root")))
            .arg(port_)
            .arg(path);
    }

private:
    QTemporaryDir dir_;
    int port_ = 0;
};

// A session bus of the test's own (dbus-daemon, as dbus-run-session starts it) with a stand-in
// org.freedesktop.Notifications that writes every notification to log() as a JSON line.
class NotificationBus : public ServerProcess {
public:
    bool start() {
        const QString address = "unix:path=" + dir_.path() + "/bus";
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("dbus-daemon"),
                       {"--session", "--nofork", "--address=" + address, "--print-address=1"});
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(10000)) return false;
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
        service_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        service_.setProcessEnvironment(env);
        service_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(RINKBOOK_TEST_SUPPORT "/notification_service.py"), log()});
        if (!service_.waitForStarted(10000)) return false;
        // The service says "ready" once it owns its name.
        return service_.waitForReadyRead(20000) && service_.readLine().startsWith("ready");
    }
    ~NotificationBus() {
        if (service_.state() != QProcess::NotRunning) {
            service_.kill();
            service_.waitForFinished(5000);
        }
    }
    QString address() const { return address_; }
    QString log() const { return dir_.path() + "/notifications.jsonl"; }
    QStringList notifications() const {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QProcess service_;
    QString address_;
};

}  // namespace rinkbook::test
