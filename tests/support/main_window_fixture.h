// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window over scripted platform services, in a temporary program directory holding the
// shipped data (for UI tests only: it needs the windows).

#include <QAction>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "platform/services.h"
#include "shell/main_window.h"
#include "support/fixed_platform.h"
#include "support/scripted_dialogs.h"
#include "support/temp_appdir.h"
#include "views/qt_print_job.h"

namespace rinkbook::test {

struct MainWindowFixture {
    explicit MainWindowFixture(QSize screenSize = QSize(1024, 768), bool runStartUp = true)
        : screen(screenSize) {
        services.settings = &settings;
        app.appDir = dir.path();
        // As the program starts on a system without a printer.
        UseReportPageLayout(printer);
        window = std::make_unique<MainWindow>(app, services);
        if (runStartUp) window->startUp();
    }
    TempAppDir dir;
    ScriptedDialogs dialogs;
    FixedClock clock;
    FixedScreen screen;
    QPrinter printer;
    // The user's settings (recent pools, window places), in a file of the fixture's own.
    QTemporaryDir settingsDir;
    QSettings settings{settingsDir.filePath(QStringLiteral("rinkbook.conf")), QSettings::IniFormat};
    Services services{dialogs, clock, screen, printer};
    AppContext app;
    std::unique_ptr<MainWindow> window;

    void trigger(const char* action) {
        window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }
};

}  // namespace rinkbook::test
