#include <QCoreApplication>
#include <cstring>
#include <iostream>
#include <memory>

#include "cli/cli.h"
#ifdef RINKBOOK_CLI_NETWORK
#include "platform/http_client.h"
#endif
#ifdef RINKBOOK_CLI_PRINT
#include <QGuiApplication>

#include "platform/qt_fonts.h"
#include "platform/qt_pdf_report.h"
#endif

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> application;
#ifdef RINKBOOK_CLI_PRINT
    // Only print draws pages: it alone starts the GUI's fonts, on the offscreen platform, so no
    // display is ever needed; the other verbs start as fast as QtCore does.
    const bool draws = argc > 1 && std::strcmp(argv[1], "print") == 0;
    if (draws) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
        rinkbook::MapFormFonts();
    }
#endif
    if (!application) application = std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    rinkbook::CliEnvironment env{QCoreApplication::applicationDirPath(), QDate::currentDate()};
#ifdef RINKBOOK_CLI_NETWORK
    rinkbook::QtHttpClient http;
    env.http = &http;
#endif
#ifdef RINKBOOK_CLI_PRINT
    if (draws)
        env.pdfPrinter = [](const QString& path) -> std::unique_ptr<rinkbook::Printer> {
            return std::make_unique<rinkbook::PdfReportPrinter>(path);
        };
#endif
    return rinkbook::RunCli(args, env, std::cout, std::cerr);
}
