// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors of the core. Every one carries a complete sentence for the organiser; commands show it
// in a message box and leave the open pool as it was.

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

namespace rinkbook {

class RinkbookError : public std::runtime_error {
public:
    explicit RinkbookError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A 16-bit count or statistic left -32768..32767.
class OverflowError : public RinkbookError {
public:
    OverflowError()
        : RinkbookError(QCoreApplication::translate(
              "FileError", "Overflow: a number left the range -32768 to 32767.")) {}
    // Where the overflow can name what overflowed.
    explicit OverflowError(const QString& message) : RinkbookError(message) {}
};

// A file that could not be read or written: names the file, the record (0 when the whole file is
// concerned) and why.
class FileError : public RinkbookError {
public:
    FileError(const QString& path, int record, const QString& reason)
        : RinkbookError(Compose(path, record, reason)),
          path_(path),
          record_(record),
          reason_(reason) {}
    const QString& path() const { return path_; }
    int record() const { return record_; }
    const QString& reason() const { return reason_; }

private:
    static QString Compose(const QString& path, int record, const QString& reason) {
        QString text = QCoreApplication::translate("FileError", "File: ") + path;
        if (record > 0)
            text +=
                QCoreApplication::translate("FileError", "\rRecord: ") + QString::number(record);
        return text + QStringLiteral("\r") + reason;
    }
    QString path_;
    int record_;
    QString reason_;
};

}  // namespace rinkbook
