// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CSV reader after RFC 4180: fields in double quotes may hold the delimiter, line breaks and
// doubled quotes; CR LF, LF and CR all end a record. The first non-empty line is the header, and
// the delimiter is whichever of comma, semicolon and tab it holds most often (a tie goes to the
// comma, then the semicolon).

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "base/progress.h"

namespace rinkbook {

struct CsvRecord {
    int line = 0;  // the file line (1-based, every line counted) on which the record starts
    QStringList cells;
};

// Reading a table by its header: the column whose heading is one of `names` (trimmed, any case),
// or -1; a record's cell there, trimmed (empty past the record's end); whether a record is blank.
int CsvColumn(const QStringList& header, const QStringList& names);
QString CsvCell(const CsvRecord& record, int column);
bool CsvRecordBlank(const CsvRecord& record);

struct CsvTable {
    QChar delimiter = QLatin1Char(',');
    CsvRecord header;
    std::vector<CsvRecord> records;  // the records after the header, blank lines included
};

// The delimiter of a header line as written.
QChar DetectDelimiter(QStringView headerLine);

// Text handed to a reader in pieces: appends about `bytes` bytes' worth of the next piece to text;
// false when none is left.
using CsvTextFeed = std::function<bool(QString& text, std::size_t bytes)>;

// Reads a table record by record, holding only what is left of the piece being read (a record
// longer than a piece is read whole). The text must hold no NUL character: ReadCsv checks a whole
// text, a statistics source its bytes.
class CsvReader {
public:
    // Reads up to the header and the header. Throws FileError naming fileName when there is none.
    CsvReader(CsvTextFeed feed, const QString& fileName);
    QChar delimiter() const { return delimiter_; }
    const CsvRecord& header() const { return header_; }
    // The next record after the header (a blank line is one); false at the end. Throws FileError
    // for a quote still open at the end.
    bool next(CsvRecord& record);

private:
    struct NeedMore {};
    bool End(qsizetype i) const;
    void Refill();
    void FindHeader();
    CsvRecord Record();
    void LineEnd();
    QString RawField();
    QString Quoted();
    bool IsBlank(QChar c) const;

    CsvTextFeed feed_;
    QString fileName_;
    QString buffer_;
    const QChar* s_ = nullptr;
    qsizetype n_ = 0;
    qsizetype pos_ = 0;
    int line_ = 1;
    bool final_ = false;
    QChar delimiter_ = QLatin1Char(',');
    CsvRecord header_;
};

// Reads the whole text. Throws FileError naming the file and the line when the text holds no
// header, a NUL character, or a quote still open at its end; fileName names the file in the
// message.
// progress counts the records read (a busy bar: their number is not known before); throws
// WorkStopped when it asks to stop.
CsvTable ReadCsv(const QString& text, const QString& fileName, StepProgress* progress = nullptr);

}  // namespace rinkbook
