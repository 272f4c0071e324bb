#include <unistd.h>

#include <QCoreApplication>
#include <iostream>
#include <memory>
#include <string_view>

#include "base/platform_file.h"
#include "cli/cli.h"
#include "history/history_cli.h"
#include "history/history_recorder.h"
#include "platform/program_dir.h"
#ifdef RINKBOOK_CLI_NETWORK
#include "platform/http_client.h"
#endif
#ifdef RINKBOOK_CLI_HISTORY
#include "history/season_history.h"
#endif
#ifdef RINKBOOK_CLI_PRINT
#include <QGuiApplication>

#include "platform/qt_fonts.h"
#include "platform/qt_pdf_report.h"
#include "publish/standings_pdf.h"
#endif

#ifdef RINKBOOK_CLI_PRINT
namespace {
QtMessageHandler qtHandler = nullptr;
// The offscreen platform remarks on a missing XDG_RUNTIME_DIR, which says nothing to the organiser.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))) return;
    qtHandler(type, context, message);
}

// print --pdf FILE (or --pdf=FILE) draws; print --text does not.
bool AsksForPdf(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (std::string_view(argv[i]).substr(0, 5) == "--pdf") return true;
    return false;
}
}  // namespace
#endif

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> application;
#ifdef RINKBOOK_CLI_PRINT
    // The PDF files of export and print --pdf draw with QtGui's fonts and painter; the tool shows
    // no window, so it always runs on the offscreen platform, with or without a display. The other
    // verbs (print --text too) start as fast as QtCore does.
    const bool draws =
        argc > 1 && (std::string_view(argv[1]) == "export" ||
                     (std::string_view(argv[1]) == "print" && AsksForPdf(argc, argv)));
    if (draws) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtHandler = qInstallMessageHandler(QuietHandler);
        application = std::make_unique<QGuiApplication>(argc, argv);
        rinkbook::MapFormFonts();
    }
#endif
    if (!application) application = std::make_unique<QCoreApplication>(argc, argv);
    // The window program's name, so that both work in the same user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("rinkbook"));
    // The arguments as the system gave them: a file name holding bytes that are not UTF-8 (a
    // Latin-1 name) still names its file; QCoreApplication::arguments() would have lost them.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << rinkbook::os::NameFromNative(QByteArray(argv[i]));
    rinkbook::CliEnvironment env;
    env.today = QDate::currentDate();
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
    rinkbook::HistoryRecorder history([](const QString& message) {
        std::cerr << "rinkbook-cli: " << message.toStdString() << "\n";
    });
    env.changeObserver = &history;
    env.moreCommands = rinkbook::HistoryCliCommands();
    env.in = &std::cin;
    env.interactive = ::isatty(STDIN_FILENO) == 1;
    env.progressTerminal = ::isatty(STDERR_FILENO) == 1;
#ifdef RINKBOOK_CLI_NETWORK
    rinkbook::QtHttpClient http;
    env.http = &http;
#endif
#ifdef RINKBOOK_CLI_PRINT
    if (draws)
        env.pdfPrinter = [](const QString& path) -> std::unique_ptr<rinkbook::Printer> {
            return std::make_unique<rinkbook::PdfReportPrinter>(path);
        };
    env.drawStandingsPdf = [](const rinkbook::PublishedStandings& standings) {
        const QByteArray pdf = rinkbook::RenderStandingsPdf(standings, rinkbook::ReportPageSize());
        return std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    };
#endif
#ifdef RINKBOOK_CLI_HISTORY
    env.previousPlaces = [](const rinkbook::PoolState& pool) {
        return rinkbook::PreviousPlaces(pool);
    };
#endif
    return rinkbook::RunCli(args, env, std::cout, std::cerr);
}
