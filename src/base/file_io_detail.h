// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the reads, the one-file write and the commit of several files share. For base/ alone.

#include <QByteArray>
#include <QString>
#include <string>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/platform_file.h"

namespace rinkbook::file_io_detail {

using Target = PreparedFile;

FileError CannotRead(const QString& path, int err);
FileError CannotWrite(const QString& path, int err, const QString& after);
// Reads an opened file, checked to be a regular one, up to its bound.
std::string ReadOpened(const QString& path, os::OpenedForReading& opened, std::size_t maxBytes);
// The fault hook's answer for a step; 0 without a hook.
int Ask(const CommitFaults& faults, CommitStep step, int index);
// A new temporary beside the target holding `bytes`, flushed to disk, with the old file's owner,
// group and mode. Throws FileError and leaves nothing behind when it cannot be made whole.
QByteArray WriteTemporary(const Target& t, const std::string& bytes, const RawWrite& write,
                          const QString& unchanged, bool ownerOnly = false);
// True when the name exists as anything, a dangling link included.
bool Exists(const QByteArray& native);

}  // namespace rinkbook::file_io_detail
