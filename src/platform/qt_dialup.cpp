// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>

#include "platform/dialup.h"

#ifdef Q_OS_WIN
#include <QLibrary>
#include <cstdint>
#include <cstring>
#include <vector>
#endif

namespace rinkbook {

#ifdef Q_OS_WIN
namespace {

// The first form of RASCONNA (size, handle, entry name of 257, device type of 17, device name of
// 129 characters): 412 bytes with the handle at 4 in a 32-bit program; in a 64-bit one the handle
// is aligned to 8, so it sits at 8 and the record takes 424 bytes.
constexpr std::size_t kHandleOffset = sizeof(void*) == 8 ? 8 : 4;
constexpr std::uint32_t kRasConnSize = sizeof(void*) == 8 ? 424 : 412;
constexpr unsigned long kMaxConnections = 256;

using RasEnumConnectionsFn = unsigned long(__stdcall*)(void* connections, unsigned long* bytes,
                                                       unsigned long* count);
using RasHangUpFn = unsigned long(__stdcall*)(void* handle);

}  // namespace

void SystemDialUp::hangUpAll() {
    QLibrary ras(QStringLiteral("rasapi32"));
    auto enumConnections =
        reinterpret_cast<RasEnumConnectionsFn>(ras.resolve("RasEnumConnectionsA"));
    auto hangUp = reinterpret_cast<RasHangUpFn>(ras.resolve("RasHangUpA"));
    if (!enumConnections || !hangUp) return;
    // The records are packed one after another in the buffer, each of the size given in the first.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(kMaxConnections) * kRasConnSize);
    *reinterpret_cast<std::uint32_t*>(buffer.data()) = kRasConnSize;
    unsigned long bytes = static_cast<unsigned long>(buffer.size());
    unsigned long count = 0;
    if (enumConnections(buffer.data(), &bytes, &count) != 0) return;
    for (unsigned long i = 0; i < count && i < kMaxConnections; ++i) {
        void* handle = nullptr;
        std::memcpy(&handle, buffer.data() + i * kRasConnSize + kHandleOffset, sizeof handle);
        hangUp(handle);
    }
}
#else
void SystemDialUp::hangUpAll() {}
#endif

}  // namespace rinkbook
