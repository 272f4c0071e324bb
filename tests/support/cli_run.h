#pragma once
// rinkbook-cli run as the organiser runs it: the program the build made, its status and output.

#include <QProcess>
#include <QStringList>

namespace rinkbook::test {

struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
};

inline CliRun RunCliProgram(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("RINKBOOK_CLI"), args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

}  // namespace rinkbook::test
