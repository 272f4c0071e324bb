// SPDX-License-Identifier: GPL-3.0-or-later
// Rinkbook: runs an ice-hockey pool through a season.

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPrinter>
#include <QSettings>
#include <iostream>
#include <optional>

#include "history/history_recorder.h"
#include "platform/dialogs.h"
#include "platform/dialup.h"
#include "platform/http_client.h"
#include "platform/program_dir.h"
#include "platform/qt_fonts.h"
#include "platform/qt_platform.h"
#include "platform/services.h"
#include "platform/translations.h"
#include "pool/pool_state.h"
#include "shell/main_window.h"
#include "shell/shell_args.h"
#include "shell/startup_probe.h"
#include "views/qt_print_job.h"

namespace {

// --help and --version print and end; anything else is for the window program.
std::optional<int> AnswerWithoutWindows(const rinkbook::ShellArguments& args) {
    using Action = rinkbook::ShellArguments::Action;
    if (args.action == Action::Help) {
        std::cout << rinkbook::ShellHelpText().toStdString();
        return 0;
    }
    if (args.action == Action::Version) {
        std::cout << rinkbook::VersionText(QStringLiteral("rinkbook")).toStdString();
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    rinkbook::StartupProbe probe;
    // Answered before the window system starts, so they work without a display. Qt's own
    // options (-platform, -style) are only known once it has, hence the second look below.
    QStringList raw;
    for (int i = 1; i < argc; ++i) raw.append(QString::fromLocal8Bit(argv[i]));
    const rinkbook::ShellArguments early = rinkbook::ParseShellArguments(raw);
    if (early.action == rinkbook::ShellArguments::Action::Help ||
        early.action == rinkbook::ShellArguments::Action::Version) {
        // A core application alone, for the help's own language.
        QCoreApplication core(argc, argv);
        rinkbook::InstallLanguage(
            rinkbook::ChooseLanguage(QLocale::system().uiLanguages(), early.language),
            QCoreApplication::applicationDirPath());
        return *AnswerWithoutWindows(rinkbook::ParseShellArguments(raw));
    }

    QApplication application(argc, argv);
    // One name for both programs: the user's data folder and the settings are shared.
    QApplication::setApplicationName(QStringLiteral("rinkbook"));
    QApplication::setApplicationVersion(QStringLiteral(RINKBOOK_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("rinkbook"));
    const QStringList given = QCoreApplication::arguments().mid(1);
    // The language first, so that even a fault of the command line is said in it.
    const QString languageProblem = rinkbook::InstallLanguage(
        rinkbook::ChooseLanguage(QLocale::system().uiLanguages(),
                                 rinkbook::ParseShellArguments(given).language),
        QCoreApplication::applicationDirPath());
    if (!languageProblem.isEmpty())
        std::cerr << "rinkbook: " << languageProblem.toStdString() << "\n";
    const rinkbook::ShellArguments args = rinkbook::ParseShellArguments(given);
    if (std::optional<int> status = AnswerWithoutWindows(args)) return *status;
    if (args.action == rinkbook::ShellArguments::Action::Error) {
        std::cerr << "rinkbook: " << args.error.toStdString() << "\n\n"
                  << rinkbook::ShellHelpText().toStdString();
        return 2;
    }
    rinkbook::MapFormFonts();
    rinkbook::UseFormsDefaultFont();
    // Before anything changes the current directory.
    const QString poolPath =
        args.poolPath.isEmpty() ? QString() : QDir::current().absoluteFilePath(args.poolPath);

    const rinkbook::ProgramDirs dirs = rinkbook::ResolveProgramDirs(
        QCoreApplication::applicationDirPath(), rinkbook::UserDataDir());
    if (!dirs.problem.isEmpty()) std::cerr << "rinkbook: " << dirs.problem.toStdString() << "\n";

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
    if (!rinkbook::SystemHasPrinter()) rinkbook::UseReportPageLayout(printer);
    services.http = &http;
    services.dialUp = &dialUp;
    // ~/.config/rinkbook/rinkbook.conf, as the manual page and the README name it: the recent
    // pools and the places of the added windows. (IniFormat would name it rinkbook.ini.)
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("rinkbook"),
                       QStringLiteral("rinkbook"));
    services.settings = &settings;
    rinkbook::AppContext app;
    app.appDir = dirs.appDir;
    app.shareDir = dirs.shareDir;
    // Every committed change of a pool goes into its season history; what cannot be recorded
    // there is said in a message, and the pool stays saved.
    rinkbook::HistoryRecorder history(
        [&dialogs](const QString& message) {
            dialogs.message(message, rinkbook::ProgramTitle(), rinkbook::MsgButtons::Ok,
                            rinkbook::MsgIcon::Exclamation);
        },
        clock);
    app.changeObserver = &history;
    rinkbook::MainWindow window(app, services);
    if (!window.startUp()) return 1;
    probe.watch(window);
    window.showMaximized();
    // The organiser sees why the shipped files are missing, rather than a failing command later.
    if (!dirs.problem.isEmpty())
        dialogs.message(
            QCoreApplication::translate("Main", "Rinkbook could not set up its folder.\r") +
                dirs.problem,
            rinkbook::ProgramTitle(), rinkbook::MsgButtons::Ok, rinkbook::MsgIcon::Exclamation);
    if (!poolPath.isEmpty()) window.openPoolFile(poolPath);
    return application.exec();
}
