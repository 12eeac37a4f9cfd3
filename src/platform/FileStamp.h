#pragma once

#include <QString>

#include <optional>

namespace orvin::platform {

// What a file looks like from outside. A writer changes at least one of these: its size, its
// modification time, or its change time, which no tool can set back; a file put in its place
// has another inode.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of an open file; nothing when the system cannot tell.
std::optional<FileStamp> stampOf(int fd);
// The stamp of the regular file at `path`, a link followed as opening it would; nothing for
// anything else.
std::optional<FileStamp> stampOf(const QString& path);

} // namespace orvin::platform
