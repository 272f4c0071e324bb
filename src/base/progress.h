// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long core operations reach the screen: a surface that can be cleared and printed on, the busy
// pointer, and a hook that keeps the interface live during long loops. Windows implement these;
// tests and the command-line tool use the silent ones.

#include <cstddef>
#include <string>

namespace rinkbook {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void clear() = 0;
    virtual void printLine(const std::string& latin1Text) = 0;
    virtual void setBusy(bool busy) = 0;
};

class NullProgress final : public ProgressSink {
public:
    void clear() override {}
    void printLine(const std::string&) override {}
    void setBusy(bool) override {}
};

// Lets the user interface process pending events; implementations pump at most every ~20 ms.
class KeepAlive {
public:
    virtual ~KeepAlive() = default;
    virtual void pump() = 0;
};

class NoKeepAlive final : public KeepAlive {
public:
    void pump() override {}
};

// Long work that counts its steps (pages, rows) and that the user may stop. A window shows it in a
// progress dialog (WorkProgressDialog, widgets/work_progress.h); tests and the command-line tool
// pass NoStepProgress.
class StepProgress {
public:
    virtual ~StepProgress() = default;
    // What is being done, and how many steps it takes (0 when not known beforehand).
    virtual void begin(const std::string& what, int steps) = 0;
    // `done` steps are done. False once the user asked to stop: the work then ends at once and
    // leaves nothing half-written (a file it writes stays as it was, a print job is aborted).
    virtual bool step(int done) = 0;
};

// Thrown by long work whose StepProgress asked it to stop, once it has undone or written nothing.
struct WorkStopped {};

// A step every `every` items and at the last one (often enough to repaint, seldom enough to cost
// nothing); throws WorkStopped when the progress asks to stop. No progress: nothing.
inline void StepEvery(StepProgress* progress, std::size_t done, std::size_t all,
                      std::size_t every = 64) {
    if (progress == nullptr || (done % every != 0 && done != all)) return;
    if (!progress->step(static_cast<int>(done))) throw WorkStopped{};
}

class NoStepProgress final : public StepProgress {
public:
    void begin(const std::string&, int) override {}
    bool step(int) override { return true; }
};

// Busy pointer for the life of a scope, whichever way the scope is left.
class BusyScope {
public:
    explicit BusyScope(ProgressSink& sink) : sink_(sink) { sink_.setBusy(true); }
    ~BusyScope() { sink_.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ProgressSink& sink_;
};

}  // namespace rinkbook
