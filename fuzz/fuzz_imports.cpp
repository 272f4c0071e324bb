// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics import's readers on arbitrary bytes (CSV or JSON, chosen by the text as the
// program chooses): never a crash; every accepted row holds a normalised name that normalises to
// itself and numbers the pool can store; every row is accepted or refused, in source order; the
// matching and the parsed records work on whatever was read.

#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "imports/import_apply.h"
#include "imports/import_match.h"
#include "imports/player_names.h"
#include "imports/stats_source.h"

using namespace rinkbook;

namespace {

QString Latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

const PoolState& SmallPool() {
    static const PoolState pool = [] {
        PoolState p;
        p.clientCount = 2;
        p.picksPerClient = 3;
        SizePoolTables(p);
        const char* names[] = {"GALLANT, KIRK", "ULM", "SMITH, JOHN", "ULM", "", "M\xDCLLER, JAN"};
        for (int i = 1; i <= 6; ++i) {
            p.picks[i].player = names[i - 1];
            p.picks[i].team = "NYR";
            p.picks[i].position = "C ";
            p.picks[i].games = 1;
        }
        return p;
    }();
    return pool;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The name rules on the bytes as text. Upper-casing comes before the decomposition, so a
    // letter that decomposes to a small one (a modifier letter) stays small once; a second
    // normalisation is a fixed point.
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string once = NormalisePlayerName(SourceNameLastFirst(text));
    const std::string twice = NormalisePlayerName(Latin1(once));
    if (NormalisePlayerName(Latin1(twice)) != twice) __builtin_trap();

    StatsSource source;
    try {
        source = ReadStatsSource(bytes, QStringLiteral("source"));
    } catch (const RinkbookError&) {
        return 0;
    }
    int lastLine = 0;
    for (const SourceRow& row : source.rows) {
        if (row.name().empty()) __builtin_trap();
        const std::string twice = NormalisePlayerName(Latin1(std::string(row.name())));
        if (NormalisePlayerName(Latin1(twice)) != twice) __builtin_trap();
        if (row.games < 0 && source.kind == SourceKind::Csv) __builtin_trap();
        (void)(row.goals + row.assists);  // throws, and so traps below, if it cannot be stored
        if (row.line <= lastLine) __builtin_trap();
        lastLine = row.line;
    }
    if (source.rowsRead() != static_cast<int>(source.rows.size() + source.refused.size()))
        __builtin_trap();

    const ImportPreview preview = MatchPool(SmallPool(), source, {});
    if (preview.matched + preview.unmatched + preview.ambiguous !=
        static_cast<int>(preview.players.size()))
        __builtin_trap();
    for (const PlayerMatch& m : preview.players) {
        if (m.status == MatchStatus::Matched &&
            (m.row < 0 || m.row >= static_cast<int>(source.rows.size()) || m.team.size() > 3))
            __builtin_trap();
        for (int k : m.candidates)
            if (k < 0 || k >= static_cast<int>(source.rows.size())) __builtin_trap();
    }
    if (ParsedRecordsOfSource(source).size() > source.rows.size()) __builtin_trap();
    return 0;
}
