/*
 * Builds JSON text in a buffer and passes it to the stream in large pieces. BeforeValue runs ahead
 * of each key, value and opening bracket and puts in the comma, line break and indentation; the
 * stack empty_ holds one flag per open container for this, and afterKey_ keeps a value on its
 * key's line. Closing the outermost container ends the document and flushes it. Calls must be
 * properly nested, as nothing checks that a bracket matches or that a key is followed by a value.
 */
#include "cli/json_writer.h"

#include <QByteArray>
#include <QLocale>
#include <charconv>
#include <cmath>

namespace rinkbook::cli {

// Room beyond the flush limit: the size is tested between values, so the buffer can pass 64 KiB by
// the length of what was added last.
JsonWriter::JsonWriter(std::ostream& out) : out_(out) {
    buffer_.reserve(kFlushBytes + 4096);
}

JsonWriter::~JsonWriter() {
    Flush();
}

void JsonWriter::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void JsonWriter::Indent(std::size_t levels) {
    buffer_.append(4 * levels, ' ');
}

// An item in a container starts a new line, preceded by a comma unless it is the first. For [1,
// 2], the 1 gets a bare line break and clears the flag, so the 2 gets a comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty()) return;  // the document's value
    buffer_ += empty_.back() ? "\n" : ",\n";
    empty_.back() = false;
    Indent(empty_.size());
    FlushIfFull();
}

// The separator is written here, and afterKey_ stops the value from adding a second one. The key
// is not escaped, so it must hold no quote or backslash.
JsonWriter& JsonWriter::key(std::string_view asciiKey) {
    BeforeValue();
    buffer_ += '"';
    buffer_ += asciiKey;
    buffer_ += "\": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    BeforeValue();
    buffer_ += '{';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    BeforeValue();
    buffer_ += '[';
    empty_.push_back(true);
    return *this;
}

// The level is popped before indenting, so the bracket lines up with the line that opened it. A
// container must be open.
void JsonWriter::Close(char bracket) {
    // Empty or not, the closing bracket stands on a line of its own.
    empty_.pop_back();
    buffer_ += '\n';
    Indent(empty_.size());
    buffer_ += bracket;
    if (empty_.empty()) {
        buffer_ += '\n';
        Flush();
    }
}

JsonWriter& JsonWriter::endObject() {
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::value(long long v) {
    BeforeValue();
    // A long long takes at most 20 characters, a sign and 19 digits, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    buffer_.append(digits, end);
    return *this;
}

JsonWriter& JsonWriter::value(double v) {
    BeforeValue();
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(v)) {
        buffer_ += "null";
        return *this;
    }
    // Qt's own shortest form, exponent and all, so the bytes are those of QJsonDocument.
    const QByteArray text = QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
    buffer_.append(text.constData(), static_cast<std::size_t>(text.size()));
    return *this;
}

JsonWriter& JsonWriter::latin1(std::string_view text) {
    BeforeValue();
    static constexpr char kHex[] = "0123456789abcdef";
    buffer_ += '"';
    for (const char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        // For example e-acute, 0xE9, becomes 0xC3 0xA9.
        if (u >= 0x80) {
            // Latin-1 is the first 256 code points: two bytes of UTF-8.
            buffer_ += static_cast<char>(0xC0 | (u >> 6));
            buffer_ += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u == '"' || u == '\\') {
            buffer_ += '\\';
            buffer_ += ch;
        } else if (u >= 0x20) {
            buffer_ += ch;
        } else {
            buffer_ += '\\';
            switch (u) {
                case '\b':
                    buffer_ += 'b';
                    break;
                case '\f':
                    buffer_ += 'f';
                    break;
                case '\n':
                    buffer_ += 'n';
                    break;
                case '\r':
                    buffer_ += 'r';
                    break;
                case '\t':
                    buffer_ += 't';
                    break;
                default:
                    buffer_ += "u00";
                    buffer_ += kHex[u >> 4];
                    buffer_ += kHex[u & 0xF];
            }
        }
    }
    buffer_ += '"';
    return *this;
}

}  // namespace rinkbook::cli
