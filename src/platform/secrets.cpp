// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/secrets.h"

#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace rinkbook {

namespace {

// More than any password; a command that prints more is not one that prints a password.
constexpr qint64 kMaxCommandOutput = qint64{64} * 1024;

// A value such as a, b arrives as the list {a, b} and is joined back into one text; a missing key
// gives an empty string.
QString SettingText(const QVariant& value) {
    // QSettings reads an unquoted value holding a comma as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

}  // namespace

// Percent-encoding keeps an @ or : in the user from being taken for a separator: a@b becomes
// a%40b. The host is lower-cased, so Mail and mail give the same text.
QString SecretKeyText(const SecretKey& key) {
    return key.scheme + QStringLiteral("://") +
           QString::fromUtf8(QUrl::toPercentEncoding(key.user)) + u'@' + key.host.toLower() + u':' +
           QString::number(key.port);
}

QString ProgramSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/rinkbook/rinkbook.conf");
}

// A blank command in the group counts as unset, and the top-level one applies. A blank result
// makes ObtainPassword turn to the keyring.
QString PasswordCommandFor(const QSettings& programSettings, const QString& group) {
    const QString own =
        SettingText(programSettings.value(group + QStringLiteral("/password-command")));
    if (!own.trimmed().isEmpty()) return own;
    return SettingText(programSettings.value(QStringLiteral("password-command")));
}

// Blocks the caller while the shell runs. Returns the first line of output or throws SecretError,
// whose message starts with the key's text and does not include the output.
QString RunPasswordCommand(const QString& command, const SecretKey& key,
                           std::chrono::milliseconds bound) {
    const QString name = SecretKeyText(key);
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), command});
    // A command that reads standard input gets end of file at once instead of waiting for typing.
    process.setStandardInputFile(QProcess::nullDevice());
    // What the command says on failure (gpg's question, pass's message) reaches the organiser's
    // terminal; its output, the password, only us.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RINKBOOK_PASSWORD_FOR"), name);
    process.setProcessEnvironment(environment);
    // Its own process group, so that a command that hangs is ended with all it started.
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(static_cast<int>(bound.count())))
        throw SecretError(name + QStringLiteral(": the password-command could not be started."));
    QByteArray output;
    bool timedOut = false;
    QDeadlineTimer deadline(bound);
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            timedOut = true;
            break;
        }
        // Waits at most 200 ms at a time, so the deadline and the process state are checked again
        // even while nothing is printed.
        process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
        output += process.readAllStandardOutput();
        if (output.size() > kMaxCommandOutput) break;
        const int newline = output.indexOf('\n');
        // The first line is all we need; the rest may keep the command alive (a pager, a loop).
        if (newline >= 0 && process.state() != QProcess::NotRunning) {
            // Up to one second is allowed for a normal end, so that the exit status can still be
            // checked; after that the process is killed below.
            if (!process.waitForFinished(
                    static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000))))
                break;
        }
    }
    // Still running means too slow, too much output, or lingering after the first line. The output
    // is accepted only if it holds a full line and the loop did not end on the deadline; the exit
    // status plays no part here.
    if (process.state() != QProcess::NotRunning) {
        const qint64 pid = process.processId();
        // The negative id addresses the whole process group, whose id equals the child's because
        // of setpgid above; process.kill() alone would leave the command's own children running.
        if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
        process.kill();
        process.waitForFinished(1000);
        output += process.readAllStandardOutput();
        if (timedOut || output.indexOf('\n') < 0)
            throw SecretError(name +
                              QStringLiteral(": the password-command did not finish within ") +
                              QString::number(bound.count() / 1000) + QStringLiteral(" seconds."));
    } else {
        output += process.readAllStandardOutput();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw SecretError(name + QStringLiteral(": the password-command failed (exit status ") +
                              QString::number(process.exitCode()) + QStringLiteral(")."));
    }
    // Takes the first line without its ending: pw\r\nmore gives pw, and output without a newline
    // is taken whole. Spaces are kept, since they may belong to the password.
    QByteArray line = output.left(output.indexOf('\n') < 0 ? output.size() : output.indexOf('\n'));
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty())
        throw SecretError(
            name + QStringLiteral(": the password-command printed no password on its first line."));
    return QString::fromUtf8(line);
}

QString ObtainPassword(const SecretKey& key, const QString& passwordCommand, SecretStore* keyring) {
    // A configured command is final: if it fails, its SecretError goes to the caller and the
    // keyring is not tried.
    if (!passwordCommand.trimmed().isEmpty()) return RunPasswordCommand(passwordCommand, key);
    const QString name = SecretKeyText(key);
    if (!keyring)
        throw SecretError(name + QStringLiteral(": ") + QString::fromUtf16(kKeyringUnreachable) +
                          u'.');
    std::optional<QString> stored = keyring->read(key);
    // A missing entry and an empty stored password are treated alike.
    if (!stored || stored->isEmpty())
        throw SecretError(
            name + QStringLiteral(": the keyring holds no password for this server; store one "
                                  "in the program's window or set password-command."));
    return *stored;
}

}  // namespace rinkbook
