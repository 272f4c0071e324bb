// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field syntax shared by every data file of the program: quoted texts, plain integers and date
// literals, comma-separated, one record a line ending in CR LF. Reading takes fields one after
// another regardless of line breaks.

#include <QDate>
#include <QString>
#include <string>
#include <string_view>

#include "base/int16.h"

namespace rinkbook {

class FieldReader {
public:
    // data holds the file's bytes (Latin-1); fileName names it in error messages.
    FieldReader(std::string_view data, QString fileName);

    // The record number that errors name; callers set it as they begin each record.
    void beginRecord(int record) { record_ = record; }

    // The next field as text. A date literal (#yyyy-mm-dd#) becomes the date in the short date
    // form (DateMmDdYyyy). Throws FileError at the end of the data (input past end of file).
    std::string readText();
    // The next field as a 16-bit number: its leading number, rounded; no number reads as 0.
    // Throws FileError past the end or when the number does not fit.
    Int16 readInt16();
    // The next field's leading number as a real number, unrounded and unchecked.
    double readReal();

    // True when nothing but blanks and line ends remains.
    bool atEnd() const;
    // Line (1-based) at which the next field starts.
    int line() const { return line_; }

private:
    [[noreturn]] void Fail(const QString& reason) const;
    std::string_view ReadRaw(bool* quoted);
    void SkipBlanks();
    void ConsumeDelimiter();

    std::string_view data_;
    QString fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int record_ = 0;
    // The last field ended at a comma: a field follows it, empty if nothing but blanks does.
    bool afterComma_ = false;
};

class FieldWriter {
public:
    // A quoted text field. Text holding a double quote cannot be stored and throws RinkbookError;
    // windows refuse such text before it gets here.
    FieldWriter& text(std::string_view s);
    // A quoted field written unchanged even if it holds double quotes (the stored page).
    FieldWriter& rawText(std::string_view s);
    FieldWriter& number(Int16 v);
    FieldWriter& number(long long v);
    // A plain decimal of a real number: whole numbers without a decimal point.
    FieldWriter& real(double v);
    FieldWriter& date(const QDate& d);
    // Ends the record with CR LF.
    FieldWriter& endRecord();

    // Room for n bytes, for writers of large files.
    void reserve(std::size_t n) { out_.reserve(n); }
    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void Separate();
    std::string out_;
    bool fieldInRecord_ = false;
};

// The program's one date form, "mm-dd-yyyy": today's date in prompts and headers, and the short
// date form in which a stored date literal is shown.
std::string DateMmDdYyyy(const QDate& d);

}  // namespace rinkbook
