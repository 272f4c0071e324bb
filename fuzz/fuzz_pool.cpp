// SPDX-License-Identifier: GPL-3.0-or-later
// The field reader and the pool loader on arbitrary bytes: they may refuse the input with an error,
// never crash, hang or read out of bounds; a pool they accept saves and reloads to the same tables.

#include <QDate>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "base/fields.h"
#include "pool/pool_files.h"

using namespace rinkbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the header's counts, the rest is the data file.
    try {
        FieldReader reader(bytes, QStringLiteral("fuzz"));
        int fields = 0;
        while (!reader.atEnd() && fields++ < 10000) {
            if (fields % 3 == 0)
                reader.readInt16();
            else
                reader.readText();
        }
    } catch (const RinkbookError&) {
    }
    if (size == 0) return 0;
    PoolState pool;
    pool.clientCount = 1 + data[0] % 4;
    pool.picksPerClient = 1 + (data[0] >> 2) % 14;
    try {
        PoolHeader header =
            ParsePoolHeader(bytes.substr(1), QStringLiteral("fuzz.def"), QDate(1998, 3, 15));
        (void)header;
    } catch (const RinkbookError&) {
    }
    SizePoolTables(pool);
    try {
        ParsePoolData(pool, bytes.substr(1), QStringLiteral("fuzz.dat"));
    } catch (const RinkbookError&) {
        return 0;
    }
    // Whatever was accepted must survive a save and a reload unchanged, unless it holds a text
    // that cannot be stored (a double quote read from an unterminated field is refused on save).
    std::string saved;
    try {
        saved = FormatPoolData(pool);
    } catch (const RinkbookError&) {
        return 0;
    }
    PoolState again = pool;
    ParsePoolData(again, saved, QStringLiteral("saved"));
    if (!(again.clients == pool.clients) || !(again.picks == pool.picks)) __builtin_trap();
    return 0;
}
