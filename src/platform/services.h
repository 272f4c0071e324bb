#pragma once
// The platform services handed to the windows and commands. The application owns the real ones;
// each test builds its own.

#include <functional>

class QPrinter;

namespace rinkbook {

class Dialogs;
class Clock;
class Screen;

struct Services {
    Dialogs& dialogs;
    Clock& clock;
    Screen& screen;
    // The printer chosen in Print Setup; the reports print on it.
    QPrinter& printer;
    // True when the system has a printer to print on; without one the reports go to a PDF file
    // that the organiser names. Unset: no printer.
    std::function<bool()> printerInstalled = {};
};

}  // namespace rinkbook
