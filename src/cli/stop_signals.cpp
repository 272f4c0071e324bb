// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <csignal>

namespace rinkbook::cli {

namespace {

std::atomic<bool> stopAsked{false};
// The handler's end of a pipe whose other end the event loop watches: the only safe way out of
// a signal handler into Qt.
std::atomic<int> wakeFd{-1};

extern "C" void AskToStop(int) {
    const int saved = errno;
    stopAsked.store(true);
    const int fd = wakeFd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

struct StopSignals::State {
    int pipe[2] = {-1, -1};
    struct sigaction oldTerm {};
    struct sigaction oldInt {};
    QSocketNotifier* notifier = nullptr;
};

StopSignals::StopSignals(std::function<void()> onStop) : state_(new State) {
    stopAsked.store(false);
    if (::pipe2(state_->pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeFd.store(state_->pipe[1]);
        state_->notifier = new QSocketNotifier(state_->pipe[0], QSocketNotifier::Read);
        QObject::connect(state_->notifier, &QSocketNotifier::activated, state_->notifier,
                         [fd = state_->pipe[0], onStop = std::move(onStop)] {
                             char bytes[16];
                             while (::read(fd, bytes, sizeof bytes) > 0) {
                             }
                             if (onStop) onStop();
                         });
    }
    struct sigaction action {};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    // The second signal finds the default again and ends the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &action, &state_->oldTerm);
    ::sigaction(SIGINT, &action, &state_->oldInt);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGTERM, &state_->oldTerm, nullptr);
    ::sigaction(SIGINT, &state_->oldInt, nullptr);
    wakeFd.store(-1);
    delete state_->notifier;
    for (int fd : state_->pipe)
        if (fd >= 0) ::close(fd);
    delete state_;
}

bool StopSignals::requested() {
    return stopAsked.load();
}

}  // namespace rinkbook::cli
