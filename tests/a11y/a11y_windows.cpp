// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows shown for a screen reader's look: the main window over a pool with a
// season of updates, the season history, the pool's details and the import with its preview.
// Prints "ready" once they are up, then serves the accessibility bus until standard input closes
// (check_atspi.py walks the tree meanwhile).

#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "support/history_season.h"
#include "support/main_window_fixture.h"

using namespace rinkbook;
using namespace rinkbook::test;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    HistorySeason season;
    MainWindowFixture f(QSize(1280, 1024));
    f.app.changeObserver = &season.recorder;
    season.update("12-08-2026", "GALLANT", 3);
    season.update("12-15-2026", "COTE", 5);
    season.update("12-22-2026", "PLANTE, DAN", 80);
    f.window->show();
    f.window->openPoolFile(season.pair.dataPath);
    f.trigger("mnuihistory");
    f.trigger("mnuipooldetails");
    f.trigger("mnuiimport");
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != QStringLiteral("frmimport")) continue;
        top->findChild<QLineEdit*>(QStringLiteral("txtsource"))
            ->setText(ShippedData(QStringLiteral("stats-1997-12-21.csv")));
        top->findChild<QPushButton*>(QStringLiteral("btnpreview"))->click();
    }
    QTimer::singleShot(500, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char c;
        if (read(STDIN_FILENO, &c, 1) <= 0) QApplication::quit();
    });
    return application.exec();
}
