// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/csv_reader.h"

#include <limits>

#include "base/errors.h"
#include "imports/source_text.h"

namespace rinkbook {

namespace {

bool IsLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

class CsvParser {
public:
    CsvParser(const QString& text, QChar delimiter, qsizetype start, int line,
              const QString& fileName)
        : s_(text.constData()),
          n_(text.size()),
          delimiter_(delimiter),
          pos_(start),
          line_(line),
          fileName_(fileName) {}

    bool atEnd() const { return pos_ >= n_; }

    CsvRecord next() {
        CsvRecord record;
        record.line = line_;
        for (;;) {
            record.cells.append(Field());
            if (pos_ >= n_) break;
            if (s_[pos_] == delimiter_) {
                ++pos_;
                // A delimiter at the very end of the text still ends a last, empty field.
                if (pos_ >= n_) record.cells.append(QString());
                if (pos_ >= n_) break;
                continue;
            }
            LineEnd();
            break;
        }
        return record;
    }

private:
    bool IsBlank(QChar c) const {
        return (c == QLatin1Char(' ') || c == QLatin1Char('\t')) && c != delimiter_;
    }

    // Consumes the line end at pos_ (CR LF, LF or CR) and counts the line.
    void LineEnd() {
        if (s_[pos_] == QLatin1Char('\r') && pos_ + 1 < n_ && s_[pos_ + 1] == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
        ++line_;
    }

    QString Field() { return WithoutFormulaMark(RawField()); }

    // The apostrophe this program's CSV writers put before a text a spreadsheet would run as a
    // formula.
    static QString WithoutFormulaMark(QString cell) {
        if (cell.size() >= 2 && cell[0] == QLatin1Char('\'') &&
            QStringView(u"=+-@\t\r").contains(cell[1]))
            cell.remove(0, 1);
        return cell;
    }

    QString RawField() {
        // Blanks before an opening quote are not part of a quoted field.
        qsizetype q = pos_;
        while (q < n_ && IsBlank(s_[q])) ++q;
        if (q < n_ && s_[q] == QLatin1Char('"')) {
            pos_ = q;
            return Quoted();
        }
        const qsizetype start = pos_;
        while (pos_ < n_ && s_[pos_] != delimiter_ && !IsLineEnd(s_[pos_])) ++pos_;
        return QString(s_ + start, pos_ - start);
    }

    QString Quoted() {
        const int openLine = line_;
        ++pos_;  // the opening quote
        QString value;
        for (;;) {
            qsizetype start = pos_;
            while (pos_ < n_ && s_[pos_] != QLatin1Char('"')) {
                if (IsLineEnd(s_[pos_])) {
                    if (s_[pos_] == QLatin1Char('\r') && pos_ + 1 < n_ &&
                        s_[pos_ + 1] == QLatin1Char('\n'))
                        ++pos_;
                    ++line_;
                }
                ++pos_;
            }
            if (pos_ >= n_)
                throw FileError(
                    fileName_, 0,
                    QStringLiteral("The quote opened on line %1 is never closed.").arg(openLine));
            value.append(s_ + start, pos_ - start);
            ++pos_;  // the quote
            if (pos_ < n_ && s_[pos_] == QLatin1Char('"')) {
                value.append(QLatin1Char('"'));
                ++pos_;
                continue;
            }
            break;
        }
        // Anything between the closing quote and the delimiter is kept, blanks aside: a reader
        // that refused such files would refuse what spreadsheets sometimes write.
        qsizetype start = pos_;
        while (pos_ < n_ && s_[pos_] != delimiter_ && !IsLineEnd(s_[pos_])) ++pos_;
        const QString rest = QString(s_ + start, pos_ - start).trimmed();
        if (!rest.isEmpty()) value.append(rest);
        return value;
    }

    const QChar* s_;
    qsizetype n_;
    QChar delimiter_;
    qsizetype pos_;
    int line_;
    const QString& fileName_;
};

}  // namespace

QChar DetectDelimiter(QStringView headerLine) {
    qsizetype commas = 0, semicolons = 0, tabs = 0;
    for (QChar c : headerLine) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char('\t'))
            ++tabs;
    }
    if (commas >= semicolons && commas >= tabs) return QLatin1Char(',');
    if (semicolons >= tabs) return QLatin1Char(';');
    return QLatin1Char('\t');
}

CsvTable ReadCsv(const QString& text, const QString& fileName, StepProgress* progress) {
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        throw FileError(fileName, 0,
                        QStringLiteral("Line %1 holds a NUL character: this is not a text file.")
                            .arg(LineAt(text, nul)));
    // The first line holding more than blanks is the header.
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int line = 1;
    for (;;) {
        if (pos >= n)
            throw FileError(fileName, 0,
                            QStringLiteral("The file is empty: it holds no header line."));
        qsizetype end = pos;
        bool blank = true;
        while (end < n && !IsLineEnd(s[end])) {
            if (s[end] != QLatin1Char(' ') && s[end] != QLatin1Char('\t')) blank = false;
            ++end;
        }
        if (!blank) {
            CsvTable table;
            table.delimiter = DetectDelimiter(QStringView(s + pos, end - pos));
            CsvParser parser(text, table.delimiter, pos, line, fileName);
            table.header = parser.next();
            while (!parser.atEnd()) {
                table.records.push_back(parser.next());
                StepEvery(progress, table.records.size(), std::numeric_limits<std::size_t>::max(),
                          4096);
            }
            return table;
        }
        pos = end;
        if (pos < n) {
            if (s[pos] == QLatin1Char('\r') && pos + 1 < n && s[pos + 1] == QLatin1Char('\n'))
                ++pos;
            ++pos;
            ++line;
        }
    }
}

int CsvColumn(const QStringList& header, const QStringList& names) {
    for (int i = 0; i < header.size(); ++i)
        for (const QString& n : names)
            if (header[i].trimmed().compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString CsvCell(const CsvRecord& record, int column) {
    return column >= 0 && column < record.cells.size() ? record.cells[column].trimmed() : QString();
}

bool CsvRecordBlank(const CsvRecord& record) {
    for (const QString& c : record.cells)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

}  // namespace rinkbook
