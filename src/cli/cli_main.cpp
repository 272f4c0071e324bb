#include <QCoreApplication>
#include <iostream>

#include "cli/cli.h"
#ifdef RINKBOOK_CLI_NETWORK
#include "platform/http_client.h"
#endif

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    rinkbook::CliEnvironment env{QCoreApplication::applicationDirPath(), QDate::currentDate()};
#ifdef RINKBOOK_CLI_NETWORK
    rinkbook::QtHttpClient http;
    env.http = &http;
#endif
    return rinkbook::RunCli(args, env, std::cout, std::cerr);
}
