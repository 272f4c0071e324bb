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

QString Decode(QStringConverter::Encoding encoding, std::string_view bytes, bool* error) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (error) *error = decoder.hasError();
    return text;
}

}  // namespace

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
