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

// The same text piece by piece, so that a large source is never held whole as text beside its
// bytes. The encoding is the one DecodeSourceBytes chooses (judging UTF-8 takes one pass over the
// bytes, keeping nothing), and the pieces joined are its text exactly.
class SourceTextStream {
public:
    explicit SourceTextStream(std::string_view bytes);
    SourceEncoding encoding() const { return encoding_; }
    // The bytes the text is decoded from: those after a byte-order mark.
    std::string_view body() const { return body_; }
    // Appends the text of about the next `bytes` bytes to text; false when none are left.
    bool appendTo(QString& text, std::size_t bytes = std::size_t{1} << 16);

private:
    SourceEncoding encoding_ = SourceEncoding::Utf8;
    std::string_view body_;
    std::size_t done_ = 0;
};

// The text of one Windows-1252 byte.
char16_t Windows1252Char(unsigned char byte);

// The 1-based line of the text at position pos: CR LF, LF and CR each end a line.
int LineAt(const QString& text, qsizetype pos);

}  // namespace rinkbook
