#pragma once
// A report's print job: on the printer chosen in Print Setup, or as a PDF file when the system has
// no printer.

#include <QString>
#include <functional>

#include "platform/printer.h"
#include "platform/services.h"

namespace rinkbook {

// Runs one report on the printer of the services: the chosen printer when one is installed,
// otherwise a PDF file named in a save dialog (the organiser is told why). A failure is shown in
// a message box. True when the document was completed.
bool RunPrintJob(Services& services, const QString& folder,
                 const std::function<void(Printer&)>& report);

// The system's answer for Services::printerInstalled.
bool SystemHasPrinter();

}  // namespace rinkbook
