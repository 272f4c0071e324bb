// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform services handed to the windows and commands. The application owns the real ones;
// each test builds its own.

#include <functional>

class QPrinter;
class QSettings;

namespace rinkbook {

class Dialogs;
class Clock;
class Screen;
class HttpClient;
class DialUp;

struct Services {
    Dialogs& dialogs;
    Clock& clock;
    Screen& screen;
    // The printer chosen in Print Setup; the reports print on it.
    QPrinter& printer;
    // True when the system has a printer to print on; without one the reports go to a PDF file
    // that the organiser names. Unset: no printer.
    std::function<bool()> printerInstalled = {};
    // The page download and the dial-up hang-up of the parser window.
    HttpClient* http = nullptr;
    DialUp* dialUp = nullptr;
    // The user's settings (the recent pools, the places of the added windows); none: nothing is
    // remembered from one run to the next.
    QSettings* settings = nullptr;
};

}  // namespace rinkbook
