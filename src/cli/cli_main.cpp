#include <QCoreApplication>
#include <iostream>
#include <memory>

#include "cli/cli.h"
#ifdef RINKBOOK_CLI_NETWORK
#include "platform/http_client.h"
#endif
#ifdef RINKBOOK_CLI_HISTORY
#include "history/season_history.h"
#endif
#ifdef RINKBOOK_CLI_PRINT
#include <QGuiApplication>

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
}  // namespace
#endif

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> application;
#ifdef RINKBOOK_CLI_PRINT
    // The PDF report draws with QtGui's fonts and painter; the tool shows no window, so it always
    // runs on the offscreen platform, with or without a display.
    if (argc > 1 && std::string_view(argv[1]) == "export") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtHandler = qInstallMessageHandler(QuietHandler);
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!application) application = std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    rinkbook::CliEnvironment env;
    env.programDir = QCoreApplication::applicationDirPath();
    env.today = QDate::currentDate();
#ifdef RINKBOOK_CLI_NETWORK
    rinkbook::QtHttpClient http;
    env.http = &http;
#endif
#ifdef RINKBOOK_CLI_PRINT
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
