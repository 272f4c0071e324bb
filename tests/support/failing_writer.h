// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A write that fails once N bytes have gone out, as a full disk does.

#include "base/file_io.h"

namespace rinkbook::test {

// Each call starts its own count: the first file that reaches the limit fails with ENOSPC.
RawWrite FailAfterBytes(std::size_t limit);

}  // namespace rinkbook::test
