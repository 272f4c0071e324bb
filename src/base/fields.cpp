// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/fields.h"

#include <cmath>
#include <cstdio>

#include "base/errors.h"
#include "base/numbers.h"

namespace rinkbook {

namespace {
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
}  // namespace

FieldReader::FieldReader(std::string_view data, QString fileName)
    : data_(data), fileName_(std::move(fileName)) {}

// The record named is the one last set by beginRecord; while it is 0 the message has no record
// line.
void FieldReader::Fail(const QString& reason) const {
    throw FileError(fileName_, record_, reason);
}

void FieldReader::SkipBlanks() {
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
}

// Takes at most one delimiter, so two commas in a row leave an empty field between them. The flag
// is cleared first so that the end of the data does not keep an earlier comma's promise of a
// field.
void FieldReader::ConsumeDelimiter() {
    afterComma_ = false;
    if (pos_ >= data_.size()) return;
    if (data_[pos_] == ',') {
        ++pos_;
        afterComma_ = true;
        return;
    }
    // CR LF, a lone CR or a lone LF all end a line.
    if (data_[pos_] == '\r') {
        ++pos_;
        // The LF goes with its CR; left behind, it would read as an extra empty field and count
        // the line twice.
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
        ++line_;
    } else if (data_[pos_] == '\n') {
        ++pos_;
        ++line_;
    }
}

bool FieldReader::atEnd() const {
    for (std::size_t i = pos_; i < data_.size(); ++i) {
        char c = data_[i];
        // 0x1A is the end-of-file mark of DOS text files. afterComma_ is not looked at here, so
        // after a last comma this is already true while ReadRaw still has one field to give.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a') return false;
    }
    return true;
}

// Leaves pos_ behind the delimiter, at the next field. The view returned points into data_, so it
// lasts as long as the caller's bytes.
std::string_view FieldReader::ReadRaw(bool* quoted) {
    SkipBlanks();
    // Trailing blanks and empty lines hold no field, unless a comma announced one: the empty
    // field after the file's last comma reads as an empty text or 0 like any other.
    if (atEnd() && !afterComma_) Fail(QStringLiteral("Input past end of file."));
    std::string_view field;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        *quoted = true;
        // Commas and line ends before the closing quote belong to the text, and a quote has no
        // escape. Without a closing quote the field runs to the end of the data.
        std::size_t close = data_.find('"', pos_ + 1);
        std::size_t end = close == std::string_view::npos ? data_.size() : close;
        field = data_.substr(pos_ + 1, end - pos_ - 1);
        // ConsumeDelimiter does not see the line feeds inside the quotes, so they are counted
        // here.
        for (char c : field)
            if (c == '\n') ++line_;
        pos_ = close == std::string_view::npos ? data_.size() : close + 1;
        // Anything between the closing quote and the delimiter is passed over.
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    } else {
        *quoted = false;
        std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
        field = data_.substr(start, pos_ - start);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
            field.remove_suffix(1);
    }
    ConsumeDelimiter();
    return field;
}

namespace {
// "#yyyy-mm-dd#" as a date, or an invalid date.
QDate ParseDateLiteral(std::string_view f) {
    // The length is tested first, which keeps the fixed positions below in range.
    if (f.size() != 12 || f.front() != '#' || f.back() != '#' || f[5] != '-' || f[8] != '-')
        return {};
    for (int i : {1, 2, 3, 4, 6, 7, 9, 10})
        if (f[static_cast<std::size_t>(i)] < '0' || f[static_cast<std::size_t>(i)] > '9') return {};
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t k = at; k < at + n; ++k) v = v * 10 + (f[k] - '0');
        return v;
    };
    // For "#1998-03-15#" the calls give 1998, 3 and 15. A day the calendar lacks, such as 02-30,
    // makes an invalid date.
    return QDate(number(1, 4), number(6, 2), number(9, 2));
}
}  // namespace

std::string FieldReader::readText() {
    bool quoted = false;
    std::string_view field = ReadRaw(&quoted);
    // A quoted "#1998-03-15#" stays as written; unquoted it becomes "03-15-1998". An unquoted
    // field that is no valid date falls through as plain text.
    if (!quoted && !field.empty() && field.front() == '#') {
        QDate d = ParseDateLiteral(field);
        if (d.isValid()) return DateMmDdYyyy(d);
    }
    return std::string(field);
}

namespace {
// The common case, a plain optional "-" and up to five digits, without the general number reader.
bool PlainInteger(std::string_view f, int* value) {
    std::size_t i = 0;
    bool negative = false;
    if (!f.empty() && f[0] == '-') {
        negative = true;
        i = 1;
    }
    // Refuses an empty field and a lone "-", and with five digits v stays at 99999 or less, so the
    // int cannot overflow.
    if (i == f.size() || f.size() - i > 5) return false;
    int v = 0;
    for (; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') return false;
        v = v * 10 + (f[i] - '0');
    }
    *value = negative ? -v : v;
    // A number such as 40000 gives false too, which sends readInt16 on to its range error.
    return Int16::Fits(*value);
}
}  // namespace

Int16 FieldReader::readInt16() {
    bool quoted = false;
    std::string_view field = ReadRaw(&quoted);
    int plain = 0;
    if (PlainInteger(field, &plain)) return Int16(plain);
    // An unclosed quote can make the field very long, so the message takes at most 40 bytes of it.
    if (!FitsInt16(field))
        Fail(QStringLiteral("The number ") + QString::fromLatin1(field.substr(0, 40)) +
             QStringLiteral(" does not fit (-32768 to 32767)."));
    return ReadInt16(field);
}

double FieldReader::readReal() {
    bool quoted = false;
    return LeadingNumber(ReadRaw(&quoted));
}

// The comma goes before a field, not after it, because the reader takes a comma at the end of a
// record as announcing one more field.
void FieldWriter::Separate() {
    if (fieldInRecord_) out_ += ',';
    fieldInRecord_ = true;
}

FieldWriter& FieldWriter::text(std::string_view s) {
    // Checked before anything is written, so a refused text leaves the output as it was.
    if (s.find('"') != std::string_view::npos)
        throw RinkbookError(QStringLiteral("A text holding a double quote cannot be stored: ") +
                            QString::fromLatin1(s));
    return rawText(s);
}

FieldWriter& FieldWriter::rawText(std::string_view s) {
    Separate();
    out_ += '"';
    out_ += s;
    out_ += '"';
    return *this;
}

FieldWriter& FieldWriter::number(Int16 v) {
    return number(static_cast<long long>(v.value()));
}

FieldWriter& FieldWriter::number(long long v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}

FieldWriter& FieldWriter::real(double v) {
    Separate();
    // The bound keeps the cast within long long, and the finite test keeps infinities and NaN away
    // from it. 3.0 is written as "3"; 2.5 goes to FormatGeneral.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        out_ += std::to_string(static_cast<long long>(v));
    } else {
        out_ += FormatGeneral(v, 15);
    }
    return *this;
}

FieldWriter& FieldWriter::date(const QDate& d) {
    Separate();
    char buffer[32];
    // The zero padding gives the twelve characters ParseDateLiteral demands.
    std::snprintf(buffer, sizeof buffer, "#%04d-%02d-%02d#", d.year(), d.month(), d.day());
    out_ += buffer;
    return *this;
}

FieldWriter& FieldWriter::endRecord() {
    out_ += "\r\n";
    // Without this the next record would begin with a comma.
    fieldInRecord_ = false;
    return *this;
}

std::string DateMmDdYyyy(const QDate& d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", d.month(), d.day(), d.year());
    return buffer;
}

}  // namespace rinkbook
