// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON written as it goes, for output as large as the largest pool's: no document tree is built.
// Texts are UTF-8 with QJsonDocument's escapes, numbers in its forms, "key": value, the document
// ended by a line feed. Two layouts:
//   Indented  that of QJsonDocument::toJson(Indented), byte for byte: every value on a line of
//             its own, four blanks a level (show, players). Keys are written in the order given;
//             callers give them sorted, the order in which a QJsonObject holds them.
//   Rows      one object a line: an object's members on one line, parted by ", "; an array's
//             elements each on a line of their own, two blanks for each array they are in, the
//             closing bracket under the line that opened it (history).

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rinkbook::cli {

class JsonWriter {
public:
    enum class Layout { Indented, Rows };
    explicit JsonWriter(std::ostream& out, Layout layout = Layout::Indented);
    // Writes what is still buffered.
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next member of the current object (plain ASCII).
    JsonWriter& key(std::string_view asciiKey);
    JsonWriter& value(long long v);
    JsonWriter& value(int v) { return value(static_cast<long long>(v)); }
    // A real number in its shortest form that reads back the same; not finite: null.
    JsonWriter& value(double v);
    // A text of Latin-1 bytes.
    JsonWriter& latin1(std::string_view text);
    JsonWriter& null();

    // A member: key and value.
    template <typename T>
    JsonWriter& member(std::string_view asciiKey, const T& v) {
        key(asciiKey);
        return value(v);
    }
    JsonWriter& latin1Member(std::string_view asciiKey, std::string_view text) {
        key(asciiKey);
        return latin1(text);
    }

private:
    void BeforeValue();
    void Indent(std::size_t levels);
    void Open(char bracket);
    void Close(char bracket);
    void FlushIfFull() {
        if (buffer_.size() >= kFlushBytes) Flush();
    }
    void Flush();

    static constexpr std::size_t kFlushBytes = 64u << 10;
    std::ostream& out_;
    std::string buffer_;
    const Layout layout_;
    struct Container {
        bool array;
        bool empty;  // nothing in it yet
    };
    std::vector<Container> open_;
    std::size_t arrays_ = 0;  // of open_
    bool afterKey_ = false;
};

}  // namespace rinkbook::cli
