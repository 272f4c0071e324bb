// SPDX-License-Identifier: GPL-3.0-or-later
// Passwords: a password-command run as the organiser's settings give it, and the real desktop
// keyring (GNOME Keyring on a session D-Bus of the test's own) through QtKeychain — stored under
// the server's full key, read back, not given to another host, and refused quickly when the
// keyring is locked or absent.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt_keychain_secrets.h"
#include "platform/secrets.h"
#include "support/session_keyring.h"

using namespace rinkbook;
using namespace std::chrono_literals;

namespace {

const SecretKey kKey{"smtp", "organiser@example.org", "mail.example.org", 587};

// A case run in a child of this test, on the environment the parent gives it.
constexpr char kProbe[] = "RINKBOOK_KEYRING_PROBE";

// The process whose number the file holds has ended (it is gone, or a zombie no one reaped).
bool ProcessEnded(const QString& pidFile) {
    QFile f(pidFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const int pid = f.readAll().trimmed().toInt();
    if (pid <= 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    // "PID (NAME) STATE ...": the state follows the last parenthesis.
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

}  // namespace

class TestSecrets : public QObject {
    Q_OBJECT
private slots:
    void keyNamesSchemeUserHostAndPort() {
        QCOMPARE(SecretKeyText(kKey), "smtp://organiser%40example.org@mail.example.org:587");
        QCOMPARE(SecretKeyText({"smtp", "a", "MAIL.Example.org", 465}),
                 "smtp://a@mail.example.org:465");
    }

    void passwordCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("password");  // empty: refused
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("first line") << "printf 's3cret pass\\nsecond\\n'" << "s3cret pass" << "";
        QTest::newRow("no newline") << "printf pw" << "pw" << "";
        QTest::newRow("crlf") << "printf 'pw\\r\\n'" << "pw" << "";
        QTest::newRow("utf-8") << "printf 'p\\303\\251\\n'" << "p\u00e9" << "";
        QTest::newRow("sees its key") << "echo \"$RINKBOOK_PASSWORD_FOR\""
                                      << "smtp://organiser%40example.org@mail.example.org:587" << "";
        QTest::newRow("no input") << "cat" << "" << "printed no password";
        QTest::newRow("fails") << "echo pw; exit 3" << "" << "failed (exit status 3)";
        QTest::newRow("empty line") << "echo; echo pw" << "" << "printed no password";
        QTest::newRow("missing tool") << "/nonexistent/tool" << "" << "failed (exit status 127)";
        QTest::newRow("hangs") << "sleep 30" << "" << "did not finish within";
        QTest::newRow("line then hangs") << "echo pw; sleep 30" << "pw" << "";
        // clang-format on
    }
    void passwordCommand() {
        QFETCH(QString, command);
        QFETCH(QString, password);
        QFETCH(QString, message);
        try {
            const QString got = RunPasswordCommand(command, kKey, 1500ms);
            QVERIFY2(message.isEmpty(), qPrintable(got));
            QCOMPARE(got, password);
        } catch (const SecretError& e) {
            QVERIFY2(!message.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY(e.message().startsWith(SecretKeyText(kKey)));
        }
    }

    // A command that hangs is ended with everything it started.
    void hangingCommandEndsItsChildren() {
        QTemporaryDir dir;
        const QString mark = dir.filePath("alive");
        const QString pidFile = dir.filePath("pid");
        // The child says its number first, then would leave the mark 3 s later.
        const QString command = "sh -c 'echo $$ > \"$0\"; sleep 3; touch \"$1\"' '" + pidFile +
                                "' '" + mark + "' & sleep 30";
        QVERIFY_THROWS_EXCEPTION(SecretError, RunPasswordCommand(command, kKey, 500ms));
        // Once that child is gone the mark can never come; wait no longer than it would take.
        QDeadlineTimer deadline(3500);
        while (!deadline.hasExpired() && !ProcessEnded(pidFile)) QTest::qWait(20);
        QVERIFY(!QFile::exists(mark));
        QVERIFY(ProcessEnded(pidFile));
    }

    void commandFromTheProgramsSettings() {
        QTemporaryDir dir;
        const QString path = dir.filePath("rinkbook.conf");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(
                "password-command=pass show all, of them\n"
                "[mail]\npassword-command=\"secret-tool lookup service smtp\"\n"
                "[webdav]\npassword-command=\n");
        }
        QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(PasswordCommandFor(settings, "mail"), "secret-tool lookup service smtp");
        QCOMPARE(PasswordCommandFor(settings, "webdav"), "pass show all, of them");
        QCOMPARE(PasswordCommandFor(settings, "sftp"), "pass show all, of them");
    }

    // The command is asked first; without one, the keyring; without either, what to set.
    void obtainPassword() {
        class Map : public SecretStore {
        public:
            std::optional<QString> read(const SecretKey& k) override {
                if (SecretKeyText(k) == SecretKeyText(kKey)) return QString("from keyring");
                return std::nullopt;
            }
            void write(const SecretKey&, const QString&) override {}
            void remove(const SecretKey&) override {}
        } map;
        QCOMPARE(ObtainPassword(kKey, "echo from command", &map), "from command");
        QCOMPARE(ObtainPassword(kKey, "", &map), "from keyring");
        try {
            ObtainPassword({"smtp", "other", "mail.example.org", 587}, "", &map);
            QFAIL("no password should be found");
        } catch (const SecretError& e) {
            QVERIFY2(e.message().contains("password-command"), qPrintable(e.message()));
        }
        try {
            ObtainPassword(kKey, "", nullptr);
            QFAIL("no keyring");
        } catch (const SecretError& e) {
            QVERIFY(e.message().contains(QString::fromUtf16(kKeyringUnreachable)));
        }
    }

    void realKeyring() {
        if (qEnvironmentVariableIsSet(kProbe)) QSKIP("a probe's child");
        test::SessionKeyring keyring;
        QVERIFY2(keyring.ok(), keyring.problem());
        qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address());

        KeychainSecretStore store;
        QVERIFY(!store.read(kKey));
        store.write(kKey, "hunter2 \u00e9");
        QCOMPARE(store.read(kKey), std::optional<QString>("hunter2 \u00e9"));
        // The item is the server's: another port, user or host does not receive it.
        QVERIFY(!store.read({"smtp", kKey.user, kKey.host, 465}));
        QVERIFY(!store.read({"smtp", "someone", kKey.host, 587}));
        QVERIFY(!store.read({"smtp", kKey.user, "mail.example.net", 587}));
        QVERIFY(!store.read({"https", kKey.user, kKey.host, 587}));
        // Seen by the desktop's own tools under the same name: it is the real keyring.
        QCOMPARE(keyring.Run(
                     {"secret-tool", "lookup", "server", "rinkbook", "user", SecretKeyText(kKey)}),
                 QString("hunter2 \u00e9").toUtf8());
        store.write(kKey, "changed");
        QCOMPARE(store.read(kKey), std::optional<QString>("changed"));
        store.remove(kKey);
        QVERIFY(!store.read(kKey));
        store.remove(kKey);  // nothing stored: no error

        // Locked: the keyring would ask for its password, which nobody can answer in this run.
        store.write(kKey, "kept");
        QVERIFY(keyring.lock());
        QProcessEnvironment env = keyring.environment();
        env.insert(kProbe, "1");
        QCOMPARE(RunProbe(env), QString::fromUtf16(kKeyringUnreachable));

        // Absent: no session bus at all.
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + keyring.folder() + "/none");
        QCOMPARE(RunProbe(env), QString::fromUtf16(kKeyringUnreachable));
    }

    // Run by realKeyring in a child: reads the item and prints what came of it.
    void probe() {
        if (!qEnvironmentVariableIsSet(kProbe)) QSKIP("run by realKeyring");
        KeychainSecretStore store(3000ms);
        try {
            const std::optional<QString> got = store.read(kKey);
            qInfo("PROBE:%s", got ? "read" : "none");
        } catch (const SecretError& e) {
            const QString& m = e.message();
            qInfo("PROBE:%s", qPrintable(m.mid(m.indexOf(": ") + 2).chopped(1)));
        }
    }

private:
    static QString RunProbe(const QProcessEnvironment& env) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"probe"});
        if (!child.waitForFinished(30000)) {
            child.kill();
            child.waitForFinished();
            return "still running";
        }
        const QString out = QString::fromUtf8(child.readAll());
        const int at = out.indexOf("PROBE:");
        return at < 0 ? out : out.mid(at + 6).section('\n', 0, 0).trimmed();
    }
};

QTEST_GUILESS_MAIN(TestSecrets)
#include "test_secrets.moc"
