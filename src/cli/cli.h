#pragma once
// rinkbook-cli: the headless tool over the core, for organisers who script their weekly routine.

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/printer.h"

namespace rinkbook {

// Exit status: 0 success, 1 a pool or file error, 2 a usage error.
enum CliStatus { kCliOk = 0, kCliFileError = 1, kCliUsage = 2 };

class HttpClient;

struct CliEnvironment {
    QString programDir;  // where the shipped files are (the program's directory)
    QDate today;
    HttpClient* http = nullptr;  // the page download of fetch; none in a build without QtNetwork
    // The PDF file of print --pdf, drawn as the window prints; none in a build without QtGui.
    std::function<std::unique_ptr<Printer>(const QString& path)> pdfPrinter = {};
};

int RunCli(const QStringList& args, const CliEnvironment& env, std::ostream& out,
           std::ostream& err);

}  // namespace rinkbook
