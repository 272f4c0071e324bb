// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_appdir.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <stdexcept>

namespace rinkbook::test {

namespace {

// A plain copy: QFile::copy syncs every file to the disk, which a busy disk makes the slowest part
// of a test that builds a program directory per case (and a temporary folder needs no sync).
void CopyUnsynced(const QString& from, const QString& to) {
    std::filesystem::copy_file(QFile::encodeName(from).toStdString(),
                               QFile::encodeName(to).toStdString());
}

}  // namespace

TempAppDir::TempAppDir(bool withShippedData) {
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
    if (!withShippedData) return;
    QDir data(QStringLiteral(RINKBOOK_SHIPPED_DATA));
    for (const QString& name : data.entryList(QDir::Files)) {
        if (name == QStringLiteral("CMakeLists.txt")) continue;
        CopyUnsynced(data.filePath(name), file(name));
    }
    QDir().mkpath(file(QStringLiteral("art")));
    QDir art(data.filePath(QStringLiteral("art")));
    for (const QString& name : art.entryList(QDir::Files))
        CopyUnsynced(art.filePath(name), file(QStringLiteral("art/") + name));
}

void TempAppDir::write(const QString& name, const std::string& bytes) const {
    WriteBytes(file(name), bytes);
}
std::string TempAppDir::read(const QString& name) const {
    return ReadBytes(file(name));
}

std::string ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void WriteBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    // Truncating keeps the tail of a longer old file from surviving behind shorter new bytes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QString TestData(const QString& name) {
    return QStringLiteral(RINKBOOK_TEST_DATA "/") + name;
}
QString ShippedData(const QString& name) {
    return QStringLiteral(RINKBOOK_SHIPPED_DATA "/") + name;
}

}  // namespace rinkbook::test
