// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM and SIGINT during a long verb: the first asks it to stop, and it ends cleanly at its
// next point where nothing is half written (a timer's service being stopped, the window's
// Cancel, Ctrl+C); a second one ends the program at once, as the signal always did.

#include <functional>

namespace rinkbook::cli {

class StopSignals {
public:
    // onStop runs in the event loop (never in the signal handler) once the first signal came:
    // there it may end what waits on the loop, as a download.
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once a signal asked the verb to stop.
    static bool requested();

private:
    struct State;
    State* state_;
};

}  // namespace rinkbook::cli
