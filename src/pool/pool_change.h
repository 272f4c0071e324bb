#pragma once
// Who is told when a pool's pair of files changes. The season history follows every change this
// way, without the pool code knowing of it; the program and the command-line tool each set one.

#include <string_view>

#include "pool/pool_files.h"

namespace rinkbook {

// What a change was, in the words the season history keeps.
namespace change_kind {
inline constexpr std::string_view kFound = "found";
inline constexpr std::string_view kNewPool = "new pool";
inline constexpr std::string_view kAppend = "append";
inline constexpr std::string_view kManualUpdate = "manual update";
inline constexpr std::string_view kInternetUpdate = "internet update";
inline constexpr std::string_view kImport = "import";
inline constexpr std::string_view kEdit = "edit";
inline constexpr std::string_view kUndo = "undo";
}  // namespace change_kind

class PoolChangeObserver {
public:
    virtual ~PoolChangeObserver() = default;
    // With the pool's lock held, before the change reads the pair for its read-modify-write.
    // Never throws: a history that cannot follow must not stop the change.
    virtual void beforeChange(const PoolPaths& pair) noexcept = 0;
    // With the lock still held, once the new pair is committed. Never throws: a failure to
    // follow the change never undoes it; the observer tells the organiser itself.
    virtual void afterCommit(const PoolPaths& pair, std::string_view kind) noexcept = 0;
};

}  // namespace rinkbook
