#include <QCoreApplication>
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    rinkbook::CliEnvironment env{QCoreApplication::applicationDirPath(), QDate::currentDate()};
    return rinkbook::RunCli(args, env, std::cout, std::cerr);
}
