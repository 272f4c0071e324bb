#include <QCoreApplication>
#include <iostream>

#include "cli/cli.h"
#include "platform/program_dir.h"
#ifdef RINKBOOK_CLI_NETWORK
#include "platform/http_client.h"
#endif

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The window program's name, so that both work in the same user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("rinkbook"));
    QStringList args = QCoreApplication::arguments().mid(1);
    rinkbook::CliEnvironment env{QString(), QDate::currentDate()};
    // A question about the tool itself leaves the user's folders alone.
    if (!rinkbook::AsksAboutTool(args)) {
        const rinkbook::ProgramDirs dirs = rinkbook::ResolveProgramDirs(
            QCoreApplication::applicationDirPath(), rinkbook::UserDataDir());
        if (!dirs.problem.isEmpty())
            std::cerr << "rinkbook-cli: " << dirs.problem.toStdString() << "\n";
        env.programDir = dirs.appDir;
    }
#ifdef RINKBOOK_CLI_NETWORK
    rinkbook::QtHttpClient http;
    env.http = &http;
#endif
    return rinkbook::RunCli(args, env, std::cout, std::cerr);
}
