// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report's print job: on the printer chosen in Print Setup, or as a PDF file when the system has
// no printer.

#include <QString>
#include <functional>

class QPrinter;

#include "platform/printer.h"
#include "platform/services.h"
#include "pool/pool_files.h"

namespace rinkbook {

// Runs one report on the printer of the services: the chosen printer when one is installed,
// otherwise a PDF file named in a save dialog (the organiser is told why). A name that is a file
// of the open pool, or not a regular file, is refused with a message. A failure is shown in a
// message box. True when the document was completed. jobName names the job in the print queue
// (and the PDF file's title).
bool RunPrintJob(Services& services, const QString& folder, const PoolPaths& openPool,
                 const std::function<void(Printer&)>& report, const QString& jobName = {});

// The system's answer for Services::printerInstalled.
bool SystemHasPrinter();

// Gives the reports' printer the page of a report on no printer of the system's (US Letter,
// half-inch margins: ReportPageLayout), the page of the command-line tool's PDF files. The program
// does so at start when no printer is installed; Print Setup may change it.
void UseReportPageLayout(QPrinter& printer);

}  // namespace rinkbook
