// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/latin1_text.h"

#include <algorithm>

namespace rinkbook {

namespace {

// The length of the character that starts at i: 2 for a surrogate pair, else 1.
qsizetype CharacterLength(const QString& text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
               ? 2
               : 1;
}

}  // namespace

// It steps by whole characters, so the low half of a pair is not tested alone. A surrogate without
// its partner is above 0xFF too and comes back as a single unit.
std::optional<QString> FirstNonLatin1(const QString& text) {
    for (qsizetype i = 0; i < text.size(); i += CharacterLength(text, i))
        if (text.at(i).unicode() > 0xFF) return text.mid(i, CharacterLength(text, i));
    return std::nullopt;
}

bool HasControlCharacter(const QString& text) {
    // Single UTF-16 units are enough here, because both halves of a pair lie far above either
    // control range.
    for (QChar ch : text)
        if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F)) return true;
    return false;
}

QString LeftCharacters(const QString& text, qsizetype count) {
    qsizetype end = 0;
    // n counts characters while end counts UTF-16 units: for an "a", an emoji and a "b", a count
    // of 2 gives end = 3. A count of zero or less gives an empty text.
    for (qsizetype n = 0; n < count && end < text.size(); ++n) end += CharacterLength(text, end);
    return text.left(end);
}

void AppendUtf8FromLatin1(std::string& utf8, std::string_view latin1) {
    // Most names are ASCII, which is its own UTF-8.
    if (std::all_of(latin1.begin(), latin1.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        utf8 += latin1;
        return;
    }
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            utf8 += ch;
        } else {
            // The top two bits go into the first byte and the low six into the second: 0xE9
            // becomes 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

std::string Utf8FromLatin1(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    AppendUtf8FromLatin1(utf8, latin1);
    return utf8;
}

}  // namespace rinkbook
