// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <iostream>
#include <memory>

#include "base/platform_file.h"
#include "cli/cli.h"
#include "history/history_recorder.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/program_dir.h"
#include "platform/qt_fonts.h"
#include "platform/translations.h"

namespace {
QtMessageHandler qtHandler = nullptr;
// The offscreen platform remarks on a missing XDG_RUNTIME_DIR, which says nothing to the organiser.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))) return;
    qtHandler(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
    // The arguments as the system gave them: a file name holding bytes that are not UTF-8 (a
    // Latin-1 name) still names its file; QCoreApplication::arguments() would have lost them.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << rinkbook::os::NameFromNative(QByteArray(argv[i]));
    // "--lang en|fr" before the verb chooses the language of the tool's messages.
    QString language;
    QString languageError;
    const bool languageOk = rinkbook::TakeLanguageOption(args, &language, &languageError);
    std::unique_ptr<QCoreApplication> application;
    // The PDF files of export and print --pdf draw with QtGui's fonts and painter; the tool shows
    // no window, so it always runs on the offscreen platform, with or without a display. The other
    // verbs (print --text too) start as fast as QtCore does.
    if (rinkbook::CliDraws(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtHandler = qInstallMessageHandler(QuietHandler);
        application = std::make_unique<QGuiApplication>(argc, argv);
        rinkbook::MapFormFonts();
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The window program's name, so that both work in the same user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("rinkbook"));
    if (!languageOk) {
        std::cerr << "rinkbook-cli: " << languageError.toStdString() << "\n";
        return rinkbook::kCliUsage;
    }
    const QString languageProblem = rinkbook::InstallLanguage(
        rinkbook::ChooseLanguage(QLocale::system().uiLanguages(), language),
        QCoreApplication::applicationDirPath());
    if (!languageProblem.isEmpty())
        std::cerr << "rinkbook-cli: " << languageProblem.toStdString() << "\n";
    rinkbook::SystemClock clock;
    rinkbook::CliEnvironment env;
    env.today = clock.today();
    // A question about the tool itself leaves the user's folders alone.
    if (!rinkbook::AsksAboutTool(args)) {
        const rinkbook::ProgramDirs dirs = rinkbook::ResolveProgramDirs(
            QCoreApplication::applicationDirPath(), rinkbook::UserDataDir());
        if (!dirs.problem.isEmpty())
            std::cerr << "rinkbook-cli: " << dirs.problem.toStdString() << "\n";
        env.programDir = dirs.appDir;
        env.shareDir = dirs.shareDir;
    }
    // What cannot be recorded in the season history is said on standard error; the pool stays
    // saved.
    rinkbook::HistoryRecorder history(
        [](const QString& message) {
            std::cerr << "rinkbook-cli: " << message.toStdString() << "\n";
        },
        clock);
    env.changeObserver = &history;
    env.in = &std::cin;
    env.interactive = ::isatty(STDIN_FILENO) == 1;
    env.progressTerminal = ::isatty(STDERR_FILENO) == 1;
    env.outputTerminal = ::isatty(STDOUT_FILENO) == 1;
    rinkbook::QtHttpClient http;
    env.http = &http;
    return rinkbook::RunCli(args, env, std::cout, std::cerr);
}
