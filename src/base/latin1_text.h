// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typed text against the Latin-1 bytes the pool files hold.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace rinkbook {

// The first character of the text that Latin-1 cannot hold, whole: a character beyond U+FFFF is
// both its halves, so a message can show it. Nothing when every character fits.
std::optional<QString> FirstNonLatin1(const QString& text);

// True when the text holds a control character (a line break, a tab, ...): a line edit keeps
// them when they are pasted, and a one-line text must not hold them.
bool HasControlCharacter(const QString& text);

// The first `count` characters of the text, a character beyond U+FFFF counted once and never cut
// in two.
QString LeftCharacters(const QString& text, qsizetype count);

// Latin-1 bytes as UTF-8, for the terminal, a JSON text and the published files: Latin-1 is the
// first 256 code points, so each byte from 0x80 becomes two. (Text for Qt is
// QString::fromLatin1.)
void AppendUtf8FromLatin1(std::string& utf8, std::string_view latin1);
std::string Utf8FromLatin1(std::string_view latin1);

}  // namespace rinkbook
