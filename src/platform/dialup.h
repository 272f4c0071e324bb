// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closing the dial-up connections of the system.

namespace rinkbook {

class DialUp {
public:
    virtual ~DialUp() = default;
    // Hangs up every active dial-up connection; nothing is reported.
    virtual void hangUpAll() = 0;
};

// The real one: the Windows remote-access functions, loaded when needed; elsewhere there is no
// dial-up networking and it does nothing.
class SystemDialUp final : public DialUp {
public:
    void hangUpAll() override;
};

}  // namespace rinkbook
