// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder's files byte for byte, to show that a step that failed left every file as it was and no
// temporary behind.

#include <sys/stat.h>

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <map>
#include <string>

#include "support/temp_appdir.h"

namespace rinkbook::test {

// Every file of a folder, hidden ones too (the temporaries), byte for byte.
using Folder = std::map<QString, std::string>;

inline Folder Snapshot(const QString& path) {
    Folder out;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        // A FIFO or a device is noted by its kind: reading it could wait for ever.
        struct stat st {};
        const bool regular =
            ::stat(QFile::encodeName(it.filePath()).constData(), &st) == 0 && S_ISREG(st.st_mode);
        out[it.fileName()] = regular ? ReadBytes(it.filePath()) : std::string("(not a file)");
    }
    return out;
}

inline Folder Snapshot(const TempAppDir& dir) {
    return Snapshot(dir.path());
}

// The names of the files that are not as expected, for the failure text.
inline QString Differences(const Folder& expected, const Folder& actual) {
    QStringList names;
    for (const auto& [name, bytes] : expected) {
        auto it = actual.find(name);
        if (it == actual.end())
            names << name + QStringLiteral(" (gone)");
        else if (it->second != bytes)
            names << name + QStringLiteral(" (changed)");
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name)) names << name + QStringLiteral(" (new)");
    return names.join(QStringLiteral(", "));
}

}  // namespace rinkbook::test

// The folder holds exactly the files of `expected`, byte for byte.
#define VERIFY_FOLDER(expected, path)                                                              \
    do {                                                                                           \
        const ::rinkbook::test::Folder now_ = ::rinkbook::test::Snapshot(path);                    \
        QVERIFY2(now_ == (expected), qPrintable(::rinkbook::test::Differences((expected), now_))); \
    } while (false)
