// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A measuring switch for the benchmark report, not for organisers. With RINKBOOK_STARTUP_PROBE in
// the environment the program writes to standard error, each as "rinkbook-probe EVENT SECONDS" on
// the monotonic clock (the one Python's time.monotonic() reads), when main() began and when the
// main window had first painted; when the variable names a pool's data file, the program then
// opens that pool through File > Open (the open dialog answered with that file) and writes when
// the pool was open and when the window had painted it. Then the program ends.

#include <QObject>
#include <QString>

#include "platform/dialogs.h"

class QWidget;

namespace rinkbook {

class MainWindow;

class StartupProbe final : public QObject {
    Q_OBJECT
public:
    // Reads the switch and notes the start of main(); does nothing when the switch is off.
    StartupProbe();
    bool active() const { return active_; }
    // The pool to open, or the empty text.
    const QString& pool() const { return pool_; }

    // Watches the window's paints from now on.
    void watch(MainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stage { FirstPaint, PoolPaint, Done };
    void Note(const char* event);
    void Painted();
    bool active_ = false;
    QString pool_;
    MainWindow* window_ = nullptr;
    Stage stage_ = Stage::FirstPaint;
    bool paintNoted_ = false;
};

// The program's dialogs while the probe runs: the open dialog answered by the probe's pool, and
// messages written to standard error instead of waiting for a click.
class ProbeDialogs final : public Dialogs {
public:
    ProbeDialogs(Dialogs& real, QString pool) : real_(real), pool_(std::move(pool)) {}
    MsgResult message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                      MsgResult defaultButton) override;
    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText) override {
        return real_.input(prompt, title, defaultText);
    }
    QString openFile(const QString&, const QString&, const QString&) override { return pool_; }
    QString saveFile(const QString& folder, const QString& filter,
                     const QString& defaultSuffix) override {
        return real_.saveFile(folder, filter, defaultSuffix);
    }
    bool printerSetup(QPrinter& printer) override { return real_.printerSetup(printer); }

private:
    Dialogs& real_;
    QString pool_;
};

}  // namespace rinkbook
