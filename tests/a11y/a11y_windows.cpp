// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows shown for a screen reader's look: the main window over a pool with a
// season of updates, the season history, the pool's details, the import with its preview, the
// other Season windows (the goalies' statistics among them) and the modal dialogs (the real
// message, input, password, file and page setup dialogs). Prints "ready" once they are up, then
// serves the accessibility bus until standard input closes (check_atspi.py walks the tree
// meanwhile).

#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/qt_platform.h"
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
    // A goalie, in a pool whose rules weigh his wins: the goalie window has a row to show.
    season.change(ChangeKind::Edit, [](PoolState& pool) { pool.picks[1].position = "G "; });
    season.dir.write(QStringLiteral("sample.season"), "[scoring]\nwin = 2\nshutout = 2\n");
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
    // The windows that open beside it (the routine, the new season), then the modal ones: each
    // opens from inside the one before it, whose own event loop serves the accessibility bus.
    f.trigger("mnuiroutine");
    f.trigger("mnuinewseason");
    QtDialogs real;
    const QString folder = f.dir.path();
    const std::vector<std::function<void()>> modals = {
        [&] { f.trigger("mnuigoalies"); },
        [&] { f.trigger("mnuipeople"); },
        [&] { f.trigger("mnuisend"); },
        [&] { f.trigger("mnuipreview"); },
        [&] {
            QPrinter printer;
            real.printerSetup(printer);
        },
        [&] { real.saveFile(folder, QStringLiteral("Data(*.dat)|*.dat"), QStringLiteral("dat")); },
        [&] {
            real.message(QStringLiteral("Are you sure?"), QStringLiteral("Question"),
                         MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
        },
        [&] {
            real.input(QStringLiteral("Enter the client's name"), QStringLiteral("Client Name"),
                       QString());
        },
        [&] {
            bool remember = false;
            real.password(QStringLiteral("Password for fan@127.0.0.1"), QStringLiteral("Password"),
                          QStringLiteral("Remember it in the keyring"), &remember);
        },
    };
    std::function<void(std::size_t)> open = [&](std::size_t i) {
        if (i == modals.size()) {
            QTimer::singleShot(500, [] {
                std::puts("ready");
                std::fflush(stdout);
            });
            return;
        }
        QTimer::singleShot(300, [&, i] { open(i + 1); });
        modals[i]();
    };
    QTimer::singleShot(0, [&] { open(0); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char c;
        // At once: the modal windows are open, each in an event loop of its own.
        if (read(STDIN_FILENO, &c, 1) <= 0) std::_Exit(0);
    });
    return application.exec();
}
