// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary folder laid out as the program's directory, with the shipped data files copied in.

#include <QString>
#include <QTemporaryDir>
#include <string>

namespace rinkbook::test {

class TempAppDir {
public:
    // withShippedData: copy data/ (teams.pik, the sample pool, ...) into the folder.
    explicit TempAppDir(bool withShippedData = true);
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
    void write(const QString& name, const std::string& bytes) const;
    std::string read(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Whole-file helpers for any path.
std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);
// A file of tests/data/ or of the shipped data/.
QString TestData(const QString& name);
QString ShippedData(const QString& name);

}  // namespace rinkbook::test
