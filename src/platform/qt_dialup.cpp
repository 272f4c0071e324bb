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

// RASCONNA as the ANSI functions of the 32-bit program know it: 412 bytes, the size first, the
// connection handle after it.
constexpr std::uint32_t kRasConnSize = 412;
constexpr unsigned long kMaxConnections = 256;
constexpr std::size_t kHandleOffset = sizeof(std::uint32_t);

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
