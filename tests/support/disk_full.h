// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full disk for the life of the scope: no file of the process may grow past `bytes`, and the
// write that would fails (SIGXFSZ ignored) instead of ending the process. Unlike a read-only
// folder this holds for root too. Child processes started meanwhile inherit the limit.

#include <sys/resource.h>

#include <csignal>

namespace rinkbook::test {

class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    struct rlimit old_ {};
    void (*previous_)(int) = nullptr;
};

}  // namespace rinkbook::test
