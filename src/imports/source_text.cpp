// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/source_text.h"

#include <QStringDecoder>

namespace rinkbook {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Stateless makes a sequence cut off at the end an error instead of holding it back for more
// input. A null error means the caller does not ask.
QString Decode(QStringConverter::Encoding encoding, std::string_view bytes, bool* error) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (error) *error = decoder.hasError();
    return text;
}

QStringConverter::Encoding QtEncoding(SourceEncoding encoding) {
    switch (encoding) {
        case SourceEncoding::Utf16LE:
            return QStringConverter::Utf16LE;
        case SourceEncoding::Utf16BE:
            return QStringConverter::Utf16BE;
        default:
            return QStringConverter::Utf8;
    }
}

// Where a piece of body from begin that should end near `end` may end without cutting a
// character in two: decoded alone, each piece then gives what the whole would give there.
std::size_t PieceEnd(std::string_view body, std::size_t begin, std::size_t end,
                     SourceEncoding encoding) {
    if (end >= body.size()) return body.size();
    if (encoding == SourceEncoding::Utf8) {
        // Not before a continuation byte (a valid character has at most three).
        std::size_t e = end;
        for (int back = 0;
             back < 3 && e > begin + 1 && (static_cast<unsigned char>(body[e]) & 0xC0) == 0x80;
             ++back)
            --e;
        return e;
    }
    if (encoding == SourceEncoding::Windows1252) return end;
    // UTF-16: whole code units, and not between the two halves of a surrogate pair.
    std::size_t e = end - (end % 2);
    if (e >= begin + 4) {
        const auto lo = static_cast<unsigned char>(body[e - 2]);
        const auto hi = static_cast<unsigned char>(body[e - 1]);
        const unsigned unit = encoding == SourceEncoding::Utf16LE ? lo | (hi << 8) : (lo << 8) | hi;
        if (unit >= 0xD800 && unit <= 0xDBFF) e -= 2;
    }
    return e > begin ? e : end;
}

// Appends the text of one piece; true when the decoder found no fault in it.
bool AppendPiece(QString& text, std::string_view piece, SourceEncoding encoding) {
    const qsizetype old = text.size();
    if (encoding == SourceEncoding::Windows1252) {
        text.resize(old + static_cast<qsizetype>(piece.size()));
        QChar* out = text.data() + old;
        for (char c : piece) *out++ = QChar(Windows1252Char(static_cast<unsigned char>(c)));
        return true;
    }
    QStringDecoder decoder(QtEncoding(encoding), QStringConverter::Flag::Stateless);
    const QByteArrayView bytes(piece.data(), static_cast<qsizetype>(piece.size()));
    text.resize(old + decoder.requiredSpace(bytes.size()));
    const QChar* end = decoder.appendToBuffer(text.data() + old, bytes);
    text.resize(end - text.constData());
    return !decoder.hasError();
}

// Whether the whole body is valid UTF-8, read in pieces into one scratch buffer.
bool IsUtf8(std::string_view body) {
    QString scratch;
    for (std::size_t begin = 0; begin < body.size();) {
        const std::size_t end =
            PieceEnd(body, begin, begin + (std::size_t{1} << 20), SourceEncoding::Utf8);
        scratch.clear();
        if (!AppendPiece(scratch, body.substr(begin, end - begin), SourceEncoding::Utf8))
            return false;
        begin = end;
    }
    return true;
}

}  // namespace

SourceTextStream::SourceTextStream(std::string_view bytes) {
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
            encoding_ = b0 == 0xFF ? SourceEncoding::Utf16LE : SourceEncoding::Utf16BE;
            body_ = bytes.substr(2);
            return;
        }
    }
    body_ = bytes;
    if (body_.size() >= 3 && body_.substr(0, 3) == "\xEF\xBB\xBF") body_.remove_prefix(3);
    encoding_ = IsUtf8(body_) ? SourceEncoding::Utf8 : SourceEncoding::Windows1252;
}

bool SourceTextStream::appendTo(QString& text, std::size_t bytes) {
    if (done_ >= body_.size()) return false;
    const std::size_t end =
        PieceEnd(body_, done_, done_ + std::max<std::size_t>(bytes, 4), encoding_);
    AppendPiece(text, body_.substr(done_, end - done_), encoding_);
    done_ = end;
    return true;
}

// 0x80 gives 0x20AC from the table; 0x81 finds 0 there and is returned as 0x81.
char16_t Windows1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0)
        return kHighControls[byte - 0x80];
    return byte;
}

SourceText DecodeSourceBytes(std::string_view bytes) {
    SourceText result;
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
            const bool little = b0 == 0xFF;
            result.encoding = little ? SourceEncoding::Utf16LE : SourceEncoding::Utf16BE;
            result.text = Decode(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                 bytes.substr(2), nullptr);
            return result;
        }
    }
    std::string_view body = bytes;
    if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    bool invalid = false;
    QString utf8 = Decode(QStringConverter::Utf8, body, &invalid);
    if (!invalid) {
        result.encoding = SourceEncoding::Utf8;
        result.text = std::move(utf8);
        return result;
    }
    // The byte-order mark goes in either case: a file marked UTF-8 with one bad byte further on
    // is still no "ï»¿Player" heading.
    result.encoding = SourceEncoding::Windows1252;
    result.text.resize(static_cast<qsizetype>(body.size()));
    QChar* out = result.text.data();
    for (std::size_t i = 0; i < body.size(); ++i)
        out[i] = QChar(Windows1252Char(static_cast<unsigned char>(body[i])));
    return result;
}

int LineAt(const QString& text, qsizetype pos) {
    int line = 1;
    const QChar* s = text.constData();
    const qsizetype end = std::min(pos, text.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (s[i] == QLatin1Char('\n')) {
            ++line;
        } else if (s[i] == QLatin1Char('\r')) {
            if (i + 1 < text.size() && s[i + 1] == QLatin1Char('\n')) {
                if (i + 1 >= end) break;  // pos sits between CR and LF: still this line
                ++i;
            }
            ++line;
        }
    }
    return line;
}

}  // namespace rinkbook
