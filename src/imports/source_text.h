// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a statistics source from its bytes: UTF-16 when it starts with its byte-order mark,
// else UTF-8 when the whole file is valid UTF-8 (a leading mark dropped), else Windows-1252, the
// code page spreadsheets write, its five undefined bytes read as Latin-1.

#include <QString>
#include <string_view>

namespace rinkbook {

enum class SourceEncoding { Utf16LE, Utf16BE, Utf8, Windows1252 };

struct SourceText {
    QString text;
    SourceEncoding encoding = SourceEncoding::Utf8;
};

SourceText DecodeSourceBytes(std::string_view bytes);

// The text of one Windows-1252 byte.
char16_t Windows1252Char(unsigned char byte);

// The 1-based line of the text at position pos: CR LF, LF and CR each end a line.
int LineAt(const QString& text, qsizetype pos);

}  // namespace rinkbook
