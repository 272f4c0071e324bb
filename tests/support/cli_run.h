// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// rinkbook-cli run as the organiser runs it: the program the build made, its status and output.

#include <QProcess>
#include <QStringList>

namespace rinkbook::test {

struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
    bool finished = true;  // false: still running at the time limit, and killed
};

// input: what the program reads on standard input (none: an empty one).
inline CliRun RunCliProgram(const QStringList& args, int timeLimitMs = 60000,
                            const QByteArray& input = {}) {
    QProcess p;
    p.start(qEnvironmentVariable("RINKBOOK_CLI"), args);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(timeLimitMs);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError(), finished};
}

}  // namespace rinkbook::test
