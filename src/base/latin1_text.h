#pragma once
// Typed text against the Latin-1 bytes the pool files hold.

#include <QString>
#include <optional>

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

}  // namespace rinkbook
