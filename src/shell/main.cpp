// Rinkbook: runs an ice-hockey pool through a season.

#include <QApplication>
#include <QPrinter>

#include "platform/dialup.h"
#include "platform/http_client.h"
#include "platform/qt_fonts.h"
#include "platform/qt_platform.h"
#include "platform/qt_print_job.h"
#include "platform/services.h"
#include "pool/pool_state.h"
#include "shell/main_window.h"
#include "shell/startup_probe.h"

int main(int argc, char** argv) {
    rinkbook::StartupProbe probe;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rinkbook"));
    rinkbook::MapFormFonts();
    rinkbook::QtDialogs qtDialogs;
    rinkbook::ProbeDialogs probeDialogs(qtDialogs, probe.pool());
    rinkbook::Dialogs& dialogs =
        probe.pool().isEmpty() ? static_cast<rinkbook::Dialogs&>(qtDialogs) : probeDialogs;
    rinkbook::SystemClock clock;
    rinkbook::QtScreen screen;
    QPrinter printer;
    rinkbook::QtHttpClient http;
    rinkbook::SystemDialUp dialUp;
    rinkbook::Services services{dialogs, clock, screen, printer};
    services.printerInstalled = rinkbook::SystemHasPrinter;
    services.http = &http;
    services.dialUp = &dialUp;
    rinkbook::AppContext app;
    app.appDir = QCoreApplication::applicationDirPath();
    rinkbook::MainWindow window(app, services);
    if (!window.startUp()) return 1;
    probe.watch(window);
    window.showMaximized();
    return application.exec();
}
