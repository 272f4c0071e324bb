#pragma once
// Whole-file reads and all-or-nothing writes. A save replaces its files only once every new file
// is complete on disk: each is written to a temporary file in the same folder, flushed, and only
// then are the temporaries renamed over the old files.

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace rinkbook {

// Reads a whole file. Throws FileError naming the file when it is missing, a folder, unreadable,
// or larger than maxBytes.
std::string ReadWholeFile(const QString& path, std::size_t maxBytes = 64u << 20);

struct FileContent {
    QString path;
    std::string bytes;
};

// The system call that writes bytes to a descriptor; tests put one here that fails part way.
using RawWrite = std::function<long(int fd, const char* data, std::size_t size)>;

// Writes every file or none: on any failure the old files stay exactly as they were, the
// temporaries are removed, and FileError names the file that failed.
void WriteFilesAtomically(const std::vector<FileContent>& files, const RawWrite& rawWrite = {});

}  // namespace rinkbook
