// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/csv_reader.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <utility>

#include "base/errors.h"
#include "imports/source_text.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ImportCore)
};
}  // namespace

namespace {

bool IsLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The apostrophe this program's CSV writers put before a text a spreadsheet would run as a
// formula.
QString WithoutFormulaMark(QString cell) {
    if (cell.size() >= 2 && cell[0] == QLatin1Char('\'') &&
        QStringView(u"=+-@\t\r").contains(cell[1]))
        cell.remove(0, 1);
    return cell;
}

// The piece first asked of a feed; a record longer than the text held asks for as much again.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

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
    // A header without any of the three has all counts at 0 and so gets the comma.
    if (commas >= semicolons && commas >= tabs) return QLatin1Char(',');
    if (semicolons >= tabs) return QLatin1Char(';');
    return QLatin1Char('\t');
}

CsvReader::CsvReader(CsvTextFeed feed, const QString& fileName)
    : feed_(std::move(feed)), fileName_(fileName) {
    for (;;) {
        const qsizetype pos = pos_;
        const int line = line_;
        try {
            FindHeader();
            return;
        } catch (const NeedMore&) {
            pos_ = pos;
            line_ = line;
            Refill();
        }
    }
}

// True at the end of the text; at the end of what is held of it, more is needed first.
bool CsvReader::End(qsizetype i) const {
    if (i < n_) return false;
    if (!final_) throw NeedMore{};
    return true;
}

// Drops what was read and appends the next piece: as large again as what is still held, so
// that a record spanning many pieces is not read again for each.
void CsvReader::Refill() {
    buffer_.remove(0, pos_);
    pos_ = 0;
    const std::size_t want =
        std::max(kPieceBytes, static_cast<std::size_t>(buffer_.size()) * sizeof(QChar));
    if (!feed_ || !feed_(buffer_, want)) final_ = true;
    s_ = buffer_.constData();
    n_ = buffer_.size();
}

// The first line holding more than blanks is the header.
void CsvReader::FindHeader() {
    qsizetype pos = pos_;
    int line = line_;
    for (;;) {
        if (End(pos))
            throw FileError(fileName_, 0, Texts::tr("The file is empty: it holds no header line."));
        qsizetype end = pos;
        bool blank = true;
        while (!End(end) && !IsLineEnd(s_[end])) {
            if (s_[end] != QLatin1Char(' ') && s_[end] != QLatin1Char('\t')) blank = false;
            ++end;
        }
        if (!blank) {
            delimiter_ = DetectDelimiter(QStringView(s_ + pos, end - pos));
            pos_ = pos;
            line_ = line;
            header_ = Record();
            return;
        }
        pos = end;
        if (!End(pos)) {
            if (s_[pos] == QLatin1Char('\r') && !End(pos + 1) && s_[pos + 1] == QLatin1Char('\n'))
                ++pos;
            ++pos;
            ++line;
        }
    }
}

bool CsvReader::next(CsvRecord& record) {
    for (;;) {
        const qsizetype pos = pos_;
        const int line = line_;
        try {
            if (End(pos_)) return false;
            record = Record();
            return true;
        } catch (const NeedMore&) {
            pos_ = pos;
            line_ = line;
            Refill();
        }
    }
}

CsvRecord CsvReader::Record() {
    CsvRecord record;
    record.line = line_;
    for (;;) {
        record.cells.append(WithoutFormulaMark(RawField()));
        if (End(pos_)) break;
        if (s_[pos_] == delimiter_) {
            ++pos_;
            // A delimiter at the very end of the text still ends a last, empty field.
            if (End(pos_)) {
                record.cells.append(QString());
                break;
            }
            continue;
        }
        LineEnd();
        break;
    }
    return record;
}

bool CsvReader::IsBlank(QChar c) const {
    return (c == QLatin1Char(' ') || c == QLatin1Char('\t')) && c != delimiter_;
}

// Consumes the line end at pos_ (CR LF, LF or CR) and counts the line.
void CsvReader::LineEnd() {
    if (s_[pos_] == QLatin1Char('\r') && !End(pos_ + 1) && s_[pos_ + 1] == QLatin1Char('\n'))
        ++pos_;
    ++pos_;
    ++line_;
}

QString CsvReader::RawField() {
    // Blanks before an opening quote are not part of a quoted field.
    qsizetype q = pos_;
    while (!End(q) && IsBlank(s_[q])) ++q;
    if (!End(q) && s_[q] == QLatin1Char('"')) {
        pos_ = q;
        return Quoted();
    }
    const qsizetype start = pos_;
    while (!End(pos_) && s_[pos_] != delimiter_ && !IsLineEnd(s_[pos_])) ++pos_;
    return QString(s_ + start, pos_ - start);
}

QString CsvReader::Quoted() {
    const int openLine = line_;
    ++pos_;  // the opening quote
    QString value;
    for (;;) {
        qsizetype start = pos_;
        while (!End(pos_) && s_[pos_] != QLatin1Char('"')) {
            if (IsLineEnd(s_[pos_])) {
                if (s_[pos_] == QLatin1Char('\r') && !End(pos_ + 1) &&
                    s_[pos_ + 1] == QLatin1Char('\n'))
                    ++pos_;
                ++line_;
            }
            ++pos_;
        }
        if (End(pos_))
            throw FileError(
                fileName_, 0,
                Texts::tr("The quote opened on line %1 is never closed.").arg(openLine));
        value.append(s_ + start, pos_ - start);
        ++pos_;  // the quote
        if (!End(pos_) && s_[pos_] == QLatin1Char('"')) {
            value.append(QLatin1Char('"'));
            ++pos_;
            continue;
        }
        break;
    }
    // Anything between the closing quote and the delimiter is kept, blanks aside: a reader
    // that refused such files would refuse what spreadsheets sometimes write.
    qsizetype start = pos_;
    while (!End(pos_) && s_[pos_] != delimiter_ && !IsLineEnd(s_[pos_])) ++pos_;
    const QString rest = QString(s_ + start, pos_ - start).trimmed();
    if (!rest.isEmpty()) value.append(rest);
    return value;
}

CsvTable ReadCsv(const QString& text, const QString& fileName, StepProgress* progress) {
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        throw FileError(fileName, 0,
                        Texts::tr("Line %1 holds a NUL character: this is not a text file.")
                            .arg(LineAt(text, nul)));
    bool given = false;
    CsvReader reader(
        [&](QString& piece, std::size_t) {
            if (given) return false;
            piece += text;
            given = true;
            return true;
        },
        fileName);
    CsvTable table;
    table.delimiter = reader.delimiter();
    table.header = reader.header();
    for (CsvRecord record; reader.next(record);) {
        table.records.push_back(std::move(record));
        StepEvery(progress, table.records.size(), std::numeric_limits<std::size_t>::max(), 4096);
    }
    return table;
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
