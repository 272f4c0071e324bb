// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_writer.h"

#include <QByteArray>
#include <QLocale>
#include <charconv>
#include <cmath>

#include "base/latin1_text.h"

namespace rinkbook::cli {

// Streams JSON through a string buffer, with a stack of the open containers to decide on commas,
// line breaks and blanks. Keys, values and opening brackets first pass BeforeValue, which writes
// the separator; a key sets afterKey_ so that its value gets none. The buffer goes to the stream
// when it reaches 64 KiB, when the outermost container closes and at destruction. Calls have to
// nest properly, since brackets are not checked against what is open.
JsonWriter::JsonWriter(std::ostream& out, Layout layout) : out_(out), layout_(layout) {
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
    buffer_.append((layout_ == Layout::Indented ? 4 : 2) * levels, ' ');
}

void JsonWriter::BeforeValue() {
    // The key has already written the separator for this member, so its value follows on the same
    // line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;  // the document's value
    Container& container = open_.back();
    const bool first = container.empty;
    container.empty = false;
    // Members of an object in Rows stay on one line, and the size check below is not reached for
    // them.
    if (layout_ == Layout::Rows && !container.array) {
        if (!first) buffer_ += ", ";
        return;
    }
    buffer_ += first ? "\n" : ",\n";
    // An element of an array inside the outermost object gets 8 blanks in Indented (two open
    // containers of 4) and 2 in Rows (one open array).
    Indent(layout_ == Layout::Indented ? open_.size() : arrays_);
    FlushIfFull();
}

JsonWriter& JsonWriter::key(std::string_view asciiKey) {
    BeforeValue();
    buffer_ += '"';
    buffer_ += asciiKey;
    buffer_ += "\": ";
    afterKey_ = true;
    return *this;
}

void JsonWriter::Open(char bracket) {
    // Comes before the push, so that the separator and the blanks are those of the surrounding
    // container.
    BeforeValue();
    buffer_ += bracket;
    const bool array = bracket == '[';
    open_.push_back({array, true});
    if (array) ++arrays_;
}

JsonWriter& JsonWriter::beginObject() {
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    Open('[');
    return *this;
}

void JsonWriter::Close(char bracket) {
    // Copied, because pop_back destroys the element. Something has to be open here.
    const Container container = open_.back();
    open_.pop_back();
    if (container.array) --arrays_;
    if (layout_ == Layout::Indented) {
        // Empty or not, the closing bracket stands on a line of its own.
        buffer_ += '\n';
        Indent(open_.size());
    } else if (container.array && !container.empty) {
        // Only a filled array in Rows gets a line for its bracket; an empty one stays "[]".
        buffer_ += '\n';
        Indent(arrays_);
    }
    buffer_ += bracket;
    if (open_.empty()) {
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

JsonWriter& JsonWriter::null() {
    BeforeValue();
    buffer_ += "null";
    return *this;
}

JsonWriter& JsonWriter::value(long long v) {
    BeforeValue();
    char digits[24];
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no closing
    // zero, so the returned end gives the length.
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    buffer_.append(digits, end);
    return *this;
}

JsonWriter& JsonWriter::value(double v) {
    BeforeValue();
    // JSON has no form for infinity or NaN.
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
        // Byte 0xE9 (e-acute) goes out as the two UTF-8 bytes C3 A9.
        if (u >= 0x80) {
            AppendUtf8FromLatin1(buffer_, std::string_view(&ch, 1));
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
