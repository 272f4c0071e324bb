// SPDX-License-Identifier: GPL-3.0-or-later
// The field reader on arbitrary bytes, read as any mix of texts and numbers: it may refuse the
// input with an error, never crash, hang or read out of bounds; what it reads as text and writes
// back reads again as the same texts.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/fields.h"

using namespace rinkbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses which fields are read as numbers.
    const unsigned pattern = data[0];
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> texts;
    try {
        FieldReader reader(bytes, QStringLiteral("fuzz"));
        for (unsigned k = 0; !reader.atEnd(); ++k) {
            if (pattern & (1u << (k % 8))) {
                Int16 v = reader.readInt16();
                if (v.value() < Int16::kMin || v.value() > Int16::kMax) __builtin_trap();
            } else {
                reader.readReal();
            }
        }
    } catch (const RinkbookError&) {
    }
    try {
        FieldReader reader(bytes, QStringLiteral("fuzz"));
        while (!reader.atEnd()) texts.push_back(reader.readText());
    } catch (const RinkbookError&) {
        return 0;
    }
    FieldWriter writer;
    for (const std::string& t : texts) {
        if (t.find('"') != std::string::npos) return 0;  // cannot be stored, refused on save
        writer.text(t).endRecord();
    }
    FieldReader again(writer.bytes(), QStringLiteral("written"));
    for (const std::string& t : texts)
        if (again.readText() != t) __builtin_trap();
    if (!again.atEnd()) __builtin_trap();
    return 0;
}
