// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "shell/main_window.h"

namespace rinkbook {

namespace {
// Times the program's start by writing stamped events to standard error, then ends the program.
// The constructor reads the switch; watch() must follow so that the window's paints and its
// poolOpened signal are seen. eventFilter() leads each awaited paint to Painted() through a zero
// timer. After the first paint Painted() quits or opens the pool, and after the pool's paint it
// quits with code 0.
double MonotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

StartupProbe::StartupProbe() {
    if (!qEnvironmentVariableIsSet("RINKBOOK_STARTUP_PROBE")) return;
    active_ = true;
    pool_ = qEnvironmentVariable("RINKBOOK_STARTUP_PROBE");
    // "1" switches the probe on without naming a pool, so the run ends after the first paint.
    if (pool_ == QStringLiteral("1")) pool_.clear();
    Note("main");
}

void StartupProbe::Note(const char* event) {
    std::fprintf(stderr, "rinkbook-probe %s %.6f\n", event, MonotonicSeconds());
    std::fflush(stderr);
}

void StartupProbe::watch(MainWindow& window) {
    if (!active_) return;
    window_ = &window;
    window.installEventFilter(this);
    connect(&window, &MainWindow::poolOpened, this, [this] {
        Note("pool-open");
        stage_ = Stage::PoolPaint;
        // Cleared so that eventFilter() accepts one more paint; the update() below asks for that
        // paint even if nothing else does.
        paintNoted_ = false;
        window_->update();
    });
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Paint && stage_ != Stage::Done &&
        !paintNoted_) {
        // Noted once the paint and the flush to the screen that follows it are done.
        paintNoted_ = true;
        QTimer::singleShot(0, this, &StartupProbe::Painted);
    }
    // The event is only observed and goes on to the window as usual.
    return QObject::eventFilter(watched, event);
}

void StartupProbe::Painted() {
    if (stage_ == Stage::FirstPaint) {
        Note("first-paint");
        if (pool_.isEmpty()) {
            stage_ = Stage::Done;
            QCoreApplication::exit(0);
            return;
        }
        window_->openPool();
        // Relies on poolOpened being emitted before openPool() returns, since its handler is what
        // moves stage_ on.
        if (stage_ == Stage::FirstPaint) {  // the pool could not be opened
            stage_ = Stage::Done;
            QCoreApplication::exit(1);
        }
        return;
    }
    Note("pool-painted");
    stage_ = Stage::Done;
    QCoreApplication::exit(0);
}

MsgResult ProbeDialogs::message(const QString& text, const QString& title, MsgButtons, MsgIcon,
                                MsgResult defaultButton) {
    std::fprintf(stderr, "rinkbook-probe message %s: %s\n", qPrintable(title), qPrintable(text));
    return defaultButton;
}

}  // namespace rinkbook
