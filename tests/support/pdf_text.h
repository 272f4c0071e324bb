// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text and page count of a PDF file, by poppler's pdftotext and pdfinfo.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace rinkbook::test {

inline QString PdfText(const QString& path, const QStringList& options = {"-layout"}) {
    QProcess p;
    p.start("pdftotext", options + QStringList{path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : info.split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace rinkbook::test
