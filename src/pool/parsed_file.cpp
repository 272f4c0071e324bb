// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/parsed_file.h"

#include "base/file_io.h"

namespace rinkbook {

// Converts player records to and from field-based file bytes. Fields are read back purely by
// position, so the writer and the parser must keep the same order: three texts, then four reals.
void WriteParsedRecord(FieldWriter& w, const ParsedRecord& r) {
    w.text(r.name)
        .text(r.team)
        .text(r.position)
        .real(r.games)
        .real(r.goals)
        .real(r.assists)
        .real(r.points)
        .endRecord();
}

std::vector<ParsedRecord> ParseParsedRecords(std::string_view bytes, const QString& fileName) {
    std::vector<ParsedRecord> records;
    FieldReader reader(bytes, fileName);
    while (!reader.atEnd()) {
        // Records are numbered from 1: with two already in the vector, this one is record 3 for
        // any error raised while reading it.
        reader.beginRecord(static_cast<int>(records.size()) + 1);
        ParsedRecord r;
        r.name = reader.readText();
        r.team = reader.readText();
        r.position = reader.readText();
        r.games = reader.readReal();
        r.goals = reader.readReal();
        r.assists = reader.readReal();
        r.points = reader.readReal();
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<ParsedRecord> LoadParsedFile(const QString& path) {
    return ParseParsedRecords(ReadWholeFile(path), path);
}

}  // namespace rinkbook
