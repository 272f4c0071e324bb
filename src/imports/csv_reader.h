// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CSV reader after RFC 4180: fields in double quotes may hold the delimiter, line breaks and
// doubled quotes; CR LF, LF and CR all end a record. The first non-empty line is the header, and
// the delimiter is whichever of comma, semicolon and tab it holds most often (a tie goes to the
// comma, then the semicolon).

#include <QString>
#include <QStringList>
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

// Reads the whole text. Throws FileError naming the file and the line when the text holds no
// header, a NUL character, or a quote still open at its end; fileName names the file in the
// message.
// progress counts the records read (a busy bar: their number is not known before); throws
// WorkStopped when it asks to stop.
CsvTable ReadCsv(const QString& text, const QString& fileName, StepProgress* progress = nullptr);

}  // namespace rinkbook
