// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session D-Bus of the test's own, with GNOME Keyring's Secret Service on it, in a temporary
// folder: the real keyring the program stores its passwords in, for tests. Both daemons stop with
// the object (and the bus daemon by itself should the test die: it exits with its parent's pipe).
//
//   SessionKeyring keyring;                 // started, the login collection unlocked
//   QVERIFY2(keyring.ok(), keyring.problem());
//   qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address());   // before the first D-Bus call
//   keyring.lock();                         // the collection locked: reads must fail, not hang

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace rinkbook::test {

class SessionKeyring {
public:
    SessionKeyring() { Start(); }
    ~SessionKeyring() { Stop(); }
    SessionKeyring(const SessionKeyring&) = delete;
    SessionKeyring& operator=(const SessionKeyring&) = delete;

    bool ok() const { return problem_.isEmpty(); }
    const char* problem() const { return problem_.constData(); }
    QByteArray address() const { return address_; }
    // The environment a child started on this keyring needs (the bus, a home of its own).
    QProcessEnvironment environment() const { return environment_; }
    QString folder() const { return dir_.path(); }

    // Locks the login collection, as a screen lock or a timeout does.
    bool lock() {
        return !Run({QStringLiteral("dbus-send"), QStringLiteral("--session"),
                     QStringLiteral("--print-reply"),
                     QStringLiteral("--dest=org.freedesktop.secrets"),
                     QStringLiteral("/org/freedesktop/secrets"),
                     QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                     QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")})
                    .isEmpty();
    }

    // A tool run on this bus: its output, empty when it failed.
    QByteArray Run(const QStringList& command) const {
        QProcess p;
        p.setProcessEnvironment(environment_);
        p.start(command.front(), command.mid(1));
        if (!p.waitForFinished(10000) || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(1000);
            return {};
        }
        return p.readAllStandardOutput();
    }

private:
    void Start() {
        if (!dir_.isValid()) return Fail("no temporary folder");
        const QString root = dir_.path();
        QDir(root).mkpath(QStringLiteral("home"));
        QDir(root).mkpath(QStringLiteral("run"));
        QFile::setPermissions(root + QStringLiteral("/run"), QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner);
        bus_.setProgram(QStringLiteral("dbus-daemon"));
        bus_.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"),
             QStringLiteral("--print-address=1"),
             QStringLiteral("--address=unix:path=") + root + QStringLiteral("/run/bus")});
        bus_.start();
        if (!bus_.waitForStarted(10000)) return Fail("dbus-daemon did not start");
        for (int i = 0; i < 100 && !bus_.canReadLine(); ++i) bus_.waitForReadyRead(100);
        address_ = bus_.readLine().trimmed();
        if (address_.isEmpty()) return Fail("dbus-daemon gave no address");
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                            QString::fromUtf8(address_));
        environment_.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home/data"));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
        environment_.remove(QStringLiteral("DISPLAY"));
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        keyring_.setProcessEnvironment(environment_);
        keyring_.setProgram(QStringLiteral("gnome-keyring-daemon"));
        keyring_.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                               QStringLiteral("--components=secrets")});
        keyring_.setProcessChannelMode(QProcess::MergedChannels);
        keyring_.start();
        if (!keyring_.waitForStarted(10000)) return Fail("gnome-keyring-daemon did not start");
        // --unlock reads the login keyring's password from its input.
        keyring_.write("test-keyring-password");
        keyring_.waitForBytesWritten(5000);  // no event loop runs here to write it later
        keyring_.closeWriteChannel();
        // Ready once the service's name is on the bus.
        for (int i = 0; i < 100; ++i) {
            if (Run({QStringLiteral("dbus-send"), QStringLiteral("--session"),
                     QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                     QStringLiteral("/org/freedesktop/DBus"),
                     QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                     QStringLiteral("string:org.freedesktop.secrets")})
                    .contains("boolean true"))
                return;
            QThread::msleep(100);
        }
        problem_ = "the Secret Service did not appear on the bus: " + keyring_.readAll();
    }
    void Stop() {
        for (QProcess* p : {&keyring_, &bus_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    void Fail(const char* why) { problem_ = why; }

    QTemporaryDir dir_;
    QProcess bus_;
    QProcess keyring_;
    QByteArray address_;
    QByteArray problem_;
    QProcessEnvironment environment_;
};

}  // namespace rinkbook::test
