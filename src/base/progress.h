#pragma once
// How long core operations reach the screen: a surface that can be cleared and printed on, the busy
// pointer, and a hook that keeps the interface live during long loops. Windows implement these;
// tests and the command-line tool use the silent ones.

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
