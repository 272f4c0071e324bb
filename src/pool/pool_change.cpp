// SPDX-License-Identifier: GPL-3.0-or-later
#include "pool/pool_change.h"

#include <array>

namespace rinkbook {

namespace {

// Adding a kind is one row here (and its enumerator): the stored text is new and never reused.
constexpr std::array<ChangeKindInfo, 10> kChangeKinds{{
    {ChangeKind::Found, "found", false, false, "found"},
    {ChangeKind::NewPool, "new pool", false, true, "new pool"},
    {ChangeKind::Append, "append", false, true, "append"},
    {ChangeKind::ManualUpdate, "manual update", true, true, "manual update"},
    {ChangeKind::InternetUpdate, "internet update", true, true, "internet update"},
    {ChangeKind::Import, "import", true, true, "import"},
    {ChangeKind::Edit, "edit", false, true, "edit"},
    {ChangeKind::Undo, "undo", false, false, "undo"},
    {ChangeKind::Rules, "rules", false, true, "rules change"},
    {ChangeKind::Move, "move", false, false, "move"},
}};

}  // namespace

// Answers questions about change kinds from one constant table, searched row by row. A lookup
// starts from the enumerator or from the stored text; the functions that take a text first turn it
// into a kind and then read that kind's row.
const ChangeKindInfo& InfoOf(ChangeKind kind) {
    for (const ChangeKindInfo& info : kChangeKinds)
        if (info.kind == kind) return info;
    return kChangeKinds[0];  // unreachable: every enumerator has its row
}

std::string_view StoredText(ChangeKind kind) {
    return InfoOf(kind).stored;
}

// The match is exact: "import" gives ChangeKind::Import, while "Import" gives nothing.
std::optional<ChangeKind> ChangeKindFromStored(std::string_view stored) {
    for (const ChangeKindInfo& info : kChangeKinds)
        if (info.stored == stored) return info.kind;
    return std::nullopt;
}

std::string_view ShownText(std::string_view stored) {
    const std::optional<ChangeKind> kind = ChangeKindFromStored(stored);
    // "rules" comes back as "rules change". An unknown text comes back as the caller's own view,
    // so the result must not outlive the characters passed in.
    return kind ? InfoOf(*kind).shownAs : stored;
}

bool IsUpdateKind(std::string_view stored) {
    const std::optional<ChangeKind> kind = ChangeKindFromStored(stored);
    // The optional is tested first, so an unknown text is never dereferenced.
    return kind && InfoOf(*kind).update;
}

}  // namespace rinkbook
