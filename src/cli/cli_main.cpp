#include <unistd.h>

#include <QCoreApplication>
#include <iostream>

#include "cli/cli.h"
#include "history/history_cli.h"
#include "history/history_recorder.h"
#ifdef RINKBOOK_CLI_NETWORK
#include "platform/http_client.h"
#endif

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    rinkbook::CliEnvironment env{QCoreApplication::applicationDirPath(), QDate::currentDate()};
    // What cannot be recorded in the season history is said on standard error; the pool stays
    // saved.
    rinkbook::HistoryRecorder history([](const QString& message) {
        std::cerr << "rinkbook-cli: " << message.toStdString() << "\n";
    });
    env.changeObserver = &history;
    env.moreCommands = rinkbook::HistoryCliCommands();
    env.in = &std::cin;
    env.interactive = ::isatty(STDIN_FILENO) == 1;
#ifdef RINKBOOK_CLI_NETWORK
    rinkbook::QtHttpClient http;
    env.http = &http;
#endif
    return rinkbook::RunCli(args, env, std::cout, std::cerr);
}
