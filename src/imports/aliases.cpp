// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/aliases.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include "base/errors.h"
#include "base/fields.h"
#include "base/file_lock.h"
#include "imports/player_names.h"

namespace rinkbook {

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ImportCore)
};
}  // namespace

namespace {

// A field of the file: UTF-8 when it is valid UTF-8 beyond ASCII (a file typed in an editor of
// today), else the program's own Latin-1.
QString FieldText(const std::string& bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (!ascii) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text =
            decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (!decoder.hasError()) return text;
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

AliasTable ParseAliases(std::string_view bytes, const QString& fileName) {
    AliasTable table;
    FieldReader reader(bytes, fileName);
    int record = 0;
    while (!reader.atEnd()) {
        reader.beginRecord(++record);
        const int line = reader.line();
        try {
            const std::string pool = NormalisePlayerName(FieldText(reader.readText()));
            const std::string source = NormalisePlayerName(FieldText(reader.readText()));
            if (!pool.empty()) table[pool] = source;
        } catch (const FileError& e) {
            // The field reader's own words ("Input past end of file.") tell the organiser
            // nothing about what the line lacks.
            throw FileError(fileName, 0,
                            Texts::tr("Line %1: each line holds two quoted names, the "
                                      "pool's and the source's, separated by a comma (%2)")
                                .arg(line)
                                .arg(e.reason()));
        }
    }
    return table;
}

AliasTable LoadAliases(const QString& path) {
    if (!QFileInfo::exists(path)) return {};
    return ParseAliases(ReadWholeFile(path), path);
}

std::string FormatAliasRecord(const std::string& poolName, const std::string& sourceName) {
    FieldWriter w;
    w.text(poolName).text(sourceName).endRecord();
    return w.take();
}

void AppendAliases(const QString& path,
                   const std::vector<std::pair<std::string, std::string>>& pairs,
                   const CommitFaults& faults) {
    const SharedFileChange change(path);
    std::string bytes = QFileInfo::exists(path) ? ReadWholeFile(path) : std::string();
    // A last record typed without its line end must not run into the first new one.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    for (const auto& [pool, source] : pairs) bytes += FormatAliasRecord(pool, source);
    WriteFileAtomically({path, std::move(bytes)}, faults);
}

}  // namespace rinkbook
