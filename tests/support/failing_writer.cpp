// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/failing_writer.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

namespace rinkbook::test {

// Wraps the real write in a closure whose copies share one byte count, so the limit spans every
// descriptor written through them.
RawWrite FailAfterBytes(std::size_t limit) {
    auto written = std::make_shared<std::size_t>(0);
    return [written, limit](int fd, const char* data, std::size_t size) -> long {
        if (*written >= limit) {
            errno = ENOSPC;
            return -1;
        }
        // The write that crosses the limit is cut short, not refused: with limit 10 and 8 written,
        // a size of 5 passes on 2, and once those are out the next call fails.
        std::size_t n = std::min(size, limit - *written);
        long r = ::write(fd, data, n);
        if (r > 0) *written += static_cast<std::size_t>(r);
        return r;
    };
}

}  // namespace rinkbook::test
